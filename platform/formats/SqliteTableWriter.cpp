/*
 * Fills a new SQLite database at a temporary path and moves it under the final name when it is
 * complete. The constructor opens the file and a transaction that lasts until finish().
 * beginTable() creates a table and prepares one INSERT for it, and writeRow() binds and runs that
 * statement for the current table, so rows must follow their own beginTable(). finish() commits,
 * closes the database and then replaces the target.
 */
#include "SqliteTableWriter.h"

#include "CellValues.h"

#include <QFile>
#include <QSet>

#include <sqlite3.h>

namespace formats::detail {

namespace {

QString quoted(const QString& identifier)
{
    QString s = identifier;
    // Doubling keeps a quote inside the name: a"b becomes "a""b".
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString declaredType(const Column& c)
{
    switch (c.kind) {
    case ColumnKind::Integer:
        return QStringLiteral("INTEGER");
    case ColumnKind::Number:
        return QStringLiteral("REAL");
    case ColumnKind::Date:
        // SQLite gives this type numeric affinity; ISO text does not convert to a number and stays
        // text.
        return QStringLiteral("DATETIME");
    case ColumnKind::Text:
        break;
    }
    return c.size > 0 ? QStringLiteral("TEXT(%1)").arg(c.size) : QStringLiteral("TEXT");
}

} // namespace

SqliteTableWriter::SqliteTableWriter(const QString& path) : m_temp(path)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(m_temp.path()).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    // Nothing is visible under the final name before finish(): no journal needed.
    exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
}

SqliteTableWriter::~SqliteTableWriter() { closeDatabase(); }

void SqliteTableWriter::closeDatabase() noexcept
{
    // The statement goes before its connection. SQLite ignores null in both calls, so this also
    // suits a writer that has finished.
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteTableWriter::fail(int rc)
{
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // Extended result codes keep the primary code in their low byte, so the mask finds a full disk
    // in them too.
    throw platform::Error((rc & 0xFF) == SQLITE_FULL ? ErrDiskFull : ErrCannotWrite,
                          QStringLiteral("Cannot write the database: %1").arg(message));
}

void SqliteTableWriter::exec(const char* sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteTableWriter::beginTable(const QString& name, const QList<Column>& columns)
{
    if (m_finished || !m_db)
        throw platform::Error(ErrWrongUse, QStringLiteral("The database is already complete."));
    if (name.trimmed().isEmpty())
        throw platform::Error(ErrInvalidName, QStringLiteral("A table needs a name."));
    for (const QString& t : m_tables)
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            throw platform::Error(ErrTableExists, QStringLiteral("The table '%1' already exists.").arg(name));
    const Limits limits = limitsOf(Format::SQLite);
    if (columns.isEmpty() || columns.size() > limits.maxColumns)
        throw platform::Error(ErrTooManyFields, QStringLiteral("A table holds 1 to %1 fields, not %2.").arg(limits.maxColumns).arg(columns.size()));
    QSet<QString> seen;
    QStringList fields, marks;
    for (const Column& c : columns) {
        // SQLite takes Code and CODE for one column, so captions are compared case-folded.
        if (!c.caption.isEmpty() && seen.contains(c.caption.toCaseFolded()))
            throw platform::Error(ErrDuplicateField, QStringLiteral("The field '%1' is defined twice.").arg(c.caption));
        seen.insert(c.caption.toCaseFolded());
        fields << quoted(c.caption) + QLatin1Char(' ') + declaredType(c);
        marks << QStringLiteral("?");
    }
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(name), fields.join(QStringLiteral(", "))).toUtf8().constData());
    // The old statement inserts into the previous table. With null here, writeRow() refuses rows
    // should the prepare fail.
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(name), marks.join(QLatin1Char(','))).toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, insert.constData(), int(insert.size()), &m_insert, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    m_columns = int(columns.size());
    m_tables.append(name);
}

void SqliteTableWriter::writeRow(std::span<const QVariant> values)
{
    if (!m_insert || m_finished || qsizetype(values.size()) != m_columns)
        throw platform::Error(ErrWrongUse, QStringLiteral("A row does not match the table's fields."));
    for (int i = 0; i < m_columns; ++i) {
        const QVariant& v = values[size_t(i)];
        const int p = i + 1;
        switch (cellType(v)) {
        case CellType::Empty:
            // Bindings outlast a reset, so an empty value must overwrite the one of the row
            // before.
            sqlite3_bind_null(m_insert, p);
            break;
        case CellType::Number:
            // Above 2^53 a double would round whole numbers, so integers are bound as 64-bit
            // values.
            if (isIntegerValue(v))
                sqlite3_bind_int64(m_insert, p, cellInteger(v));
            else
                sqlite3_bind_double(m_insert, p, cellNumber(v));
            break;
        case CellType::Date:
        case CellType::Text: {
            const QByteArray text = (cellType(v) == CellType::Date ? dateText(v) : v.toString()).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as text ends with this block before
            // the step.
            sqlite3_bind_text(m_insert, p, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    const int rc = sqlite3_step(m_insert);
    sqlite3_reset(m_insert);
    if (rc != SQLITE_DONE)
        fail(rc);
}

void SqliteTableWriter::finish()
{
    if (m_finished || !m_db)
        throw platform::Error(ErrWrongUse, QStringLiteral("The database is already complete."));
    // An open statement would make sqlite3_close() answer SQLITE_BUSY.
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    // The journal mode cannot change inside a transaction, so COMMIT comes first.
    exec("COMMIT; PRAGMA journal_mode=DELETE");
    const int rc = sqlite3_close(m_db);
    if (rc != SQLITE_OK)
        fail(rc);
    // Cleared before the move: if replaceTarget() throws, the destructor does not close twice and
    // later calls still get ErrWrongUse.
    m_db = nullptr;
    m_temp.replaceTarget();
    m_finished = true;
}

} // namespace formats::detail
