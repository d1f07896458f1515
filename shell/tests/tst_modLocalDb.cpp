/*
 * Runs opening, closing, compaction, checking and the password lookup against real files. In the
 * database tests a FixtureDb first opens a new database as the program's own, then a
 * MessageRecorder collects the messages that would otherwise be shown. Declared second, the
 * recorder ends first, so the fixture closes the database with the former sink back in place. The
 * open connection and modMain::LocalDbPath are shared by the process; a test may redirect the path
 * because the next opening fixture sets it again.
 */
#include "QtPrinters.h"
#include "TestState.h"
#include "modLocalDb.h"
#include "modMain.h"

#include "FixtureDb.h"
#include "MessageRecorder.h"
#include "TempDir.h"

#include <localdb/Database.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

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
    // Canonical paths make the comparison hold even when the temporary folder is reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(State().localDatabase().path()).canonicalFilePath(), QFileInfo(f.dbPath()).canonicalFilePath());
}

TEST(modLocalDb, AMissingFileIsReportedAndLeavesNothingOpen)
{
    FixtureDb f;
    MessageRecorder rec;
    // The fixture's database is still open at this point, so the failed opening must also leave
    // the earlier connection closed.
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
    // Writes 100,000 characters that are deleted again below, while the Keep row shows whether
    // real data survives the compaction.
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
    // The working copy must not remain beside the database after a success.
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
    // Even after a failure the program must be left with an open database and its old contents.
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_EQ(State().localDatabase().value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'Keep'").toString(),
              "me");
}

namespace {
// Fills and empties a table: the file is then mostly free pages.
void leaveFreePages()
{
    State().localDatabase().execute("CREATE TABLE tBig (fText TEXT)");
    // 400 rows of 2,000 characters make 800,000, enough for CompactionWorthwhile to say yes once
    // they are deleted.
    for (int i = 0; i < 400; ++i)
        State().localDatabase().execute("INSERT INTO tBig VALUES (?)", {QString(2000, QLatin1Char('x'))});
    State().localDatabase().execute("DELETE FROM tBig");
}

// Tells a replaced file from one left in place: the path stays the same, but a new file put there
// has another inode number. A failed stat gives 0.
qulonglong inode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qulonglong(st.st_ino) : 0;
}
} // namespace

TEST(modLocalDb, TheStartUpCompactsOnlyAFileWithRoomToWinBack)
{
    FixtureDb f;
    MessageRecorder rec;
    // A database fresh from the schema has too little to win back.
    EXPECT_FALSE(CompactionWorthwhile());
    const qulonglong before = inode(f.dbPath());
    EXPECT_FALSE(CompactAtStartUp());
    EXPECT_EQ(inode(f.dbPath()), before); // left alone

    leaveFreePages();
    EXPECT_TRUE(CompactionWorthwhile());
    EXPECT_TRUE(CompactAtStartUp());
    EXPECT_NE(inode(f.dbPath()), before); // the compacted copy
    // The result no longer qualifies, so the next start would not compact it again.
    EXPECT_FALSE(CompactionWorthwhile());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.texts().join("\n").toStdString();
}

TEST(modLocalDb, AnotherProcessHoldingTheFileSkipsTheCompactionWithOneMessage)
{
    FixtureDb f;
    MessageRecorder rec;
    // Created before the other process starts, because both sides insert into it later. The
    // integer key records the order of the inserts.
    State().localDatabase().execute("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)");
    leaveFreePages();
    QProcess holder;
    holder.start(QStringLiteral(LOCALDB_TEST_HOLDER), {f.dbPath()});
    // Waits for a complete line; after 10 seconds without data it returns an empty one, which
    // fails the comparison instead of hanging the test.
    auto readLine = [&holder] {
        while (!holder.canReadLine())
            if (!holder.waitForReadyRead(10000))
                return QByteArray();
        return holder.readLine().trimmed();
    };
    // The compaction may start only after the other process reports that it has the file open;
    // otherwise the result would depend on timing.
    ASSERT_EQ(readLine(), "open");

    EXPECT_FALSE(CompactAtStartUp());
    ASSERT_EQ(rec.messages.size(), 1) << rec.texts().join("\n").toStdString();
    EXPECT_TRUE(rec.messages[0].text.contains(f.dbPath()));
    EXPECT_TRUE(rec.messages[0].text.contains("not compacted"));
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    // Both go on saving into the same file.
    holder.write("from the other\n");
    // Waiting for the answer fixes the order: the other process gets the lower key, so the joined
    // text starts with its row. The fixture reads it through a third connection, which shows that
    // both rows reached the file.
    EXPECT_EQ(readLine(), "saved");
    State().localDatabase().execute("INSERT INTO t (b) VALUES ('from us')");
    EXPECT_EQ(f.value("SELECT group_concat(b, '|') FROM (SELECT b FROM t ORDER BY a)").toString(), "from the other|from us");
    // Ends the holder's input, then gives it up to 10 seconds to finish.
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
}

TEST(modLocalDb, ACleanCloseSparesTheNextCheckAndAChangeDoesNot)
{
    FixtureDb f;
    MessageRecorder rec;
    OpenLocalDatabase(false);
    // Closing leaves this marker file beside the database.
    ASSERT_TRUE(QFile::exists(f.dbPath() + ".closed"));
    EXPECT_TRUE(CheckLocalDatabase(f.dbPath()));

    // Changed behind the program's back: checked, found damaged, said once.
    QFile file(f.dbPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The first 100 bytes and the file's length stay as they were; everything after is
    // overwritten. The marker still exists, so its mere presence must not be enough to skip the
    // check.
    file.seek(100);
    file.write(QByteArray(file.size() - 100, '\x55'));
    file.close();
    EXPECT_FALSE(CheckLocalDatabase(f.dbPath()));
    EXPECT_EQ(rec.messages.size(), 1);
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

TEST(modLocalDb, ThePasswordComesFromTheEnvironmentOrAPrivateFile)
{
    TempDir config;
    // Redirects the password file into the temporary folder. The password variable is removed as
    // well, since a value from the user's environment would decide the result.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qunsetenv("ORVALIS_DB_PASSWORD");
    EXPECT_EQ(LocalDbPassword(), ""); // neither: none
    // The line break at the end of the file must not become part of the password.
    const QString file = config.write("orvalis/db-password", "fromfile\n");
    EXPECT_EQ(PasswordFilePath(), file);

    // Set explicitly, because the permissions of a newly written file depend on the process's
    // umask.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(LocalDbPassword(), "fromfile");
    // A file others may read holds no secret: not used.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(LocalDbPassword(), "");

    // The file is still readable by others and therefore ignored, so the variable alone supplies
    // this password.
    qputenv("ORVALIS_DB_PASSWORD", "s3cret");
    EXPECT_EQ(LocalDbPassword(), "s3cret");
    // Environment variables belong to the whole process; left set, they would reach the tests that
    // run afterwards.
    qunsetenv("ORVALIS_DB_PASSWORD");
    qunsetenv("XDG_CONFIG_HOME");
}
