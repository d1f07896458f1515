/*
 * Holds the table's rows; setLayout must come before appendRow, because it drops the rows already
 * there.
 */
#include "StatisticResult.h"

QVariant StatisticResult::value(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // Only the row needs the check above: value() itself returns null for a column out of range.
    return m_rows.at(row).cells.value(column);
}

QVariant StatisticResult::rowCode(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows.at(row).code : QVariant();
}

void StatisticResult::setLayout(const QStringList& captions, bool crosstab, bool quantity)
{
    m_captions = captions;
    m_crosstab = crosstab;
    m_quantity = quantity;
    m_rows.clear();
}

void StatisticResult::appendRow(const QVariant& code, const QVariantList& cells)
{
    m_rows.append(Row{code, cells});
}
