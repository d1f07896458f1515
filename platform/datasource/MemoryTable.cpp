/*
 * Turns grids of cells into typed tables and keeps such tables in memory as a data source. A
 * lookup by name gives readers a copy of a table's rows and writers a reference to the table
 * itself. Creating or emptying a table calls save() at once outside a transaction and leaves it to
 * commit() inside one. A writer does not call save() itself, so its rows are stored by the
 * commit() that follows. rollback() puts back the tables last kept.
 */
#include "Providers.h"

#include <QDateTime>
#include <QSet>

namespace datasource {

MemoryTable tableFromCells(const QString& name, const QList<QVariantList>& cells)
{
    MemoryTable t;
    t.name = name;
    if (cells.isEmpty())
        return t;
    // The longest row sets the width, not the header: two names above a row of three cells give a
    // third column "F3".
    qsizetype width = 0;
    for (const QVariantList& r : cells)
        width = std::max(width, r.size());
    QSet<QString> seen;
    const QVariantList& header = cells.first();
    for (qsizetype c = 0; c < width; ++c) {
        QString n = header.value(c).toString().trimmed();
        // Names are compared without case, so the headers "Id" and "ID" become "Id" and "F2".
        if (n.isEmpty() || seen.contains(n.toUpper()))
            n = QStringLiteral("F%1").arg(c + 1);
        seen.insert(n.toUpper());
        bool numbers = true, dates = true, any = false;
        int longest = 0;
        for (qsizetype r = 1; r < cells.size(); ++r) {
            // value() gives an invalid QVariant past the end of a row, so a short row counts as
            // having no value here.
            const QVariant v = cells[r].value(c);
            if (v.isNull() || !v.isValid())
                continue;
            any = true;
            const int id = v.typeId();
            // One value of another kind is enough to clear a flag: numbers with a single string
            // among them make a text column, and so do numbers mixed with dates.
            numbers = numbers && (id == QMetaType::Double || id == QMetaType::LongLong);
            dates = dates && (id == QMetaType::QDateTime || id == QMetaType::QDate);
            longest = std::max<int>(longest, int(v.toString().size()));
        }
        ColumnInfo col;
        col.name = n;
        if (!any) {
            // A column with no value yet (a sheet or table just made) takes any value.
            col.type = 12;
        } else if (numbers) {
            col.type = 5;
        } else if (dates) {
            col.type = 7;
        } else {
            // Jet's rule for sheets and HTML tables: text up to 255, longer is memo.
            col.type = longest > 255 ? 203 : 202;
            col.size = longest > 255 ? 0 : 255;
        }
        t.columns << col;
    }
    // Row 0 gave the names and is skipped. Short rows are padded with nulls so that each row has
    // one value per column.
    for (qsizetype r = 1; r < cells.size(); ++r) {
        QVariantList row = cells[r];
        row.resize(width);
        t.rows << row;
    }
    return t;
}

namespace {

// Rows appended to a table in memory, each value in its column.
class MemoryWriter : public RowWriter {
public:
    MemoryWriter(MemoryTable& t, QList<int> positions) : m_t(t), m_positions(std::move(positions)) {}
    // Columns the caller did not name stay null. With positions 2, 0 in a table of three columns,
    // the row "a", "b" is stored as "b", null, "a".
    void write(const QVariantList& row, qint64) override
    {
        QVariantList full(m_t.columns.size());
        for (qsizetype i = 0; i < m_positions.size() && i < row.size(); ++i)
            full[m_positions[i]] = row[i];
        m_t.rows << full;
    }
    void flush() override {}

private:
    // Points into the store's list of tables, so no table may be added and no rollback done while
    // the writer is in use.
    MemoryTable& m_t;
    QList<int> m_positions;
};

} // namespace

QList<TableInfo> MemoryStore::tables()
{
    QList<TableInfo> out;
    for (const MemoryTable& t : m_tables)
        out.append({t.name, QStringLiteral("TABLE")});
    return out;
}

// Walking the list by non-const reference detaches it from the copy kept for rollback, so changes
// made through the result do not reach that copy.
MemoryTable& MemoryStore::table(const QString& name)
{
    for (MemoryTable& t : m_tables)
        if (t.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return t;
    throwNoSuchTable(name);
}

std::unique_ptr<RowReader> MemoryStore::readTable(const QString& name)
{
    const MemoryTable& t = table(name);
    return std::make_unique<MemoryReader>(t.columns, t.rows);
}

void MemoryStore::createTable(const QString&, const TableDefinition& d)
{
    // tableName() may alter the requested name, so the check for a duplicate uses the altered one.
    const QString name = tableName(d.name);
    if (!findTable(*this, name).isEmpty())
        throw platform::Error(3010, QStringLiteral("Table '%1' already exists.").arg(d.name), QStringLiteral("datasource"));
    m_tables << MemoryTable{name, d.columns, {}};
    if (!m_inTransaction)
        save();
}

void MemoryStore::deleteAllRows(const QString& name)
{
    table(name).rows.clear();
    if (!m_inTransaction)
        save();
}

std::unique_ptr<RowWriter> MemoryStore::writer(const QString& name, const QStringList& columns, RejectedRow)
{
    MemoryTable& t = table(name);
    QList<int> positions;
    // Names are resolved to positions once, before the first row; an unknown column therefore
    // fails with nothing written.
    for (const QString& c : columns) {
        int p = -1;
        for (int i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].name.compare(c, Qt::CaseInsensitive) == 0)
                p = i;
        if (p < 0)
            throw platform::Error(3265, QStringLiteral("Column '%1' not found.").arg(c), QStringLiteral("datasource"));
        positions << p;
    }
    return std::make_unique<MemoryWriter>(t, positions);
}

void MemoryStore::commit()
{
    // Saving comes first: if it throws, the transaction is still open and rollback() can follow.
    save();
    m_inTransaction = false;
}

void MemoryStore::rollback()
{
    m_tables = m_committed;
    m_inTransaction = false;
}

} // namespace datasource
