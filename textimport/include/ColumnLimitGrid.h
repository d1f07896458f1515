#pragma once
// The column limits of a fixed-width file at stage 2 (grid grdInfoFldFix):
// row 0 is the header, row r (from 1) holds START and END of the file's r-th
// column as digits in columns 1 and 2. Cells change only by the keys below, a
// loaded saved layout or the stage-2 reset.
//
//   ColumnLimitGrid grid;
//   grid.reset(numField);                        // NumField + 6 rows
//   Cell at = grid.key({1, 1}, u'7');            // appends the digit
//   at = grid.key(at, Qt::Key_Return);           // END of the same row
#include "ImportLayout.h"
#include "lumenda_export.h"

#include <QString>
#include <QVector>

class LUMENDA_EXPORT ColumnLimitGrid {
public:
    struct Cell {
        int row = 1;
        int column = 1;
        bool operator==(const Cell&) const = default;
    };
    enum { Backspace = 8, Enter = 13 };

    void reset(int numField);
    int rowCount() const { return int(m_rows.size()) + 1; } // with the header
    // Row number shown in column 0: only rows made by the reset have one.
    QString number(int row) const;
    QString start(int row) const { return m_rows.value(row - 1).start; }
    QString end(int row) const { return m_rows.value(row - 1).end; }
    void setStart(int row, const QString& text);
    void setEnd(int row, const QString& text);

    // A key pressed on a cell: on the last row it first adds a row; Backspace
    // removes the last character, Enter moves START -> END -> next START,
    // digits are appended, anything else is ignored. Returns the current cell.
    Cell key(Cell at, int keyCode);

    // The file's columns: rows from 1 down to the first without a START.
    int columnCount() const;

private:
    struct Row {
        QString start, end;
        bool numbered = false;
    };
    void grow(int rows); // at least this many rows with the header
    QVector<Row> m_rows;
};
