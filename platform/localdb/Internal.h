#pragma once
// Shared insides of the local-database layer; not part of its interface.
#include "localdb/Database.h"

#include <QHash>
#include <QVector>
#include <sqlite3.h>

namespace localdb::detail {

// One SQLite connection. Owned by a Database; statements and table recordsets keep a
// reference so that a closed database is reported instead of touched.
struct Connection {
    sqlite3* db = nullptr;
    QString path;
    QString registeredPath; // key in the open-file registry ("" when not registered)
    bool readOnly = false;
    int depth = 0; // transaction nesting
    ~Connection();
    void close() noexcept;
};

// The rows of a snapshot, shared by a recordset and its clones.
struct RowSet {
    QStringList names;
    QStringList types; // declared types ("" for expressions)
    QHash<QString, int> index; // case-folded name -> first field of that name
    int columns = 0;
    QVector<QVariant> values; // row-major
    QVector<qint64> rowIds;   // table recordsets only
    int rowCount() const { return columns ? int(values.size() / columns) : int(rowIds.size()); }
    void setNames(const QStringList& n);
};

// Fills the error collection with this one error and throws it.
[[noreturn]] void raise(long number, const QString& description, const QString& source = QStringLiteral("localdb"));
// The error of a failed SQLite call (rc), with SQLite's message, as a platform::Error.
platform::Error sqliteError(sqlite3* db, int rc);
[[noreturn]] void raiseSqlite(sqlite3* db, int rc);
// Throws ErrNotOpen when the connection is gone.
sqlite3* checkOpen(const std::shared_ptr<Connection>& conn);

QByteArray nativePath(const QString& path);
// Creates path, readable by its owner only; 0 or the errno of the failure.
int createOwnerOnly(const QString& path);
// Throws the error of a failed system call (errno err) on path.
[[noreturn]] void raiseErrno(int err, const QString& what, const QString& path);

QVariant columnValue(sqlite3_stmt* stmt, int index);
void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& value);
// The statement text as SQLite takes it. A NUL is refused: SQLite would end the
// text there and silently drop what follows.
QByteArray sqlText(const QString& sql);
// Prepares one statement; throws on failure. tail receives the rest of the text.
sqlite3_stmt* prepareOne(sqlite3* db, const QByteArray& sql, int offset, int* tailOffset, bool persistent);
// Reads every row of a prepared statement into rows (rowIdColumn >= 0: that column is
// the rowid and is kept apart). Resets the statement.
void readAll(sqlite3* db, sqlite3_stmt* stmt, RowSet& rows, int rowIdColumn);

// Who has a file open: the descriptors this process holds on it, and the other
// processes of this user that hold one (other users' processes are not visible;
// they cannot open an owner-only file either). Descriptors count whether or not
// their connection has read yet and holds a lock.
struct FileHolders {
    int ownDescriptors = 0;
    QList<qint64> otherProcesses;
};
FileHolders fileHolders(const QString& path);

} // namespace localdb::detail
