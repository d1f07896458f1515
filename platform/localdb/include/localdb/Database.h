#pragma once
// The local database: what DAO over Jet was to the original system, over SQLite 3.
//
//   localdb::Database db;
//   db.open(path, password);                       // throws platform::Error
//   db.execute("DELETE FROM tList WHERE fList_id = ?", {id});          // fail on error
//   QVariant v = db.value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = ?",
//                         {name});                 // first field of the first row, or null
//   localdb::Recordset rs = db.openRecordset("SELECT ...");   // snapshot, read at open
//   while (!rs.eof()) { use(rs.value("fCustomer_cd")); rs.moveNext(); } // first is current
//   localdb::Statement st = db.prepare("INSERT INTO t (a, b) VALUES (?, ?)");
//   for (...) st.execute({a, b});                  // re-run fast, one transaction around it
//   localdb::Statement c = db.query("SELECT ...");  // forward-only streaming cursor
//   while (c.next()) use(c.value(0));
//   {
//       localdb::Transaction tr(db);               // rolls back unless committed
//       db.execute(...); db.execute(...);
//       tr.commit();
//   }
//   catch (const platform::Error&) { ... localdb::errors() ... localdb::clearErrors(); }
//
//   // SQL stored in data: one statement that reads, or ErrRefusedStatement.
//   localdb::Recordset items = db.openRecordsetReadOnly(group.itemsSql);
//   QString sql = "SELECT " + localdb::quoteIdentifier(fieldFromData) + " FROM tCustomer";
//   // Before a start-up uses the file (nothing is written to it):
//   localdb::IntegrityReport r = localdb::Database::quickCheck(path);
//   if (!r.ok) { QString copy = localdb::Database::keepDamagedCopy(path); tell(r.description, copy); }
//
// Every connection runs in WAL mode (synchronous NORMAL) with a busy timeout, and has
// the functions of the original SQL dialect (IIf, Nz, CInt, Mid, First ...; see
// JetFunctions.h) registered. Foreign keys are not enforced (SQLite's default).
// Values: SQLite INTEGER -> qlonglong, REAL -> double, TEXT -> QString, BLOB -> QByteArray,
// NULL -> a null QVariant (QVariant()). Bound QVariants go the other way; a null or invalid
// QVariant binds NULL, a bool binds -1 / 0 (Jet's True and False), a QDate/QDateTime binds
// its ISO text.
// The password: SQLite files have none. It is accepted where the original passed it and
// otherwise ignored; it is never logged, stored or shown.
#include "localdb/Recordset.h"

#include <platform/Error.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace localdb {

namespace detail {
struct Connection;
}

// Error numbers of this layer: Jet's numbers for the same situations, so that messages
// and the callers' tests read as they did. SQLite's own message is kept as description.
enum ErrorNumber : long {
    ErrGeneric = 3000,             // any other engine failure
    ErrTableExists = 3010,         // CREATE of a table that exists
    ErrUpdateWithoutEdit = 3020,   // update or field write without AddNew or Edit
    ErrNoCurrentRecord = 3021,     // BOF or EOF
    ErrDuplicateKey = 3022,        // UNIQUE / PRIMARY KEY constraint
    ErrFileNotFound = 3024,        // the file does not exist (and was not to be created)
    ErrDiskFull = 3026,            // no room on the disk
    ErrReadOnly = 3027,            // database or object is read-only
    ErrNoPermission = 3033,        // permissions of the file
    ErrNoTransaction = 3034,       // commit or rollback without a begin
    ErrDiskIo = 3043,              // disk or network error
    ErrCannotOpen = 3044,          // the file cannot be opened (path, permissions)
    ErrInUse = 3045,               // compaction while the file is open elsewhere
    ErrCorrupt = 3049,             // damaged file
    ErrCanceled = 3059,            // interrupted
    ErrTooFewParameters = 3061,    // unknown column name, or a parameter left unbound
    ErrSyntax = 3075,              // SQL syntax error
    ErrNoSuchTable = 3078,         // input table or query not found
    ErrUndefinedFunction = 3085,   // unknown function in an expression
    ErrFieldTooSmall = 3163,       // value too big
    ErrRecordDeleted = 3167,       // the current record was deleted
    ErrLocked = 3260,              // busy: another connection held the lock too long
    ErrNoSuchField = 3265,         // item (field) not found in this collection
    ErrNotNull = 3314,             // a NOT NULL field left empty
    ErrConstraint = 3317,          // CHECK / FOREIGN KEY / other constraint
    ErrNotADatabase = 3343,        // unrecognized database format
    ErrNotOpen = 3420,             // object invalid or no longer set (closed database)
    ErrTypeMismatch = 3464,        // data type mismatch in criteria expression
    ErrDatabaseExists = 3204,      // createFromSchema on an existing file
    ErrRefusedStatement = 3219,    // SQL from data that is not one statement that only reads
    // VBA run-time errors raised by the functions of the SQL dialect (JetFunctions.h)
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrVbaTypeMismatch = 13,
    ErrInvalidUseOfNull = 94,
};

// The engine's error collection (DAO's DBEngine.Errors): the errors of the last failed
// operation of this layer, oldest first. Every failure replaces it; ShowErrors reads it
// and clears it. Safe to call from any thread.
QList<platform::Error> errors();
void clearErrors();

struct OpenOptions {
    bool readOnly = false;
    bool createIfMissing = false; // a new file is created empty, readable by its owner only
    int busyTimeoutMs = 5000;
};

// One column of a table as its schema declares it (DAO's Field: Name, Type, Size,
// Required, DefaultValue).
struct ColumnInfo {
    QString name;
    QString declaredType;   // as written, e.g. "TEXT(50)"
    int size = 0;           // n of "TEXT(n)" / "VARCHAR(n)": the original field size; 0 when none
    bool notNull = false;
    bool primaryKey = false;
    QString defaultValue;   // the default's SQL text; empty when none
};

// The size in a declared type: 50 for "TEXT(50)", 0 when it has none.
int declaredSize(const QString& declaredType);

// What the quick check of a database file found (Database::quickCheck).
struct IntegrityReport {
    bool ok = false;
    long number = 0;       // when not ok: ErrCorrupt, ErrNotADatabase, ErrFileNotFound ...
    QString description;   // when not ok: what is wrong, naming the file, for a message
    QStringList problems;  // when not ok: the check's own lines, at most ten
};

// A table or field name that comes from data, as an SQL identifier: in double
// quotes, with its own double quotes doubled. The one way such names reach SQL.
QString quoteIdentifier(const QString& name);

class Statement;

class Database {
public:
    Database();
    ~Database(); // closes
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file (closing this object's earlier connection first). Throws
    // platform::Error (and fills errors()) when the file is missing, cannot be opened
    // or is not a database.
    void open(const QString& path, const QString& password = QString(),
              const OpenOptions& options = OpenOptions());
    // Closes; never throws; a closed object stays closed. An open transaction is rolled back.
    void close() noexcept;
    bool isOpen() const noexcept;
    QString path() const;

    // Runs one statement (or, without params, a script of several) with fail-on-error:
    // returns the rows it changed; throws platform::Error on any failure.
    int execute(const QString& sql, const QVariantList& params = {});
    // First field of the first row, or a null QVariant when there is no row (GetSQLValue
    // without the trimming, which the caller does).
    QVariant value(const QString& sql, const QVariantList& params = {});

    // A prepared statement, for loops and for streaming reads.
    Statement prepare(const QString& sql);
    // A forward-only cursor: a prepared statement with params bound, not yet stepped.
    Statement query(const QString& sql, const QVariantList& params = {});
    // A read-only snapshot: every row is read at open.
    Recordset openRecordset(const QString& sql, const QVariantList& params = {});
    // SQL that comes from data or files (a stored query of a filter group, say)
    // runs only as exactly one statement that reads. It is refused, before
    // anything runs, with ErrRefusedStatement and a description of what was
    // refused, when it is empty, holds a second statement, writes in any way,
    // attaches or detaches a database, vacuums, sets or runs a PRAGMA other than
    // the plain schema queries, controls transactions, or calls a function that
    // reaches outside the database (load_extension, readfile, writefile, edit,
    // fts3_tokenizer, ...). checkReadOnly only checks; the two others check and
    // run, as query and openRecordset.
    void checkReadOnly(const QString& sql);
    Statement queryReadOnly(const QString& sql, const QVariantList& params = {});
    Recordset openRecordsetReadOnly(const QString& sql, const QVariantList& params = {});

    // An updatable recordset over one table's rows (by rowid): where and orderBy are SQL
    // fragments without their keywords (empty: all rows, rowid order). Use where "0" to
    // only append rows.
    TableRecordset openTable(const QString& table, const QString& where = QString(),
                             const QVariantList& params = {}, const QString& orderBy = QString());

    // Transactions. Nested use is safe: an inner begin is a savepoint, an inner commit
    // releases it into the outer one, an inner rollback undoes only the inner part.
    // commit/rollback without a begin throw ErrNoTransaction.
    void beginTrans();
    void commitTrans();
    void rollback();
    int transactionDepth() const noexcept;

    qint64 lastInsertRowId() const;
    bool tableExists(const QString& name); // tables and views, without regard to case
    QStringList tableNames();              // tables and views, sqlite_* left out
    QStringList columnNames(const QString& table);
    QList<ColumnInfo> columnInfo(const QString& table); // in column order; empty when no table

    // The raw handle, for the few places that need SQLite itself (nullptr when closed).
    sqlite3* handle() const noexcept;

    // Makes a new, empty database at path from a schema script (resources/schema/local.sql).
    // Fails (ErrDatabaseExists) when the file exists; a half-made file is removed.
    static void createFromSchema(const QString& path, const QString& schemaSql,
                                 const QString& password = QString());

    // Compaction: VACUUM INTO tempPath (a leftover tempPath is removed first), then the
    // copy is synced and rename()d over path. The original is never removed before its
    // replacement is complete; on failure it is left as it was, the copy is removed and
    // the error is thrown. A database that any other connection has open, in this
    // process or another, even one that has read nothing yet, is not compacted: that
    // skip is ErrInUse, whose description says why and names the other process where
    // it can. The caller closes its own connection before and reopens after. A path
    // that is a symbolic link compacts the file it leads to, with the copy in that
    // file's folder under tempPath's name; the link stays as it is.
    static void compactFile(const QString& path, const QString& tempPath,
                            const QString& password = QString());

    // SQLite's quick check of the file (PRAGMA quick_check), over a read-only
    // connection of its own, for a start-up to run before it uses the database:
    // nothing is written to the file. Never throws; the report says what is wrong.
    static IntegrityReport quickCheck(const QString& path);
    // Keeps a copy of a damaged file beside it, "<path>.damaged-<yyyyMMdd-HHmmss>"
    // ("-2", "-3" ... added when that name is taken) with its WAL when there is
    // one, readable by its owner only. The file is
    // only read, never opened as a database; call it while no connection of this
    // process has the file open. Returns the copy's path; throws platform::Error.
    static QString keepDamagedCopy(const QString& path);

private:
    friend class Transaction;
    sqlite3_stmt* prepareReadOnly(const QString& sql);
    // Binds params, reads every row into a snapshot and finalizes stmt.
    static Recordset snapshot(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& params);
    std::shared_ptr<detail::Connection> m_conn;
};

// A prepared statement. Bind by 1-based index (or by ":name"), execute or step.
// Bindings stay between runs until rebound or cleared, as in SQLite.
class Statement {
public:
    Statement();
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const noexcept;
    int parameterCount() const;

    void bind(int index, const QVariant& value);
    void bind(const QString& name, const QVariant& value);
    // Fast binds for tight loops (no QVariant).
    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);
    void bindAll(const QVariantList& values); // values[0] -> ?1 ...
    void clearBindings();

    // Runs to the end (resetting first) and returns the rows changed; throws on failure.
    int execute();
    int execute(const QVariantList& values); // bindAll + execute

    // Cursor use: steps to the next row; false at the end. The first call after a bind,
    // reset or execute starts from the beginning.
    bool next();
    void reset();
    int columnCount() const;
    QString columnName(int index) const;
    int columnIndex(const QString& name) const; // without regard to case; -1 when missing
    QVariant value(int index) const;           // of the current row
    QVariant value(const QString& name) const; // throws ErrNoSuchField
    bool isNull(int index) const;

    sqlite3_stmt* handle() const noexcept;

private:
    friend class Database;
    Statement(std::shared_ptr<detail::Connection> conn, sqlite3_stmt* stmt, QString sql);
    void finalize() noexcept;
    std::shared_ptr<detail::Connection> m_conn;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    bool m_needsReset = false;
};

// Begins a transaction; rolls it back in the destructor unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace localdb
