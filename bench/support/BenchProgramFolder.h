#pragma once
// A throwaway program folder for the benchmarks, holding a copy of the demo
// database ($ORVALIS_APP_DIR/DBOrvalisIT.db) that the program's globals point at;
// messages go to stderr, since nobody can answer them.
#include <QString>
#include <QTemporaryDir>

class BenchProgramFolder {
public:
    // The build's app folder: $ORVALIS_APP_DIR, else buildAppDir.
    explicit BenchProgramFolder(const QString& buildAppDir = QString());
    ~BenchProgramFolder();

    // Copies the demo database into the folder and points AppPath, CountryCode
    // (IT), LocalDbPath, GridIniPath and ElementsIniPath at it; false, with the
    // reason on stderr, when there is no demo database.
    bool CopyDemoDatabase();
    // Opens the copy as the local database and loads what a start loads from it:
    // the parameters (none written), the country's continent codes, the resource
    // folders of the app folder's maps and the common texts. False when it fails.
    bool Open();

    QString appDir() const { return m_appDir; }
    QString databasePath() const;

private:
    QString m_appDir;
    QTemporaryDir m_home;
};
