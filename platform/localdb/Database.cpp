/*
 * Wraps SQLite in an interface of databases, prepared statements, snapshots and nested
 * transactions, and turns its failures into numbered errors that are thrown and also kept in a
 * process-wide list. A Database shares one Connection with the statements and table recordsets it
 * hands out; closing it clears the handle they all check, so later use raises an error instead of
 * touching a dead connection. SQL text goes through one prepare routine and values through one
 * bind and one read routine. Open files are counted by canonical path, which lets compaction
 * refuse a file still in use before it replaces it.
 */
#include "Internal.h"
#include "localdb/JetFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTime>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace localdb {

using platform::Error;

// ---------------------------------------------------------------------------
// The engine's error collection and the registry of files open in this process.

namespace {
// Never destroyed: connections held in globals of other modules close after the
// statics of this file would be gone.
struct EngineState {
    // Guards both members below. The helpers lock it themselves, so none of them may be called
    // with it already held: QMutex is not recursive.
    QMutex mutex;
    QList<Error> errors;
    QHash<QString, int> openFiles; // canonical path -> open connections
};
EngineState& engine()
{
    static EngineState* state = new EngineState;
    return *state;
}

// Replaces the list, so it holds the latest failure and no history. A later call that succeeds
// does not empty it; clearErrors() does.
void setErrors(const QList<Error>& list)
{
    QMutexLocker lock(&engine().mutex);
    engine().errors = list;
}

// Resolves links, so a file opened through a link and by its own name counts under one key.
// canonicalFilePath() is empty for a file that does not exist, and then the absolute path stands
// in; open() asks for the key after the file is there.
QString registryKey(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

void registerOpen(const QString& key)
{
    QMutexLocker lock(&engine().mutex);
    ++engine().openFiles[key];
}

// Uses find() and not operator[], so an unknown key adds no entry. The entry goes with the last
// connection: two opens count 2, the first close leaves 1, the second erases it.
void unregisterOpen(const QString& key)
{
    QMutexLocker lock(&engine().mutex);
    auto it = engine().openFiles.find(key);
    if (it != engine().openFiles.end() && --it.value() <= 0)
        engine().openFiles.erase(it);
}

bool isOpenHere(const QString& key)
{
    QMutexLocker lock(&engine().mutex);
    return engine().openFiles.value(key) > 0;
}

// The VBA numbers of the errors our SQL functions raise; SQLite hands back only the text.
long functionErrorNumber(const QString& msg)
{
    static const QHash<QString, long> numbers = {
        {QStringLiteral("Invalid procedure call or argument"), ErrInvalidCall},
        {QStringLiteral("Overflow"), ErrOverflow},
        {QStringLiteral("Type mismatch"), ErrVbaTypeMismatch},
        {QStringLiteral("Invalid use of Null"), ErrInvalidUseOfNull},
    };
    return numbers.value(msg, 0);
}

// The low byte of a SQLite code is its primary code and the higher bits narrow it.
// SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff gives 19, SQLITE_CONSTRAINT; the inner switch
// then looks at the full value.
long numberFor(int rc, const QString& msg)
{
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        // These cases are reached only when the connection has extended result codes turned on, as
        // open() and compactFile() do. With plain codes a duplicate key would end as
        // ErrConstraint.
        switch (rc) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return ErrDuplicateKey;
        case SQLITE_CONSTRAINT_NOTNULL:
            return ErrNotNull;
        default:
            return ErrConstraint;
        }
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ErrLocked;
    case SQLITE_CANTOPEN:
        return ErrCannotOpen;
    case SQLITE_NOTADB:
        return ErrNotADatabase;
    case SQLITE_CORRUPT:
        return ErrCorrupt;
    case SQLITE_READONLY:
        return ErrReadOnly;
    case SQLITE_IOERR:
        return ErrDiskIo;
    case SQLITE_FULL:
        return ErrDiskFull;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return ErrNoPermission;
    case SQLITE_MISMATCH:
        return ErrTypeMismatch;
    case SQLITE_TOOBIG:
        return ErrFieldTooSmall;
    case SQLITE_RANGE:
        return ErrTooFewParameters;
    case SQLITE_INTERRUPT:
        return ErrCanceled;
    case SQLITE_NOMEM:
        return ErrOutOfMemory;
    // SQLITE_ERROR covers many faults, so the message text decides. Our own functions' texts are
    // tried first, as whole matches, before the looser tests on SQLite's wording.
    case SQLITE_ERROR: {
        if (const long n = functionErrorNumber(msg))
            return n;
        if (msg.startsWith(QLatin1String("no such table")) || msg.startsWith(QLatin1String("no such view")))
            return ErrNoSuchTable;
        // An unknown name in a statement gets the same number as a bind index out of range.
        if (msg.startsWith(QLatin1String("no such column")))
            return ErrTooFewParameters;
        if (msg.startsWith(QLatin1String("no such function")) || msg.startsWith(QLatin1String("wrong number of arguments")))
            return ErrUndefinedFunction;
        // contains() is needed here because SQLite puts the offending word first, as in: near
        // "FORM": syntax error. The same holds for "table T already exists" below.
        if (msg.contains(QLatin1String("syntax error")) || msg.startsWith(QLatin1String("incomplete input"))
            || msg.startsWith(QLatin1String("unrecognized token")))
            return ErrSyntax;
        if (msg.contains(QLatin1String("already exists")))
            return ErrTableExists;
        return ErrGeneric;
    }
    default:
        return ErrGeneric;
    }
}
} // namespace

QList<Error> errors()
{
    QMutexLocker lock(&engine().mutex);
    return engine().errors;
}

void clearErrors()
{
    QMutexLocker lock(&engine().mutex);
    engine().errors.clear();
}

namespace detail {

// Records the error before throwing it, so a caller that swallows the exception can still read it
// through errors().
void raise(long number, const QString& description, const QString& source)
{
    Error e(number, description, source);
    setErrors({e});
    throw e;
}

// Must run before the handle is closed or used again, since sqlite3_errmsg() describes the latest
// call on it. Without a handle the general text of the code is used.
Error sqliteError(sqlite3* db, int rc)
{
    QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The handle may have no failure on record although rc is one; its text would then be "not an
    // error", so the text that belongs to rc replaces it.
    if (msg.isEmpty() || msg == QLatin1String("not an error"))
        msg = QString::fromUtf8(sqlite3_errstr(rc));
    return Error(numberFor(rc, msg), msg, QStringLiteral("SQLite"));
}

void raiseSqlite(sqlite3* db, int rc)
{
    Error e = sqliteError(db, rc);
    setErrors({e});
    throw e;
}

// The common gate of the public calls. It tells a closed connection from a live one by the handle,
// because others may still share the Connection object after close().
sqlite3* checkOpen(const std::shared_ptr<Connection>& conn)
{
    if (!conn || !conn->db)
        raise(ErrNotOpen, QStringLiteral("Object invalid or no longer set."));
    return conn->db;
}

Connection::~Connection() { close(); }

// Can be called again without effect, because db is cleared. Statements that share this Connection
// see the null handle at their next call; finalizing them still works, as the close is put off
// until they are gone.
void Connection::close() noexcept
{
    if (!db)
        return;
    // close_v2 waits for statements still held elsewhere; an open transaction is rolled back.
    sqlite3_close_v2(db);
    db = nullptr;
    depth = 0;
    // Dropped from the registry once and then cleared, so the count falls by one for each
    // registered open. A connection whose path was not registered leaves the count alone.
    if (!registeredPath.isEmpty()) {
        unregisterOpen(registeredPath);
        registeredPath.clear();
    }
}

// Lookup ignores case, and the first of several equal names wins: with ID, Name, id the key "id"
// leads to column 0. The later one can still be reached by its position.
void RowSet::setNames(const QStringList& n)
{
    names = n;
    columns = int(n.size());
    index.clear();
    for (int i = 0; i < columns; ++i) {
        const QString k = n.at(i).toCaseFolded();
        if (!index.contains(k))
            index.insert(k, i);
    }
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Returns 0 or the errno value. O_EXCL makes it fail with EEXIST instead of taking over a file
// that is already there, and mode 0600 applies from the first moment, before SQLite writes any
// data.
int createOwnerOnly(const QString& path)
{
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// The errno value comes as an argument because later calls may overwrite the global one. The three
// texts are put in by a single arg() call, so a "%3" inside a path is not expanded.
void raiseErrno(int err, const QString& what, const QString& path)
{
    long n = ErrCannotOpen;
    if (err == ENOENT)
        n = ErrFileNotFound;
    else if (err == EACCES || err == EPERM)
        n = ErrNoPermission;
    else if (err == ENOSPC)
        n = ErrDiskFull;
    else if (err == EROFS)
        n = ErrReadOnly;
    else if (err == EIO)
        n = ErrDiskIo;
    raise(n, QStringLiteral("%1 '%2': %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err))));
}

// The type comes from the stored value and not from the declared column, so one column can give
// different types from row to row. NULL becomes an invalid QVariant. Text and blobs are copied, as
// SQLite's pointers last only until the next step or reset.
QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // The length is asked for after the text: sqlite3_column_text() may convert the value, and
        // the byte count then belongs to the UTF-8 form. Passing it keeps text that holds a NUL
        // whole.
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
        const char* b = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(stmt, i)));
    }
    default:
        return QVariant();
    }
}

// index counts from 1, as SQLite does. An invalid variant binds NULL, while an empty string goes
// through the default branch and binds empty text.
void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& v)
{
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.metaType().id()) {
        case QMetaType::Bool:
            // True is stored as -1, so SQL that tests a flag has to compare with <> 0 and not with
            // = 1.
            rc = sqlite3_bind_int64(stmt, index, v.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::ULongLong:
            // SQLite integers are signed 64-bit. A value above 9223372036854775807 goes in as a
            // double and loses its last digits; anything up to there stays exact.
            if (v.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
            else
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite take its own copy. The local buffer is gone at the end
            // of the case, long before the statement runs.
            rc = sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text64(stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case QMetaType::QDateTime: {
            // Written as year to seconds with a space, a form that sorts by time and that SQLite's
            // date functions accept. Milliseconds and the time zone are dropped.
            const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text64(stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case QMetaType::QTime: {
            const QByteArray t = v.toTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
            rc = sqlite3_bind_text64(stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc);
}

// SQLite stops reading at a NUL, so the rest of the statement would be left out without a word.
// Such text is refused instead.
QByteArray sqlText(const QString& sql)
{
    QByteArray text = sql.toUtf8();
    if (text.contains('\0'))
        raise(ErrSyntax, QStringLiteral("The SQL statement holds a NUL character."));
    return text;
}

// Compiles the statement that starts at offset and reports where the next one begins. Offsets
// count UTF-8 bytes, not characters. The result is null when only blanks or a comment were found,
// so callers test for it; otherwise the caller must finalize it.
sqlite3_stmt* prepareOne(sqlite3* db, const QByteArray& sql, int offset, int* tailOffset, bool persistent)
{
    sqlite3_stmt* stmt = nullptr;
    const char* start = sql.constData() + offset;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db, start, int(sql.size() - offset),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        raiseSqlite(db, rc);
    }
    if (tailOffset)
        *tailOffset = tail ? int(tail - sql.constData()) : int(sql.size());
    return stmt;
}

// Reads what is left of the statement into rows, replacing their old contents. Values lie in one
// flat list, row after row, without the row id column, which goes to rowIds. Pass -1 when there is
// none. The caller still owns the statement, also when this throws.
void readAll(sqlite3* db, sqlite3_stmt* stmt, RowSet& rows, int rowIdColumn)
{
    const int n = sqlite3_column_count(stmt);
    QStringList names, types;
    for (int i = 0; i < n; ++i) {
        if (i != rowIdColumn) {
            names << QString::fromUtf8(sqlite3_column_name(stmt, i));
            // The declared type is null for an expression such as count(*), which leaves an empty
            // string, so types keeps the same length as names.
            types << QString::fromUtf8(sqlite3_column_decltype(stmt, i));
        }
    }
    rows.setNames(names);
    rows.types = types;
    rows.values.clear();
    rows.rowIds.clear();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            if (i == rowIdColumn)
                rows.rowIds.append(sqlite3_column_int64(stmt, i));
            else
                rows.values.append(columnValue(stmt, i));
        }
    }
    if (rc != SQLITE_DONE) {
        // The reset returns the code of the failed step and ends the statement's hold on the
        // database before the error is thrown.
        const Error e = sqliteError(db, sqlite3_reset(stmt));
        setErrors({e});
        throw e;
    }
    sqlite3_reset(stmt);
}

} // namespace detail

// Doubling the inner quotes keeps them part of the name: a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

using namespace detail;

namespace {
// Owns the statement until the end of the scope, so a throw while binding or stepping does not
// leak it. It must not be copied, or the statement would be finalized twice.
struct StmtGuard {
    sqlite3_stmt* s;
    ~StmtGuard() { sqlite3_finalize(s); }
};

// Runs sql on a bare handle (used before a Database object exists, and for pragmas).
void execRaw(sqlite3* db, const char* sql)
{
    // The text SQLite allocates here is freed unread: raiseSqlite() takes the message from the
    // handle itself.
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        raiseSqlite(db, rc);
}


// A missing file counts as done. Any other failure raises, so a leftover that cannot be removed
// stops the compaction before it starts.
void removeIfPresent(const QString& path)
{
    if (::unlink(nativePath(path).constData()) != 0 && errno != ENOENT)
        raiseErrno(errno, QStringLiteral("Could not delete"), path);
}

// Best effort: a path that cannot be opened or synced is passed over and nothing is reported.
void syncPath(const QString& path, bool directory)
{
    const int fd = ::open(nativePath(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

// ---------------------------------------------------------------------------
// Database

Database::Database() = default;
Database::~Database() { close(); }
Database::Database(Database&&) noexcept = default;
// Closes the connection held so far before taking over the other one. Statements made from the old
// connection become invalid with it.
Database& Database::operator=(Database&& o) noexcept
{
    if (this != &o) {
        close();
        m_conn = std::move(o.m_conn);
    }
    return *this;
}

// Closes whatever was open first, so a failed open leaves the object closed and not on its former
// file. The Connection is made and registered only after the setup below has succeeded.
void Database::open(const QString& path, const QString& password, const OpenOptions& options)
{
    Q_UNUSED(password); // SQLite files carry no password (see the header)
    close();
    const QFileInfo fi(path);
    if (!fi.exists()) {
        if (!options.createIfMissing || options.readOnly)
            raise(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
        const int err = createOwnerOnly(path);
        // EEXIST is accepted: someone else may have created the file between the exists() test and
        // this call, and it is then opened like any other.
        if (err != 0 && err != EEXIST)
            raiseErrno(err, QStringLiteral("Could not create"), path);
    } else if (fi.isDir()) {
        raise(ErrCannotOpen, QStringLiteral("'%1' isn't a valid path.").arg(path));
    }

    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE: the file is there by now, with the permissions set above, and SQLite
    // must not make one of its own.
    const int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    int rc = sqlite3_open_v2(nativePath(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still give a handle. Its message has to be read before the close, and
        // the close is needed to free it.
        const Error e = sqliteError(db, rc);
        sqlite3_close_v2(db);
        setErrors({e});
        throw e;
    }
    try {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
        // The first read of the file: a non-database fails here.
        if (options.readOnly)
            execRaw(db, "SELECT count(*) FROM sqlite_master");
        else
            execRaw(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        if (!registerJetFunctions(db))
            raise(ErrGeneric, QStringLiteral("The functions of the SQL dialect could not be registered."));
    } catch (...) {
        // No Connection owns the handle yet, so it is closed here by hand.
        sqlite3_close_v2(db);
        throw;
    }
    auto conn = std::make_shared<Connection>();
    conn->db = db;
    conn->path = path;
    conn->readOnly = options.readOnly;
    conn->registeredPath = registryKey(path);
    registerOpen(conn->registeredPath);
    m_conn = std::move(conn);
}

void Database::close() noexcept
{
    if (m_conn) {
        m_conn->close();
        m_conn.reset();
    }
}

bool Database::isOpen() const noexcept { return m_conn && m_conn->db; }
QString Database::path() const { return m_conn ? m_conn->path : QString(); }
sqlite3* Database::handle() const noexcept { return m_conn ? m_conn->db : nullptr; }

// Runs the statements of the text one after another and returns the rows they changed. There is no
// transaction around them: if the third fails, the first two keep their effect unless the caller
// has begun one.
int Database::execute(const QString& sql, const QVariantList& params)
{
    sqlite3* db = checkOpen(m_conn);
    const QByteArray text = sqlText(sql);
    int offset = 0;
    int changed = 0;
    bool boundOnce = false;
    while (offset < text.size()) {
        int tail = 0;
        sqlite3_stmt* stmt = prepareOne(db, text, offset, &tail, false);
        if (tail <= offset) { // SQLite cannot read on: never loop on the same place
            sqlite3_finalize(stmt);
            raise(ErrSyntax, QStringLiteral("The SQL text cannot be read past character %1.").arg(offset));
        }
        offset = tail;
        if (!stmt)
            continue; // blanks or a comment only
        StmtGuard guard{stmt};
        if (!params.isEmpty()) {
            // Raised when a second real statement turns up, after the first has already run. A
            // trailing comment does no harm, as it yields no statement and is skipped above.
            if (boundOnce)
                raise(ErrGeneric, QStringLiteral("Parameters are bound to one statement only."));
            for (int i = 0; i < params.size(); ++i)
                bindValue(db, stmt, i + 1, params.at(i));
            boundOnce = true;
        }
        // sqlite3_changes64() keeps its last value through statements that change no rows. An
        // INSERT of 3 rows followed by CREATE INDEX would count 3 twice; the unchanged total shows
        // that the second added nothing.
        const sqlite3_int64 before = sqlite3_total_changes64(db);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        // The reset normally repeats the step's failure and leaves it on the handle. If it reports
        // none, the code of the step is used.
        if (rc != SQLITE_DONE)
            raiseSqlite(db, sqlite3_reset(stmt) == SQLITE_OK ? rc : sqlite3_errcode(db));
        if (sqlite3_total_changes64(db) != before)
            changed += int(sqlite3_changes64(db));
    }
    return changed;
}

// Gives the first column of the first row. An empty statement, no row and a stored NULL all return
// an invalid QVariant, so a caller who must tell them apart needs query().
QVariant Database::value(const QString& sql, const QVariantList& params)
{
    sqlite3* db = checkOpen(m_conn);
    sqlite3_stmt* stmt = prepareOne(db, sqlText(sql), 0, nullptr, false);
    if (!stmt)
        return QVariant();
    StmtGuard guard{stmt};
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, stmt, i + 1, params.at(i));
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return sqlite3_column_count(stmt) > 0 ? columnValue(stmt, 0) : QVariant();
    if (rc != SQLITE_DONE)
        raiseSqlite(db, sqlite3_reset(stmt));
    return QVariant();
}

// The persistent flag tells SQLite that the statement will be kept and used repeatedly. The
// Statement returned takes over the handle and shares the connection.
Statement Database::prepare(const QString& sql)
{
    sqlite3* db = checkOpen(m_conn);
    const QByteArray text = sqlText(sql);
    int tail = 0;
    sqlite3_stmt* stmt = prepareOne(db, text, 0, &tail, true);
    if (!stmt)
        raise(ErrSyntax, QStringLiteral("The statement is empty."));
    return Statement(m_conn, stmt, sql);
}

// The statement comes back bound but not yet run: the first next() fetches the first row.
Statement Database::query(const QString& sql, const QVariantList& params)
{
    Statement st = prepare(sql);
    if (!params.isEmpty())
        st.bindAll(params);
    return st;
}

Recordset Database::openRecordset(const QString& sql, const QVariantList& params)
{
    sqlite3* db = checkOpen(m_conn);
    sqlite3_stmt* stmt = prepareOne(db, sqlText(sql), 0, nullptr, false);
    if (!stmt)
        raise(ErrSyntax, QStringLiteral("The statement is empty."));
    return snapshot(db, stmt, params);
}

// Takes over stmt and finalizes it even when binding fails. The rows are all read into memory, so
// the recordset holds no lock and later changes to the tables do not show in it.
Recordset Database::snapshot(sqlite3* db, sqlite3_stmt* stmt, const QVariantList& params)
{
    StmtGuard guard{stmt};
    for (int i = 0; i < params.size(); ++i)
        bindValue(db, stmt, i + 1, params.at(i));
    Recordset rs;
    rs.m_rows = std::make_shared<RowSet>();
    readAll(db, stmt, *rs.m_rows, -1);
    // Starts on the first row; -1 marks an empty result.
    rs.m_pos = rs.m_rows->rowCount() > 0 ? 0 : -1;
    return rs;
}

// The table, filter, parameters and order are kept in the recordset because requery() fills it
// from them, here for the first time.
TableRecordset Database::openTable(const QString& table, const QString& where,
                                   const QVariantList& params, const QString& orderBy)
{
    checkOpen(m_conn);
    TableRecordset t;
    t.m_conn = m_conn;
    t.m_table = table;
    t.m_where = where;
    t.m_params = params;
    t.m_orderBy = orderBy;
    t.requery();
    return t;
}

// Transactions nest by depth: the first call begins a real one, the second sets SAVEPOINT
// localdb_1, the third localdb_2. The depth rises after the SQL succeeded, so a failed begin
// leaves nothing to undo.
void Database::beginTrans()
{
    sqlite3* db = checkOpen(m_conn);
    if (m_conn->depth == 0) {
        // IMMEDIATE: the write lock is taken now (with the busy timeout) rather than at
        // the first write, where another connection's commit would fail us at once.
        execRaw(db, m_conn->readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
    } else {
        execRaw(db, QByteArray("SAVEPOINT localdb_" + QByteArray::number(m_conn->depth)).constData());
    }
    ++m_conn->depth;
}

// Closes the innermost level: at depth 3 it releases localdb_2, at depth 1 it commits. Nothing is
// final before the outermost commit. If the SQL fails the depth stays as it was, and the caller
// can try again or roll back.
void Database::commitTrans()
{
    sqlite3* db = checkOpen(m_conn);
    if (m_conn->depth == 0)
        raise(ErrNoTransaction,
              QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    // SQLite is in autocommit mode exactly when no transaction is open, so a nonzero result here
    // contradicts our own depth.
    if (sqlite3_get_autocommit(db)) {
        // The engine already rolled the whole transaction back after an error.
        m_conn->depth = 0;
        raise(ErrGeneric, QStringLiteral("The transaction was rolled back by the engine after an error."));
    }
    if (m_conn->depth == 1)
        execRaw(db, "COMMIT");
    else
        execRaw(db, QByteArray("RELEASE localdb_" + QByteArray::number(m_conn->depth - 1)).constData());
    --m_conn->depth;
}

void Database::rollback()
{
    sqlite3* db = checkOpen(m_conn);
    if (m_conn->depth == 0)
        raise(ErrNoTransaction,
              QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    if (sqlite3_get_autocommit(db)) {
        m_conn->depth = 0; // nothing left to undo
        return;
    }
    if (m_conn->depth == 1) {
        execRaw(db, "ROLLBACK");
    } else {
        const QByteArray name = "localdb_" + QByteArray::number(m_conn->depth - 1);
        // ROLLBACK TO undoes the work but leaves the savepoint standing. Without the RELEASE the
        // next begin at this depth would stack a second one of the same name.
        execRaw(db, QByteArray("ROLLBACK TO " + name + "; RELEASE " + name).constData());
    }
    --m_conn->depth;
}

int Database::transactionDepth() const noexcept { return m_conn ? m_conn->depth : 0; }

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(checkOpen(m_conn));
}

// Works through value(): a found row gives a valid 1, no row an invalid variant. NOCASE folds
// ASCII letters only, so names that differ in the case of an accented letter count as different.
bool Database::tableExists(const QString& name)
{
    return value(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') "
                                "AND name = ?1 COLLATE NOCASE"),
                 {name})
        .isValid();
}

QStringList Database::tableNames()
{
    QStringList out;
    // The underscore is escaped because LIKE takes a bare one for any character: sqlite_sequence
    // is left out, while a table named sqliteX is listed.
    Statement st = query(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (st.next())
        out << st.value(0).toString();
    return out;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList out;
    Statement st = query(QStringLiteral("SELECT name FROM pragma_table_info(?1) ORDER BY cid"), {table});
    while (st.next())
        out << st.value(0).toString();
    return out;
}

// Gives the number in the parentheses, or 0 when there is none to use: VARCHAR(50) gives 50, TEXT
// gives 0, and so does a word in place of the number. Without a closing parenthesis the rest of
// the text is taken.
int declaredSize(const QString& declaredType)
{
    const qsizetype open = declaredType.indexOf(QLatin1Char('('));
    if (open < 0)
        return 0;
    const qsizetype close = declaredType.indexOf(QLatin1Char(')'), open);
    QString inside = declaredType.mid(open + 1, close < 0 ? -1 : close - open - 1);
    inside = inside.section(QLatin1Char(','), 0, 0).trimmed(); // NUMERIC(10,2): the precision
    bool ok = false;
    const int n = inside.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QList<ColumnInfo> Database::columnInfo(const QString& table)
{
    QList<ColumnInfo> out;
    Statement st = query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid"),
                         {table});
    while (st.next()) {
        ColumnInfo c;
        c.name = st.value(0).toString();
        c.declaredType = st.value(1).toString();
        c.size = declaredSize(c.declaredType);
        c.notNull = st.value(2).toInt() != 0;
        // This is the SQL text of the default and not its value: a text default keeps its quotes.
        // No default gives an empty string.
        c.defaultValue = st.value(3).toString();
        // pk is the column's place in the key, counted from 1, so in a key of two columns the
        // second has 2 and both are marked.
        c.primaryKey = st.value(4).toInt() != 0;
        out << c;
    }
    return out;
}

// The exclusive create makes sure the file belongs to this call, so the cleanup below cannot
// delete a database that was there before.
void Database::createFromSchema(const QString& path, const QString& schemaSql, const QString& password)
{
    if (QFileInfo::exists(path))
        raise(ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
    const int err = createOwnerOnly(path);
    if (err != 0)
        raiseErrno(err, QStringLiteral("Could not create"), path);
    try {
        Database db;
        OpenOptions o;
        o.createIfMissing = true;
        db.open(path, password, o);
        db.execute(schemaSql);
        db.close();
    } catch (...) {
        // db is destroyed on the way out of the try block, so the connection is closed before its
        // files are removed.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            ::unlink(nativePath(path + QLatin1String(suffix)).constData());
        throw;
    }
}

namespace {
// The text promises that nothing was changed, so it may be used only before the rename in
// compactFile(). The same goes for the message below.
QString inUseHere(const QString& path)
{
    return QStringLiteral("'%1' was not compacted: this program still has it open. Nothing was changed.").arg(path);
}

[[noreturn]] void raiseInUseElsewhere(const QString& path, const QList<qint64>& processes)
{
    QStringList ids;
    for (const qint64 p : processes)
        ids << QString::number(p);
    const QString who = ids.isEmpty() ? QStringLiteral("another program has it open")
                                      : QStringLiteral("another program has it open (process %1)").arg(ids.join(QStringLiteral(", ")));
    raise(ErrInUse, QStringLiteral("'%1' was not compacted: %2. Nothing was changed.").arg(path, who));
}

// Nobody but the one connection of the compaction (when open) may hold the file.
void checkNobodyElseHasOpen(const QString& path, int ownDescriptors)
{
    const FileHolders holders = fileHolders(path);
    if (!holders.otherProcesses.isEmpty())
        raiseInUseElsewhere(path, holders.otherProcesses);
    if (holders.ownDescriptors > ownDescriptors)
        raise(ErrInUse, inUseHere(path));
}
} // namespace

// Writes a compacted copy beside the file and renames it over the original. Until the rename each
// failure removes the copy and leaves the original in place. Whatever lies at tempPath is deleted
// first, so the name must be one the caller can spare.
void Database::compactFile(const QString& path, const QString& tempPath, const QString& password)
{
    Q_UNUSED(password);
    const QFileInfo given(path);
    if (!given.exists())
        raise(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    // A link is followed: the file it leads to is compacted in its own folder
    // (rename() works within one file system) and the link stays a link.
    const QString target = given.canonicalFilePath();
    // For /home/a/x.db linking to /data/x.db and a temp path /home/a/x.tmp, the copy becomes
    // /data/x.tmp. Without a link tempPath is used as given and must lie on the same file system
    // as the file.
    const QString temp = target == given.absoluteFilePath()
                             ? tempPath
                             : QFileInfo(target).absolutePath() + QLatin1Char('/') + QFileInfo(tempPath).fileName();
    // The registry knows the connections opened through Database; the descriptor check that
    // follows also finds files opened by other means.
    if (isOpenHere(registryKey(target)))
        raise(ErrInUse, inUseHere(target));
    // Renaming under a live connection would leave it working on the replaced
    // file: its later writes would be lost. A connection that has not read yet
    // holds no lock, so its descriptor is what shows it.
    checkNobodyElseHasOpen(target, 0);

    // A copy left by an earlier run goes first.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        removeIfPresent(temp + QLatin1String(suffix));
    // VACUUM INTO accepts an empty file; made here so the copy is the owner's only.
    if (const int err = createOwnerOnly(temp))
        raiseErrno(err, QStringLiteral("Could not create"), temp);

    sqlite3* db = nullptr;
    try {
        int rc = sqlite3_open_v2(nativePath(target).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc);
        sqlite3_extended_result_codes(db, 1);
        // Waits one second at most for someone else's lock before the file is reported as in use.
        sqlite3_busy_timeout(db, 1000);
        // The exclusive lock, held to the end, keeps everyone else out while the
        // copy is made; it cannot be had while another connection holds a lock.
        execRaw(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;");
        // A negative cache_size counts KiB, so -65536 asks for 64 MiB; the mmap size is 1 GiB.
        char* err = nullptr;
        // The empty transaction changes nothing and serves to take the lock, which exclusive
        // locking mode keeps after the COMMIT. It does not go through execRaw() because a busy
        // result needs its own message.
        rc = sqlite3_exec(db, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, &err);
        sqlite3_free(err);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            raiseInUseElsewhere(target, fileHolders(target).otherProcesses);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc);
        execRaw(db, "PRAGMA wal_checkpoint(TRUNCATE)");
        {
            // The path is bound as a parameter, so an apostrophe in it needs no escaping. The
            // block ends the guard's scope before the close further down, which would fail while a
            // statement is still alive.
            sqlite3_stmt* st = prepareOne(db, QByteArray("VACUUM INTO ?1"), 0, nullptr, false);
            StmtGuard guard{st};
            const QByteArray copy = nativePath(temp);
            sqlite3_bind_text(st, 1, copy.constData(), int(copy.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
            if (rc != SQLITE_DONE)
                raiseSqlite(db, sqlite3_reset(st));
        }
        // Anyone who opened the file meanwhile waits on our lock; they would read
        // the replaced file afterwards.
        checkNobodyElseHasOpen(target, 1);
        // Closing the last connection checkpoints and removes the original's WAL.
        rc = sqlite3_close(db);
        db = nullptr;
        if (rc != SQLITE_OK)
            raise(ErrInUse, inUseHere(target));
        // A log that still has content means someone else kept the file open. After a rename it
        // would lie beside a file it does not belong to.
        const QFileInfo wal(target + QLatin1String("-wal"));
        if (wal.exists() && wal.size() > 0)
            raiseInUseElsewhere(target, fileHolders(target).otherProcesses);

        ::chmod(nativePath(temp).constData(), 0600);
        // The copy goes to disk before it takes the name, so a crash cannot leave the database's
        // name on half-written data. Syncing the folder after the rename makes the new name itself
        // last.
        syncPath(temp, false);
        if (::rename(nativePath(temp).constData(), nativePath(target).constData()) != 0)
            raiseErrno(errno, QStringLiteral("Could not rename"), temp);
        syncPath(QFileInfo(target).absolutePath(), true);
    } catch (...) {
        // db is null once the close above has been reached, so the handle is not closed a second
        // time.
        if (db)
            sqlite3_close_v2(db);
        // The original is as it was: a copy, whole or not, is of no use.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            ::unlink(nativePath(temp + QLatin1String(suffix)).constData());
        throw;
    }
}

// ---------------------------------------------------------------------------
// Statement

Statement::Statement() = default;
// Takes over stmt, which the destructor finalizes, and shares the connection so that the statement
// can notice when it is closed.
Statement::Statement(std::shared_ptr<Connection> conn, sqlite3_stmt* stmt, QString sql)
    : m_conn(std::move(conn)), m_stmt(stmt), m_sql(std::move(sql))
{
}
Statement::~Statement() { finalize(); }
// The source's handle is set to null, or both destructors would finalize the same statement.
Statement::Statement(Statement&& o) noexcept
    : m_conn(std::move(o.m_conn)), m_stmt(std::exchange(o.m_stmt, nullptr)), m_sql(std::move(o.m_sql)),
      m_needsReset(o.m_needsReset)
{
}
Statement& Statement::operator=(Statement&& o) noexcept
{
    if (this != &o) {
        finalize();
        m_conn = std::move(o.m_conn);
        m_stmt = std::exchange(o.m_stmt, nullptr);
        m_sql = std::move(o.m_sql);
        m_needsReset = o.m_needsReset;
    }
    return *this;
}

void Statement::finalize() noexcept
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

// Turns false as soon as the Database closes, although the statement handle itself is still there
// to be finalized.
bool Statement::isValid() const noexcept { return m_stmt && m_conn && m_conn->db; }
sqlite3_stmt* Statement::handle() const noexcept { return m_stmt; }

namespace {
// The connection is checked first: after a close the statement pointer is still set, and only the
// cleared handle shows that it must not be run.
sqlite3* checkStatement(const std::shared_ptr<Connection>& conn, sqlite3_stmt* stmt)
{
    sqlite3* db = checkOpen(conn);
    if (!stmt)
        raise(ErrNotOpen, QStringLiteral("Object invalid or no longer set."));
    return db;
}
} // namespace

int Statement::parameterCount() const
{
    checkStatement(m_conn, m_stmt);
    // This is the highest parameter number and not a count of places: a statement with ?1 and ?3
    // gives 3.
    return sqlite3_bind_parameter_count(m_stmt);
}

// Binding needs a statement that is not running; a finished cursor is rewound first.
#define LOCALDB_PREPARE_BIND()                                                                   \
    sqlite3* db = checkStatement(m_conn, m_stmt);                                                \
    if (m_needsReset) {                                                                          \
        sqlite3_reset(m_stmt);                                                                   \
        m_needsReset = false;                                                                    \
    }

// Binding in the middle of a result rewinds the statement, so the rows not yet read are given up
// and the next run starts over. Values bound to other parameters stay.
void Statement::bind(int index, const QVariant& value)
{
    LOCALDB_PREPARE_BIND();
    bindValue(db, m_stmt, index, value);
}

void Statement::bind(const QString& name, const QVariant& value)
{
    LOCALDB_PREPARE_BIND();
    // The name needs its prefix, as written in the SQL: ":id" and not "id".
    const int index = sqlite3_bind_parameter_index(m_stmt, name.toUtf8().constData());
    if (index == 0)
        raise(ErrNoSuchField, QStringLiteral("Item not found in this collection: parameter %1.").arg(name));
    bindValue(db, m_stmt, index, value);
}

void Statement::bindNull(int index)
{
    LOCALDB_PREPARE_BIND();
    if (const int rc = sqlite3_bind_null(m_stmt, index))
        raiseSqlite(db, rc);
}

void Statement::bindInt64(int index, qint64 value)
{
    LOCALDB_PREPARE_BIND();
    if (const int rc = sqlite3_bind_int64(m_stmt, index, value))
        raiseSqlite(db, rc);
}

void Statement::bindDouble(int index, double value)
{
    LOCALDB_PREPARE_BIND();
    if (const int rc = sqlite3_bind_double(m_stmt, index, value))
        raiseSqlite(db, rc);
}

void Statement::bindText(int index, const QString& value)
{
    LOCALDB_PREPARE_BIND();
    const QByteArray t = value.toUtf8();
    if (const int rc = sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()),
                                           SQLITE_TRANSIENT, SQLITE_UTF8))
        raiseSqlite(db, rc);
}

void Statement::bindAll(const QVariantList& values)
{
    LOCALDB_PREPARE_BIND();
    // A reset does not clear bindings, so a list shorter than the parameters leaves the earlier
    // values in the rest. A list that is too long raises the out-of-range error at its first extra
    // value.
    for (int i = 0; i < values.size(); ++i)
        bindValue(db, m_stmt, i + 1, values.at(i));
}

void Statement::clearBindings()
{
    LOCALDB_PREPARE_BIND();
    Q_UNUSED(db);
    // Sets the parameters back to NULL. The handle is not needed here, but the checks and the
    // rewind of the macro are.
    sqlite3_clear_bindings(m_stmt);
}

#undef LOCALDB_PREPARE_BIND

// Runs from the start to the end, discards any rows and returns the changed count in the same way
// as Database::execute(). It leaves the statement rewound with its bindings, ready for the next
// run.
int Statement::execute()
{
    sqlite3* db = checkStatement(m_conn, m_stmt);
    if (m_needsReset)
        sqlite3_reset(m_stmt);
    m_needsReset = false;
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        raiseSqlite(db, sqlite3_reset(m_stmt));
    sqlite3_reset(m_stmt); // releases the statement's hold on the database
    return sqlite3_total_changes64(db) != before ? int(sqlite3_changes64(db)) : 0;
}

int Statement::execute(const QVariantList& values)
{
    bindAll(values);
    return execute();
}

// m_needsReset means that stepping has begun. For a result of two rows the calls give true, true,
// false, and then false again: the statement is no longer busy but the flag is still set. Without
// that test SQLite would start the query over.
bool Statement::next()
{
    sqlite3* db = checkStatement(m_conn, m_stmt);
    if (m_needsReset && !sqlite3_stmt_busy(m_stmt))
        return false; // finished: stays at its end until reset or rebound
    m_needsReset = true;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(m_stmt); // the read lock goes at once; the end is remembered
        return false;
    }
    // The reset returns the specific code of the failure and frees the locks before the throw. The
    // flag stays set, so a further next() returns false.
    const int code = sqlite3_reset(m_stmt);
    raiseSqlite(db, code);
}

void Statement::reset()
{
    checkStatement(m_conn, m_stmt);
    sqlite3_reset(m_stmt);
    m_needsReset = false;
}

int Statement::columnCount() const
{
    checkStatement(m_conn, m_stmt);
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int index) const
{
    checkStatement(m_conn, m_stmt);
    // SQLite returns null for a position outside the result, which is turned into an error here.
    const char* n = sqlite3_column_name(m_stmt, index);
    if (!n)
        raise(ErrNoSuchField, QStringLiteral("Item not found in this collection."));
    return QString::fromUtf8(n);
}

// Needs no current row. Case is ignored, the first of several equal names wins, and a missing name
// gives -1 instead of an error.
int Statement::columnIndex(const QString& name) const
{
    checkStatement(m_conn, m_stmt);
    const int n = sqlite3_column_count(m_stmt);
    for (int i = 0; i < n; ++i)
        if (QString::fromUtf8(sqlite3_column_name(m_stmt, i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Statement::value(int index) const
{
    checkStatement(m_conn, m_stmt);
    // A statement is busy between a step that gave a row and its end or reset. Reading before the
    // first next() or after the last row therefore raises an error.
    if (!sqlite3_stmt_busy(m_stmt))
        raise(ErrNoCurrentRecord, QStringLiteral("No current record."));
    // Checked here because SQLite leaves the result undefined for a column out of range.
    if (index < 0 || index >= sqlite3_column_count(m_stmt))
        raise(ErrNoSuchField, QStringLiteral("Item not found in this collection."));
    return columnValue(m_stmt, index);
}

QVariant Statement::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        raise(ErrNoSuchField, QStringLiteral("Item not found in this collection: %1.").arg(name));
    return value(i);
}

// True for a stored NULL only; empty text is a value. As it goes through value(), it needs a
// current row too.
bool Statement::isNull(int index) const { return value(index).isNull(); }

// ---------------------------------------------------------------------------
// Transaction

Transaction::Transaction(Database& db) : m_db(db) { m_db.beginTrans(); }

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
            // A destructor reports nothing; the engine's collection still holds the error.
        }
    }
}

void Transaction::commit()
{
    // m_done is set after the commit succeeded, so when it throws the destructor still rolls this
    // level back.
    m_db.commitTrans();
    m_done = true;
}

void Transaction::rollback()
{
    // Set before the call, the other way round from commit(): if the rollback throws, the
    // destructor must not undo a second level.
    m_done = true;
    m_db.rollback();
}

} // namespace localdb
