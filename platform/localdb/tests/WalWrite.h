#pragma once
#include <localdb/Database.h>

#include <sqlite3.h>

// Runs sql and leaves what it wrote in the WAL, as a program that crashed would:
// the connection closes without folding the WAL into the file.
inline void writeIntoTheWalOnly(const QString& path, const QString& sql)
{
    localdb::Database db;
    db.open(path);
    db.execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
    db.execute(sql);
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}
