#pragma once
// The stage-3 preview of a fixed-width file: one object per Next of the
// fixed-width stage, its properties set in order, then Action once.
//
//   PreviewTable grid;
//   cPreparaGrdPreview p;
//   p.setLanguage(2000); p.setDelimit("59"); p.setDelimitText("\"");
//   p.setMDBFile(file);  p.setGriglia(&grid); p.setJumpRow(0); p.setRowPreview(30);
//   p.setNumberOfColumns(2);
//   p.setColumnsLimit(1, 5, 0); p.setColumnsLimit(6, 10, 1);
//   if (p.Action()) ...          // refused: a column ends before it starts
#include "lumenda_export.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The cells of a preview grid, row by row.
struct PreviewTable {
    int columns = 1;
    QList<QStringList> rows;
};

class LUMENDA_EXPORT cPreparaGrdPreview {
public:
    // The message shown when a column's END lies before its START (the same in every language).
    static QString endBeforeStartText();

    void setLanguage(int languageBase) { m_languageBase = languageBase; }
    // Decimal code of the character that closes every field; "32": none.
    void setDelimit(const QString& code) { m_delimit = code; }
    // The qualifier: one character, or the {NONE} text.
    void setDelimitText(const QString& text) { m_delimitText = text; }
    // The text file, despite the name.
    void setMDBFile(const QString& path) { m_file = path; }
    void setGriglia(PreviewTable* grid) { m_grid = grid; }
    void setJumpRow(int rows) { m_jumpRow = rows; }
    void setRowPreview(int rows) { m_rowPreview = rows; }
    // Re-creates the limit table with every limit 0.
    void setNumberOfColumns(int count);
    // 1-based START and END of file column column (0-based); error 9 outside the table.
    void setColumnsLimit(int lowerLimit, int upperLimit, int column);

    // Fills the grid; true when a column ends before it starts (nothing is cut
    // then). File errors are thrown (platform::Error).
    bool Action();

private:
    int m_languageBase = 0;
    QString m_delimit;
    QString m_delimitText;
    QString m_file;
    PreviewTable* m_grid = nullptr;
    int m_jumpRow = 0;
    int m_rowPreview = 0;
    QVector<std::pair<int, int>> m_limits;
};
