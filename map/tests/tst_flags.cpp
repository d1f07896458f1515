// Flags: the hit test under the pointer, the picture folder, and named sets saved,
// reopened, replaced and deleted on a fixture database, all or nothing.
#include "FixtureDb.h"
#include "TestState.h"
#include "modFlag.h"

#include <modLocalDb.h>
#include <modMain.h>
#include <modParam.h>

#include <localdb/Database.h>
#include <platform/Error.h>

#include <gtest/gtest.h>

using namespace modFlag;

namespace {

MapFlag flagAt(int x, int y, const QString& button = QStringLiteral("Nazione_IT"), int id = 1)
{
    MapFlag f;
    f.FlagID = id;
    f.FormName = QStringLiteral("Nazione");
    f.ButtonName = button;
    f.X = x;
    f.Y = y;
    return f;
}

// A flag is hit when the pointer is at most 10 pixels away on each axis, a square and not a
// circle: (90, 90) still hits the flag at (100, 100), while (89, 100) misses it. Where flags
// overlap, the later one wins: (100, 100) lies within reach of the first two and gives index 1. No
// hit gives -1.
TEST(FlagArray, HitTestTakesTheLaterFlagWithinTenPixels)
{
    State().setMapFlags({flagAt(100, 100), flagAt(105, 95), flagAt(300, 300)});
    struct Case {
        int x, y, expected;
    } cases[] = {
        {100, 100, 1}, {90, 90, 0}, {89, 100, -1}, {110, 110, 0}, {111, 110, -1}, {300, 310, 2}, {0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlagAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    initFlagArray();
    EXPECT_TRUE(IsFlagArrayEmpty());
    EXPECT_EQ(FlagAt(100, 100), -1);
}

// Removal searches from the front, unlike the hit test: of the two flags at (5, 5), A goes and C
// stays.
TEST(FlagArray, RemovalTakesTheFirstFlagAtThePosition)
{
    State().setMapFlags({flagAt(5, 5, "A"), flagAt(7, 7, "B"), flagAt(5, 5, "C")});
    EXPECT_TRUE(RemoveFlagAt(5, 5));
    ASSERT_EQ(gMapFlags().size(), 2);
    EXPECT_EQ(gMapFlags()[0].ButtonName, "B");
    // The point is one pixel from both remaining flags, near enough for FlagAt, but removal needs
    // the exact position.
    EXPECT_FALSE(RemoveFlagAt(6, 6)); // nothing there any more: nothing removed
    EXPECT_EQ(gMapFlags().size(), 2);
    initFlagArray();
}

// The path is the program folder, the flag folder and the bare file name. A name with a separator
// of either kind, a parent folder or no name at all gives an empty path, so callers have to expect
// one.
TEST(FlagArray, PicturesNeverLeaveTheFlagFolder)
{
    modMain::AppPath = QStringLiteral("/opt/orvalis/");
    modParam::LoadParam(QStringLiteral("FlagFolder"), QStringLiteral("Flag"), true);
    EXPECT_EQ(FlagPicturePath("FlagRed.bmp"), "/opt/orvalis/Flag/FlagRed.bmp");
    for (const char* bad : {"../secret.bmp", "/etc/passwd", "sub\\x.bmp", "..", ""})
        EXPECT_TRUE(FlagPicturePath(bad).isEmpty()) << bad;
}

// Rows and triggers made through fx are seen by the functions that work on db(), as both reach the
// same database. The two catalogue rows are needed because saved flags are read back with the name
// and picture of their FlagID.
class FlagConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.exec("INSERT INTO tFlag VALUES (1, 'Red flag', 'Point', 'FlagRed.bmp'), (2, 'Star', 'Key', 'Star.bmp')");
    }
    localdb::Database& db() { return State().localDatabase(); }
    // A table name cannot be a bound parameter, so it is put into the text; the callers pass
    // literals.
    int count(const char* table) { return fx.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    FixtureDb fx;
};

// The apostrophes in the memo and the set name would end an SQL literal early if not handled, and
// the outer spaces of the name must survive as well. The flags are saved without name or picture,
// so those read back come from the catalogue.
TEST_F(FlagConfigTest, SavedSetReopensWithCatalogueNamesAndPictures)
{
    MapFlag a = flagAt(10, 20);
    a.Value = 12.5;
    a.Memo = QStringLiteral("O'Brien's shop");
    const MapFlag b = flagAt(30, 40, "Nazione_IT", 2);
    // Set id 0 asks for a new set, and the id it receives is returned.
    const int id = SaveFlagConfig(db(), {a, b}, QStringLiteral(" Shops' "), 0, QString());
    EXPECT_EQ(id, 1); // the first set
    EXPECT_TRUE(FlagConfigExists(db(), " Shops' "));

    const QList<MapFlag> back = ReadFlagConfig(db(), id);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].Value, 12.5);
    EXPECT_EQ(back[0].Memo, "O'Brien's shop");
    EXPECT_EQ(back[0].Picture, "FlagRed.bmp");
    EXPECT_EQ(back[1].Name, "Star");
    EXPECT_EQ(back[1].X, 30);

    // For the nation the area code plays no part: the set was saved with an empty one and is found
    // under another.
    ASSERT_EQ(ListFlagConfigs(db(), "Nazione", "any").size(), 1);
    EXPECT_EQ(ListFlagConfigs(db(), "Nazione", "any")[0].name, " Shops' ");
    EXPECT_EQ(SaveFlagConfig(db(), {b}, "Second", 0, QString()), 2);
}

TEST_F(FlagConfigTest, RegionMapsListOnlySetsOfTheZoomedArea)
{
    MapFlag f = flagAt(1, 1);
    f.FormName = QStringLiteral("Regione");
    SaveFlagConfig(db(), {f}, "North", 0, "01");
    SaveFlagConfig(db(), {f}, "South", 0, "02");
    fx.exec("INSERT INTO tFlagConfiguration VALUES (9, 'Empty', 'Regione', '01')"); // no flags: never listed
    const QList<FlagConfig> listed = ListFlagConfigs(db(), "Regione", "01");
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].name, "North");
}

TEST_F(FlagConfigTest, ReplacingAndDeletingKeepOtherSets)
{
    const int first = SaveFlagConfig(db(), {flagAt(1, 1), flagAt(2, 2)}, "One", 0, QString());
    const int second = SaveFlagConfig(db(), {flagAt(3, 3)}, "Two", 0, QString());
    // Passing an existing id replaces that set under the same id: its two flags give way to one
    // and its name changes, while the number of sets stays at two.
    EXPECT_EQ(SaveFlagConfig(db(), {flagAt(4, 4)}, "One again", first, QString()), first);
    EXPECT_EQ(ReadFlagConfig(db(), first).size(), 1);
    EXPECT_EQ(count("tFlagConfiguration"), 2);

    DeleteFlagConfig(db(), first);
    EXPECT_TRUE(ReadFlagConfig(db(), first).isEmpty());
    EXPECT_EQ(count("tFlagConfiguration"), 1);
    EXPECT_EQ(ReadFlagConfig(db(), second).size(), 1);
}

// The set's row and its flag rows are written as one unit. The trigger refuses a flag row on
// purpose, so the save fails after part of the work is done.
TEST_F(FlagConfigTest, AFailedFlagRowLeavesNothingHalfWritten)
{
    const int id = SaveFlagConfig(db(), {flagAt(1, 1)}, "Kept", 0, QString());
    fx.exec("CREATE TRIGGER refuse BEFORE INSERT ON tMapFlag WHEN NEW.fButtonName = 'BAD' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The "ok" flag comes before the refused one, so its row and the row of the new set have to be
    // undone.
    EXPECT_THROW(SaveFlagConfig(db(), {flagAt(5, 5, "ok"), flagAt(6, 6, "BAD")}, "New", 0, QString()),
                 platform::Error);
    // Here the failure strikes while an existing set is being replaced, and its old flag must
    // still be there afterwards.
    EXPECT_THROW(SaveFlagConfig(db(), {flagAt(5, 5, "BAD")}, "Kept", id, QString()), platform::Error);
    EXPECT_EQ(count("tFlagConfiguration"), 1);
    EXPECT_EQ(count("tMapFlag"), 1);
    EXPECT_EQ(ReadFlagConfig(db(), id).size(), 1); // the replaced set is still whole
}

} // namespace
