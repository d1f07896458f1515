// ODBC data sources through unixODBC: SQL Server through FreeTDS, PostgreSQL through
// psqlODBC. The data source name is the server of the connection, the catalog its database.
#include "Providers.h"

#include <map>
#include <odbc/Odbc.h>
#include <sql.h>
#include <sqlext.h>

namespace datasource {
namespace {

// Maps ODBC type codes to the ADO type numbers used by the other providers. A type not listed is
// reported as 202, variable text.
int adoType(int sqlType)
{
    switch (sqlType) {
    case SQL_CHAR: return 129;
    case SQL_VARCHAR: return 200;
    case SQL_LONGVARCHAR: return 201;
    case SQL_WCHAR: return 130;
    case SQL_WVARCHAR: return 202;
    case SQL_WLONGVARCHAR: return 203;
    case SQL_SMALLINT: return 2;
    case SQL_INTEGER: return 3;
    case SQL_BIGINT: return 20;
    case SQL_TINYINT: return 16;
    case SQL_REAL: return 4;
    case SQL_FLOAT: case SQL_DOUBLE: return 5;
    case SQL_NUMERIC: case SQL_DECIMAL: return 131;
    case SQL_BIT: return 11;
    case SQL_TYPE_DATE: return 133;
    case SQL_TYPE_TIME: return 134;
    case SQL_TYPE_TIMESTAMP: case SQL_DATETIME: return 135;
    case SQL_BINARY: return 128;
    case SQL_VARBINARY: return 204;
    case SQL_LONGVARBINARY: return 205;
    case SQL_GUID: return 72;
    default: return 202;
    }
}

// A driver that reports 2147483647 for an unbounded text column yields size 0 here, while 255
// stays 255.
ColumnInfo toColumn(const odbc::ColumnDescription& d)
{
    ColumnInfo c;
    c.name = d.name;
    c.type = adoType(d.sqlType);
    // Sizes beyond what a 32-bit size holds are long columns (text, bytea).
    c.size = d.size > 0x3fffffff ? 0 : int(d.size);
    c.nullable = d.nullable;
    return c;
}

// Fetches a row from the server's cursor on each call of next(), so a large table is not held in
// memory as it is with MemoryReader. The column list is built once, at construction.
class CursorReader : public RowReader {
public:
    explicit CursorReader(odbc::Cursor cursor) : m_cursor(std::move(cursor))
    {
        for (const auto& d : m_cursor.columns())
            m_columns << toColumn(d);
    }
    const QList<ColumnInfo>& columns() const override { return m_columns; }
    bool next(QVariantList& row) override
    {
        if (!m_cursor.next())
            return false;
        // The caller's list is resized and overwritten in place, so one list can serve for the
        // whole loop.
        row.resize(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            row[i] = m_cursor.value(i);
        return true;
    }

private:
    odbc::Cursor m_cursor;
    QList<ColumnInfo> m_columns;
};

class OdbcSource;

// Rows go to the server many at a time: one INSERT with a VALUES list of many rows
// (one round trip; drivers such as psqlODBC run parameter arrays row by row). A
// refused statement is undone to its savepoint and its rows sent again one by one,
// each behind a savepoint of its own, so that the bad rows are found, the good ones
// stay and the transaction stays usable.
class OdbcWriter : public RowWriter {
public:
    // The transaction state is copied here, so begin() has to come before the writer is made. An
    // empty release text means the server has no such statement. At least one row per statement is
    // enforced.
    OdbcWriter(odbc::Connection& c, QString head, QString oneRow, int columns, int rowsPerStatement,
               RejectedRow rejected, bool inTransaction, QString savepoint, QString rollbackTo, QString release)
        : m_c(c), m_head(std::move(head)), m_oneRow(std::move(oneRow)), m_columns(columns),
          m_rowsPerStatement(std::max(1, rowsPerStatement)), m_rejected(std::move(rejected)),
          m_inTransaction(inTransaction), m_savepoint(std::move(savepoint)), m_rollbackTo(std::move(rollbackTo)),
          m_release(std::move(release))
    {
    }
    // Rows are only collected until a statement is full. A bad row may thus be reported during a
    // later write() or flush(), and the caller must call flush() after the last row, since the
    // destructor does not send what is left.
    void write(const QVariantList& row, qint64 rowNumber) override
    {
        m_rows << row;
        m_numbers << rowNumber;
        if (m_rows.size() >= m_rowsPerStatement)
            flush();
    }
    void flush() override
    {
        if (m_rows.isEmpty())
            return;
        // A savepoint needs an open transaction. Without one each row is a statement of its own,
        // committed by itself, and a refused row leaves the earlier ones in place.
        if (!m_inTransaction) {
            for (qsizetype i = 0; i < m_rows.size(); ++i)
                writeOne(i, false);
        } else {
            // Stands before the try block, so a failure to set the savepoint goes to the caller
            // instead of starting the row by row pass.
            m_c.execute(m_savepoint);
            try {
                statementFor(int(m_rows.size())).execute({flattened()});
                // Where the server knows a release, it keeps savepoints from piling up, one per
                // statement, until the commit.
                if (!m_release.isEmpty())
                    m_c.execute(m_release);
            } catch (const platform::Error&) {
                // PostgreSQL refuses further statements after an error until the transaction is
                // rolled back to a savepoint, so this comes before the rows are tried again. With
                // 100 rows and one bad one, 99 are inserted here and one goes to the handler.
                m_c.execute(m_rollbackTo);
                for (qsizetype i = 0; i < m_rows.size(); ++i)
                    writeOne(i, true);
            }
        }
        // The buffers are emptied last because writeOne() reads rows and row numbers from them by
        // index.
        m_rows.clear();
        m_numbers.clear();
    }

private:
    // Lays the rows end to end in the order of the parameter marks. Missing values are filled with
    // nulls, or later values would shift: with two columns, the rows (a, b) and (c) give a, b, c,
    // null.
    QVariantList flattened() const
    {
        QVariantList all;
        all.reserve(m_rows.size() * m_columns);
        for (const QVariantList& r : m_rows)
            for (int c = 0; c < m_columns; ++c)
                all << r.value(c);
        return all;
    }
    // Keeps one prepared statement per row count. With 100 rows per statement, 250 rows use two:
    // the one for 100 twice, and one for the last 50. A std::map does not move its elements, so
    // the reference returned stays valid when others are added.
    odbc::BatchStatement& statementFor(int rows)
    {
        auto it = m_statements.find(rows);
        if (it == m_statements.end()) {
            QStringList values;
            for (int i = 0; i < rows; ++i)
                values << m_oneRow;
            it = m_statements.emplace(rows, m_c.prepareBatch(m_head + values.join(QLatin1Char(',')), rows * m_columns)).first;
        }
        return it->second;
    }
    // Sends a single row. The savepoint is rolled back before the error is passed on, so the
    // transaction can continue whatever the handler does. Without a handler the error goes to the
    // caller and the remaining rows are not sent.
    void writeOne(qsizetype i, bool guarded)
    {
        try {
            if (guarded)
                m_c.execute(m_savepoint);
            m_c.execute(m_head + m_oneRow, m_rows[i]);
            if (guarded && !m_release.isEmpty())
                m_c.execute(m_release);
        } catch (const platform::Error& e) {
            if (guarded)
                m_c.execute(m_rollbackTo);
            if (!m_rejected)
                throw;
            m_rejected(m_numbers[i], m_rows[i], e);
        }
    }
    odbc::Connection& m_c;
    QString m_head, m_oneRow;
    int m_columns;
    int m_rowsPerStatement;
    RejectedRow m_rejected;
    bool m_inTransaction;
    QString m_savepoint, m_rollbackTo, m_release;
    std::map<int, odbc::BatchStatement> m_statements;
    QList<QVariantList> m_rows;
    QList<qint64> m_numbers;
};

class OdbcSource : public DataSource {
public:
    // Only the parts that are given go into the connection string; for the others the settings of
    // the data source apply. The dialect follows from the product name the server reports.
    explicit OdbcSource(const Location& l)
    {
        QList<QPair<QString, QString>> pairs{{QStringLiteral("DSN"), l.server}};
        if (!l.path.isEmpty())
            pairs.append({QStringLiteral("DATABASE"), l.path});
        if (!l.user.isEmpty())
            pairs.append({QStringLiteral("UID"), l.user});
        if (!l.password.isEmpty())
            pairs.append({QStringLiteral("PWD"), l.password});
        m_c.connect(odbc::connectionString(pairs));
        const QString dbms = m_c.dbmsName();
        // The product is known only once connected, so PostgreSQL is connected a second time with
        // the added keyword. This happens before any transaction or cursor exists on the
        // connection.
        if (dbms.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) {
            m_dialect = Dialect::PostgreSql;
            // The writer keeps its own savepoints: psqlODBC's one around every statement
            // would only add work on the server.
            pairs.append({QStringLiteral("Protocol"), QStringLiteral("7.4-0")});
            m_c.connect(odbc::connectionString(pairs));
        }
        else if (dbms.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive))
            m_dialect = Dialect::SqlServer;
        else
            m_dialect = Dialect::None;
    }

    QList<TableInfo> tables() override
    {
        // A type with VIEW anywhere in it, such as "SYSTEM VIEW", is listed as a view and whatever
        // else the driver returns as a table.
        QList<TableInfo> out;
        for (const auto& t : m_c.tables())
            out.append({t.name, t.type.toUpper().contains(QLatin1String("VIEW")) ? QStringLiteral("VIEW")
                                                                                 : QStringLiteral("TABLE")});
        return out;
    }

    QList<ColumnInfo> columns(const QString& table) override
    {
        // findTable() gives the name to use with the server, or an empty string if there is no
        // such table. The error names the table as the caller wrote it.
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        QList<ColumnInfo> out;
        for (const auto& d : m_c.columns(name))
            out << toColumn(d);
        return out;
    }

    std::unique_ptr<RowReader> readTable(const QString& table) override
    {
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        // The name found is quoted, not the caller's: in PostgreSQL a quoted identifier has to
        // match the stored case exactly.
        auto reader = std::make_unique<CursorReader>(m_c.query(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(name))));
        return reader;
    }

    std::unique_ptr<RowReader> readQuery(const QString& select, const QString&) override
    {
        // The check comes before the text is sent to the server.
        requireOneSelect(select);
        return std::make_unique<CursorReader>(m_c.query(select));
    }

    Dialect dialect() const override { return m_dialect; }

    // The server runs the SQL text as given; the parsed definition serves stores that have no SQL,
    // such as MemoryStore.
    void createTable(const QString& sql, const TableDefinition&) override { run(sql); }

    void deleteAllRows(const QString& table) override
    {
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        run(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(name)));
    }

    std::unique_ptr<RowWriter> writer(const QString& table, const QStringList& columns, RejectedRow onRejected) override
    {
        const QString name = findTable(*this, table);
        if (name.isEmpty())
            throwNoSuchTable(table);
        QStringList names, marks;
        for (const QString& c : columns) {
            names << quoteIdentifier(c);
            marks << QStringLiteral("?");
        }
        // Both names go into one arg() call, which replaces the markers in a single pass. With
        // chained calls a table name containing "%2" would be taken for a marker. For columns a
        // and b, head ends in "(a,b) VALUES " with the names quoted, and oneRow is "(?,?)".
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(quoteIdentifier(name), names.join(QLatin1Char(',')));
        const QString oneRow = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        const bool sqlServer = m_dialect == Dialect::SqlServer;
        // Rows per statement within the servers' parameter limits (SQL Server 2100,
        // PostgreSQL 65535).
        const int perStatement = std::max<int>(1, (sqlServer ? 2000 : 30000) / std::max<int>(1, int(columns.size())));
        // Up to 100 rows go into one statement. With 30 columns SQL Server gets 2000 / 30 = 66
        // rows; with 10 columns the 200 that would fit are cut to 100. The inner max avoids a
        // division by zero for an empty column list. SQL Server has no statement to release a
        // savepoint, hence the empty text.
        return std::make_unique<OdbcWriter>(
            m_c, head, oneRow, int(columns.size()), std::min(perStatement, 100), std::move(onRejected), m_inTransaction,
            sqlServer ? QStringLiteral("SAVE TRANSACTION dravello_row") : QStringLiteral("SAVEPOINT dravello_row"),
            sqlServer ? QStringLiteral("ROLLBACK TRANSACTION dravello_row") : QStringLiteral("ROLLBACK TO SAVEPOINT dravello_row"),
            sqlServer ? QString() : QStringLiteral("RELEASE SAVEPOINT dravello_row"));
    }

    // A writer made before this call keeps sending rows without savepoints.
    void begin() override
    {
        m_c.setAutoCommit(false);
        m_inTransaction = true;
    }
    void commit() override
    {
        // If the commit throws, autocommit stays off and the transaction counts as open, so
        // rollback() can still be called.
        m_c.commit();
        m_c.setAutoCommit(true);
        m_inTransaction = false;
    }
    void rollback() override
    {
        // Has to precede the switch to autocommit: in ODBC turning autocommit on commits whatever
        // transaction is open.
        m_c.rollback();
        m_c.setAutoCommit(true);
        m_inTransaction = false;
    }

private:
    void run(const QString& sql)
    {
        m_c.execute(sql);
    }
    odbc::Connection m_c;
    Dialect m_dialect = Dialect::None;
    bool m_inTransaction = false;
};

} // namespace

std::unique_ptr<DataSource> openOdbc(const Location& location) { return std::make_unique<OdbcSource>(location); }

} // namespace datasource
