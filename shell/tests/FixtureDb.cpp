/*
 * Builds a temporary database for one test and, on request, makes it the program's open local
 * database. The constructor resets the shared state, creates the file and adds missing tables
 * before it sets the modMain globals and opens the database through modLocalDb. The query helpers
 * each use a fresh connection to the same file, so they check what has reached the file and not
 * what the program's connection holds.
 */
#include "FixtureDb.h"

#include "TestState.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"

#include <OrvalisResources.h>

#include <QDir>

FixtureDb::FixtureDb(const QString& countryCode, bool open)
{
    ResetProgramState();
    m_dbPath = m_dir.file(QStringLiteral("DBOrvalis%1.db").arg(countryCode));
    localdb::Database::createFromSchema(m_dbPath, OrvalisResources::schemaSql());
    {
        // The block ends this connection's life before the program opens the same file below.
        localdb::Database db = connect();
        // Until the schema carries them, the tables the shell reads are made here.
        if (!db.tableExists(QStringLiteral("tGlobalVariable")))
            db.execute(QStringLiteral("CREATE TABLE tGlobalVariable (fVariableName TEXT COLLATE NOCASE PRIMARY KEY, "
                                      "fVariableValue TEXT COLLATE NOCASE, fDescription TEXT COLLATE NOCASE)"));
        if (!db.tableExists(QStringLiteral("tCustomer")))
            db.execute(QStringLiteral("CREATE TABLE tCustomer (fCustomer_ID TEXT COLLATE NOCASE PRIMARY KEY, "
                                      "fCustomer_dn TEXT COLLATE NOCASE)"));
        if (!db.tableExists(QStringLiteral("tSellout")))
            db.execute(QStringLiteral("CREATE TABLE tSellout (fCustomer_ID TEXT COLLATE NOCASE, fValue REAL)"));
    }
    // Without open, the globals stay untouched and m_opened stays false, so the destructor leaves
    // the program's connection alone.
    if (open) {
        modMain::AppPath = folder();
        modMain::ConfigIniPath = folder() + QStringLiteral("Orvalis.ini");
        modMain::CountryCode = countryCode;
        modMain::LocalDbPath = m_dbPath;
        modLocalDb::OpenLocalDatabase(true);
        m_opened = true;
    }
}

FixtureDb::~FixtureDb()
{
    if (m_opened)
        modLocalDb::OpenLocalDatabase(false);
}

QString FixtureDb::folder() const { return QDir(m_dir.path()).absolutePath() + QLatin1Char('/'); }

localdb::Database FixtureDb::connect() const
{
    localdb::Database db;
    db.open(m_dbPath);
    return db;
}

// The temporary connection lives until the end of the statement, long enough for the call.
void FixtureDb::exec(const QString& sql, const QVariantList& params) const { connect().execute(sql, params); }

QVariant FixtureDb::value(const QString& sql, const QVariantList& params) const { return connect().value(sql, params); }

QStringList FixtureDb::parameters() const
{
    localdb::Database db = connect();
    localdb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT fVariableName, fVariableValue FROM tGlobalVariable ORDER BY fVariableName"));
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QVariant v = rs.value(r, 1);
        // The marker keeps a null apart from an empty text, which gives just "name=".
        out << rs.value(r, 0).toString() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return out;
}

void FixtureDb::setStored(const QString& name, const QVariant& value) const
{
    localdb::Database db = connect();
    // Deleting first lets the insert work whether or not the name was stored; a former description
    // is not carried over.
    db.execute(QStringLiteral("DELETE FROM tGlobalVariable WHERE fVariableName = ?"), {name});
    db.execute(QStringLiteral("INSERT INTO tGlobalVariable (fVariableName, fVariableValue) VALUES (?, ?)"), {name, value});
}

void FixtureDb::writeIni(const QByteArray& text) const { m_dir.write(QStringLiteral("Orvalis.ini"), text); }
