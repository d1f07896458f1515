#include "ErrorNumber.h"
#include "TempDir.h"

#include <localdb/Database.h>

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using localdb::Database;

namespace {

// The order of the members matters: path is made from dir, so dir comes first, and db comes last,
// so it is destroyed before dir.
struct ReadOnlySql : ::testing::Test {
    TempDir dir;
    QString path = dir.file(QStringLiteral("DBOrvalisIT.db"));
    Database db;
    void SetUp() override
    {
        Database::createFromSchema(path, QStringLiteral("CREATE TABLE tItem (fCode TEXT(10), fName TEXT(50));"
                                                        "INSERT INTO tItem VALUES ('A', 'Alpha'), ('B', 'Beta');"
                                                        "CREATE VIEW qItem AS SELECT fCode FROM tItem;"));
        db.open(path);
        // Stands for the file functions of the sqlite3 shell: registered here, so
        // that only the check keeps it from running.
        sqlite3_create_function_v2(db.handle(), "readfile", 1, SQLITE_UTF8, nullptr,
                                   [](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_text(c, "secret", -1, SQLITE_STATIC); },
                                   nullptr, nullptr, nullptr);
    }
    int rows() { return db.value(QStringLiteral("SELECT count(*) FROM tItem")).toInt(); }
    // Turns the outcome of the check into a string: empty for an accepted statement, the
    // description for a refusal, and "other error" for a platform::Error with a different number,
    // so that a statement failing for another reason does not pass as refused.
    QString refusal(const QString& sql)
    {
        try {
            db.checkReadOnly(sql);
        } catch (const platform::Error& e) {
            return e.number() == localdb::ErrRefusedStatement ? e.description() : QStringLiteral("other error");
        }
        return QString();
    }
};

} // namespace

// VACUUM INTO leaves the database itself unchanged and still writes a new file, so the refusal is
// tested together with the absence of copy.db.
TEST_F(ReadOnlySql, StoredVacuumIntoIsRefusedAndWritesNoCopy)
{
    const QString copy = dir.file(QStringLiteral("copy.db"));
    const QString sql = QStringLiteral("VACUUM INTO '%1'").arg(copy);
    EXPECT_EQ(errorNumber([&] { db.openRecordsetReadOnly(sql); }), localdb::ErrRefusedStatement);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(localdb::errors().size(), 1);
}

TEST_F(ReadOnlySql, EverythingButOneReadingStatementIsRefused)
{
    const QString other = dir.file(QStringLiteral("other.db"));
    const struct {
        const char* sql;
        const char* why; // part of the description
    } cases[] = {
        {"", "empty"},
        {"  -- nothing but a comment", "empty"},
        {"SELECT fCode FROM tItem; DELETE FROM tItem", "second statement"},
        {"SELECT 1; SELECT 2", "second statement"},
        {"SELECT 1; garbage", "second statement"},
        {"DELETE FROM tItem", "changes"},
        {"UPDATE tItem SET fName = 'x'", "changes"},
        {"INSERT INTO tItem VALUES ('C', 'Gamma')", "changes"},
        {"CREATE TABLE tNew (a)", "changes"},
        {"CREATE TEMP VIEW v AS SELECT 1", "changes"},
        {"DROP TABLE tItem", "changes"},
        {"ALTER TABLE tItem RENAME TO tGone", "changes"},
        {"ANALYZE", "changes"},
        {"REINDEX", "changes"},
        {"REINDEX tItem", "changes"},
        {"VACUUM", "changes"},
        {"ATTACH 'OTHER' AS x", "attaches"},
        {"DETACH x", "attaches"},
        {"BEGIN", "transaction"},
        {"COMMIT", "transaction"},
        {"SAVEPOINT s", "transaction"},
        {"PRAGMA writable_schema = 1", "PRAGMA writable_schema"},
        {"PRAGMA user_version = 9", "PRAGMA user_version"},
        {"PRAGMA journal_mode = DELETE", "PRAGMA journal_mode"},
        {"PRAGMA wal_checkpoint", "PRAGMA wal_checkpoint"},
        {"SELECT readfile('/etc/passwd')", "readfile"},
        {"SELECT fCode FROM tItem WHERE readfile(fName) IS NOT NULL", "readfile"},
        {"SELECT * FROM pragma_table_info('tItem')", "changes"},
    };
    for (const auto& c : cases) {
        QString sql = QString::fromUtf8(c.sql);
        sql.replace(QStringLiteral("OTHER"), other);
        const QString why = refusal(sql);
        // An accepted statement yields an empty string, which contains none of the expected words,
        // so a statement let through by mistake fails here as well.
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << c.sql << " -> " << why.toStdString();
    }
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(QFileInfo::exists(other));
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA user_version")).toInt(), 0);
}

TEST_F(ReadOnlySql, ReadingStatementsRunWithTheirParameters)
{
    const char* allowed[] = {
        "SELECT fCode, fName FROM tItem ORDER BY fCode;",
        "SELECT fCode FROM qItem -- the view\n",
        "SELECT IIf(fCode = 'A', 'first', 'other') FROM tItem",
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) SELECT x FROM n",
        "SELECT DISTINCT a.fCode FROM tItem a JOIN tItem b ON a.fCode = b.fCode WHERE a.fCode IN (SELECT fCode FROM tItem)",
        "PRAGMA table_info(tItem)",
        "PRAGMA user_version",
    };
    for (const char* sql : allowed)
        EXPECT_EQ(refusal(QString::fromUtf8(sql)), QString()) << sql;

    localdb::Recordset rs = db.openRecordsetReadOnly(QStringLiteral("SELECT fName FROM tItem WHERE fCode = ?"), {QStringLiteral("b")});
    ASSERT_EQ(rs.recordCount(), 0); // the fixture's column compares with case
    rs = db.openRecordsetReadOnly(QStringLiteral("SELECT fName FROM tItem WHERE fCode = ?"), {QStringLiteral("B")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Beta"));

    localdb::Statement st = db.queryReadOnly(QStringLiteral("SELECT fCode FROM tItem ORDER BY fCode"));
    QStringList codes;
    while (st.next())
        codes << st.value(0).toString();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// The check must not outlast its call: after a refused DELETE the same connection takes an INSERT
// and runs readfile, which the check itself refuses.
TEST_F(ReadOnlySql, TheProgramsOwnStatementsAreNotCheckedAfterARefusal)
{
    EXPECT_NE(refusal(QStringLiteral("DELETE FROM tItem")), QString());
    EXPECT_EQ(db.execute(QStringLiteral("INSERT INTO tItem VALUES ('C', 'Gamma')")), 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT readfile('x')")).toString(), QStringLiteral("secret"));
    EXPECT_EQ(rows(), 3);
}

TEST(QuoteIdentifier, NamesFromDataStayOneIdentifier)
{
    EXPECT_EQ(localdb::quoteIdentifier(QStringLiteral("fCustomer_cd")), QStringLiteral("\"fCustomer_cd\""));
    EXPECT_EQ(localdb::quoteIdentifier(QStringLiteral("a\"; DROP TABLE t; --")), QStringLiteral("\"a\"\"; DROP TABLE t; --\""));
    TempDir dir;
    const QString path = dir.file(QStringLiteral("q.db"));
    Database::createFromSchema(path, QStringLiteral("CREATE TABLE \"odd \"\"name\" (\"my field\" TEXT); INSERT INTO \"odd \"\"name\" VALUES ('v');"));
    Database db;
    db.open(path);
    // Both names go in through one arg call, which fills %1 and %2 in a single pass, so a "%2"
    // inside the first name would not be taken for a placeholder.
    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(localdb::quoteIdentifier(QStringLiteral("my field")),
                                                             localdb::quoteIdentifier(QStringLiteral("odd \"name")));
    EXPECT_EQ(db.value(sql).toString(), QStringLiteral("v"));
}
