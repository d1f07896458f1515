// Transfers through ODBC to and from the PostgreSQL server of the test run.
#include "EngineTestSupport.h"
#include "QevText.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <TempDir.h>
#include <gtest/gtest.h>
#include <odbc/Odbc.h>

using namespace Dravello;

namespace {

// Runs whole transfers between SQLite files and a PostgreSQL server over ODBC, then looks at the
// result on the receiving side. The fixture skips or fails a test when there is no server. The
// wizard gets its server tables from server(), while direct() and serverRows() reach the same
// server without the wizard, so that a check does not lean on the engine being tested. Tables made
// on the server carry the process id in their names; the SQLite files and the error log go into a
// directory of the test's own.
class Odbc : public ::testing::Test {
protected:
    // Filled before SetUp runs and possibly empty. The helpers below dereference it unchecked and
    // rely on SetUp having stopped the test in that case.
    std::optional<PgServer> pg = pgServer();
    TempDir dir;

    void SetUp() override
    {
        if (!pg) {
            // A fatal failure or a skip in SetUp keeps googletest from running the test body.
            if (pgServerRequired())
                FAIL() << "no PostgreSQL test server (testsupport/pgserver) although this run needs one";
            GTEST_SKIP() << "no PostgreSQL test server";
        }
    }
    ConnectionPtr server(const QString& table, bool create = false)
    {
        auto c = std::make_shared<clsConnection>();
        c->setProvider(CONN_SQLServer);
        c->setServer(pg->dsn);
        c->setDatabase("dravello");
        c->setUser(pg->user);
        c->setPassword(pg->password);
        c->setTableName(table);
        c->setTableType(qevTypeTable);
        c->setCreatedDestinationTable(create);
        return c;
    }
    // A new connection for each call, so a check sees only what the transfer has committed.
    odbc::Connection direct()
    {
        odbc::Connection c;
        c.connect(odbc::connectionString({{"DSN", pg->dsn}, {"UID", pg->user}, {"PWD", pg->password}}));
        return c;
    }
    QList<QStringList> serverRows(const QString& sql)
    {
        odbc::Connection c = direct();
        odbc::Cursor cur = c.query(sql);
        QList<QStringList> out;
        while (cur.next()) {
            QStringList r;
            for (int i = 0; i < cur.columnCount(); ++i)
                r << cur.value(i).toString();
            out << r;
        }
        return out;
    }
    // A table of this test's own on the server.
    QString uniqueTable(const char* base)
    {
        // Gives the same name each time within one process, for example "tKilled 4711", so a test
        // can ask for it again. The space means that the name must be quoted in SQL.
        return QStringLiteral("%1 %2").arg(QLatin1String(base)).arg(QCoreApplication::applicationPid());
    }
};

QStringList names(const QList<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(0);
    return out;
}

} // namespace

TEST_F(Odbc, PasswordWithSemicolonConnects)
{
    // Without a semicolon in the password the test would prove nothing about quoting, so that is
    // checked first.
    EXPECT_TRUE(pg->password.contains(';'));
    WizardScope w;
    w.wizard->setSource(server("tServerCustomer"));
    EXPECT_TRUE(w.site.messages.isEmpty());
    auto wrong = server("tServerCustomer");
    wrong->setPassword(pg->password + ";x");
    // This description goes straight to ControlConnection and not through setSource, so the test
    // sets its mode itself.
    wrong->setMode(qevSource);
    w.site.clear();
    EXPECT_FALSE(w.wizard->ControlConnection(wrong));
    EXPECT_TRUE(w.site.shown(537));
    for (const auto& m : w.site.messages)
        EXPECT_FALSE(m.text.contains(pg->password));
}

TEST_F(Odbc, ServerTableIntoSqlite)
{
    const QString db = makeCustomerDb(dir.file("dst.db"), {});
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    w.wizard->setSource(server("tServerCustomer"));
    w.wizard->setDestination(accessConnection(db, "tTarget"));
    ASSERT_TRUE(w.wizard->Execute());
    EXPECT_EQ(w.site.texts(), QStringList{GetText(504)});
    EXPECT_EQ(sqliteRows(db, "SELECT Code, Name, Visits, Turnover, Since FROM tTarget ORDER BY Code"),
              (QList<QStringList>{{"C001", "Rossi Alimentari", "12", "10500.5", "2003-04-01 00:00:00"},
                                  {"C002", "Bianchi & Figli", "3", "220", ""},
                                  {"C003", "Caffè Verdi", "0", "", "1999-12-31 00:00:00"}}));
}

TEST_F(Odbc, SqliteIntoANewServerTableAndBack)
{
    const QString db = makeCustomerDb(dir.file("src.db"), defaultCustomers());
    // Space and double quotes in the name put the engine's quoting of identifiers to the test,
    // both when it creates the table and when it reads it back.
    QString table = uniqueTable("tCopy \"x\"");
    {
        WizardScope w;
        w.wizard->setLogFilePath(dir.path());
        w.wizard->setSource(accessConnection(db, "tCustomer"));
        w.wizard->setDestination(server(table, true));
        ASSERT_TRUE(w.wizard->Execute());
        EXPECT_EQ(w.site.texts(), QStringList{GetText(504)});
    }
    // Inside a quoted identifier a double quote is written twice: tCopy "x" becomes "tCopy ""x""".
    QString quoted = table;
    quoted.replace("\"", "\"\"");
    EXPECT_EQ(names(serverRows("SELECT \"Code\" FROM \"" + quoted + "\" ORDER BY \"Code\"")), (QStringList{"C001", "C002", "C003"}));
    // The server's types hold the data: Visits became bigint, Code varchar(20).
    EXPECT_EQ(serverRows("SELECT data_type FROM information_schema.columns WHERE table_name = '" + QString(table).replace("'", "''") +
                         "' ORDER BY ordinal_position"),
              (QList<QStringList>{{"character varying"}, {"character varying"}, {"bigint"}, {"double precision"}, {"timestamp without time zone"}}));

    const QString back = makeCustomerDb(dir.file("back.db"), {});
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    w.wizard->setSource(server(uniqueTable("tCopy \"x\"")));
    w.wizard->setDestination(accessConnection(back, "tTarget"));
    ASSERT_TRUE(w.wizard->Execute());
    EXPECT_EQ(sqliteRows(back, "SELECT Code, Name, Visits, Turnover FROM tTarget ORDER BY Code"),
              sqliteRows(db, "SELECT Code, Name, Visits, Turnover FROM tCustomer ORDER BY Code"));
}

TEST_F(Odbc, RefusedRowsStayOutAndTheOthersGoIn)
{
    const QString table = uniqueTable("tChecked");
    direct().execute("CREATE TABLE \"" + table + "\" (\"Code\" varchar(20) PRIMARY KEY, \"Name\" varchar(100), "
                     "\"Visits\" integer NOT NULL CHECK (\"Visits\" < 10), \"Turnover\" double precision, \"Since\" timestamp)");
    QList<QStringList> rows;
    // The remainder runs evenly from 0 to 11, so each visit count occurs 100 times. The CHECK
    // refuses 10 and 11, which makes 200 refused rows and 1000 accepted ones.
    for (int i = 0; i < 1200; ++i)
        rows << QStringList{QStringLiteral("K%1").arg(i), "n", QString::number(i % 12), "", ""};
    const QString db = makeCustomerDb(dir.file("src.db"), rows);
    WizardScope w;
    w.wizard->setLogFilePath(dir.path());
    w.wizard->setSource(accessConnection(db, "tCustomer"));
    w.wizard->setDestination(server(table));
    ASSERT_TRUE(w.wizard->Execute());
    EXPECT_EQ(w.site.texts(), QStringList{GetText(548)});
    // Execute returns true although rows were refused, but such a run does not count as a correct
    // import.
    EXPECT_EQ(w.wizard->CountCorrectImport(), 0);
    EXPECT_EQ(serverRows("SELECT count(*) FROM \"" + table + "\"").value(0).value(0), "1000"); // 200 rows had 10 or 11 visits
    QFile log(dir.file("QEVWIZARD_ERROR.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line for each refused row, ended by CR LF.
    EXPECT_EQ(log.readAll().count("\r\n"), 200);
}

TEST_F(Odbc, KilledRunLeavesTheServerTableAsItWas)
{
    const QString table = uniqueTable("tKilled");
    direct().execute("CREATE TABLE \"" + table + "\" (\"Code\" varchar(20), \"Name\" varchar(100), \"Visits\" integer, "
                     "\"Turnover\" double precision, \"Since\" timestamp)");
    // The child replaces the destination's rows, so this one shows whether the deletion is undone
    // along with the inserts.
    direct().execute("INSERT INTO \"" + table + "\" (\"Code\") VALUES ('OLD')");
    QList<QStringList> rows;
    for (int i = 0; i < 3000; ++i)
        rows << QStringList{QStringLiteral("K%1").arg(i), "n", "1", "", ""};
    const QString db = makeCustomerDb(dir.file("src.db"), rows);
    QProcess child;
    child.start(QStringLiteral(KILLCHILD), QStringList{db, "tCustomer", "odbc", "dravello", table});
    ASSERT_TRUE(child.waitForStarted());
    // Once this line arrives the child is held inside its first progress event, so the kill is
    // sure to land in the middle of the transfer.
    ASSERT_TRUE(child.waitForReadyRead(120000)) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readLine().trimmed(), "progress");
    // A hard kill: no destructor and no rollback runs in the child, which leaves the clean-up to
    // the server.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // The server ends the dead client's transaction: the old row only.
    EXPECT_EQ(serverRows("SELECT \"Code\" FROM \"" + table + "\""), (QList<QStringList>{{"OLD"}}));
}
