#pragma once
// Opening, closing and compacting the program's one shared connection to the
// local database, over platform/localdb (SQLite). The connection itself is held
// by the program's state (ProgramState::localDatabase), which every other piece
// of code uses for queries, writes and transactions: SQLite keeps transactions in
// the connection, so there is no workspace apart from it.
#include <QString>

namespace modLocalDb {

// The database password: a setting, never logged or shown. $ORVALIS_DB_PASSWORD when
// set, else the build setting ORVALIS_LOCALDB_PASSWORD (empty by default). SQLite
// files have none, but it is passed everywhere the original passed it.
QString LocalDbPassword();

// Closes the connection; with reopen True opens modMain::LocalDbPath again. A failed
// open is reported through ShowErrors(False) and leaves the database closed.
void OpenLocalDatabase(bool reopen);

// The compaction copy: modMain::AppPath & "TempDB.db".
QString TempDbPath();
// Closes, compacts LocalDbPath through TempDB.db (VACUUM INTO, then an atomic rename
// over the original: the original is never deleted before its copy is complete),
// reopens. False, after ShowErrors(True), when it failed; it reopens in every case.
bool CompactLocalDatabase();

} // namespace modLocalDb
