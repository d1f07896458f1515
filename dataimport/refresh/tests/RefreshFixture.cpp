/*
 * Sets up a test server and a local database with folders, runs the real refresh between them and
 * takes snapshots of the local side. A test fills both sides, takes the database and folder
 * snapshots, calls run() and compares them with new ones. The fake site answers the login and the
 * choice of parts in place of the dialogs.
 */
#include "RefreshFixture.h"

#include "ProgramState.h"
#include "modLocalDb.h"
#include "modParam.h"

#include <localdb/Database.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

bool FakeSite::login(modNV::ServerSession& session)
{
    // The database name is left empty, so the connect string has no DATABASE pair.
    return session.login(m_server.dsn(), QString(), m_server.user(), m_server.password()).outcome
        == modNV::LoginOutcome::Succeeded;
}

std::optional<refresh::PartFlags> FakeSite::chooseParts(const refresh::PartChoice& choice)
{
    // The choice is kept before it is answered, so a test can inspect what was offered. Without a
    // choose function the preset parts are accepted as they are.
    choiceShown = choice;
    return choose ? choose(choice) : std::optional<refresh::PartFlags>(choice.preset);
}

RefreshFixture::RefreshFixture() : m_server(RefreshTestServer::Start())
{
    // Without a server there is no local database either, and the other methods use both pointers
    // unchecked, so a test has to make sure of the server first.
    if (m_server)
        m_local = std::make_unique<FixtureDb>();
}

void RefreshFixture::fillLocal()
{
    FixtureDb& db = *m_local;
    for (auto [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ProfilesDate", "20250109"}, {"SelloutDate", "20250109"}, {"ResourceVersion", "1"},
             {"ReportVersion", "1"}, {"Language", "2"}, {"DelayMode", "2"}, {"Currency", "1"},
             {"MaxProdDetail", "3"}, {"ProductDetail", "3"}, {"EnableLCY", "True"}})
        db.setStored(QLatin1String(name), QLatin1String(value));
    db.exec(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany, fSubRegion_cd, fRegion_cd, fNielsen_cd) "
                           "VALUES ('L001', 'Locale Uno', '001', '01', '01')"));
    db.exec(QStringLiteral("INSERT INTO tSellout (fCustomer_ID, fProduct_Number, fMonth, fQuarter, fYear, fQuantity, "
                           "fValue) VALUES ('L001', 'X1', '202401', '202401', '2024', 1, 10), "
                           "('L001', 'X2', '202402', '202401', '2024', 2, 20)"));
    db.exec(QStringLiteral("INSERT INTO tGroup (fGroupCode, fRoot, fOrder) VALUES ('LOCALGROUP', 'CUSTOMER', 1)"));
    // Each target folder gets a file of its own, which shows whether a run replaced the folder or
    // left it alone.
    for (const QString& folder : localFolders()) {
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/old.txt"));
        f.open(QIODevice::WriteOnly);
        f.write("kept until a refresh replaces it");
    }
    // Comes last, once the stored values above are in place.
    modParam::LoadParam(QString(), QVariant(), true);
}

void RefreshFixture::fillServerFolders()
{
    const QString root = m_serverFiles.path();
    m_serverFiles.write(QStringLiteral("Res07/IT.pck"), "pack 07");
    m_serverFiles.write(QStringLiteral("Res07/IT.ini"), "[map]\n");
    m_serverFiles.write(QStringLiteral("Res10/IT10.pck"), "pack 10");
    m_serverFiles.write(QStringLiteral("Reports/Customers.rpt"), "report");
    // The paths end with a separator, for example root + "/Res07/". This is an UPDATE, so the
    // three parameters must already have rows in tGlobalVariable.
    for (auto [name, folder] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Resource07Path", "Res07/"}, {"Resource10Path", "Res10/"}, {"ReportPath", "Reports/"}})
        m_server->exec(QStringLiteral("UPDATE tGlobalVariable SET fVariableValue = ? WHERE fVariableName = ?"),
                       {root + QLatin1Char('/') + QLatin1String(folder), QLatin1String(name)});
}

QStringList RefreshFixture::localFolders() const
{
    const QString f = m_local->folder();
    // targets() picks these by position: 07, 10, reports. The base folder is joined without a
    // separator, so it has to end with one.
    return {f + QStringLiteral("Res07IT"), f + QStringLiteral("Res10IT"), f + QStringLiteral("Reports")};
}

refresh::RefreshTargets RefreshFixture::targets()
{
    // Starts from the program's own values and then redirects the staging file and the folders
    // into the test's folder.
    refresh::RefreshTargets t = refresh::RefreshTargets::FromProgram();
    const QStringList folders = localFolders();
    t.stagingPath = m_local->folder() + QStringLiteral("RefreshStaging.db");
    t.resource07 = folders[0];
    t.resource10 = folders[1];
    t.reports = folders[2];
    // Both functions capture the fixture, so it must outlive the targets. Compaction is counted
    // and really done; the filter rebuild is only counted.
    t.compact = [this] {
        ++compactions;
        return modLocalDb::CompactLocalDatabase();
    };
    t.rebuildFilters = [this] { ++filterRebuilds; };
    return t;
}

int RefreshFixture::run(FakeSite& site, const refresh::RefreshOptions& options)
{
    modNV::ServerSession session;
    // Clears the slots and the start time, so that one site can serve several runs.
    site.panel().start();
    const refresh::RefreshTargets t = targets();
    return refresh::RunServerRefresh(site, options, t, session);
}

QString RefreshFixture::databaseSnapshot()
{
    localdb::Database db = m_local->connect();
    QStringList out;
    QStringList tables = db.tableNames();
    // A fixed table order makes two snapshots comparable line by line.
    tables.sort(Qt::CaseInsensitive);
    for (const QString& table : tables) {
        // SQLite's internal tables are left out, as they can change without any change to the
        // data.
        if (table.startsWith(QLatin1String("sqlite_")))
            continue;
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // Rows are hashed in rowid order, so the same rows stored in another order give a
        // different snapshot.
        localdb::Statement st = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(localdb::quoteIdentifier(table)));
        int rows = 0;
        while (st.next()) {
            ++rows;
            // The separator after each value keeps "ab", "c" apart from "a", "bc", and the null
            // mark keeps a null apart from an empty text.
            for (int i = 0; i < st.columnCount(); ++i)
                hash.addData((st.value(i).isNull() ? QStringLiteral("<null>") : st.value(i).toString()).toUtf8() + '\x1f');
            hash.addData("\x1e");
        }
        // Table name and row count stand before the hash, so a failed comparison shows which table
        // differs.
        out << QStringLiteral("%1 %2 %3").arg(table).arg(rows).arg(QString::fromLatin1(hash.result().toHex()));
    }
    return out.join(QLatin1Char('\n'));
}

QString RefreshFixture::folderSnapshot()
{
    QStringList out;
    for (const QString& folder : localFolders()) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            // The path is relative to the test's folder and the content is hashed, so a renamed,
            // added, removed or altered file shows up. Empty folders leave no trace.
            files << QDir(m_local->folder()).relativeFilePath(path) + QLatin1Char(' ')
                    + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
        }
        // The iterator promises no order, so the files of each folder are sorted.
        files.sort();
        out << files;
    }
    return out.join(QLatin1Char('\n'));
}
