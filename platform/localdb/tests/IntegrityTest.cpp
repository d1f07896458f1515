/*
 * Tests the quick check of a database file and the keeping of a copy of a damaged one. Each test
 * starts from a closed file with 2000 rows, which it leaves sound, damages, or extends through the
 * WAL only. Hashes taken before and after a call show that neither the check nor the copying
 * changes the file it works on.
 */
#include "TempDir.h"
#include "WalWrite.h"

#include <localdb/Database.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using localdb::Database;

namespace {

struct Integrity : ::testing::Test {
    TempDir dir;
    QString path = dir.file(QStringLiteral("DBOrvalisIT.db"));
    void SetUp() override
    {
        Database::createFromSchema(path, QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT);"
                                                        "CREATE INDEX tb ON t (b);"));
        // This connection is local, so it closes when SetUp ends. SQLite moves the WAL into the
        // main file when the last connection closes, so the tests hash a file that holds all the
        // rows.
        Database db;
        db.open(path);
        localdb::Transaction tr(db);
        localdb::Statement st = db.prepare(QStringLiteral("INSERT INTO t (b) VALUES (?)"));
        // So many rows spread the table over a good number of pages, which puts the page that
        // damage() hits in use.
        for (int i = 0; i < 2000; ++i)
            st.execute({QStringLiteral("row %1").arg(i)});
        tr.commit();
    }
    // A file that cannot be opened gives an empty array, while the hash of an empty file has 32
    // bytes.
    static QByteArray hash(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // Garbage over the middle of a page of the table's b-tree.
    void damage()
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // With pages of 4096 bytes this is offset 12296, 8 bytes into the fourth page. A leaf
        // page's header takes those 8 bytes, so it stays and the cell pointers behind it are
        // overwritten. The 600 bytes end well inside the page.
        ASSERT_TRUE(f.seek(4096 * 3 + 8));
        f.write(QByteArray(600, '\xA5'));
    }
};

} // namespace

TEST_F(Integrity, ASoundDatabaseChecksOkAndIsLeftAsItWas)
{
    const QByteArray before = hash(path);
    const localdb::IntegrityReport r = Database::quickCheck(path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.number, 0);
    EXPECT_TRUE(r.problems.isEmpty());
    EXPECT_EQ(hash(path), before);
}

TEST_F(Integrity, ADamagedPageIsFoundWithoutWritingToTheFile)
{
    damage();
    // The hash is taken after the damage, so it covers only what the check does.
    const QByteArray before = hash(path);
    const localdb::IntegrityReport r = Database::quickCheck(path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.number, localdb::ErrCorrupt);
    ASSERT_FALSE(r.problems.isEmpty());
    // The list of problems stops at ten, however many the page causes.
    EXPECT_LE(r.problems.size(), 10);
    EXPECT_TRUE(r.description.contains(path));
    EXPECT_TRUE(r.description.contains(r.problems.first()));
    EXPECT_EQ(hash(path), before);
}

TEST_F(Integrity, ChangesStillInTheWalAreReadButNotFoldedIntoTheFile)
{
    writeIntoTheWalOnly(path, QStringLiteral("INSERT INTO t (b) VALUES ('in the wal')"));
    const QByteArray before = hash(path);
    const QByteArray walBefore = hash(path + QStringLiteral("-wal"));
    // Without this, a missing WAL would hash to an empty array both times and the comparison below
    // would prove nothing.
    ASSERT_FALSE(walBefore.isEmpty());
    EXPECT_TRUE(Database::quickCheck(path).ok);
    // A normal close of the last connection would fold the WAL into the file and delete it, so the
    // check has to avoid that.
    EXPECT_EQ(hash(path), before);
    EXPECT_EQ(hash(path + QStringLiteral("-wal")), walBefore);
}

TEST_F(Integrity, FilesThatAreNoDatabaseSayWhy)
{
    const QString junk = dir.write(QStringLiteral("junk.db"), QByteArray(8192, 'j'));
    const localdb::IntegrityReport notADatabase = Database::quickCheck(junk);
    EXPECT_FALSE(notADatabase.ok);
    EXPECT_EQ(notADatabase.number, localdb::ErrNotADatabase);
    EXPECT_FALSE(notADatabase.description.isEmpty());
    // A missing file comes back as a report and not as an exception, and the check must not create
    // it.
    const localdb::IntegrityReport missing = Database::quickCheck(dir.file(QStringLiteral("none.db")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.number, localdb::ErrFileNotFound);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("none.db"))));
}

TEST_F(Integrity, TheDamagedFileIsKeptAsAnOwnerOnlyCopyWithItsWal)
{
    writeIntoTheWalOnly(path, QStringLiteral("INSERT INTO t (b) VALUES ('in the wal')"));
    damage();
    const QByteArray before = hash(path);
    const QString copy = Database::keepDamagedCopy(path);
    EXPECT_TRUE(copy.startsWith(path + QStringLiteral(".damaged-")));
    EXPECT_EQ(hash(copy), before);
    // SQLite finds a WAL by the name of its database plus -wal, so the copy's WAL has to carry the
    // copy's name or its changes would be lost.
    EXPECT_EQ(hash(copy + QStringLiteral("-wal")), hash(path + QStringLiteral("-wal")));
    EXPECT_EQ(hash(path), before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A second copy never lands on the first.
    const QString second = Database::keepDamagedCopy(path);
    EXPECT_NE(second, copy);
    EXPECT_EQ(hash(second), before);
    EXPECT_EQ(hash(copy), before);
}
