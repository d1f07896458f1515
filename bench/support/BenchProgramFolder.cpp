/*
 * Builds a temporary program folder and sets the modMain globals to it, so that benchmarks work on
 * a copy of the demo database. Construct the object, then call CopyDemoDatabase(), then Open().
 */
#include "BenchProgramFolder.h"

#include <ProgramState.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modParam.h>
#include <modStandard.h>

#include <QFile>

#include <cstdio>

BenchProgramFolder::BenchProgramFolder(const QString& buildAppDir)
    : m_appDir(qEnvironmentVariable("ORVALIS_APP_DIR", buildAppDir))
{
    // Set before anything else, so that no later step can stop the run with a question.
    modStandard::SetMessageSink({}); // to stderr, the default button answering
    modMain::AppPath = m_home.path() + QLatin1Char('/');
    modMain::CountryCode = QStringLiteral("IT");
    modMain::LocalDbPath = databasePath();
    modMain::GridIniPath = modMain::AppPath + QStringLiteral("GridIT.ini");
    modMain::ElementsIniPath = modMain::AppPath + QStringLiteral("ElementsIT.ini");
}

// The destructor body runs before the members go, so the database is closed before m_home deletes
// the folder that holds it.
BenchProgramFolder::~BenchProgramFolder() { modLocalDb::OpenLocalDatabase(false); }

QString BenchProgramFolder::databasePath() const { return m_home.filePath(QStringLiteral("DBOrvalisIT.db")); }

bool BenchProgramFolder::CopyDemoDatabase()
{
    const QString source = m_appDir + QStringLiteral("/DBOrvalisIT.db");
    if (m_appDir.isEmpty() || !QFile::copy(source, databasePath())) {
        std::fprintf(stderr, "the demo database %s is missing: set ORVALIS_APP_DIR to the build's app folder\n",
                     qPrintable(source));
        return false;
    }
    return true;
}

bool BenchProgramFolder::Open()
{
    // Success is read back from ProgramState.
    modLocalDb::OpenLocalDatabase(true);
    if (!ProgramState::instance().isLocalDatabaseOpen())
        return false;
    modParam::LoadParam(QString(), QVariant(), true);
    modMain::CopyCountryCodes();
    // The map resources are read in place from the app folder; only the database is copied.
    modMain::ResourcePath07 = m_appDir + QStringLiteral("/Res07IT");
    modMain::ResourcePath10 = m_appDir + QStringLiteral("/Res10IT");
    modMain::LoadCommonTexts();
    return true;
}
