/*
 * Gives the export engine one view of two sources, recordsets and item models. A recordset tells a
 * column's kind from its declared type where it can, a model only from its values; both ask
 * ExportValues.
 */
#include "ExportRows.h"

#include "ExportValues.h"

#include <QAbstractItemModel>

formats::ColumnKind RecordsetRows::kind(int field) const { return ExportValues::FieldKind(m_rows, field); }

QString ModelRows::FieldOfColumn(const QAbstractItemModel& model, int column)
{
    const QVariant field = model.headerData(column, Qt::Horizontal, Qt::UserRole);
    if (field.isValid() && !field.toString().isEmpty())
        return field.toString();
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

ModelRows::ModelRows(QAbstractItemModel& model) : m_model(model)
{
    // Must come before rowCount(), which counts only the rows fetched so far.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    m_rowCount = model.rowCount();
    // Names and row count are taken once here, so later changes to the model would not be seen.
    for (int c = 0; c < model.columnCount(); ++c)
        m_names << FieldOfColumn(model, c);
}

int ModelRows::fieldIndex(const QString& name) const
{
    // The first match wins when two columns carry the same name.
    for (int f = 0; f < m_names.size(); ++f)
        if (m_names[f].compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return -1;
}

QVariant ModelRows::value(int row, int field) const
{
    const QModelIndex index = m_model.index(row, field);
    QVariant v = m_model.data(index, Qt::EditRole);
    // Only an invalid variant falls back to the display text; an empty string in the edit role is
    // kept.
    if (!v.isValid())
        v = m_model.data(index, Qt::DisplayRole);
    // The writers know int, qlonglong and double as numbers: the other number types
    // of a model become one of them.
    switch (v.typeId()) {
    case QMetaType::Float:
        return double(v.toFloat());
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    default:
        return v;
    }
}

formats::ColumnKind ModelRows::kind(int field) const { return ExportValues::KindOfValues(*this, field); }
