#pragma once
// The providers of this layer and the pieces they share. Not part of the interface.
#include "datasource/DataSource.h"

#include <QRegularExpression>

namespace localdb {
class Database;
}

namespace datasource {

std::unique_ptr<DataSource> openSqlite(const Location& location);
std::unique_ptr<DataSource> openOdbc(const Location& location);
std::unique_ptr<DataSource> openMdb(const Location& location);
std::unique_ptr<DataSource> openXls(const Location& location);
std::unique_ptr<DataSource> openHtml(const Location& location);
std::unique_ptr<DataSource> openText(const Location& location);

QString sqliteQuote(const QString& name);
// A reader over a read-only SELECT on a SQLite database that the reader keeps alive.
std::unique_ptr<RowReader> sqliteQueryReader(std::shared_ptr<localdb::Database> db, const QString& select);

// The ADO type number of a type as a SQL table declares it ("TEXT(50)" -> 202, ...).
ColumnInfo columnFromDeclaration(const QString& name, const QString& declaredType, bool notNull);

// Rows held in memory (sheets, HTML tables, .mdb tables).
class MemoryReader : public RowReader {
public:
    MemoryReader(QList<ColumnInfo> columns, QList<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}
    const QList<ColumnInfo>& columns() const override { return m_columns; }
    bool next(QVariantList& row) override
    {
        if (m_next >= m_rows.size())
            return false;
        row = m_rows[m_next++];
        return true;
    }

private:
    QList<ColumnInfo> m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_next = 0;
};

// A table read whole: its columns (types guessed from the values) and rows.
struct MemoryTable {
    QString name;
    QList<ColumnInfo> columns;
    QList<QVariantList> rows;
};

// Names from a header row ("F1", "F2"... for empty or repeated ones) and column types
// from the values below it: all numbers -> double (5), all dates -> date (7), no value
// at all -> variant (12), else text.
MemoryTable tableFromCells(const QString& name, const QList<QVariantList>& cells);

// A store held in memory whole (HTML pages, workbooks): tables read at open, written
// back whole by save() at commit, or at once outside a transaction; rollback returns
// to what was saved last.
class MemoryStore : public DataSource {
public:
    QList<TableInfo> tables() override;
    QList<ColumnInfo> columns(const QString& name) override { return table(name).columns; }
    std::unique_ptr<RowReader> readTable(const QString& name) override;
    void createTable(const QString& sql, const TableDefinition& definition) override;
    void deleteAllRows(const QString& name) override;
    std::unique_ptr<RowWriter> writer(const QString& name, const QStringList& columns, RejectedRow onRejected) override;
    void begin() override { m_inTransaction = true; }
    void commit() override;
    void rollback() override;

protected:
    // The table of that name, or ErrNoSuchTable.
    virtual MemoryTable& table(const QString& name);
    // The name under which a new table is kept.
    virtual QString tableName(const QString& requested) const { return requested; }
    virtual void save() = 0;
    // The tables as they are now are what a rollback returns to.
    void keep() { m_committed = m_tables; }

    QList<MemoryTable> m_tables;

private:
    QList<MemoryTable> m_committed;
    bool m_inTransaction = false;
};

[[noreturn]] void throwNoSuchTable(const QString& table);
[[noreturn]] void throwReadOnly(const QString& what);

} // namespace datasource
