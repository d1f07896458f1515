/*
 * Serves table cells straight from a recordset clone, with column positions translated to field
 * positions once rather than at each read. The two setters may come in either order, because each
 * one rebuilds that translation inside a model reset.
 */
#include "RecordsetTableModel.h"

#include <modUtility.h>

#include <QLocale>

RecordsetTableModel::RecordsetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsetTableModel::setColumns(const QList<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    mapFields();
    endResetModel();
}

void RecordsetTableModel::setCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetTableModel::setRecordset(const localdb::Recordset& rs)
{
    beginResetModel();
    m_rows = rs.isOpen() ? rs.clone() : localdb::Recordset();
    mapFields();
    endResetModel();
}

void RecordsetTableModel::mapFields()
{
    // Holds one entry per column; -1, set while no recordset is open, makes value() return a null
    // QVariant.
    m_fieldOfColumn.clear();
    for (const Column& c : m_columns)
        m_fieldOfColumn << (m_rows.isOpen() ? m_rows.fieldIndex(c.field) : -1);
}

QVariant RecordsetTableModel::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_fieldOfColumn.size() || m_fieldOfColumn[column] < 0)
        return QVariant();
    return m_rows.value(row, m_fieldOfColumn[column]);
}

int RecordsetTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, hence 0 for a valid parent.
    return parent.isValid() || !m_rows.isOpen() ? 0 : m_rows.recordCount();
}

int RecordsetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordsetTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return QVariant();
    // QList::value gives a default Column for an index out of range, so amount is then false.
    const bool amount = m_columns.value(index.column()).amount;
    if (role == Qt::TextAlignmentRole)
        return amount ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    const QVariant v = value(index.row(), index.column());
    if (v.isNull())
        return QString();
    // The default locale supplies the separators: 1234.5 reads 1,234.50 in US English.
    if (amount)
        return QLocale().toString(modUtility::ToDouble(v), 'f', 2);
    return modUtility::ValueText(v);
}

QVariant RecordsetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        if (role == Qt::UserRole) // the field shown, for the export window
            return m_columns[section].field;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
