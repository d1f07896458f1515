/*
 * Serves the rows of one query to a Qt view in pages while the database work runs as jobs on a
 * worker. setQuery empties the model and posts the first read; pageArrived appends what comes
 * back, and the view's fetchMore asks for the next page until one says the result has ended. The
 * loading and fetching flags keep it to one read at a time. The cursor is shared with the jobs,
 * but its statement is used and released on the worker's side only. Columns find their result
 * fields by name, so the column list and the query may change independently.
 */
#include "AreaGridModel.h"

#include "modNumberFormat.h"

#include <QFont>

// Null gives an empty text in each format, so a missing amount differs from a zero. For a
// percentage, a value of 25 with a total of 200 gives 25 * 100 / 200 = 12.5; the default total of
// -1 leaves the cell empty.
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

// The query's cursor: made, read and released by jobs on the worker's thread.
struct AreaGridModel::Cursor {
    localdb::Statement statement;
    QStringList fields;

    Page read(int count)
    {
        Page page;
        page.fields = fields;
        const int width = int(fields.size());
        for (int n = 0; n < count; ++n) {
            // The end shows only when a row is asked for and none comes. A result of exactly 512
            // rows gives two full pages of 256 with atEnd false, then an empty page with atEnd
            // true.
            if (!statement.next()) {
                page.atEnd = true;
                // A cursor holds a read transaction open until it is finalized.
                statement = localdb::Statement();
                break;
            }
            QVector<QVariant> row(width);
            for (int f = 0; f < width; ++f)
                row[f] = statement.value(f);
            page.rows.append(std::move(row));
        }
        return page;
    }
};

AreaGridModel::AreaGridModel(std::shared_ptr<GridWorker> worker, QObject* parent)
    : QAbstractTableModel(parent), m_worker(std::move(worker)), m_mailbox(std::make_shared<GridMailbox>(this))
{
}

AreaGridModel::AreaGridModel(QObject* parent)
    : AreaGridModel(std::make_shared<GridWorker>(std::make_unique<GridThreadQueue>()), parent)
{
}

AreaGridModel::~AreaGridModel()
{
    // The callbacks of posted reads hold a bare this, so the mailbox is closed and the tickets
    // cancelled before the members go.
    m_mailbox->close();
    m_tickets.cancel();
    releaseCursor();
}

void AreaGridModel::setColumns(const GridColumns& columns)
{
    // Only a changed number of columns needs a model reset, which makes views drop their
    // selection; otherwise the header alone is announced as changed.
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
    // Must run after each change of the columns or of the result fields, or cells would read the
    // wrong field. When a result has the same name twice, the first one wins.
    m_fieldOfColumn.fill(-1, m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c)
        for (int f = 0; f < m_fields.size(); ++f)
            if (m_fields[f].compare(m_columns[c].field, Qt::CaseInsensitive) == 0) {
                m_fieldOfColumn[c] = f;
                break;
            }
}

void AreaGridModel::releaseCursor()
{
    // The model's reference moves into a job, because dropping the last one here would finalize
    // the statement on the model's thread. A read still under way has its own reference to the
    // cursor.
    if (m_cursor)
        m_worker->post([cursor = std::move(m_cursor)]() mutable { cursor.reset(); });
    m_cursor.reset();
}

void AreaGridModel::clear()
{
    m_tickets.cancel();
    releaseCursor();
    beginResetModel();
    m_rows.clear();
    m_fields.clear();
    m_atEnd = true;
    m_loading = false;
    m_fetching = false;
    mapFields();
    endResetModel();
}

void AreaGridModel::setQuery(const QString& sql)
{
    // The old query is cancelled and its cursor given up before the new ticket is taken. Both
    // flags are set before the job is posted, so canFetchMore refuses until the first page has
    // come.
    clear();
    m_atEnd = false;
    m_loading = true;
    m_fetching = true;
    m_ticket = m_tickets.next();
    m_cursor = std::make_shared<Cursor>();
    m_worker->run<Page>(
        m_ticket, m_mailbox,
        [cursor = m_cursor, sql](localdb::Database& db) {
            cursor->statement = db.query(sql);
            for (int f = 0; f < cursor->statement.columnCount(); ++f)
                cursor->fields << cursor->statement.columnName(f);
            return cursor->read(PageSize);
        },
        [this](Page page) { pageArrived(std::move(page)); },
        [this](const platform::Error& error) { readFailed(error); });
}

void AreaGridModel::requestPage()
{
    // Needs a live cursor, which canFetchMore checks. The ticket of setQuery is used again, so
    // clear cancels later pages together with the first one.
    m_fetching = true;
    m_worker->run<Page>(
        m_ticket, m_mailbox, [cursor = m_cursor](localdb::Database&) { return cursor->read(PageSize); },
        [this](Page page) { pageArrived(std::move(page)); },
        [this](const platform::Error& error) { readFailed(error); });
}

void AreaGridModel::pageArrived(Page page)
{
    // Read before the flag is cleared: only the first page brings the field names into use and
    // emits firstRows. That signal comes last, also for an empty result, so its receivers find the
    // rows in place.
    const bool first = m_loading;
    m_loading = false;
    m_fetching = false;
    m_atEnd = page.atEnd;
    if (m_atEnd)
        releaseCursor();
    if (first) {
        m_fields = page.fields;
        mapFields();
    }
    // An empty last page must not reach beginInsertRows, whose last row would lie before its
    // first. With 256 rows in and 256 arriving, the new ones are 256 to 511.
    if (!page.rows.isEmpty()) {
        const int from = int(m_rows.size());
        beginInsertRows(QModelIndex(), from, from + int(page.rows.size()) - 1);
        m_rows += page.rows;
        endInsertRows();
    }
    if (first)
        emit firstRows();
}

void AreaGridModel::readFailed(const platform::Error& error)
{
    // Emptied before the signal, so a receiver that starts another query at once does not have it
    // cleared afterwards.
    clear();
    emit failed(error);
}

bool AreaGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_atEnd && !m_loading && !m_fetching && m_cursor;
}

void AreaGridModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        requestPage();
}

void AreaGridModel::setSortColumn(int column)
{
    // Changes the font only; the order of the rows comes from the query.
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
    // A column whose field the query lacks gives a null value, not an error, and so shows as an
    // empty cell.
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
