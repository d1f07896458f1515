#pragma once
// The program's one shared connection to the local database, and its compaction,
// over platform/localdb (SQLite).
#include <QString>

#include <memory>

namespace localdb {
class Database;
}

namespace modLocalDb {

// The open local database; empty (nullptr) when closed or when the last open failed.
// Other code uses it for queries, writes and transactions.
extern std::unique_ptr<localdb::Database> LocalDatabase;

// DAO kept transactions in the workspace; SQLite keeps them in the connection, so the
// workspace is the open database itself (nullptr when closed).
localdb::Database* LocalWorkspace();

// The database password: a setting, never logged or shown. $ORVALIS_DB_PASSWORD when
// set, else the build setting ORVALIS_LOCALDB_PASSWORD (empty by default). SQLite
// files have none, but it is passed everywhere the original passed it.
QString LocalDbPassword();

// Closes the connection; with reopen True opens modMain::LocalDbPath again. A failed
// open is reported through ShowErrors(False) and leaves LocalDatabase empty.
void OpenLocalDatabase(bool reopen);

// The compaction copy: modMain::AppPath & "TempDB.db".
QString TempDbPath();
// Closes, compacts LocalDbPath through TempDB.db (VACUUM INTO, then an atomic rename
// over the original: the original is never deleted before its copy is complete),
// reopens. False, after ShowErrors(True), when it failed; it reopens in every case.
bool CompactLocalDatabase();

} // namespace modLocalDb
