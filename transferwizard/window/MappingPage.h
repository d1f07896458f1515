#pragma once
// The Mapping page without its grid: one row per column of the mapping (source column,
// destination column, type, size, takes nulls, constant value), the lists its cells
// choose from, the states of its columns, the rules that keep the rows consistent while
// the user edits them, and the turning of the rows back into the wizard's
// transformations and into the columns of a destination table to be created (which is
// created when the page is left). MappingModel shows it in the page's QTableView.
//
// The page works in one of two modes, the window's CreateTable: 1, a table is to be
// created (one row per source column, the user names and types the new columns); 2, the
// destination has its columns (one row per destination column, the user picks what feeds
// each).
#include "MappingGrid.h"
#include "WindowFlags.h"
#include "clsConnection.h"
#include "clsTransformation.h"

#include <QObject>
#include <QStringList>
#include <array>

namespace Dravello {

enum MappingColumn { ColSource = 0, ColDestination, ColType, ColSize, ColNull, ColConstant, MappingColumnCount };

// The codes a Source (and a Destination) cell holds instead of a column name.
enum : int { ConstantCode = 1, IgnoreCode = 2 };

// What the grid does after a rule: make another cell of the row current, and open its editor.
struct CellReaction {
    int column = -1;
    bool edit = false;
};

class MappingPage : public QObject {
    Q_OBJECT
public:
    explicit MappingPage(WindowFlags& flags, QObject* parent = nullptr);

    // The two fixed entries of the Source list, in the wizard's language.
    void setupTexts();

    // The wizard's transformations as the grid edits them, taken when the page is entered.
    void takeWorkingCopy();
    const TransformationsPtr& workingCopy() const { return m_workingCopy; }
    void releaseWorkingCopy() { m_workingCopy.reset(); }

    // Fills the page for the two connections; false when the columns of an HTML source
    // cannot be read or an error was reported.
    bool LoadGridMapping(clsConnection& source, clsConnection& destination);
    // After a settings file was loaded while the page is shown.
    void RefreshPanelMapping();

    QString sourceHeader() const { return m_headers[0]; }
    QString destinationHeader() const { return m_headers[1]; }
    // The choice between adding rows and replacing them is offered.
    bool optionVisible() const { return m_optionVisible; }
    // Choosing how the destination is modified puts its column back in its mode-2 state.
    void restoreDestinationColumn();

    int rowCount() const { return int(m_array.rows.size()); }
    QVariant cell(int row, int column) const;
    QString displayText(int row, int column) const;
    bool columnLocked(int column) const { return m_locked[size_t(column)]; }
    bool constantVisible() const { return m_constantVisible; }
    const SourceChoices& sourceChoices() const { return m_sourceChoices; }
    const QStringList& typeList() const { return m_typeList; }
    bool modeTwo() const { return m_flags.CreateTable == 2; }

    // The cell rules. refusesEdit: an edit the user starts (typedKey: by typing a
    // character) is refused. acceptsSizeKey: the characters a Size cell takes.
    bool refusesEdit(int row, int column, bool typedKey) const;
    static bool acceptsSizeKey(QChar c);
    // The user chose or changed the value of a cell.
    CellReaction choose(int row, int column, const QVariant& value);
    // The user made another cell current.
    CellReaction currentCellChanged(int row, int column);

    // The columns of the destination as the rows give them, in the row form of
    // NewTableColumns: 1 ready; -6 no row; -3 a row with a source and no destination;
    // -4 no destination at all; -2 two destinations of the same name (regardless of case).
    int FillArrayDestinationFromTrueDbGrid(QList<QStringList>& columns) const;
    // Rebuilds the transformations from the rows.
    void SetTransformationsCopy(clsTransformations& t) const;
    // Turns the rows into the working copy, creating the destination table first in mode
    // 1 and defining a text file's columns; false after a message when the rows do not
    // make a mapping.
    bool InsertTransformationsFromGrid();
    // The leave check: 1 unchanged, -1 changed, -2 the rows were not turned into a mapping.
    int CheckMappingChanges(const clsTransformations& wizardTransformations);

signals:
    void rebuilt();        // rows, lists and column states are all new
    void rowChanged(int row);
    void columnsChanged(); // locks or the Constant column's visibility

private:
    void FillTypeListAccess();
    void FillTypeListText();
    void FillTypeListSqlServer(clsConnection& destination);
    void FillGridFromTrasformations(const clsTransformations& t);
    void GetInvisibleCostantColumn();
    bool loadModeOne(clsConnection& S, clsConnection& D);
    bool loadModeTwo(clsConnection& S, clsConnection& D);
    void setLocked(int column, bool locked) { m_locked[size_t(column)] = locked; }
    QVariant& at(int row, int column) { return m_array.rows[row][size_t(column)]; }

    WindowFlags& m_flags;
    TransformationsPtr m_workingCopy;
    MappingArray m_array;
    SourceChoices m_sourceChoices;
    QStringList m_typeList;
    std::array<bool, MappingColumnCount> m_locked{};
    bool m_constantVisible = false;
    bool m_destinationListFlag = false;
    bool m_optionVisible = false;
    QString m_headers[2];
    long m_destinationKind = 0;
};

} // namespace Dravello
