#pragma once
// One interface over every store the transfer wizard reads or writes: list the tables
// and views with their columns and types, read rows, create a table, write rows.
//
//   auto src = datasource::open({datasource::Kind::Sqlite, path});
//   for (const auto& t : src->tables()) ...;
//   auto reader = src->readTable("tCustomer");          // or readQuery("SELECT ...")
//   QVariantList row;
//   while (reader->next(row)) ...;
//
//   auto dst = datasource::open({datasource::Kind::Odbc, catalog, dsn, user, password});
//   dst->begin();
//   auto w = dst->writer("tTarget", {"a", "b"}, onRejected);
//   w->write(row, rowNumber); ...; w->flush();
//   dst->commit();                                      // rollback() leaves it as it was
//
// Column types travel as the numbers of the ADO data-type numbering (2 small integer,
// 3 integer, 5 double, 7 date, 11 Boolean, 20 big integer, 202 text, 203 memo, 205 long
// binary, ...). Values are QVariants: qlonglong, double, bool, QDate/QDateTime, QString,
// QByteArray, or null. Every failure throws platform::Error.
#include <platform/Error.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace datasource {

enum class Kind { Sqlite, Mdb, Odbc, Excel, Html, Text };

// How a table is described in SQL to the store (CREATE TABLE, identifiers).
enum class Dialect { Jet, SqlServer, PostgreSql, Excel, None };

enum : long {
    ErrNotSupported = 3251,  // "Operation is not supported for this type of object"
    ErrNoSuchTable = 3078,
    ErrCannotOpen = 3044,
    ErrNotOneSelect = 3129,  // "Invalid SQL statement; expected ... SELECT"
    ErrRowRejected = 3163,
};

struct TextLayout {
    bool fixedWidth = false;
    QString columnDelimiter = QStringLiteral(",");
    QString rowDelimiter = QStringLiteral("\r\n");
    QString qualifier = QStringLiteral("\"");
    bool firstRowNames = false;
    int skipRows = 0;
    QStringList columnNames;  // fixed width (and delimited files without names)
    QList<int> columnWidths;  // fixed width
};

struct Location {
    Kind kind = Kind::Sqlite;
    QString path;      // the file, or the catalog (database) of an ODBC source
    QString server;    // ODBC: the data source name
    QString user;
    QString password;  // kept in memory only
    int excelVersion = 8; // written files: 5 or 8 (3 and 4 are written as 5)
    TextLayout text;
};

struct ColumnInfo {
    QString name;
    int type = 202;
    int size = 0;
    bool nullable = true;
};

struct TableInfo {
    QString name;
    QString type; // "TABLE" or "VIEW"
};

// A table to be created, for the stores that are not spoken to in SQL.
struct TableDefinition {
    QString name;
    QList<ColumnInfo> columns;
};

class RowReader {
public:
    virtual ~RowReader() = default;
    virtual const QList<ColumnInfo>& columns() const = 0;
    // The next row (one value per column); false at the end.
    virtual bool next(QVariantList& row) = 0;
};

// A refused row: its number (1-based, as read), its values and why.
using RejectedRow = std::function<void(qint64 rowNumber, const QVariantList& row, const platform::Error& why)>;

class RowWriter {
public:
    virtual ~RowWriter() = default;
    // Rows may be buffered; refused rows are reported to the writer's RejectedRow, and
    // the other rows are kept.
    virtual void write(const QVariantList& row, qint64 rowNumber) = 0;
    virtual void flush() = 0;
};

class DataSource {
public:
    virtual ~DataSource() = default;

    virtual QList<TableInfo> tables() = 0;
    // The columns of a table, view or sheet in their order; ErrNoSuchTable when missing.
    virtual QList<ColumnInfo> columns(const QString& table) = 0;
    virtual std::unique_ptr<RowReader> readTable(const QString& table) = 0;
    // One SELECT statement, read-only. Stores without SQL of their own answer it over a
    // copy of the table it reads (named by table) in an in-memory SQLite database.
    virtual std::unique_ptr<RowReader> readQuery(const QString& select, const QString& table);

    virtual Dialect dialect() const = 0;
    QString quoteIdentifier(const QString& name) const;

    // Runs one statement of the store's SQL (CREATE TABLE, DELETE); stores without SQL
    // create the table from the definition instead.
    virtual void createTable(const QString& sql, const TableDefinition& definition) = 0;
    virtual void deleteAllRows(const QString& table) = 0;

    virtual std::unique_ptr<RowWriter> writer(const QString& table, const QStringList& columns,
                                              RejectedRow onRejected) = 0;

    // Everything written between begin and commit lands at once; rollback, a failure or a
    // killed process leaves the store as it was before begin.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

std::unique_ptr<DataSource> open(const Location& location);

// A provider from elsewhere (a host's own kind of store, a test's) registers here, and
// open() uses it for its kind instead of this layer's.
using Factory = std::function<std::unique_ptr<DataSource>(const Location&)>;
void registerProvider(Kind kind, Factory factory);

// This layer's own provider of the kind, whatever is registered (a registered provider
// may hand part of its work to it).
std::unique_ptr<DataSource> openBuiltIn(const Location& location);

// Case-insensitive lookup of a table among tables(): its name as the store spells it, or
// an empty string.
QString findTable(DataSource& source, const QString& name);

// Checks that sql is exactly one SELECT statement (a WITH ... SELECT included); throws
// ErrNotOneSelect otherwise.
void requireOneSelect(const QString& sql);

} // namespace datasource
