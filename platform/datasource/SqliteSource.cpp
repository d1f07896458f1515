// SQLite database files: the program's own database stands where an Access file stood.
#include "Providers.h"

#include <QFileInfo>
#include <localdb/Database.h>
#include <sqlite3.h>

namespace datasource {

// Doubles the quotes inside a name, so that my"t becomes "my""t" and the name cannot end early.
// replace() works in place, hence the copy.
QString sqliteQuote(const QString& name)
{
    QString n = name;
    return QLatin1Char('"') + n.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Finds the type by words contained in the declaration, so the order of the tests matters. BIGINT,
// SMALLINT and TINYINT also contain INT and must be tested before it, and LONGTEXT and LONGBINARY
// are kept out of the LONG test to reach the text and binary branches. The exact "INTEGER" gives
// 20, "LONG INTEGER" gives 3, "TEXT(50)" gives 202 with size 50, and plain "TEXT" gives 203.
ColumnInfo columnFromDeclaration(const QString& name, const QString& declaredType, bool notNull)
{
    ColumnInfo c;
    c.name = name;
    c.nullable = !notNull;
    const QString t = declaredType.trimmed().toUpper();
    const int size = localdb::declaredSize(declaredType);
    auto has = [&](const char* word) { return t.contains(QLatin1String(word)); };
    // Covers columns declared without a type and the computed columns of a query, for which SQLite
    // reports none.
    if (t.isEmpty()) {
        c.type = 203;
    } else if (has("BIGINT") || has("INT8") || t == QLatin1String("INTEGER") || has("COUNTER")) {
        c.type = 20;
    } else if (has("SMALLINT") || has("SHORT") || has("INT2")) {
        c.type = 2;
    } else if (has("TINYINT") || has("BYTE")) {
        c.type = 17;
    } else if (has("INT") || (has("LONG") && !has("LONGTEXT") && !has("LONGBINARY"))) {
        c.type = 3;
    } else if (has("BOOL") || has("BIT") || has("YESNO")) {
        c.type = 11;
    } else if (has("CURRENCY") || has("MONEY")) {
        c.type = 6;
    } else if (has("SINGLE")) {
        c.type = 4;
    } else if (has("REAL") || has("FLOA") || has("DOUB")) {
        c.type = 5;
    } else if (has("DEC") || has("NUMERIC")) {
        c.type = 131;
    } else if (has("DATE") || has("TIME")) {
        c.type = 7;
    } else if (has("GUID") || has("UUID")) {
        c.type = 72;
    } else if (has("BLOB") || has("BINARY") || has("OLE")) {
        // Only a VARBINARY with a size counts as bounded: "VARBINARY(16)" is 204 with size 16,
        // while "BLOB" is 205 with size 0.
        c.type = has("VARBINARY") && size > 0 ? 204 : 205;
        c.size = c.type == 204 ? size : 0;
    } else if (has("CHAR") || has("TEXT") || has("CLOB") || has("STRING")) {
        if (size > 0) {
            c.type = 202;
            c.size = size;
        } else {
            c.type = 203;
        }
    } else {
        // A word not known above is taken as text of the declared size, or of 255 if none is
        // given.
        c.type = 202;
        c.size = size > 0 ? size : 255;
    }
    return c;
}

namespace {

QVariant fromSqlite(const QVariant& v) { return v; }

// Steps the statement one row per next() and shares ownership of the database, so it can outlive
// the source that made it. m_db is declared before m_st and is therefore destroyed after it:
// SQLite wants its statements finalized before the connection closes.
class QueryReader : public RowReader {
public:
    QueryReader(std::shared_ptr<localdb::Database> db, localdb::Statement st)
        : m_db(std::move(db)), m_st(std::move(st))
    {
        sqlite3_stmt* h = m_st.handle();
        for (int i = 0; i < m_st.columnCount(); ++i) {
            // SQLite returns null here for an expression such as a count or a sum. A SELECT does
            // not tell about NOT NULL, so the columns are reported as nullable.
            const char* decl = sqlite3_column_decltype(h, i);
            m_columns << columnFromDeclaration(m_st.columnName(i), decl ? QString::fromUtf8(decl) : QString(), false);
        }
    }
    const QList<ColumnInfo>& columns() const override { return m_columns; }
    bool next(QVariantList& row) override
    {
        if (!m_st.next())
            return false;
        row.resize(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            row[i] = fromSqlite(m_st.value(i));
        return true;
    }

private:
    std::shared_ptr<localdb::Database> m_db;
    localdb::Statement m_st;
    QList<ColumnInfo> m_columns;
};

// Runs one prepared INSERT again for each row. The database handle is borrowed, so the source has
// to stay open while the writer is used.
class SqliteWriter : public RowWriter {
public:
    // sqlite3_get_autocommit() returns 0 inside a transaction. The state is noted once, so begin()
    // has to come before the writer is made; write() compares with it later to see whether an
    // error ended the transaction.
    SqliteWriter(localdb::Statement st, sqlite3* db, RejectedRow onRejected)
        : m_st(std::move(st)), m_db(db), m_inTransaction(!sqlite3_get_autocommit(db)), m_rejected(std::move(onRejected)) {}
    // After a plain constraint error the transaction is still open: the row goes to the handler
    // and the next one can follow. Without a handler the first error goes to the caller.
    void write(const QVariantList& row, qint64 rowNumber) override
    {
        try {
            run(row);
        } catch (const platform::Error& e) {
            // An error that ended the transaction (a trigger's RAISE(ROLLBACK), a full
            // disk) is no row error: the run cannot go on.
            if (!m_rejected || (m_inTransaction && sqlite3_get_autocommit(m_db)))
                throw;
            m_rejected(rowNumber, row, e);
        }
    }
    // Nothing is held back, as write() has already run each row.
    void flush() override {}

private:
    // Binds and steps on the statement itself: the rows of a transfer are many, and
    // text goes to SQLite as it is held, without a conversion of ours.
    void run(const QVariantList& row)
    {
        sqlite3_stmt* h = m_st.handle();
        // SQLite refuses new values on a statement that has been stepped and not reset. A reset
        // keeps the old values, so a row must bring one value for each parameter.
        sqlite3_reset(h);
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row[i];
            const int at = i + 1;
            switch (v.typeId()) {
            case QMetaType::UnknownType: sqlite3_bind_null(h, at); break;
            case QMetaType::QString: {
                // The row outlives the step: SQLite reads the text where it is.
                const QString& t = *static_cast<const QString*>(v.constData());
                // The length is in bytes, two for each UTF-16 unit: "abc" is passed as 6.
                sqlite3_bind_text16(h, at, t.utf16(), int(t.size() * 2), SQLITE_STATIC);
                break;
            }
            case QMetaType::LongLong: case QMetaType::Int: sqlite3_bind_int64(h, at, v.toLongLong()); break;
            case QMetaType::Double: sqlite3_bind_double(h, at, v.toDouble()); break;
            // True is stored as -1, the value Access uses for it.
            case QMetaType::Bool: sqlite3_bind_int(h, at, v.toBool() ? -1 : 0); break;
            case QMetaType::QByteArray: {
                // This array ends with the case block, before the step, so SQLite is told to take
                // a copy.
                const QByteArray b = v.toByteArray();
                sqlite3_bind_blob(h, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                // Dates are stored as text down to the second. In this layout text order is also
                // time order.
                const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                sqlite3_bind_text(h, at, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                // A null of a type not handled above is still stored as NULL; other values, a
                // QDate for example, go in as their text.
                if (v.isNull()) {
                    sqlite3_bind_null(h, at);
                    break;
                }
                const QString t = v.toString();
                sqlite3_bind_text16(h, at, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
            }
            }
        }
        // An INSERT normally ends with SQLITE_DONE. A returned row is accepted as well, and any
        // other code is an error.
        const int rc = sqlite3_step(h);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            // The message belongs to the connection and later calls may overwrite it, so it is
            // copied before the reset.
            const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_reset(h);
            // The low byte of an extended code is the primary one: 2067, a violated UNIQUE, gives
            // 19, which is SQLITE_CONSTRAINT, and becomes error 3022.
            const int code = rc & 0xff;
            throw platform::Error(code == SQLITE_CONSTRAINT ? 3022 : code == SQLITE_FULL ? 3026 : 3000, why,
                                  QStringLiteral("datasource"));
        }
    }

    localdb::Statement m_st;
    sqlite3* m_db;
    bool m_inTransaction;
    RejectedRow m_rejected;
};

// Shares its database with the readers it hands out, which may therefore be used after the source
// is gone.
class SqliteSource : public DataSource {
public:
    explicit SqliteSource(const Location& location) : m_db(std::make_shared<localdb::Database>())
    {
        // SQLite can create a missing file when it opens it, and a mistyped path would then look
        // like an empty database.
        if (!QFileInfo::exists(location.path))
            throw platform::Error(ErrCannotOpen, QStringLiteral("The database '%1' does not exist.").arg(location.path),
                                  QStringLiteral("datasource"));
        m_db->open(location.path, location.password);
    }

    QList<TableInfo> tables() override
    {
        QList<TableInfo> out;
        // The underscore is a wildcard in LIKE, so it is escaped; otherwise a user's table named
        // "sqlitex1" would be hidden along with SQLite's own.
        localdb::Statement st = m_db->query(QStringLiteral(
            "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
            "ORDER BY rowid"));
        while (st.next())
            out.append({st.value(0).toString(), st.value(1).toString().toUpper()});
        return out;
    }

    QList<ColumnInfo> columns(const QString& table) override
    {
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        QList<ColumnInfo> out;
        for (const localdb::ColumnInfo& c : m_db->columnInfo(name))
            out << columnFromDeclaration(c.name, c.declaredType, c.notNull);
        return out;
    }

    std::unique_ptr<RowReader> readTable(const QString& table) override
    {
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        auto reader = std::make_unique<QueryReader>(m_db, m_db->query(QStringLiteral("SELECT * FROM %1").arg(sqliteQuote(name))));
        // The declared types and NOT NULL of the table, not those a SELECT reports.
        const QList<ColumnInfo> declared = columns(name);
        // The list behind the const reference is a plain member of the reader, so it may be
        // changed. next() takes its column count from this list, hence the replacement only when
        // both have the same length.
        auto& cols = const_cast<QList<ColumnInfo>&>(reader->columns());
        if (declared.size() == cols.size())
            cols = declared;
        return reader;
    }

    std::unique_ptr<RowReader> readQuery(const QString& select, const QString&) override
    {
        return sqliteQueryReader(m_db, select);
    }

    Dialect dialect() const override { return Dialect::Jet; }

    // prepare() compiles the first statement only: the text cannot smuggle in a second one.
    void createTable(const QString& sql, const TableDefinition&) override { m_db->prepare(sql).execute(); }

    void deleteAllRows(const QString& table) override
    {
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        m_db->prepare(QStringLiteral("DELETE FROM %1").arg(sqliteQuote(name))).execute();
    }

    std::unique_ptr<RowWriter> writer(const QString& table, const QStringList& columns, RejectedRow onRejected) override
    {
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        QStringList names, marks;
        for (const QString& c : columns) {
            names << sqliteQuote(c);
            marks << QStringLiteral("?");
        }
        // The statement is compiled once and reused for each row, so an unknown column is reported
        // here, before the first row. The three parts go into one arg() call so that a "%" in a
        // name is not read as a marker.
        return std::make_unique<SqliteWriter>(
            m_db->prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(sqliteQuote(name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))),
            m_db->handle(), std::move(onRejected));
    }

    void begin() override
    {
        // A run writes many pages in one transaction: a larger cache of this connection
        // keeps them from spilling into the log before the commit.
        m_db->prepare(QStringLiteral("PRAGMA cache_size = -65536")).execute();
        // The cache is set before the transaction starts. A negative cache_size counts in KiB, so
        // -65536 stands for 64 MiB.
        m_db->beginTrans();
    }
    void commit() override { m_db->commitTrans(); }
    void rollback() override
    {
        // An error may already have ended the transaction inside SQLite, and a ROLLBACK without
        // one would itself fail.
        if (!sqlite3_get_autocommit(m_db->handle()))
            m_db->rollback();
    }

private:
    std::shared_ptr<localdb::Database> m_db;
};

} // namespace

// The text is checked first, then SQLite's own verdict on the compiled statement, which turns down
// anything that would write to the database file. Preparing runs nothing; the first row is
// computed by the reader's next(). db is moved only after its last use here.
std::unique_ptr<RowReader> sqliteQueryReader(std::shared_ptr<localdb::Database> db, const QString& select)
{
    requireOneSelect(select);
    localdb::Statement st = db->prepare(select);
    if (!sqlite3_stmt_readonly(st.handle()))
        throw platform::Error(ErrNotOneSelect, QStringLiteral("A query must be one SELECT statement."),
                              QStringLiteral("datasource"));
    return std::make_unique<QueryReader>(std::move(db), std::move(st));
}

std::unique_ptr<DataSource> openSqlite(const Location& location) { return std::make_unique<SqliteSource>(location); }

// Declared noreturn, so lookups such as MemoryStore::table() can end with this call and need no
// return value.
void throwNoSuchTable(const QString& table)
{
    throw platform::Error(ErrNoSuchTable, QStringLiteral("Table '%1' not found.").arg(table), QStringLiteral("datasource"));
}

// The same holds for writer() in the .mdb source, which has only this call as its body.
void throwReadOnly(const QString& what)
{
    throw platform::Error(ErrNotSupported, QStringLiteral("%1 can only be read.").arg(what), QStringLiteral("datasource"));
}

} // namespace datasource
