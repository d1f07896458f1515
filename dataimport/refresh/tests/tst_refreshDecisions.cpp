// What the refresh decides without a server: the new parts, the choice dialog's
// answers, the step panel's times on a fake clock, server values, file names and the
// data sources offered.
#include "RefreshParts.h"
#include "RefreshStaging.h"
#include "StepPanel.h"
#include "modNV.h"

#include <gtest/gtest.h>

using namespace refresh;

// Each case pairs local with server values in the order profiles date, sell-out date, resource
// version, report version. Either date differing makes the table part new, and each version
// decides its own part. In the second case 20231231 against 20240101 gives tables and 1 against 2
// gives resources, while the equal 3 leaves reports out.
TEST(RefreshParts, NewPartsByValues)
{
    struct Case {
        VersionValues local, server;
        PartFlags expected;
        // What NeverRefreshed says of the local values alone. A profiles date with three zeros
        // after it still counts as never refreshed, but a single resource version of 1 is enough
        // to end that state.
        bool never;
    } cases[] = {
        // all equal, nothing missing: nothing new
        {{20240101, 20240101, 2, 3}, {20240101, 20240101, 2, 3}, {false, false, false}, false},
        // a lower server value is new like a higher one
        {{20240101, 20240101, 2, 3}, {20240101, 20231231, 1, 3}, {true, true, false}, false},
        {{20240101, 20240101, 2, 3}, {20240102, 20240101, 2, 4}, {true, false, true}, false},
        // a local 0 is always new
        {{20240101, 20240101, 0, 3}, {20240101, 20240101, 0, 3}, {false, true, false}, false},
        {{0, 20240101, 2, 3}, {0, 20240101, 2, 3}, {true, false, false}, false},
        // never refreshed: everything, no dialog
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {true, true, true}, true},
        {{20240101, 0, 0, 0}, {20240101, 5, 0, 0}, {true, true, true}, true},
        // versions there but no dates: not "never refreshed"
        {{0, 0, 1, 0}, {0, 0, 1, 0}, {true, false, true}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewParts(c.local, c.server), c.expected) << c.local.ProfilesDate << " " << c.local.ResourceVersion;
        EXPECT_EQ(NeverRefreshed(c.local), c.never);
    }
    // EnforcedParts gets no server values: a local 0 is what enforces a part. The 0 profiles date
    // enforces tables although the sell-out date is set, the 0 resource version enforces
    // resources, and report version 2 leaves reports free.
    EXPECT_EQ(EnforcedParts({0, 20240101, 0, 2}), (PartFlags{true, true, false}));
}

// Each chosen part brings its own blank on both sides, which is why two blanks stand between
// neighbours and none inside the empty "()". The server's log rows carry this text, so the blanks
// count.
TEST(RefreshParts, PartsTextOfTheLog)
{
    EXPECT_EQ(PartsText({true, false, true}), QStringLiteral("( <Table>  <Report> )"));
    EXPECT_EQ(PartsText({true, true, true}), QStringLiteral("( <Table>  <Resource>  <Report> )"));
    EXPECT_EQ(PartsText({}), QStringLiteral("()"));
}

// Blank text counts as 0, but text that is no number, or a number too large such as 1e30, must not
// be mistaken for 0, since 0 has a meaning of its own in the version comparison. A run that meets
// such a value fails.
TEST(RefreshParts, ServerNumbers)
{
    EXPECT_EQ(ServerNumber(QString()), 0L);
    EXPECT_EQ(ServerNumber(QStringLiteral("  ")), 0L);
    EXPECT_EQ(ServerNumber(QStringLiteral("20250110")), 20250110L);
    EXPECT_EQ(ServerNumber(QStringLiteral(" 2.5 ")), 2L); // halves to even
    EXPECT_EQ(ServerNumber(QStringLiteral("3.5")), 4L);
    EXPECT_FALSE(ServerNumber(QStringLiteral("2025-01-10")));
    EXPECT_FALSE(ServerNumber(QStringLiteral("n/a")));
    EXPECT_FALSE(ServerNumber(QStringLiteral("1e30")));
}

TEST(RefreshChoice, BoxesAndConfirm)
{
    // preset, lock -> checked, enabled
    EXPECT_EQ(InitChoiceBox(false, false).checked, false);
    EXPECT_TRUE(InitChoiceBox(false, false).enabled);
    // The first flag does not tick the box by itself: (true, false) starts unticked and open to
    // the user, while (true, true) starts ticked and disabled, so the user cannot clear it.
    EXPECT_TRUE(InitChoiceBox(true, true).checked);
    EXPECT_FALSE(InitChoiceBox(true, true).enabled);
    EXPECT_FALSE(InitChoiceBox(true, false).checked);
    // A choice with no part in it is not accepted; one with at least one part comes back
    // unchanged.
    EXPECT_FALSE(ConfirmChoice({}));
    EXPECT_EQ(ConfirmChoice({false, true, false}), (PartFlags{false, true, false}));
}

namespace {
// Time moves only through advance(), so the panel's times can be compared to the second.
class FakeClock : public Clock {
public:
    QDateTime now() const override { return t; }
    void advance(int seconds) { t = t.addSecs(seconds); }
    QDateTime t{QDate(2026, 3, 1), QTime(9, 0, 0)};
};
// Counts the panel's callbacks, which tells a redraw from a call that changed nothing visible.
struct CountingView : StepPanelView {
    int changes = 0, served = 0;
    void panelChanged() override { ++changes; }
    void serveEvents() override { ++served; }
};
} // namespace

TEST(StepPanelTiming, TimesCountFromThePreviousSlot)
{
    FakeClock clock;
    CountingView view;
    StepPanel panel(clock, &view);
    panel.start();
    panel.BeginStep(0);
    clock.advance(5);
    panel.EndStep(0);
    EXPECT_EQ(panel.slot(0).time, QStringLiteral("00:00:05"));
    EXPECT_EQ(panel.slot(0).look, StepPanel::Look::Done);
    clock.advance(3);
    // A skipped slot shows zero and turns grey even though 3 seconds have passed since slot 0
    // ended; those seconds are not charged to it.
    panel.SkipStep(1);
    EXPECT_EQ(panel.slot(1).time, QStringLiteral("00:00:00"));
    EXPECT_TRUE(panel.slot(1).grey);
    // The next step counts from the skip, not from slot 0's end.
    panel.BeginStep(2);
    clock.advance(61);
    const int served = view.served;
    // Updating the time also serves events, once per call. That is how a long step lets the user's
    // stop through.
    panel.UpdateStepTime();
    EXPECT_EQ(panel.slot(2).time, QStringLiteral("00:01:01"));
    EXPECT_EQ(view.served, served + 1);
    clock.advance(3600);
    panel.EndStep(2);
    EXPECT_EQ(panel.slot(2).time, QStringLiteral("01:01:01"));
    // A slot not reached shows the shorter "00:00", which sets it apart from a skipped one with
    // "00:00:00".
    EXPECT_EQ(panel.slot(3).time, QStringLiteral("00:00"));
    EXPECT_EQ(panel.slot(3).look, StepPanel::Look::NotRun);
    // The total is 5 + 3 + 61 + 3600 + 86402 = 90071 seconds, or 25:01:11, of which the display
    // keeps 01:01:11.
    clock.advance(24 * 3600 + 2);
    EXPECT_EQ(panel.elapsed(), QStringLiteral("01:01:11")); // wraps past a day
}

TEST(StepPanelTiming, ProgressOnlyWhileShownAndByWholePercent)
{
    FakeClock clock;
    CountingView view;
    StepPanel panel(clock, &view);
    // Progress reported before ShowStepProgress is dropped: the value stays 0 and the bar stays
    // hidden.
    panel.SetStepProgress(5, 10, QStringLiteral("x"));
    EXPECT_FALSE(panel.progressVisible());
    EXPECT_EQ(panel.progress(), 0);
    panel.ShowStepProgress(QStringLiteral("Import Table tSellout"));
    // A total of 0, as for an empty table, leaves the bar at 0 instead of dividing by it.
    panel.SetStepProgress(3, 0, QString());
    EXPECT_EQ(panel.progress(), 0);
    panel.SetStepProgress(1, 8, QString()); // 12.5 -> 12
    EXPECT_EQ(panel.progress(), 12);
    // The counter is read here to show that a report which rounds to the same percent does not
    // reach the view. A copy can therefore report often without a redraw each time.
    const int changes = view.changes;
    panel.SetStepProgress(999, 8000, QString()); // 12.49: still 12, not drawn again
    EXPECT_EQ(view.changes, changes);
    panel.SetStepProgress(1004, 8000, QString()); // 12.55 -> 13
    EXPECT_EQ(panel.progress(), 13);
    EXPECT_EQ(view.changes, changes + 1);
    // The reports above passed an empty description, which keeps the text given to
    // ShowStepProgress.
    EXPECT_EQ(panel.progressDescription(), QStringLiteral("Import Table tSellout"));
    // Ending a step hides the bar, so the next step does not begin with the old progress on show.
    panel.EndStep(0);
    EXPECT_FALSE(panel.progressVisible());
}

TEST(RefreshFolders, ServerFileNamesThatStayInTheFolder)
{
    // The expectation turns round for "a..b": it has no separator, yet two dots in a row are
    // refused wherever they stand. The other three names, a leading dot included, are accepted.
    for (const char* ok : {"map.pck", "IT.ini", ".hidden", "a..b"})
        EXPECT_EQ(IsPlainFileName(QLatin1String(ok)), QByteArray(ok) != "a..b") << ok;
    // Backslashes and drive letters are refused as well as slashes, whatever the platform, because
    // these names come from the server and are used to write into a local folder.
    for (const char* bad : {"", ".", "..", "../x", "sub/x", "/etc/passwd", "C:\\x", "a\\b"})
        EXPECT_FALSE(IsPlainFileName(QLatin1String(bad))) << bad;
}

TEST(RefreshLogin, DataSourcesOfTheServerDrivers)
{
    const QList<odbc::DataSourceEntry> entries{{QStringLiteral("central"), QStringLiteral("PostgreSQL Unicode")},
                                               {QStringLiteral("central"), QStringLiteral("PostgreSQL Unicode")},
                                               {QStringLiteral("excel"), QStringLiteral("Excel Driver")},
                                               {QStringLiteral("mssql"), QStringLiteral("FreeTDS")},
                                               {QStringLiteral("  "), QStringLiteral("FreeTDS")},
                                               {QStringLiteral("legacy"), QStringLiteral(" SQL Server ")},
                                               {QStringLiteral("central"), QStringLiteral("PostgreSQL ANSI")}};
    // Excel and the blank name drop out, and " SQL Server " matches despite its blanks. The second
    // "central" repeats the entry before it and is dropped; the last one, with another driver and
    // not next to the first, stays.
    EXPECT_EQ(modNV::ServerDataSources(entries),
              (QStringList{QStringLiteral("central"), QStringLiteral("mssql"), QStringLiteral("legacy"),
                           QStringLiteral("central")}));
}

TEST(RefreshLogin, UserRecordFromItsRow)
{
    auto cols = [](std::initializer_list<const char*> names) {
        QList<odbc::ColumnDescription> c;
        for (const char* n : names)
            c.append({QLatin1String(n)});
        return c;
    };
    // The names are in lower case, as PostgreSQL returns unquoted ones, and the values below
    // follow this order.
    const auto columns = cols({"fuserloginname", "fuserid", "fusername", "fuserjobcode", "fuserrestrictioncode",
                               "fsuperuser", "fcustomuserrestriction", "fcustomuserrestriction2"});
    // The restriction code is trimmed before it is compared, so " CUST " counts. Each restriction
    // is then trimmed and given exactly one blank on either side.
    modNV::UserInfo cust = modNV::UserInfoFromRow(
        columns, {QStringLiteral("d'amico"), 12, QStringLiteral(" Anna "), QStringLiteral("AREA"),
                  QStringLiteral(" CUST "), 1, QStringLiteral("  fDataSource = 'AGENT'  "), QVariant()});
    EXPECT_EQ(cust.UserID, QStringLiteral("12"));
    EXPECT_EQ(cust.UserName, QStringLiteral("Anna"));
    EXPECT_EQ(cust.CustomUserRestriction, QStringLiteral(" fDataSource = 'AGENT' "));
    EXPECT_EQ(cust.CustomUserRestriction2, QString()); // Null: empty, not two blanks
    EXPECT_TRUE(cust.SuperUser);
    // With a code other than CUST the restriction columns are ignored even when filled. A null
    // user id becomes "0".
    modNV::UserInfo other = modNV::UserInfoFromRow(
        columns, {QStringLiteral("x"), QVariant(), QVariant(), QVariant(), QStringLiteral("ALL"), 0,
                  QStringLiteral("a = 1"), QStringLiteral("b = 2")});
    EXPECT_EQ(other.UserID, QStringLiteral("0"));
    EXPECT_TRUE(other.CustomUserRestriction.isEmpty());
    EXPECT_TRUE(other.CustomUserRestriction2.isEmpty());
    EXPECT_FALSE(other.SuperUser);
    // A table without the second restriction column.
    modNV::UserInfo old = modNV::UserInfoFromRow(cols({"fuserrestrictioncode", "fcustomuserrestriction"}),
                                                 {QStringLiteral("CUST"), QStringLiteral("x = 1")});
    EXPECT_EQ(old.CustomUserRestriction, QStringLiteral(" x = 1 "));
    EXPECT_TRUE(old.CustomUserRestriction2.isEmpty());
}

// In an ODBC connection string a semicolon ends a value unless braces enclose it, and a closing
// brace inside them has to be doubled. So a;b}c becomes {a;b}}c}.
TEST(RefreshLogin, ConnectStringQuotesThePassword)
{
    modNV::ConnectionInfo info{QStringLiteral("central"), QStringLiteral("db"), QStringLiteral("u"),
                               QStringLiteral("a;b}c")};
    const QString c = info.Connect();
    EXPECT_TRUE(c.startsWith(QStringLiteral("DSN=central;DATABASE=db;UID=u;PWD=")));
    EXPECT_TRUE(c.contains(QStringLiteral("{a;b}}c}"))) << c.toStdString();
    EXPECT_TRUE(modNV::DriverOptions(QStringLiteral("FreeTDS")).isEmpty());
    // UseDeclareFetch makes the PostgreSQL driver read through a cursor in portions instead of
    // holding a whole result in memory. FreeTDS does not know the option and gets none.
    EXPECT_EQ(modNV::DriverOptions(QStringLiteral("PostgreSQL Unicode")).value(0).first, QStringLiteral("UseDeclareFetch"));
}
