#pragma once
// Opening, closing and compacting the program's one shared connection to the
// local database, over platform/localdb (SQLite). The connection itself is held
// by the program's state (ProgramState::localDatabase), which every other piece
// of code uses for queries, writes and transactions: SQLite keeps transactions in
// the connection, so there is no workspace apart from it.
#include <QString>

namespace modLocalDb {

// The database password: a setting, never logged, shown or built into the program.
// $ORVALIS_DB_PASSWORD when set, else the first line of PasswordFilePath() when that
// file is the user's and readable by nobody else, else empty. SQLite files have
// none, but it is passed everywhere the original passed it.
QString LocalDbPassword();
// $XDG_CONFIG_HOME/orvalis/db-password (normally ~/.config/orvalis/db-password).
QString PasswordFilePath();

// Closes the connection; with reopen True opens modMain::LocalDbPath again. A failed
// open is reported through ShowErrors(False) and leaves the database closed.
void OpenLocalDatabase(bool reopen);

// The compaction copy: modMain::AppPath & "TempDB.db".
QString TempDbPath();
// Closes, compacts LocalDbPath through TempDB.db (VACUUM INTO, then an atomic rename
// over the original: the original is never deleted before its copy is complete),
// reopens. False, after ShowErrors(True), when it failed; it reopens in every case.
// When another connection (another copy of the program, a tool) has the file open,
// nothing is compacted and one message says so.
bool CompactLocalDatabase();

// Whether the open local database has free pages worth a compaction: a tenth of
// its pages or more. False when it is closed or cannot tell.
bool CompactionWorthwhile();
// The start-up's compaction: CompactLocalDatabase when CompactionWorthwhile, else
// nothing (a compaction copies the whole file). True when it compacted.
bool CompactAtStartUp();

// Before a start or a country change uses the database at path: SQLite's quick
// check, unless the file is as this program left it when it last closed it (same
// size, time and file, no WAL left behind), which a full check on every start would
// cost seconds on a large file. On damage: a copy is kept beside the file, one
// message says what is wrong and what the user can do, nothing is written to the
// file, and the result is false. A missing file is left to the open to report.
bool CheckLocalDatabase(const QString& path);
// Notes that the file at path is as this program left it (called when the
// connection is closed); the next CheckLocalDatabase then skips the check.
void RecordCleanClose(const QString& path);

} // namespace modLocalDb
