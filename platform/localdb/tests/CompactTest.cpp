/*
 * Runs Database::compactFile against real files and checks both outcomes: a smaller file swapped
 * in under the same path, or an error that leaves the original in place. The fixture builds a
 * half-emptied database before each test and closes its connection, since compaction refuses a
 * file that is open anywhere. Tests then compare the inode, size and row count around the call; a
 * changed inode means the file was replaced, an equal one that it was not. Holder keeps the
 * database open from a second process and talks to it line by line over its standard input and
 * output.
 */
#include "ErrorNumber.h"
#include "TempDir.h"
#include "WalWrite.h"

#include <localdb/Database.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using localdb::Database;
using platform::Error;

namespace {

// The program open in a second process, as another user session would have it.
class Holder {
public:
    // Returns only after the child has printed "open", so the tests that follow never race against
    // a connection still being made. A failed launch or any other first line gives false.
    bool start(const QString& path, const QStringList& options = {})
    {
        m_process.start(QStringLiteral(LOCALDB_TEST_HOLDER), QStringList{path} + options);
        return m_process.waitForStarted() && readLine() == "open";
    }
    // Saves one row over its own connection; "saved" or the error.
    QByteArray save(const QByteArray& text)
    {
        m_process.write(text + '\n');
        return readLine();
    }
    qint64 pid() const { return m_process.processId(); }
    // The end of its input tells the child to stop; the wait of up to ten seconds lets its
    // connection go before the caller reads the file. The destructor calls this too, so a test
    // that returns early still ends the child.
    void finish()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    ~Holder() { finish(); }

private:
    QByteArray readLine()
    {
        // A wait can end with only part of a line received, hence the loop. A timeout returns an
        // empty array, which matches neither "open" nor "saved" and so fails the caller's check.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000))
                return QByteArray();
        return m_process.readLine().trimmed();
    }
    QProcess m_process;
};

struct LocalDbCompact : ::testing::Test {
    // Must stay the first member: the initialisers of path and temp below use it, and members are
    // initialised in declaration order.
    TempDir dir;
    QString path = dir.file(QStringLiteral("DBOrvalisIT.db"));
    QString temp = dir.file(QStringLiteral("TempDB.db"));
    void SetUp() override
    {
        Database::createFromSchema(path, QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"));
        Database db;
        db.open(path);
        // Declared after db, so it is destroyed first and can still roll back if an insert throws.
        // One transaction also spares 5000 separate commits.
        localdb::Transaction tr(db);
        localdb::Statement st = db.prepare(QStringLiteral("INSERT INTO t (b) VALUES (?)"));
        for (int i = 0; i < 5000; ++i)
            st.execute({QString(200, QChar('a' + i % 26))});
        tr.commit();
        // Keys run from 1 to 5000, so dropping the even ones leaves 2500 rows and about half of
        // the text space unused inside the file. That slack is what compaction can give back.
        db.execute(QStringLiteral("DELETE FROM t WHERE a % 2 = 0"));
    }
    qint64 fileSize() const
    {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_size;
    }
    // Rows of t in the file, read over a connection of its own.
    int rows(const char* where = "1") const
    {
        // The connection lives only for this call, so a count never leaves the file open for a
        // later compactFile.
        Database db;
        db.open(path);
        return db.value(QStringLiteral("SELECT count(*) FROM t WHERE ") + QLatin1String(where)).toInt();
    }
    // Identifies the file behind the name: a rename over path brings another inode, while writing
    // into the existing file keeps it.
    ino_t inode() const
    {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_ino;
    }
};

} // namespace

TEST_F(LocalDbCompact, ReplacesTheFileWithTheCompactedCopy)
{
    // Everything is checkpointed by the close in SetUp: the size is the file's.
    const qint64 before = fileSize();
    const ino_t oldInode = inode();
    Database::compactFile(path, temp, QStringLiteral("pw"));
    EXPECT_LT(fileSize(), before);
    EXPECT_NE(inode(), oldInode); // renamed over, not rewritten in place
    EXPECT_FALSE(QFileInfo::exists(temp));
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Database db;
    db.open(path, QStringLiteral("pw"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2500);
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

TEST_F(LocalDbCompact, KeepsWritesStillInTheWal)
{
    writeIntoTheWalOnly(path, QStringLiteral("INSERT INTO t (a, b) VALUES (99999, 'last')"));
    // Guards the premise: with an empty WAL the row would already be in the main file and the test
    // would prove nothing. Key 99999 lies outside the fixture's 1 to 5000.
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);
    Database::compactFile(path, temp);
    Database db;
    db.open(path);
    EXPECT_EQ(db.value(QStringLiteral("SELECT b FROM t WHERE a = 99999")).toString(), QStringLiteral("last"));
}

TEST_F(LocalDbCompact, ALeftoverTempFileIsRemovedFirst)
{
    // Neither leftover is a valid SQLite file, so the run can only succeed by clearing them, not
    // by reusing them.
    dir.write(QStringLiteral("TempDB.db"), QByteArray("left over from an earlier run"));
    dir.write(QStringLiteral("TempDB.db-journal"), QByteArray("junk"));
    Database::compactFile(path, temp);
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("-journal")));
    EXPECT_EQ(rows(), 2500);
}

TEST_F(LocalDbCompact, FailsWhileAConnectionOfThisProcessIsOpen)
{
    Database db;
    db.open(path);
    const ino_t oldInode = inode();
    EXPECT_EQ(errorNumber([&] { Database::compactFile(path, temp); }), localdb::ErrInUse);
    // The refusal is recorded as a single error, with nothing left over from earlier steps.
    EXPECT_EQ(localdb::errors().size(), 1);
    EXPECT_EQ(inode(), oldInode);
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2500);
    db.close();
    Database::compactFile(path, temp); // once closed it works
}

TEST_F(LocalDbCompact, IsSkippedWhileABareConnectionOfThisProcessIsOpen)
{
    sqlite3* raw = nullptr; // opened past this layer, so not in its registry
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const ino_t oldInode = inode();
    EXPECT_EQ(errorNumber([&] { Database::compactFile(path, temp); }), localdb::ErrInUse);
    EXPECT_EQ(inode(), oldInode);
    sqlite3_close(raw);
}

TEST_F(LocalDbCompact, ALinkedDatabaseIsCompactedWhereItLiesAndStaysLinked)
{
    const QString realFolder = dir.file(QStringLiteral("real"));
    ASSERT_TRUE(QDir().mkpath(realFolder));
    const QString real = realFolder + QStringLiteral("/DBOrvalisIT.db");
    // Moving the bare file is enough because SetUp has closed its connection, leaving no WAL
    // content behind. The link then takes the old name; its relative target is resolved from the
    // link's own folder.
    ASSERT_EQ(::rename(QFile::encodeName(path).constData(), QFile::encodeName(real).constData()), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("real/DBOrvalisIT.db"), path));
    struct stat before {};
    ::stat(QFile::encodeName(real).constData(), &before);

    Database::compactFile(path, temp);

    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), QFileInfo(real).absoluteFilePath());
    struct stat after {};
    ::stat(QFile::encodeName(real).constData(), &after);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_LT(after.st_size, before.st_size);
    // The copy is made beside the real file under temp's name, so both folders are checked for
    // remains.
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_FALSE(QFileInfo::exists(realFolder + QStringLiteral("/TempDB.db")));
    EXPECT_EQ(rows(), 2500);
}

TEST_F(LocalDbCompact, IsSkippedWhileTheProgramInAnotherProcessHasTheFileOpen)
{
    Holder other;
    ASSERT_TRUE(other.start(path));
    const ino_t oldInode = inode();
    // Caught by hand because the description matters as well as the number: it has to name the
    // other process by its id.
    try {
        Database::compactFile(path, temp);
        ADD_FAILURE() << "compacted under an open connection";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), localdb::ErrInUse);
        EXPECT_TRUE(e.description().contains(QStringLiteral("another program"))) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(QString::number(other.pid()))) << e.description().toStdString();
    }
    EXPECT_EQ(inode(), oldInode);
    EXPECT_FALSE(QFileInfo::exists(temp));
    // The other process still saves into the file everyone uses.
    EXPECT_EQ(other.save("after"), "saved");
    other.finish();
    // Read through path after the child has ended: the row is found only if the child was writing
    // to the file that still bears this name.
    EXPECT_EQ(rows("b = 'after'"), 1);
}

TEST_F(LocalDbCompact, IsSkippedWhileAConnectionThatHasReadNothingYetIsOpen)
{
    // Such a connection holds no lock at all; renaming under it once left it
    // writing to the replaced file ("attempt to write a readonly database").
    Holder other;
    ASSERT_TRUE(other.start(path, {QStringLiteral("--idle")}));
    const ino_t oldInode = inode();
    EXPECT_EQ(errorNumber([&] { Database::compactFile(path, temp); }), localdb::ErrInUse);
    EXPECT_EQ(inode(), oldInode);
    EXPECT_EQ(other.save("after"), "saved");
    other.finish();
    EXPECT_EQ(rows("b = 'after'"), 1);
}

TEST_F(LocalDbCompact, IsSkippedWhileAnotherToolHasTheFileOpen)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path});
    if (!sqlite.waitForStarted())
        GTEST_SKIP() << "no sqlite3 shell";
    // The shell reads the file and keeps its connection (and its shared lock) open.
    sqlite.write("SELECT count(*) FROM t;\n");
    // Output from the shell proves that its query has run, so its connection is in use before
    // compaction is tried.
    ASSERT_TRUE(sqlite.waitForReadyRead(5000));
    const ino_t oldInode = inode();
    EXPECT_EQ(errorNumber([&] { Database::compactFile(path, temp); }), localdb::ErrInUse);
    EXPECT_EQ(inode(), oldInode);
    EXPECT_FALSE(QFileInfo::exists(temp));
    sqlite.write(".quit\n");
    sqlite.closeWriteChannel();
    sqlite.waitForFinished(5000);
    EXPECT_EQ(rows(), 2500);
}

TEST_F(LocalDbCompact, MissingFileFailsAndTouchesNothing)
{
    const QString missing = dir.file(QStringLiteral("none.db"));
    EXPECT_EQ(errorNumber([&] { Database::compactFile(missing, temp); }), localdb::ErrFileNotFound);
    EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST_F(LocalDbCompact, ANonDatabaseIsNotReplaced)
{
    const QString junk = dir.write(QStringLiteral("junk.db"), QByteArray(8192, 'j'));
    // Any error will do; what counts is that all 8192 bytes are unchanged afterwards.
    EXPECT_NE(errorNumber([&] { Database::compactFile(junk, temp); }), 0);
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(8192, 'j'));
    EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST_F(LocalDbCompact, AnUnwritableTempFolderFailsAndKeepsTheOriginal)
{
    // The parent folders do not exist, so the copy cannot be created and the failure comes before
    // any rename.
    const QString badTemp = dir.file(QStringLiteral("no/such/folder/TempDB.db"));
    const ino_t oldInode = inode();
    EXPECT_NE(errorNumber([&] { Database::compactFile(path, badTemp); }), 0);
    EXPECT_EQ(inode(), oldInode);
    EXPECT_EQ(rows(), 2500);
}
