#pragma once
// ODBC connections over unixODBC.
//
//   odbc::Connection c;
//   c.connect(odbc::connectionString({{"DSN", dsn}, {"UID", user}, {"PWD", password}}));
//   c.setAutoCommit(false);
//   c.execute("INSERT INTO t (a, b) VALUES (?, ?)", {1, "x"});
//   odbc::Cursor rows = c.query("SELECT a, b FROM t");
//   while (rows.next()) use(rows.value(0));
//   c.commit();
//
// Every failure throws platform::Error: the number is the driver's native error (or
// ErrOdbc when it gives none), the description carries SQLSTATE and the driver's text.
// Values: integers -> qlonglong, floating -> double, dates -> QDate/QDateTime, binary ->
// QByteArray, everything else -> QString; NULL -> a null QVariant.
#include <platform/Error.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace odbc {

enum : long { ErrOdbc = 3146 }; // RDO's "ODBC call failed"

// Builds "KEY=value;...": a value holding ";", "=", braces or outer blanks (a password)
// is braced with "}" doubled, so that it stays one value and injects no other key.
QString connectionString(const QList<QPair<QString, QString>>& pairs);
QString braceValue(const QString& value);

// The data sources unixODBC knows (user and system odbc.ini), in its order.
QStringList dataSources();
// The drivers installed for unixODBC (odbcinst.ini), in its order.
QStringList drivers();

// The same, each with the description of its driver (the driver's name in odbcinst.ini).
struct DataSourceEntry {
    QString name;
    QString driver;
};
QList<DataSourceEntry> dataSourceEntries();

struct ColumnDescription {
    QString name;
    int sqlType = 0;      // SQL_* type code
    qint64 size = 0;      // column size (characters for text)
    int decimals = 0;
    bool nullable = true;
};

struct TableDescription {
    QString name;
    QString type; // "TABLE", "VIEW", ...
};

class Connection;

// A forward-only result set.
class Cursor {
public:
    Cursor();
    ~Cursor();
    Cursor(Cursor&&) noexcept;
    Cursor& operator=(Cursor&&) noexcept;
    bool next();
    int columnCount() const;
    const QList<ColumnDescription>& columns() const;
    QVariant value(int index) const;

private:
    friend class Connection;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A prepared INSERT-like statement run with arrays of rows (column-wise parameter
// arrays), the fast way to write many rows.
class BatchStatement {
public:
    BatchStatement();
    ~BatchStatement();
    BatchStatement(BatchStatement&&) noexcept;
    BatchStatement& operator=(BatchStatement&&) noexcept;
    // Runs the statement once per row; all rows have parameterCount values.
    void execute(const QList<QVariantList>& rows);
    int parameterCount() const;

private:
    friend class Connection;
    struct Impl;
    std::unique_ptr<Impl> d;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;

    void connect(const QString& connectionString);
    void disconnect() noexcept;
    bool isConnected() const noexcept;

    void setAutoCommit(bool on);
    void commit();
    void rollback();

    // One statement with bound parameters; returns the rows it changed (-1 unknown).
    qint64 execute(const QString& sql, const QVariantList& params = {});
    Cursor query(const QString& sql, const QVariantList& params = {});
    BatchStatement prepareBatch(const QString& sql, int parameterCount);

    QList<TableDescription> tables();
    QList<ColumnDescription> columns(const QString& table);
    QString dbmsName();
    QString identifierQuote(); // "\"" or "[" style marker as the driver reports it

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace odbc
