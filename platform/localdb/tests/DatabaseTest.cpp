/*
 * Runs the Database class against real SQLite files, from creating and opening them to statements,
 * cursors, transactions and column details. Each test starts with a new LocalDb fixture, whose
 * SetUp builds a file from kSchema and leaves db open on it, so that a test can go straight to SQL
 * or open further connections on the same path. Expected failures pass through errorNumber, which
 * turns a thrown Error into its number. The error collection belongs to localdb and not to one
 * Database, so SetUp empties it before each test.
 */
#include "ErrorNumber.h"
#include "TempDir.h"

#include <localdb/Database.h>

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using localdb::Database;
using localdb::OpenOptions;
using platform::Error;

namespace {

const char* kSchema = R"(
PRAGMA user_version = 3;
CREATE TABLE tItem (
    fId INTEGER PRIMARY KEY,
    fCode TEXT(10) COLLATE NOCASE NOT NULL UNIQUE,
    fName TEXT(50) COLLATE NOCASE,
    fValue REAL,
    fFlag INTEGER DEFAULT 0
);
CREATE TABLE tNote (fText TEXT COLLATE NOCASE);
)";

// The order of the members matters: path is built from dir, and db, declared last, is destroyed
// first, so its connection ends before the directory object goes.
struct LocalDb : ::testing::Test {
    TempDir dir;
    QString path = dir.file(QStringLiteral("DBOrvalisIT.db"));
    Database db;
    void SetUp() override
    {
        // Creating the file leaves db unconnected, so the open has to follow.
        Database::createFromSchema(path, QString::fromUtf8(kSchema), QStringLiteral("secret"));
        db.open(path, QStringLiteral("secret"));
        localdb::clearErrors();
    }
};

} // namespace

TEST_F(LocalDb, CreateFromSchemaMakesAnOwnerOnlyDatabase)
{
    // The word struct is needed because stat is also the name of the function. The mask drops the
    // file type bits: 0100600 & 0777 is 0600.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA user_version")).toInt(), 3);
    // Tables are found whatever the case of the name, while the lists below give the names as the
    // schema spells them, columns in declared order.
    EXPECT_TRUE(db.tableExists(QStringLiteral("TITEM")));
    EXPECT_EQ(db.tableNames(), (QStringList{QStringLiteral("tItem"), QStringLiteral("tNote")}));
    EXPECT_EQ(db.columnNames(QStringLiteral("tItem")),
              (QStringList{"fId", "fCode", "fName", "fValue", "fFlag"}));
}

TEST_F(LocalDb, CreateFromSchemaRefusesAnExistingFileAndCleansUpAFailedScript)
{
    // SetUp has already made this file, so a second creation must be refused instead of writing
    // over it.
    EXPECT_EQ(errorNumber([&] { Database::createFromSchema(path, QString::fromUtf8(kSchema)); }),
              localdb::ErrDatabaseExists);
    const QString bad = dir.file(QStringLiteral("bad.db"));
    // The first CREATE succeeds and the second fails on the same name, so the error comes when the
    // script is half done. The file must then be removed, or a later try would meet a half-built
    // database.
    EXPECT_NE(errorNumber([&] { Database::createFromSchema(bad, QStringLiteral("CREATE TABLE x (a); CREATE TABLE x (a);")); }), 0);
    EXPECT_FALSE(QFileInfo::exists(bad));
}

TEST_F(LocalDb, EveryConnectionIsWalWithABusyTimeout)
{
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    Database second;
    // WAL mode is stored in the file, but the busy timeout belongs to a connection, so each open
    // has to set it again. The default is 5000 milliseconds.
    second.open(path);
    EXPECT_EQ(second.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(second.value(QStringLiteral("PRAGMA busy_timeout")).toInt(), 5000);
}

TEST_F(LocalDb, WalAndShmFilesAreOwnerOnlyToo)
{
    // A write gives the WAL something to hold, since the side files come into being only when the
    // database is used.
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('x')"));
    for (const char* suffix : {"-wal", "-shm"}) {
        struct stat st {};
        // A side file that does not exist is passed over; only the mode of an existing one is
        // checked.
        if (::stat(QFile::encodeName(path + QLatin1String(suffix)).constData(), &st) == 0) {
            EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
        }
    }
}

TEST_F(LocalDb, OpenMissingFileFailsAndFillsTheErrorCollection)
{
    Database other;
    const QString missing = dir.file(QStringLiteral("missing.db"));
    try {
        other.open(missing, QStringLiteral("pw"));
        // FAIL leaves the test at once and throws no Error, so the catch below cannot hide it.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), localdb::ErrFileNotFound);
        // The message must name the file for the user but must not carry the password given to
        // open.
        EXPECT_TRUE(e.description().contains(missing));
        EXPECT_FALSE(e.description().contains(QStringLiteral("pw")));
    }
    EXPECT_FALSE(other.isOpen());
    // This has to be an ASSERT, because first() on an empty list is undefined.
    ASSERT_EQ(localdb::errors().size(), 1);
    EXPECT_EQ(localdb::errors().first().number(), localdb::ErrFileNotFound);
    localdb::clearErrors();
    EXPECT_TRUE(localdb::errors().isEmpty());
    // An ordinary open must not create the file; SQLite would do so if opened with its create
    // flag.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(LocalDb, CreateIfMissingMakesAnEmptyOwnerOnlyFile)
{
    Database other;
    const QString fresh = dir.file(QStringLiteral("fresh.db"));
    OpenOptions o;
    o.createIfMissing = true;
    other.open(fresh, QString(), o);
    // The table puts content into the file, so the mode is checked after a write and not only
    // after the open.
    other.execute(QStringLiteral("CREATE TABLE t (a)"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LocalDb, OpenNonDatabaseFails)
{
    // A file full of 'x' lacks the SQLite header. SQLite does not read the header until the first
    // access, so open itself has to touch the content to report this.
    const QString junk = dir.write(QStringLiteral("junk.db"), QByteArray(4096, 'x'));
    Database other;
    EXPECT_EQ(errorNumber([&] { other.open(junk); }), localdb::ErrNotADatabase);
    EXPECT_FALSE(other.isOpen());
}

TEST_F(LocalDb, ReadOnlyConnectionRefusesWrites)
{
    Database ro;
    OpenOptions o;
    o.readOnly = true;
    ro.open(path, QString(), o);
    // Reading still works on such a connection; the count is 0 because the schema inserts no rows.
    EXPECT_EQ(ro.value(QStringLiteral("SELECT count(*) FROM tItem")).toInt(), 0);
    EXPECT_EQ(errorNumber([&] { ro.execute(QStringLiteral("INSERT INTO tNote VALUES ('a')")); }), localdb::ErrReadOnly);
}

TEST_F(LocalDb, ExecuteReturnsRowsAffectedAndBindsParameters)
{
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO tItem (fCode, fName, fValue) VALUES (?, ?, ?)"),
                         {QStringLiteral("A"), QStringLiteral("Alpha"), 1.5}),
              1);
    // One statement with two rows counts as 2, so the result counts rows and not statements.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO tItem (fCode, fName) VALUES ('B', NULL), ('C', 'Gamma')")), 2);
    // The comparison follows the NOCASE column, so 'a' excludes the row 'A' and leaves B and C,
    // which makes 2.
    EXPECT_EQ(db.execute(QStringLiteral("UPDATE tItem SET fFlag = ? WHERE fCode <> ?"), {true, QStringLiteral("a")}), 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT fFlag FROM tItem WHERE fCode = 'B'")).toInt(), -1); // Jet's True
    // SQLite's own change counter keeps its last value across a CREATE, here the 2 of the UPDATE.
    // Execute must return 0 instead of that stale number.
    EXPECT_EQ(db.execute(QStringLiteral("CREATE TABLE tOther (a)")), 0);
    // Only B was inserted with a NULL name, so one row goes.
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM tItem WHERE fName IS NULL")), 1);
    EXPECT_EQ(db.execute(QStringLiteral("DELETE FROM tItem WHERE 0")), 0);
}

TEST_F(LocalDb, ExecuteRunsAScriptWithoutParameters)
{
    // The counts of the statements are added up, 1 + 1. The comment at the end prepares to no
    // statement at all, and execute must take that as the end of the script and not as an error.
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO tNote VALUES ('a'); INSERT INTO tNote VALUES ('b');\n-- end\n")), 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tNote")).toInt(), 2);
}

TEST_F(LocalDb, SqlHoldingANulIsRefusedBeforeAnythingRuns)
{
    // SQLite stops reading at a NUL: a script with one after a complete statement
    // once made execute prepare the same empty rest for ever.
    const QString withNul = QStringLiteral("INSERT INTO tNote VALUES ('a');") + QChar(0) + QStringLiteral("DELETE FROM tNote;");
    // The number is the one for a syntax error, although the part in front of the NUL is valid
    // SQL.
    EXPECT_EQ(errorNumber([&] { db.execute(withNul); }), localdb::ErrSyntax);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("SELECT 1;") + QChar(0)); }), localdb::ErrSyntax);
    // The same check guards value and openRecordset, whether text follows the NUL or it is the
    // last character.
    EXPECT_EQ(errorNumber([&] { db.value(QStringLiteral("SELECT 1") + QChar(0) + QStringLiteral("x")); }), localdb::ErrSyntax);
    EXPECT_EQ(errorNumber([&] { db.openRecordset(QStringLiteral("SELECT 1") + QChar(0)); }), localdb::ErrSyntax);
    // SQLite cannot read past the NUL to the DELETE, so the INSERT in front of it would have left
    // one row had it run.
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tNote")).toInt(), 0);
}

TEST_F(LocalDb, NullQVariantBindsNullAndNullReadsAsNullQVariant)
{
    db.execute(QStringLiteral("INSERT INTO tItem (fCode, fName) VALUES (?, ?)"), {QStringLiteral("A"), QVariant()});
    const QVariant v = db.value(QStringLiteral("SELECT fName FROM tItem"));
    // isValid tells an empty QVariant from a typed null one: a null of type QString would still be
    // valid. Since a NULL field and a missing row give the same result, a caller who must tell
    // them apart has to count the rows.
    EXPECT_FALSE(v.isValid());
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tItem WHERE fName IS NULL")).toInt(), 1);
    // No row at all: a null QVariant too.
    EXPECT_FALSE(db.value(QStringLiteral("SELECT fName FROM tItem WHERE 0")).isValid());
}

TEST_F(LocalDb, ValuesComeBackTyped)
{
    db.execute(QStringLiteral("INSERT INTO tItem (fCode, fName, fValue) VALUES ('A', 'Àèì ß', 2.25)"));
    // Integers arrive as 64-bit values, the width SQLite stores, even when the number is small.
    EXPECT_EQ(db.value(QStringLiteral("SELECT fId FROM tItem")).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(db.value(QStringLiteral("SELECT fValue FROM tItem")).metaType().id(), QMetaType::Double);
    // Accented letters must survive the way to SQLite and back.
    EXPECT_EQ(db.value(QStringLiteral("SELECT fName FROM tItem")).toString(), QStringLiteral("Àèì ß"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT x'0102'")).toByteArray(), QByteArray("\x01\x02", 2));
}

TEST_F(LocalDb, TextComparesWithoutCaseThroughTheSchema)
{
    // The query names no collation, so the match of 'abc' and 'ABC' comes from the column's NOCASE
    // alone. NOCASE folds only the ASCII letters.
    db.execute(QStringLiteral("INSERT INTO tItem (fCode) VALUES ('abc')"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tItem WHERE fCode = 'ABC'")).toInt(), 1);
}

TEST_F(LocalDb, FailuresMapToJetNumbersAndKeepSqliteMessage)
{
    db.execute(QStringLiteral("INSERT INTO tItem (fCode) VALUES ('A')"));
    try {
        // The key differs from the stored 'A' in case only, and the NOCASE unique index takes it
        // as a duplicate.
        db.execute(QStringLiteral("INSERT INTO tItem (fCode) VALUES ('a')"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), localdb::ErrDuplicateKey);
        EXPECT_TRUE(e.description().contains(QStringLiteral("UNIQUE constraint failed"))) << e.description().toStdString();
        EXPECT_EQ(e.source(), QStringLiteral("SQLite"));
        // what() gives the description as UTF-8 bytes.
        EXPECT_STREQ(e.what(), e.description().toUtf8().constData());
    }
    EXPECT_EQ(localdb::errors().size(), 1);
    // fCode is left out and has no default, so it would be NULL.
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("INSERT INTO tItem (fName) VALUES ('x')")); }), localdb::ErrNotNull);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("SELECT * FROM tNothing")); }), localdb::ErrNoSuchTable);
    // Jet takes an unknown name in a query for a parameter without a value, so an unknown column
    // maps to the number for too few parameters and not to one for a missing field.
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("SELECT fNothing FROM tItem")); }), localdb::ErrTooFewParameters);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("SELEC 1")); }), localdb::ErrSyntax);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("SELECT NoSuchFn(1)")); }), localdb::ErrUndefinedFunction);
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("CREATE TABLE tNote (a)")); }), localdb::ErrTableExists);
    EXPECT_EQ(localdb::errors().size(), 1); // each failure replaces the collection
    EXPECT_EQ(localdb::errors().first().number(), localdb::ErrTableExists);
}

TEST_F(LocalDb, UseOfAClosedDatabaseFails)
{
    db.close();
    EXPECT_FALSE(db.isOpen());
    db.close(); // twice is fine
    // Use after close has to end in an error number that the caller can handle.
    EXPECT_EQ(errorNumber([&] { db.execute(QStringLiteral("SELECT 1")); }), localdb::ErrNotOpen);
}

TEST_F(LocalDb, StatementIsReusableInALoop)
{
    // The statement is prepared outside the transaction's block, so it has to outlive the commit
    // to be used again below.
    localdb::Statement st = db.prepare(QStringLiteral("INSERT INTO tItem (fCode, fValue) VALUES (?, ?)"));
    EXPECT_EQ(st.parameterCount(), 2);
    {
        localdb::Transaction tr(db);
        for (int i = 0; i < 1000; ++i) {
            // Parameters count from 1. SQLite refuses to bind to a statement that has been stepped
            // and not reset, so each execute must leave it ready for the next round.
            st.bindText(1, QStringLiteral("C%1").arg(i));
            st.bindDouble(2, i / 2.0);
            EXPECT_EQ(st.execute(), 1);
        }
        // The list binds all parameters in order. This extra row has a NULL value, so it adds to
        // the count but not to the sum.
        st.execute({QStringLiteral("X"), QVariant()});
        tr.commit();
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tItem")).toInt(), 1001);
    // The values are i / 2 for i from 0 to 999. The numbers add up to 999 * 1000 / 2 = 499500, and
    // half of that is 249750.
    EXPECT_EQ(db.value(QStringLiteral("SELECT sum(fValue) FROM tItem")).toDouble(), 999 * 1000 / 4.0);
    // A failing run throws and leaves the statement usable.
    EXPECT_EQ(errorNumber([&] { st.execute({QStringLiteral("X"), 1}); }), localdb::ErrDuplicateKey);
    // New values can be bound only after a reset, so this success shows that the failed run reset
    // the statement too.
    EXPECT_EQ(st.execute({QStringLiteral("Y"), 1}), 1);
}

TEST_F(LocalDb, StatementBindsByName)
{
    localdb::Statement st = db.prepare(QStringLiteral("SELECT :a || :b"));
    // The name includes its colon, as written in the SQL. The || operator turns the number 5 into
    // text, which gives x5.
    st.bind(QStringLiteral(":a"), QStringLiteral("x"));
    st.bind(QStringLiteral(":b"), 5);
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("x5"));
    // An unknown name raises an error instead of being ignored, so a misspelt parameter does not
    // quietly stay NULL.
    EXPECT_EQ(errorNumber([&] { st.bind(QStringLiteral(":c"), 1); }), localdb::ErrNoSuchField);
}

TEST_F(LocalDb, CursorStreamsRowsForwardOnly)
{
    for (int i = 0; i < 10; ++i)
        db.execute(QStringLiteral("INSERT INTO tItem (fCode, fValue) VALUES (?, ?)"), {QString::number(i), i});
    // Ten rows hold the values 0 to 9 and the bound 5 keeps 5 to 9, so five rows come back, in
    // order of value.
    localdb::Statement c = db.query(QStringLiteral("SELECT fCode AS Code, fValue FROM tItem WHERE fValue >= ? ORDER BY fValue"), {5});
    EXPECT_EQ(c.columnCount(), 2);
    EXPECT_EQ(c.columnName(0), QStringLiteral("Code"));
    // Columns count from 0, unlike parameters, and are found by name without regard to case. The
    // alias Code replaces fCode as the name.
    EXPECT_EQ(c.columnIndex(QStringLiteral("FVALUE")), 1);
    int n = 0;
    while (c.next()) {
        EXPECT_EQ(c.value(QStringLiteral("code")).toString(), QString::number(5 + n));
        ++n;
    }
    EXPECT_EQ(n, 5);
    // SQLite by itself would start the query again on a further step, so the statement has to
    // remember that it has ended.
    EXPECT_FALSE(c.next()); // stays at its end
    EXPECT_EQ(errorNumber([&] { c.value(0); }), localdb::ErrNoCurrentRecord);
    // The reset goes back to the start and keeps the bound 5, so rows are found again.
    c.reset();
    EXPECT_TRUE(c.next()); // from the start again
    // The cursor stands on a row here, so bind has to rewind it first. With 9 as the lower bound
    // only the last row is left.
    c.bind(1, 9);
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), QStringLiteral("9"));
    EXPECT_FALSE(c.next());
}

TEST_F(LocalDb, FinishedCursorDoesNotHoldTheDatabase)
{
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('a')"));
    localdb::Statement c = db.query(QStringLiteral("SELECT * FROM tNote"));
    // The loop must run until next returns false. A reader in the middle of its rows holds its
    // snapshot, and the checkpoint below could not then truncate the WAL.
    while (c.next()) {
    }
    // A checkpoint that must wait for no reader succeeds.
    Database other;
    other.open(path);
    other.execute(QStringLiteral("INSERT INTO tNote VALUES ('b')"));
    const QVariant busy = other.value(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    EXPECT_EQ(busy.toInt(), 0);
}

TEST_F(LocalDb, StatementOutlivingItsDatabaseFailsCleanly)
{
    localdb::Statement st = db.prepare(QStringLiteral("SELECT 1"));
    db.close();
    // The object still exists after the close, so it has to know that its connection is gone
    // before next touches SQLite.
    EXPECT_FALSE(st.isValid());
    EXPECT_EQ(errorNumber([&] { st.next(); }), localdb::ErrNotOpen);
}

TEST_F(LocalDb, TransactionCommitAndRollback)
{
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('a')"));
    db.commitTrans();
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('b')"));
    db.rollback();
    // Only the committed 'a' remains; 'b' went with the rollback.
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(fText) FROM tNote")).toString(), QStringLiteral("a"));
    EXPECT_EQ(db.transactionDepth(), 0);
    // With the depth at 0 there is nothing to end, and both calls must say so instead of passing
    // silently.
    EXPECT_EQ(errorNumber([&] { db.commitTrans(); }), localdb::ErrNoTransaction);
    EXPECT_EQ(errorNumber([&] { db.rollback(); }), localdb::ErrNoTransaction);
}

TEST_F(LocalDb, NestedTransactionsAreSafe)
{
    // SQLite refuses a BEGIN inside a transaction, so the inner levels need another means of
    // undoing their part alone. The depth runs 1, 2, 1, 2, 1, 0 up to the last commit.
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('outer')"));
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('inner1')"));
    db.rollback(); // undoes only the inner part
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('inner2')"));
    EXPECT_EQ(db.transactionDepth(), 2);
    db.commitTrans(); // into the outer one
    db.commitTrans();
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(fText, ',') FROM tNote")).toString(),
              QStringLiteral("outer,inner2"));

    db.beginTrans();
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('gone')"));
    // This commit only hands the row to the outer level; nothing is final until the outermost
    // commit.
    db.commitTrans();
    db.rollback(); // the outer rollback undoes the committed inner part too
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tNote WHERE fText = 'gone'")).toInt(), 0);
}

TEST_F(LocalDb, TransactionGuardRollsBackUnlessCommitted)
{
    try {
        localdb::Transaction tr(db);
        db.execute(QStringLiteral("INSERT INTO tNote VALUES ('a')"));
        // The missing table throws before commit is reached. The guard is destroyed while the
        // exception leaves the block, so the rollback is done before the catch runs.
        db.execute(QStringLiteral("INSERT INTO tNothing VALUES ('b')"));
        tr.commit();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), localdb::ErrNoSuchTable);
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tNote")).toInt(), 0);
    {
        localdb::Transaction outer(db);
        {
            // The inner guard ends without a commit and undoes only its own row. The outer
            // transaction stays open and takes the next INSERT.
            localdb::Transaction inner(db);
            db.execute(QStringLiteral("INSERT INTO tNote VALUES ('inner')"));
        }
        db.execute(QStringLiteral("INSERT INTO tNote VALUES ('outer')"));
        outer.commit();
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT group_concat(fText) FROM tNote")).toString(), QStringLiteral("outer"));
}

TEST_F(LocalDb, CloseRollsBackAnOpenTransaction)
{
    db.beginTrans();
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('a')"));
    db.close();
    db.open(path);
    // The depth must be reset by the close, or the reopened connection would think itself inside a
    // transaction.
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM tNote")).toInt(), 0);
}

TEST_F(LocalDb, SecondConnectionSeesCommittedWrites)
{
    Database other;
    other.open(path);
    db.execute(QStringLiteral("INSERT INTO tNote VALUES ('a')"));
    EXPECT_EQ(other.value(QStringLiteral("SELECT count(*) FROM tNote")).toInt(), 1);
    // A writer waits for the other one within the busy timeout, then fails as locked.
    Database third;
    OpenOptions quick;
    // A short wait keeps the test quick; the default would hold it up for five seconds.
    quick.busyTimeoutMs = 50;
    third.open(path, QString(), quick);
    // No write follows, yet the other writer is locked out, so beginTrans must take the write lock
    // at once. A plain BEGIN in SQLite takes it only at the first write.
    db.beginTrans();
    EXPECT_EQ(errorNumber([&] { third.execute(QStringLiteral("INSERT INTO tNote VALUES ('b')")); }), localdb::ErrLocked);
    db.rollback();
    // The failed attempt leaves the connection usable, and the same INSERT passes once the lock is
    // gone.
    EXPECT_EQ(third.execute(QStringLiteral("INSERT INTO tNote VALUES ('b')")), 1);
}

TEST_F(LocalDb, LastInsertRowId)
{
    // An INTEGER PRIMARY KEY is the rowid itself in SQLite, so the given 41 is also the last
    // rowid.
    db.execute(QStringLiteral("INSERT INTO tItem (fId, fCode) VALUES (41, 'x')"));
    EXPECT_EQ(db.lastInsertRowId(), 41);
}

TEST_F(LocalDb, MovedDatabaseKeepsItsConnection)
{
    Database moved(std::move(db));
    EXPECT_TRUE(moved.isOpen());
    // The object moved from must report itself closed, since its destructor still runs and must
    // not close the connection a second time.
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(moved.value(QStringLiteral("SELECT 1")).toInt(), 1);
    EXPECT_EQ(moved.path(), path);
}

TEST_F(LocalDb, ColumnInfoGivesTheDeclaredSizes)
{
    const QList<localdb::ColumnInfo> cols = db.columnInfo(QStringLiteral("TITEM"));
    ASSERT_EQ(cols.size(), 5);
    EXPECT_EQ(cols[0].name, QStringLiteral("fId"));
    EXPECT_TRUE(cols[0].primaryKey);
    EXPECT_EQ(cols[1].declaredType, QStringLiteral("TEXT(10)"));
    EXPECT_EQ(cols[1].size, 10);
    EXPECT_TRUE(cols[1].notNull);
    EXPECT_EQ(cols[2].size, 50);
    EXPECT_FALSE(cols[2].notNull);
    // REAL is declared without a size, and 0 stands for that.
    EXPECT_EQ(cols[3].size, 0);
    // The default comes as the text of its SQL expression, not as a number.
    EXPECT_EQ(cols[4].defaultValue, QStringLiteral("0"));
    // An unknown table gives an empty list and no error.
    EXPECT_TRUE(db.columnInfo(QStringLiteral("tNothing")).isEmpty());
    // The first number in the brackets counts, so the 2 for the decimals is ignored.
    EXPECT_EQ(localdb::declaredSize(QStringLiteral("NUMERIC(10, 2)")), 10);
    EXPECT_EQ(localdb::declaredSize(QStringLiteral("TEXT")), 0);

    // The table is empty, so type and size come from the column's declaration and not from a row.
    // The expression u has no declaration and gets size 0.
    localdb::Recordset rs = db.openRecordset(QStringLiteral("SELECT fName, upper(fName) AS u FROM tItem"));
    EXPECT_EQ(rs.fieldType(0), QStringLiteral("TEXT(50)"));
    EXPECT_EQ(rs.fieldSize(0), 50);
    EXPECT_EQ(rs.fieldSize(1), 0);
}
