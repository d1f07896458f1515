#pragma once
// A new SQLite database file: one table per table, its fields named by the captions
// and typed by the column kinds (TEXT(n), INTEGER, REAL, DATETIME), no field
// required; values are bound as they are, dates as ISO text.
#include "AtomicFile.h"
#include "formats/TableWriter.h"

#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace formats::detail {

class SqliteTableWriter final : public TableWriter {
public:
    explicit SqliteTableWriter(const QString& path);
    ~SqliteTableWriter() override;
    void beginTable(const QString& name, const QList<Column>& columns) override;
    void writeRow(std::span<const QVariant> values) override;
    void finish() override;

private:
    void exec(const char* sql);
    [[noreturn]] void fail(int rc);
    void closeDatabase() noexcept;

    SiblingTempFile m_temp;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    int m_columns = 0;
    QStringList m_tables;
    bool m_finished = false;
};

} // namespace formats::detail
