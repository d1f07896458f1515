/*
 * Keeps the start and end texts of a grid of fixed width columns and edits them key by key. Rows
 * count from 1 below the header, so row n lives in m_rows[n - 1].
 */
#include "ColumnLimitGrid.h"

void ColumnLimitGrid::reset(int numField)
{
    // Spare rows follow the fields: numField 3 gives 8 rows.
    m_rows = QVector<Row>(qMax(numField + 5, 1));
    for (Row& r : m_rows)
        r.numbered = true;
}

QString ColumnLimitGrid::number(int row) const
{
    return row >= 1 && row <= m_rows.size() && m_rows[row - 1].numbered ? QString::number(row) : QString();
}

void ColumnLimitGrid::grow(int rows)
{
    while (rowCount() < rows)
        m_rows.append(Row());
}

void ColumnLimitGrid::setStart(int row, const QString& text)
{
    grow(row + 1);
    m_rows[row - 1].start = text;
}

void ColumnLimitGrid::setEnd(int row, const QString& text)
{
    grow(row + 1);
    m_rows[row - 1].end = text;
}

ColumnLimitGrid::Cell ColumnLimitGrid::key(Cell at, int keyCode)
{
    if (at.row < 1 || at.row >= rowCount() || at.column < 1 || at.column > 2)
        return at; // the header and the row numbers are not edited
    // Done before the key is handled, so that Enter in column 2 has a next row to move to.
    if (at.row == rowCount() - 1)
        grow(rowCount() + 1);
    // Taken after grow, because appending can move the rows and leave the reference dangling.
    QString& cell = at.column == 1 ? m_rows[at.row - 1].start : m_rows[at.row - 1].end;
    if (keyCode == Backspace) {
        cell.chop(1);
    } else if (keyCode == Enter) {
        if (at.column == 1)
            at.column = 2;
        else
            at = {at.row + 1, 1};
    } else if (keyCode >= '0' && keyCode <= '9') {
        cell += QChar(keyCode);
    }
    return at;
}

int ColumnLimitGrid::columnCount() const
{
    // Filled rows after the first empty start do not count.
    int n = 0;
    while (n < m_rows.size() && !m_rows[n].start.isEmpty())
        ++n;
    return n;
}
