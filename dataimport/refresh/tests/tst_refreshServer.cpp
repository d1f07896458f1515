// The refresh against the central test server: the login, the lock check, the copies
// by detail level, restriction and currency, the parameters afterwards, and the run
// stopped in every slot or killed mid-copy leaving the local data as they were.
#include "MessageRecorder.h"
#include "ProgramState.h"
#include "RefreshFixture.h"
#include "RefreshStaging.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

using namespace refresh;

namespace {

// GoogleTest builds a new object for each test, so changes to the local data do not carry over
// from one to the next.
class RefreshServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to come first: the macro returns from SetUp when there is no server, and the
        // fill calls as well as server() need one. After a skip or a failure here the test body
        // does not run.
        SKIP_WITHOUT_CENTRAL(fx.server());
        fx.fillLocal();
        fx.fillServerFolders();
    }
    RefreshTestServer& server() { return *fx.server(); }
    QVariant local(const QString& sql) { return fx.local().value(sql); }
    // Reads the stored row, not the value modParam holds in memory, so the two can be checked
    // separately.
    QString param(const char* name)
    {
        return fx.local().value(QStringLiteral("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = ?"),
                                {QLatin1String(name)})
            .toString();
    }
    RefreshFixture fx;
};

} // namespace

TEST_F(RefreshServerTest, LoginCases)
{
    MessageRecorder messages;
    modNV::ServerSession s;
    // A name of blanks alone is turned down with an outcome of its own, and no session is opened.
    EXPECT_EQ(s.login(server().dsn(), {}, QStringLiteral("   "), server().password()).outcome,
              modNV::LoginOutcome::EmptyName);
    EXPECT_FALSE(s.isOpen());

    const modNV::LoginResult ok = s.login(server().dsn(), {}, server().user(), server().password());
    ASSERT_EQ(ok.outcome, modNV::LoginOutcome::Succeeded);
    EXPECT_EQ(s.userInfo().UserName, QStringLiteral("Test User"));
    EXPECT_EQ(s.userInfo().UserID, QStringLiteral("7"));
    EXPECT_TRUE(s.userInfo().CustomUserRestriction.isEmpty()); // not a CUST user
    EXPECT_TRUE(messages.messages.isEmpty());
    // The password holds ";" and "}": it reached the server as one value.
    EXPECT_TRUE(server().password().contains(QLatin1Char(';')));
    s.CloseServerConnection();
    // Closing also wipes the password from the connection info, so it does not outlive the
    // session.
    EXPECT_TRUE(s.connectionInfo().PWD.isEmpty());

    // A wrong password: reported, no session.
    EXPECT_EQ(s.login(server().dsn(), {}, server().user(), QStringLiteral("wrong")).outcome,
              modNV::LoginOutcome::Failed);
    EXPECT_FALSE(s.isOpen());
    ASSERT_FALSE(messages.messages.isEmpty());
    // The driver's error text may be shown to the user, so the password that was tried must not
    // appear in it.
    EXPECT_FALSE(messages.texts().join(QString()).contains(QStringLiteral("wrong")));

    // Known to the server but not in tUser.
    server().exec(QStringLiteral("UPDATE tUser SET fUserLoginName = 'someone' WHERE fUserLoginName = ?"),
                  {server().user()});
    // The server accepts the role, but without a row in tUser there are no rights. The text comes
    // back in the result, for the caller to show.
    const modNV::LoginResult unknown = s.login(server().dsn(), {}, server().user(), server().password());
    EXPECT_EQ(unknown.outcome, modNV::LoginOutcome::UnknownUser);
    EXPECT_EQ(unknown.message, modNV::NoRightsText());
}

TEST_F(RefreshServerTest, LoginNameWithAnApostropheIsLookedUpAsTyped)
{
    // The test role is named d'amico in tUser: the lookup binds the name as typed.
    server().exec(QStringLiteral("DELETE FROM tUser WHERE fUserLoginName = ?"), {server().user()});
    // Start() has already given one tUser row the login name. That row is deleted above, so that
    // the lookup can only find this one.
    server().exec(QStringLiteral("UPDATE tUser SET fUserLoginName = ? WHERE fUserLoginName = 'd''amico'"),
                  {server().user()});
    modNV::ServerSession s;
    ASSERT_EQ(s.login(server().dsn(), {}, server().user(), server().password()).outcome,
              modNV::LoginOutcome::Succeeded);
    EXPECT_EQ(s.userInfo().UserName, QStringLiteral("Anna D'Amico"));
    // This user's restrictions come back filled, each with a blank at either end, unlike those of
    // the test user above.
    EXPECT_EQ(s.userInfo().CustomUserRestriction, QStringLiteral(" fDataSource = 'AGENT' "));
    EXPECT_EQ(s.userInfo().CustomUserRestriction2, QStringLiteral(" fCustomer_ID IN ('S001', 'S003', 'S004') "));
    // The log row keeps the apostrophe.
    s.WriteLog(s.userInfo().UserName, QStringLiteral("Start Import ( <Table> )"));
    EXPECT_EQ(server().value(QStringLiteral("SELECT fUserName FROM tLog")).toString(), QStringLiteral("Anna D'Amico"));
}

TEST_F(RefreshServerTest, LockCases)
{
    modNV::ServerSession s;
    ASSERT_EQ(s.login(server().dsn(), {}, server().user(), server().password()).outcome,
              modNV::LoginOutcome::Succeeded);
    // A null flag or message here is written to tDBLock as NULL. Only the exact text "True" locks:
    // "true" and "1" do not. A locked database without a message gets the standard text, and the
    // message of an unlocked one is not passed on.
    struct Case {
        const char* flag;
        const char* message;
        bool locked;
        QString shown;
    } cases[] = {{"True", nullptr, true, modNV::LockedText()},
                 {"True", "Back at noon", true, QStringLiteral("Back at noon")},
                 {"true", nullptr, false, {}},
                 {"1", nullptr, false, {}},
                 {"False", "ignored", false, {}},
                 {nullptr, nullptr, false, {}}};
    for (const Case& c : cases) {
        server().exec(QStringLiteral("UPDATE tDBLock SET fLocked = ?, fMessage = ?"),
                      {c.flag ? QVariant(QLatin1String(c.flag)) : QVariant(),
                       c.message ? QVariant(QLatin1String(c.message)) : QVariant()});
        const modNV::LockStatus status = s.IsDatabaseLocked();
        EXPECT_EQ(status.locked, c.locked) << (c.flag ? c.flag : "null");
        EXPECT_EQ(status.message, c.shown);
    }
    // The routine missing: reported, and counts as locked.
    MessageRecorder messages;
    // If the state cannot be read, the answer is locked, so a refresh does not go ahead on an
    // unknown state.
    server().exec(QStringLiteral("DROP FUNCTION sp_getDBLockedStatus"));
    EXPECT_TRUE(s.IsDatabaseLocked().locked);
    EXPECT_FALSE(messages.messages.isEmpty());
}

TEST_F(RefreshServerTest, ServerParameters)
{
    modNV::ServerSession s;
    ASSERT_EQ(s.login(server().dsn(), {}, server().user(), server().password()).outcome,
              modNV::LoginOutcome::Succeeded);
    EXPECT_EQ(s.GetServerParam(QStringLiteral("SelloutFiscalYear")), QStringLiteral("2024"));
    // An unknown name and a NULL value both give an empty string, so a caller cannot tell them
    // apart, and ServerNumber turns either into 0.
    EXPECT_EQ(s.GetServerParam(QStringLiteral("NoSuchName")), QString());
    server().exec(QStringLiteral("UPDATE tGlobalVariable SET fVariableValue = NULL WHERE fVariableName = 'ReportPath'"));
    EXPECT_EQ(s.GetServerParam(QStringLiteral("ReportPath")), QString());
}

TEST_F(RefreshServerTest, SelloutByDetailRestrictionAndCurrency)
{
    modNV::ServerSession s;
    ASSERT_EQ(s.login(server().dsn(), {}, server().user(), server().password()).outcome,
              modNV::LoginOutcome::Succeeded);
    const QString agent = QStringLiteral(" fDataSource = 'AGENT' ");
    const QString customers = QStringLiteral(" fCustomer_ID IN ('S001', 'S003', 'S004') ");
    // The detail level changes how far rows are added up, not their sum: with period and currency
    // 0, levels 0, 2, 3 and 4 give 6, 9, 10 and 11 rows, each time worth 620. The restrictions
    // narrow level 4 from 11 rows to 9 and then 8, worth 620, 572 and 548. Currency 1 values those
    // last sales at 503.5, and period 1 takes in more of them.
    struct Case {
        int detail, period, currency;
        QString r1, r2;
        int rows;
        double value;
    } cases[] = {
        {4, 0, 0, {}, {}, 11, 620},    {4, 1, 1, {}, {}, 13, 647},         {0, 0, 0, {}, {}, 6, 620},
        {1, 1, 0, {}, {}, 9, 704},     {2, 0, 0, {}, {}, 9, 620},          {3, 0, 0, {}, {}, 10, 620},
        {4, 0, 0, agent, {}, 9, 572},  {4, 0, 0, agent, customers, 8, 548}, {0, 0, 1, agent, customers, 3, 503.5},
        {4, 1, 0, agent, customers, 9, 628},
    };
    localdb::Database& db = ProgramState::instance().localDatabase();
    for (const Case& c : cases) {
        RefreshOptions o;
        o.detail = c.detail;
        o.period = c.period;
        o.currency = c.currency;
        modNV::UserInfo user;
        user.CustomUserRestriction = c.r1;
        user.CustomUserRestriction2 = c.r2;
        // The statement and its parameters belong together and have to be handed to copyRows as a
        // pair.
        const SelloutSelect sel = SelloutSelection(o, QStringLiteral("2024"), user);
        {
            // The inner block ends this staging before the next case opens another on the same
            // file.
            RefreshStaging staging(db, fx.local().folder() + QStringLiteral("RefreshStaging.db"));
            EXPECT_EQ(staging.copyRows(s.connection(), sel.sql, sel.params, QStringLiteral("tSellout"),
                                       SelloutTargetColumns(), {}),
                      c.rows)
                << c.detail << " " << c.period << " " << c.r1.toStdString() << c.r2.toStdString();
            // Until the commit the rows are only in the staging database; the counts below read
            // the local one.
            staging.commit();
        }
        // The commit replaces the table, so the count is that of this case alone and does not add
        // up over the loop.
        EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tSellout")).toInt(), c.rows);
        EXPECT_DOUBLE_EQ(local(QStringLiteral("SELECT SUM(fValue) FROM tSellout")).toDouble(), c.value);
        // The summary follows the copy.
        EXPECT_DOUBLE_EQ(local(QStringLiteral("SELECT SUM(fValue) FROM tSelloutSummary")).toDouble(), c.value);
        // Each summary row carries the number of rows it stands for, so their sum has to equal the
        // rows copied, however they are grouped.
        EXPECT_EQ(local(QStringLiteral("SELECT SUM(fRows) FROM tSelloutSummary")).toInt(), c.rows);
        // The product group level leaves the finer columns empty.
        if (c.detail == 0) {
            EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tSellout WHERE fProduct_Line IS NOT NULL")).toInt(), 0);
        }
    }
}

TEST_F(RefreshServerTest, FullRefreshThenParametersAndData)
{
    MessageRecorder messages;
    FakeSite site(server());
    RefreshOptions o;
    o.detail = 1; // product line
    o.currency = 1;
    ASSERT_EQ(fx.run(site, o), Succeeded) << messages.texts().join(QLatin1Char('|')).toStdString();
    // The dialog was shown with everything new, nothing locked.
    ASSERT_TRUE(site.choiceShown);
    // The fixture's local versions and dates are one behind the server's, which makes each part
    // new. None of them is 0, so nothing is enforced.
    EXPECT_EQ(site.choiceShown->preset, (PartFlags{true, true, true}));
    EXPECT_EQ(site.choiceShown->enforced, PartFlags{});
    EXPECT_EQ(site.hidden, 1);
    // Filters are rebuilt and the database compacted once for the whole run. A run that copies no
    // tables does neither.
    EXPECT_EQ(fx.filterRebuilds, 1);
    EXPECT_EQ(fx.compactions, 1);

    // The parameters end up from three sources: the user's own settings stay, versions and dates
    // come from the server, and detail and currency come from the options of this run.
    EXPECT_EQ(param("Language"), QStringLiteral("2"));           // kept
    EXPECT_EQ(param("ProfilesDate"), QStringLiteral("20250110")); // from the server
    EXPECT_EQ(param("ResourceVersion"), QStringLiteral("2"));
    EXPECT_EQ(param("MaxProdDetail"), QStringLiteral("1"));
    EXPECT_EQ(param("ProductDetail"), QStringLiteral("1"));
    EXPECT_EQ(param("Currency"), QStringLiteral("1"));
    EXPECT_EQ(param("DelayMode"), QStringLiteral("3")); // the server's
    EXPECT_EQ(param("FYStartMonth"), QStringLiteral("1"));
    // The values in memory have to follow the stored ones, or the program would go on with the old
    // detail level until its next start.
    EXPECT_EQ(modParam::ProductDetail(), 1);
    EXPECT_EQ(modParam::ResourceVersion(), 2);

    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tCustomer")).toInt(), 6);
    // The copy replaces the local table instead of merging into it, so this id must not be left
    // among the six.
    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tCustomer WHERE fCustomer_ID = 'L001'")).toInt(), 0);
    // Accents and apostrophes have to survive both the server's encoding and the insert into the
    // local table.
    EXPECT_EQ(local(QStringLiteral("SELECT fCompany FROM tCustomer WHERE fCustomer_ID = 'S002'")).toString(),
              QStringLiteral("Caffè dell'Angolo"));
    EXPECT_EQ(local(QStringLiteral("SELECT fContact FROM tCustomer WHERE fCustomer_ID = 'S006'")).toString(),
              QStringLiteral("Rossi I Zen"));
    // A NULL on the server stays NULL and does not turn into empty text.
    EXPECT_TRUE(local(QStringLiteral("SELECT fPhone FROM tCustomer WHERE fCustomer_ID = 'S002'")).isNull());
    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tCustomerKeyword")).toInt(), 6);
    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tSellout")).toInt(), 7); // product line, 2024
    EXPECT_DOUBLE_EQ(local(QStringLiteral("SELECT SUM(fValue) FROM tSelloutSummary")).toDouble(), 569.3);
    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tGroup")).toInt(), 28);
    EXPECT_EQ(local(QStringLiteral("SELECT fRegion_dn FROM tRegion WHERE fRegion_cd = '03'")).toString(),
              QStringLiteral("Lombardia"));

    // The entries are joined by line breaks, so three breaks stand for four files.
    EXPECT_EQ(fx.folderSnapshot().count(QLatin1Char('\n')), 3); // four files, the old ones gone
    EXPECT_TRUE(fx.folderSnapshot().contains(QStringLiteral("Res07IT/IT.pck")));
    EXPECT_FALSE(fx.folderSnapshot().contains(QStringLiteral("old.txt")));
    EXPECT_FALSE(QFile::exists(fx.local().folder() + QStringLiteral("RefreshStaging.db")));

    // The log is on the server, so it is read through the tests' own connection. The parts of the
    // first row are written as PartsText gives them.
    odbc::Cursor log = server().admin().query(QStringLiteral("SELECT fUserName, fOperation FROM tLog ORDER BY fLogID"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("Start Import ( <Table>  <Resource>  <Report> )"));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), QStringLiteral("Test User"));
    EXPECT_EQ(log.value(1).toString(), QStringLiteral("End Import"));
}

TEST_F(RefreshServerTest, SkippedPartsKeepTheirLocalValues)
{
    MessageRecorder messages;
    FakeSite site(server());
    // Stands in for a user who ticks reports alone although the other parts are new as well.
    site.choose = [](const PartChoice&) { return PartFlags{false, false, true}; }; // reports only
    const QString tablesBefore = fx.databaseSnapshot();
    ASSERT_EQ(fx.run(site), Succeeded);
    // Only the report version may move on. If the resource version or the dates followed, the next
    // run would take the parts skipped here for up to date and not offer them.
    EXPECT_EQ(param("ResourceVersion"), QStringLiteral("1"));
    EXPECT_EQ(param("ReportVersion"), QStringLiteral("2"));
    EXPECT_EQ(param("ProfilesDate"), QStringLiteral("20250109"));
    // With the tables skipped, the server's delay mode and the run's detail level are not taken
    // over either.
    EXPECT_EQ(param("DelayMode"), QStringLiteral("2"));
    EXPECT_EQ(param("Currency"), QStringLiteral("1"));
    EXPECT_EQ(param("ProductDetail"), QStringLiteral("3"));
    EXPECT_EQ(param("Language"), QStringLiteral("2"));
    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tSellout")).toInt(), 2);
    EXPECT_EQ(fx.filterRebuilds, 0);
    EXPECT_EQ(fx.compactions, 0);
    // These slots belong to the parts left out. They are shown as skipped, not as never reached.
    for (int slot : {3, 5, 6, 7, 10, 11}) {
        EXPECT_TRUE(site.panel().slot(slot).grey) << slot;
        EXPECT_EQ(site.panel().slot(slot).time, QStringLiteral("00:00:00"));
    }
    // The resource folder keeps its old file while the report folder next to it has been
    // exchanged: folders are swapped part by part.
    EXPECT_TRUE(fx.folderSnapshot().contains(QStringLiteral("Res07IT/old.txt")));
    EXPECT_TRUE(fx.folderSnapshot().contains(QStringLiteral("Reports/Customers.rpt")));
}

TEST_F(RefreshServerTest, NothingNewAsksAndNoEndsTheRun)
{
    // Brings the four local values level with the server's, so that NewParts finds nothing.
    for (auto [name, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ProfilesDate", "20250110"}, {"SelloutDate", "20250110"}, {"ResourceVersion", "2"}, {"ReportVersion", "2"}})
        fx.local().setStored(QLatin1String(name), QLatin1String(value));
    // The rows were changed behind modParam's back, so its values are loaded again; the run would
    // otherwise compare the old ones.
    modParam::LoadParam(QString(), QVariant(), true);
    const QString before = fx.databaseSnapshot();
    {
        MessageRecorder no(modStandard::vbNo);
        FakeSite site(server());
        EXPECT_EQ(fx.run(site), Abandoned);
        ASSERT_EQ(no.messages.size(), 1);
        EXPECT_EQ(no.messages[0].text, NothingNewText);
        EXPECT_EQ(no.messages[0].style, 324);
        // After "no" the run ends before the choice dialog is reached.
        EXPECT_FALSE(site.choiceShown);
    }
    {
        MessageRecorder yes(modStandard::vbYes);
        FakeSite site(server());
        // No value stands for a cancelled dialog, which abandons the run just as "no" does.
        site.choose = [](const PartChoice&) { return std::nullopt; };
        EXPECT_EQ(fx.run(site), Abandoned);
        ASSERT_TRUE(site.choiceShown);
        // After "yes" the dialog opens with nothing preset, as nothing is new.
        EXPECT_EQ(site.choiceShown->preset, PartFlags{});
    }
    EXPECT_EQ(fx.databaseSnapshot(), before);
}

TEST_F(RefreshServerTest, NeverRefreshedCopiesEverythingWithoutAsking)
{
    // Four zeros are the state NeverRefreshed looks for. The dialog is passed over, and the site's
    // choose function would not be called.
    for (const char* name : {"ProfilesDate", "SelloutDate", "ResourceVersion", "ReportVersion"})
        fx.local().setStored(QLatin1String(name), QStringLiteral("0"));
    modParam::LoadParam(QString(), QVariant(), true);
    MessageRecorder messages;
    FakeSite site(server());
    EXPECT_EQ(fx.run(site), Succeeded);
    EXPECT_FALSE(site.choiceShown);
    EXPECT_EQ(param("ReportVersion"), QStringLiteral("2"));
}

TEST_F(RefreshServerTest, LockedOrNotLoggedInChangesNothing)
{
    MessageRecorder messages;
    const QString before = fx.databaseSnapshot();
    server().exec(QStringLiteral("UPDATE tDBLock SET fLocked = 'True'"));
    FakeSite site(server());
    EXPECT_EQ(fx.run(site), Locked);
    // Exactly one message: the lock is reported once and no second error follows from the run
    // ending early.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].title, QStringLiteral("DATABASE LOCKED"));
    EXPECT_EQ(messages.messages[0].style, modStandard::vbCritical);
    EXPECT_EQ(fx.databaseSnapshot(), before);
}

TEST_F(RefreshServerTest, ServerValueThatIsNoNumberFailsTheRun)
{
    MessageRecorder messages;
    // Not a number, so the run has to fail instead of counting it as 0 or as a changed date. The
    // message names the parameter, which lets someone find the bad row.
    server().exec(QStringLiteral("UPDATE tGlobalVariable SET fVariableValue = '10 Jan 2025' WHERE fVariableName = 'SelloutDate'"));
    const QString before = fx.databaseSnapshot();
    FakeSite site(server());
    EXPECT_EQ(fx.run(site), Failed);
    EXPECT_TRUE(messages.texts().join(QString()).contains(QStringLiteral("SelloutDate")));
    EXPECT_EQ(fx.databaseSnapshot(), before);
}

TEST_F(RefreshServerTest, AStopInAnySlotBeforeTheSwapLeavesEverythingAsItWas)
{
    // More sell-out rows, so that the copy serves events (and sees a stop) inside the table.
    server().exec(QStringLiteral(
        "INSERT INTO tSelloutData SELECT 'S003', 'AGENT', 'P9', 'Extra', 'X', 'X', 'X', 'X', '202403', '202401', '2024', "
        "g, g, g FROM generate_series(1, 250) AS g"));
    const QString db = fx.databaseSnapshot();
    const QString folders = fx.folderSnapshot();
    // Slots 0 to 8 lie before the swap, slot 9 is the swap and slot 10 comes after it. The same
    // stop therefore has a different result on either side of slot 9.
    for (int slot = 0; slot <= 8; ++slot) {
        MessageRecorder messages;
        // A new site for each slot, because its stop flag stays set once raised.
        FakeSite site(server());
        site.stopInSlot = slot;
        RefreshOptions o;
        o.interactive = true;
        EXPECT_EQ(fx.run(site, o), Stopped) << "slot " << slot;
        EXPECT_EQ(fx.databaseSnapshot(), db) << "slot " << slot;
        EXPECT_EQ(fx.folderSnapshot(), folders) << "slot " << slot;
        // Stopping also clears away what had been staged, so the next slot starts from the same
        // state.
        EXPECT_FALSE(QFile::exists(fx.local().folder() + QStringLiteral("RefreshStaging.db")));
        EXPECT_FALSE(QFile::exists(NewFolderOf(fx.localFolders()[0])));
    }
    // A stop while the tables are swapped in (the swap serves events on the way).
    server().exec(QStringLiteral(
        "INSERT INTO tSelloutData SELECT 'S003', 'AGENT', 'P9', 'Extra', 'X', 'X', 'X', 'X', '202403', '202401', '2024', "
        "g, g, g FROM generate_series(1, 20000) AS g"));
    {
        MessageRecorder messages;
        FakeSite site(server());
        // At this point the local tables are already being written, so unchanged snapshots mean
        // that the swap was rolled back as a whole. A stop is the user's own wish and brings up no
        // message.
        site.stopInSlot = 9;
        EXPECT_EQ(fx.run(site), Stopped);
        EXPECT_TRUE(messages.messages.isEmpty());
        EXPECT_EQ(fx.databaseSnapshot(), db);
        EXPECT_EQ(fx.folderSnapshot(), folders);
    }
    // Once swapped in, a stop no longer undoes anything: the run finishes.
    MessageRecorder messages;
    FakeSite site(server());
    site.stopInSlot = 10;
    EXPECT_EQ(fx.run(site), Succeeded);
    // 11 rows from the fixture, as for detail level 4 above, plus 250 and 20000 added here make
    // 20261.
    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tSellout")).toInt(), 20261);
}

// Works on folders alone and needs no central server, so it runs even where the tests above are
// skipped.
TEST(RefreshFolderStaging, StagedUntilCommitAndNothingLost)
{
    FixtureDb db;
    TempDir server;
    server.write(QStringLiteral("a.pck"), "new a");
    server.write(QStringLiteral("b.pck"), "new b");
    const QString local = db.folder() + QStringLiteral("Res07IT");
    QDir().mkpath(local);
    QFile old(local + QStringLiteral("/old.pck"));
    old.open(QIODevice::WriteOnly);
    old.close();
    {
        RefreshStaging staging(ProgramState::instance().localDatabase(), db.folder() + QStringLiteral("s.db"));
        // Copies into a new folder beside the local one. The swap at commit then exchanges whole
        // folders instead of overwriting files one by one.
        staging.stageFolder(server.path(), local, {});
        EXPECT_TRUE(QFile::exists(local + QStringLiteral("/old.pck"))); // untouched until the swap
        EXPECT_TRUE(QFile::exists(NewFolderOf(local) + QStringLiteral("/a.pck")));
    } // discarded
    // Leaving the block without a commit is the discard: the destructor removes the staged folder
    // and the local one stays as it was.
    EXPECT_FALSE(QFile::exists(NewFolderOf(local)));
    EXPECT_TRUE(QFile::exists(local + QStringLiteral("/old.pck")));
    {
        RefreshStaging staging(ProgramState::instance().localDatabase(), db.folder() + QStringLiteral("s.db"));
        staging.stageFolder(server.path(), local, {});
        staging.commit();
    }
    // The folder is exchanged, not merged: old.pck is gone although the server had no file of that
    // name.
    EXPECT_EQ(QDir(local).entryList(QDir::Files), (QStringList{QStringLiteral("a.pck"), QStringLiteral("b.pck")}));
    // The previous folder is put aside under this name during the swap and must be gone once the
    // commit has succeeded.
    EXPECT_FALSE(QFile::exists(OldFolderOf(local)));
    // A local folder with folders of its own is refused before anything is copied.
    QDir().mkpath(local + QStringLiteral("/mine"));
    RefreshStaging staging(ProgramState::instance().localDatabase(), db.folder() + QStringLiteral("s.db"));
    // Swapping would take the user's own subfolder away with the old files, so the call throws and
    // leaves no half-made new folder behind.
    EXPECT_THROW(staging.stageFolder(server.path(), local, {}), platform::Error);
    EXPECT_FALSE(QFile::exists(NewFolderOf(local)));
    // A server folder that does not exist is an error too, not an empty folder to be copied.
    EXPECT_THROW(staging.stageFolder(db.folder() + QStringLiteral("nowhere"), db.folder() + QStringLiteral("x"), {}),
                 platform::Error);
}

// The child of the kill test: a refresh of the parent's folder that stops in the middle
// of the sell-out copy and waits to be killed.
TEST(RefreshChild, DISABLED_RefreshUntilKilled)
{
    // The parent has set REFRESH_TEST_SCHEMA, so this joins its schema and does not load another.
    std::unique_ptr<RefreshTestServer> server = RefreshTestServer::Start();
    ASSERT_TRUE(server);
    modMain::LocalDbPath = qEnvironmentVariable("REFRESH_TEST_LOCALDB");
    modMain::AppPath = QFileInfo(modMain::LocalDbPath).absolutePath() + QLatin1Char('/');
    modLocalDb::OpenLocalDatabase(true);
    ASSERT_TRUE(ProgramState::instance().localDatabase().isOpen());
    modParam::LoadParam(QString(), QVariant(), true);
    FakeSite site(*server);
    // Called whenever the panel changes, so blocking here holds the refresh in the middle of its
    // copy: step 7 at 10 percent or more, with rows staged and nothing swapped.
    site.onChange = [](StepPanel& panel) {
        if (panel.currentStep() == 7 && panel.progress() >= 10) {
            fputs("MIDCOPY\n", stdout);
            // The output is a pipe and therefore buffered. Without the flush the parent would not
            // see the marker while this process waits.
            fflush(stdout);
            char c;
            (void)fread(&c, 1, 1, stdin); // until killed
        }
    };
    RefreshTargets t = RefreshTargets::FromProgram();
    // The paths arrive in the order of localFolders() and are taken by position below, so that
    // order must not change on one side only.
    const QStringList folders = qEnvironmentVariable("REFRESH_TEST_FOLDERS").split(QLatin1Char('|'));
    t.stagingPath = qEnvironmentVariable("REFRESH_TEST_STAGING");
    t.resource07 = folders[0];
    t.resource10 = folders[1];
    t.reports = folders[2];
    modNV::ServerSession session;
    // RunServerRefresh is called directly here, so the panel's clock has to be started by hand.
    site.panel().start();
    RefreshOptions o;
    o.interactive = true;
    RunServerRefresh(site, o, t, session);
    // Reached only if the run came to an end without being held and killed, in which case the
    // parent's checks would prove nothing.
    FAIL() << "the refresh ended before it was killed";
}

TEST_F(RefreshServerTest, AKilledRefreshLeavesEverythingAsItWas)
{
    server().exec(QStringLiteral(
        "INSERT INTO tSelloutData SELECT 'S003', 'AGENT', 'P9', 'Extra', 'X', 'X', 'X', 'X', '202403', '202401', '2024', "
        "g, g, g FROM generate_series(1, 2000) AS g"));
    const QString db = fx.databaseSnapshot();
    const QString folders = fx.folderSnapshot();
    const QString staging = fx.local().folder() + QStringLiteral("RefreshStaging.db");

    // The child is this same test program, told through its environment which schema, database,
    // folders and staging file to use. A separate process is needed because the kill must not take
    // the test itself down.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REFRESH_TEST_SCHEMA"), server().schema());
    env.insert(QStringLiteral("REFRESH_TEST_LOCALDB"), fx.local().dbPath());
    env.insert(QStringLiteral("REFRESH_TEST_FOLDERS"), fx.localFolders().join(QLatin1Char('|')));
    env.insert(QStringLiteral("REFRESH_TEST_STAGING"), staging);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=RefreshChild.DISABLED_RefreshUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    // Output may arrive in pieces, so it is gathered until the marker is complete. The loop also
    // ends when the child exits early, and the assertion after it then prints what the child
    // wrote.
    while (!out.contains("MIDCOPY") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("MIDCOPY")) << out.toStdString() << child.readAllStandardError().toStdString();
    // Staged but not swapped: the new folders and the staging file are there.
    EXPECT_TRUE(QFile::exists(staging));
    EXPECT_TRUE(QFile::exists(NewFolderOf(fx.localFolders()[0])));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    // SIGKILL cannot be caught, so no destructor has run in the child. Waiting until it is gone
    // ensures that the snapshots are not taken while it still holds files open.
    child.waitForFinished();

    EXPECT_EQ(fx.databaseSnapshot(), db);
    EXPECT_EQ(fx.folderSnapshot(), folders);
    // Equal contents are not enough: the database file itself must also pass its integrity check.
    EXPECT_TRUE(localdb::Database::quickCheck(fx.local().dbPath()).ok);
    // The next run clears what the killed one left.
    RefreshStaging::RecoverLeftovers(staging, fx.localFolders());
    // Recovery throws the unfinished staging away instead of completing it, and the local folders
    // stay as they were before the child ran.
    EXPECT_FALSE(QFile::exists(staging));
    EXPECT_FALSE(QFile::exists(NewFolderOf(fx.localFolders()[0])));
    EXPECT_EQ(fx.folderSnapshot(), folders);
}
