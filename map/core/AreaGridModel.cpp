#include "AreaGridModel.h"


#include "modNumberFormat.h"

#include <QFont>

#include <climits>

QString FormatGridValue(const QVariant& value, GridFormat format, double valueTotal)
{
    if (value.isNull())
        return QString();
    switch (format) {
    case GridFormat::Text:
        return value.toString();
    case GridFormat::Amount:
        return modNumberFormat::FormatNumber(value.toDouble(), QStringLiteral("#,###.#0"));
    case GridFormat::Quantity:
        return modNumberFormat::FormatNumber(value.toDouble(), QStringLiteral("#,###"));
    case GridFormat::Percentage:
        // No total (not computed, or nothing sold): no share to show.
        if (!(valueTotal > 0))
            return QString();
        return modNumberFormat::FormatNumber(value.toDouble() * 100.0 / valueTotal, QStringLiteral("##0.00"));
    }
    return QString();
}

AreaGridModel::AreaGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void AreaGridModel::setColumns(const GridColumns& columns)
{
    const bool sameCount = columns.size() == m_columns.size();
    if (!sameCount)
        beginResetModel();
    m_columns = columns;
    mapFields();
    if (!sameCount)
        endResetModel();
    else if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void AreaGridModel::mapFields()
{
    m_fieldOfColumn.fill(-1, m_columns.size());
    if (!m_cursor.isValid())
        return;
    for (int c = 0; c < m_columns.size(); ++c)
        m_fieldOfColumn[c] = m_cursor.columnIndex(m_columns[c].field);
}

void AreaGridModel::clear()
{
    beginResetModel();
    m_cursor = localdb::Statement();
    m_rows.clear();
    m_atEnd = true;
    m_fieldCount = 0;
    m_recordCount = 0;
    mapFields();
    endResetModel();
}

void AreaGridModel::setQuery(localdb::Database& db, const QString& sql, const QString& countSql)
{
    beginResetModel();
    m_rows.clear();
    m_recordCount = 0;
    m_atEnd = true;
    m_cursor = localdb::Statement();
    try {
        m_cursor = db.query(sql);
        m_fieldCount = m_cursor.columnCount();
        m_atEnd = false;
        mapFields();
        readRows(countSql.isEmpty() ? INT_MAX : PageSize, m_rows);
        m_recordCount = m_atEnd ? int(m_rows.size()) : db.value(countSql).toInt();
    } catch (...) {
        m_cursor = localdb::Statement();
        m_rows.clear();
        m_atEnd = true;
        mapFields();
        endResetModel();
        throw;
    }
    endResetModel();
}

void AreaGridModel::readRows(int count, QVector<QVector<QVariant>>& into)
{
    for (int n = 0; n < count && !m_atEnd; ++n) {
        if (!m_cursor.next()) {
            m_atEnd = true;
            // A cursor holds a read transaction open until it is reset.
            m_cursor.reset();
            break;
        }
        QVector<QVariant> row(m_fieldCount);
        for (int f = 0; f < m_fieldCount; ++f)
            row[f] = m_cursor.value(f);
        into.append(std::move(row));
    }
}

bool AreaGridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !m_atEnd; }

void AreaGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    QVector<QVector<QVariant>> page;
    try {
        readRows(PageSize, page);
    } catch (...) {
        m_atEnd = true; // a failing cursor is not read again
        m_cursor = localdb::Statement();
    }
    if (page.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(page.size()) - 1);
    m_rows += page;
    endInsertRows();
    if (m_atEnd && m_recordCount < m_rows.size())
        m_recordCount = int(m_rows.size());
}

void AreaGridModel::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

void AreaGridModel::setSortColumn(int column)
{
    m_sortColumn = column;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1), {Qt::FontRole});
}

void AreaGridModel::setValueTotal(double total)
{
    m_valueTotal = total;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, columnCount() - 1), {Qt::DisplayRole});
}

int AreaGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int AreaGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant AreaGridModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fieldOfColumn.size())
        return QVariant();
    const int f = m_fieldOfColumn[column];
    return f < 0 ? QVariant() : m_rows[row].value(f);
}

QVariant AreaGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const GridColumn& col = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return FormatGridValue(value(index.row(), index.column()), col.format, m_valueTotal);
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (col.format != GridFormat::Text)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::FontRole:
        if (index.column() == m_sortColumn) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant AreaGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        if (role == Qt::UserRole) // the field shown, for the export window
            return m_columns[section].field.trimmed();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}
