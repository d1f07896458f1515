#pragma once
// A throwaway program folder with a local database made from the schema
// (resources/schema/local.sql), for the shell's tests. Also points the shell's
// globals (AppPath, LocalDbPath …) at it, opens it as the program's local
// database and puts the rest of the program's state back to a fresh start.
#include "TempDir.h"

#include <localdb/Database.h>

#include <QString>
#include <QVariantList>

class FixtureDb {
public:
    // Makes <tmp>/DBOrvalis<cc>.db from the schema; with open, makes it the
    // program's local database (modMain::AppPath, LocalDbPath, CountryCode set).
    explicit FixtureDb(const QString& countryCode = QStringLiteral("IT"), bool open = true);
    ~FixtureDb(); // closes the local database when it is this fixture's

    QString folder() const;   // with a trailing "/"
    QString dbPath() const { return m_dbPath; }
    const TempDir& dir() const { return m_dir; }

    // A connection of its own (for checks beside the shell's connection).
    localdb::Database connect() const;
    void exec(const QString& sql, const QVariantList& params = {}) const;
    QVariant value(const QString& sql, const QVariantList& params = {}) const;

    // tGlobalVariable as "name=value" lines in name order (null values as "<null>").
    QStringList parameters() const;
    void setStored(const QString& name, const QVariant& value) const;

    // Writes <folder>/Orvalis.ini.
    void writeIni(const QByteArray& text) const;

private:
    TempDir m_dir;
    QString m_dbPath;
    bool m_opened = false;
};
