/*
 * Reads a row source to its end in the constructor and then answers the views from the stored
 * values, so the source is not touched after that.
 */
#include "ReportRowsModel.h"

#include <modUtility.h>

namespace modReport {

ReportRowsModel::ReportRowsModel(reports::RowSource& rows, const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent), m_columns(reports::exportColumns(rows.fieldNames(), captions))
{
    const int fields = int(rows.fieldNames().size());
    // next() steps to a row before its values are read, so an empty source leaves a model with
    // headers and no rows.
    while (rows.next()) {
        QVariantList row;
        row.reserve(fields);
        for (int f = 0; f < fields; ++f)
            row << rows.value(f);
        m_rows << row;
    }
}

// A valid parent is a cell, and cells of a table have no children.
int ReportRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int ReportRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ReportRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    // value() gives an invalid QVariant for a column past the row's end, where operator[] would
    // fail.
    const QVariant v = m_rows[index.row()].value(index.column());
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::DisplayRole)
        return modUtility::ValueText(v);
    return QVariant();
}

QVariant ReportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range get the base class's answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    if (role == Qt::UserRole)
        return m_columns[section].field;
    return QVariant();
}

} // namespace modReport
