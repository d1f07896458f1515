#pragma once
// The text-file preview: the file's first five lines under a ruler of characters,
// scrolled sideways, and for a fixed-width file the layout grid in which the user types
// each field's name and length. A thin view over TextPreview.
#include "TextPreview.h"
#include "dravello_export.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QScrollBar;
class QTableView;

namespace Dravello {

// The layout grid's rows, and a last empty row that typing into adds to them.
class LayoutModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LayoutModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setRows(const QList<LayoutRow>& rows);
    const QList<LayoutRow>& rows() const { return m_rows; }
    void removeRowAt(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QList<LayoutRow> m_rows;
};

class DRAVELLO_EXPORT frmTesto : public QDialog {
    Q_OBJECT
public:
    enum Type { PreviewOnly = 0, FieldLayout = 1 };
    // loadExistingLayout: the layout grid starts from the source connection's layout.
    frmTesto(Type type, bool loadExistingLayout, QWidget* parent = nullptr);

    // Shows the dialog modally; the layout confirmed with OK, or nothing.
    static std::optional<FixedLayout> run(QWidget* parent, Type type, bool loadExistingLayout);
    const std::optional<FixedLayout>& confirmed() const { return m_confirmed; }

    QLabel *lblTitolo, *lblDecine, *lblScala;
    std::array<QLabel*, 5> lblTesto;
    QScrollBar* HScroll1;
    QTableView* tdbFixText;
    LayoutModel* layoutModel;
    QPushButton *cmdOK, *cmdAnnulla;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void display();
    void cmdOK_Click();

    Type m_type;
    TextPreview m_preview;
    int m_textWidth = 0;
    std::optional<FixedLayout> m_confirmed;
};

} // namespace Dravello
