#include "QtPrinters.h"
#include "TestState.h"
#include "modLocalDb.h"
#include "modMain.h"

#include "FixtureDb.h"
#include "MessageRecorder.h"

#include <localdb/Database.h>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace modLocalDb;

TEST(modLocalDb, OpenCloseAndReopen)
{
    FixtureDb f;
    MessageRecorder rec;
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    OpenLocalDatabase(false);
    EXPECT_FALSE(State().isLocalDatabaseOpen());
    OpenLocalDatabase(false); // on a closed connection: nothing visible
    EXPECT_TRUE(rec.messages.isEmpty());
    OpenLocalDatabase(true);
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_EQ(QFileInfo(State().localDatabase().path()).canonicalFilePath(), QFileInfo(f.dbPath()).canonicalFilePath());
}

TEST(modLocalDb, AMissingFileIsReportedAndLeavesNothingOpen)
{
    FixtureDb f;
    MessageRecorder rec;
    modMain::LocalDbPath = f.folder() + "DBOrvalisXX.db";
    OpenLocalDatabase(true);
    EXPECT_FALSE(State().isLocalDatabaseOpen());
    ASSERT_EQ(rec.messages.size(), 1); // the current error and the engine's are the same one
    EXPECT_TRUE(rec.messages[0].text.startsWith("Error : "));
    EXPECT_TRUE(rec.messages[0].text.endsWith("If problem persist contact Your system administrator !"));
    EXPECT_EQ(rec.messages[0].style, 16);
    EXPECT_FALSE(QFileInfo::exists(modMain::LocalDbPath)); // not created
}

TEST(modLocalDb, CompactionReplacesTheFileAndReopens)
{
    FixtureDb f;
    MessageRecorder rec;
    State().localDatabase().execute("CREATE TABLE tBig (fText TEXT)");
    for (int i = 0; i < 200; ++i)
        State().localDatabase().execute("INSERT INTO tBig VALUES (?)", {QString(500, QLatin1Char('x'))});
    State().localDatabase().execute("INSERT INTO tGlobalVariable (fVariableName, fVariableValue) VALUES ('Keep', 'me')");
    State().localDatabase().execute("DELETE FROM tBig");
    // A copy left over from an earlier run goes first.
    QFile leftover(TempDbPath());
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("not a database");
    leftover.close();

    EXPECT_TRUE(CompactLocalDatabase());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.texts().join("\n").toStdString();
    EXPECT_FALSE(QFileInfo::exists(TempDbPath()));
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_EQ(State().localDatabase().value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'Keep'").toString(),
              "me");
    EXPECT_EQ(State().localDatabase().value("SELECT COUNT(*) FROM tBig").toInt(), 0);
}

TEST(modLocalDb, AFailedCompactionKeepsTheOriginalAndReopens)
{
    FixtureDb f;
    MessageRecorder rec;
    State().localDatabase().execute("INSERT INTO tGlobalVariable (fVariableName, fVariableValue) VALUES ('Keep', 'me')");
    // Another connection of this program holds the file: the compaction must fail.
    localdb::Database other = f.connect();
    EXPECT_FALSE(CompactLocalDatabase());
    EXPECT_FALSE(rec.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(TempDbPath()));
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_EQ(State().localDatabase().value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'Keep'").toString(),
              "me");
}

TEST(modLocalDb, CompactionOfAMissingFileFailsAndReportsTwice)
{
    FixtureDb f;
    MessageRecorder rec;
    modMain::LocalDbPath = f.folder() + "DBOrvalisXX.db";
    EXPECT_FALSE(CompactLocalDatabase());
    EXPECT_FALSE(State().isLocalDatabaseOpen());
    EXPECT_GE(rec.messages.size(), 2); // the compaction, then the reopen
}

TEST(modLocalDb, ThePasswordIsASetting)
{
    qputenv("ORVALIS_DB_PASSWORD", "s3cret");
    EXPECT_EQ(LocalDbPassword(), "s3cret");
    qunsetenv("ORVALIS_DB_PASSWORD");
    EXPECT_NE(LocalDbPassword(), "s3cret");
}
