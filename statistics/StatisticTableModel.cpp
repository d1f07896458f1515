/*
 * Offers a copy of one statistic result to Qt's views as a flat, read-only table. setResult swaps
 * the whole result inside a model reset, and the other methods read from that copy.
 */
#include "StatisticTableModel.h"

#include "modNumberFormat.h"

StatisticTableModel::StatisticTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StatisticTableModel::setResult(const StatisticResult& result)
{
    // The reset makes attached views drop their old indexes before the row and column counts
    // change.
    beginResetModel();
    m_result = result;
    endResetModel();
}

int StatisticTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_result.rowCount();
}

int StatisticTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_result.columnCount();
}

QVariant StatisticTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QVariant value = m_result.value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0 || value.isNull())
            return value.isNull() ? QVariant(QString()) : value;
        return modNumberFormat::FormatNumber(value.toDouble(), m_result.valueFormat());
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant StatisticTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // UserRole gives the same caption as the display role; vertical headers keep Qt's defaults.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::UserRole))
        return m_result.caption(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
