// The level vocabulary: names and queries, button names to codes, sub-map offsets,
// map files, the view modes, and the loader's cache of a level's areas.
#include "MapFixture.h"
#include "MapLevelState.h"
#include "MessageRecorder.h"
#include "TestState.h"
#include "modGeoMap.h"
#include "modMain.h"
#include "modNumberFormat.h"

#include <TempDir.h>
#include <localdb/Database.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace modGeoMap;

TEST(MapLevels, NamesTablesAndFieldsPerLevel)
{
    // Levels 2 and 4 read the same table and differ in name only. A level outside 0 to 4 gives
    // empty names and the bare field ending, not an error.
    const struct {
        int level;
        const char* name;
        const char* table;
        const char* code;
    } cases[] = {{0, "Nielsen", "tNielsen", "fNielsen_cd"},
                 {1, "Nazione", "tRegion", "fRegion_cd"},
                 {2, "Regione", "tSubRegion", "fSubRegion_cd"},
                 {3, "Provincia", "tTown", "fTown_cd"},
                 {4, "Nazioneconprovince", "tSubRegion", "fSubRegion_cd"},
                 {5, "", "", "cd"},
                 {-1, "", "", "cd"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetLevelName(c.level), QLatin1String(c.name)) << c.level;
        EXPECT_EQ(GetLevelTable(c.level), QLatin1String(c.table)) << c.level;
        EXPECT_EQ(GetLevelField(c.level, true), QLatin1String(c.code)) << c.level;
    }
    EXPECT_EQ(GetLevelField(2, false), "fSubRegion_dn");
}

namespace {
// The rows of a query on the fixture, first column, in order.
QStringList column(MapFixture& fx, const QString& sql)
{
    QStringList out;
    // The query runs on a connection of its own, which closes when the function returns.
    localdb::Database db = fx.db().connect();
    localdb::Statement st = db.query(sql);
    while (st.next())
        out << st.value(0).toString();
    return out;
}

// The area codes of a level's map for code.
QStringList areas(MapFixture& fx, int level, const QString& code)
{
    // GetLevelFrom supplies the text from FROM onwards, with the join and condition when a code is
    // given. That join can repeat an area, hence DISTINCT; sorting makes the lists comparable.
    return column(fx, QStringLiteral("SELECT DISTINCT %1.%2").arg(GetLevelTable(level), GetLevelField(level, true)) +
                          GetLevelFrom(level, code) + QStringLiteral(" ORDER BY 1"));
}

// The customers a condition on tCustomer selects.
QStringList customersWhere(MapFixture& fx, const QString& condition)
{
    return column(fx, QStringLiteral("SELECT fCustomer_ID FROM tCustomer WHERE ") + condition +
                          QStringLiteral(" ORDER BY 1"));
}
} // namespace

TEST(MapLevels, AreaQueriesJoinOnlyWithACodeAndQuoteIt)
{
    MapFixture fx;
    // Without a code level 4 lists every province, 201 included, although that one lies beyond the
    // main map's bound. With a code it gives the same areas as level 2.
    EXPECT_EQ(areas(fx, 4, QString()), QStringList({"001", "002", "012", "027", "058", "201"}));
    EXPECT_EQ(areas(fx, 2, "01"), QStringList({"001", "002"}));
    EXPECT_EQ(areas(fx, 4, "01"), areas(fx, 2, "01"));
    // A town code is its province's code followed by three digits, so province 001 owns 001001 and
    // 001272.
    EXPECT_EQ(areas(fx, 3, "001"), QStringList({"001001", "001272"}));
    EXPECT_EQ(areas(fx, 1, "05"), QStringList({"01", "03", "05", "12", "21"})); // the nation never joins
    // A code from a script file cannot end the literal.
    EXPECT_TRUE(areas(fx, 3, "0' OR '1'='1").isEmpty());

    // C0 carries the Nielsen code 0. The level 0 condition must leave it out even though no code
    // is passed, so the next line expects C1 to C6 alone.
    fx.db().exec("INSERT INTO tCustomer (fCustomer_ID, fNielsen_cd) VALUES ('C0', '0')");
    EXPECT_EQ(customersWhere(fx, GetLevelWhere(0, QString())), QStringList({"C1", "C2", "C3", "C4", "C5", "C6"}));
    EXPECT_EQ(customersWhere(fx, GetLevelWhere(2, "01")), QStringList({"C1", "C6"}));
    EXPECT_EQ(customersWhere(fx, GetLevelWhere(3, "012")), QStringList({"C2"}));
    EXPECT_TRUE(customersWhere(fx, GetLevelWhere(2, "o'k")).isEmpty());
    EXPECT_TRUE(GetLevelWhere(1, "05").isEmpty()); // the nation's areas have no restriction
}

TEST(MapLevels, ButtonNamesGiveAreaCodes)
{
    // A town button shows only the last three digits, so the province code is put back in front:
    // 042 and 007 give 042007. At the other levels the part after the dot is already the whole
    // code, and the second argument is ignored.
    EXPECT_EQ(GetAreaCodeFromButton("Provincia.007", "042"), "042007");
    EXPECT_EQ(GetAreaCodeFromButton("Regione.042", "05"), "042");
    EXPECT_EQ(GetAreaCodeFromButton("Nazione.05", QString()), "05");
    // Without a dot there is no code to take, and the result is empty.
    EXPECT_EQ(GetAreaCodeFromButton("Provincia007", "042"), "");
    EXPECT_EQ(GetAreaCodeFromButton(QString(), "042"), "");
    // The reverse way drops the province prefix again, so 042007 becomes 007.
    EXPECT_EQ(GetAreaButtonName(3, "042007"), "Provincia.007");
    EXPECT_EQ(GetAreaButtonName(1, "05"), "Nazione.05");
}

TEST(MapLevels, MapFilesPerLevelAndView)
{
    // The last argument adds the F. Levels 2 and 3 put the area code in the name, while levels 0
    // and 4 have a single map each and use the level's name.
    EXPECT_EQ(MapBaseName(2, "05", true), "Reg05F");
    EXPECT_EQ(MapBaseName(2, "05", false), "Reg05");
    EXPECT_EQ(MapBaseName(3, "042", false), "Prov042");
    EXPECT_EQ(MapBaseName(4, QString(), true), "NazioneconprovinceF");
    EXPECT_EQ(MapBaseName(0, QString(), false), "Nielsen");

    TempDir dir;
    dir.write("PROV042.qns", "'");
    dir.write("Reg05.qns", "'");
    // The level is that of the area pointed at, and the file sought is the map one step below it:
    // province 042 at level 2 needs Prov042, region 05 at level 1 needs Reg05.
    EXPECT_TRUE(MapFileExists(dir.path(), "042", 2)); // any letter case
    EXPECT_TRUE(MapFileExists(dir.path(), "05", 1));
    EXPECT_FALSE(MapFileExists(dir.path(), "06", 1));
    // Level 3 has nothing below it and level 0 does not lead to a sub-map, so both answer false
    // whatever files exist.
    EXPECT_FALSE(MapFileExists(dir.path(), "042", 3));
    EXPECT_FALSE(MapFileExists(dir.path(), "05", 0));
    EXPECT_FALSE(MapFileExists(dir.path(), "../x", 1));
}

TEST(MapLevels, ViewModesAreTheProgramsViewState)
{
    ResetProgramState();
    // With no mark set, mode 5 is the one that is on; setting percent turns it off and turns on 0,
    // 2 and 4 together.
    EXPECT_TRUE(IsViewMode(5));
    SetViewMark(&MapView::percent, true);
    EXPECT_TRUE(IsViewMode(0) && IsViewMode(2) && IsViewMode(4));
    EXPECT_FALSE(IsViewMode(5));
    // Numbers the Parts give no mode are never on.
    for (int mode : {-1, 6, 10})
        EXPECT_FALSE(IsViewMode(mode));
    // The marks belong to the whole program, so they are put back for the tests that follow.
    ResetProgramState();
}

TEST(MapLevels, MainMapBoundsPerLevel)
{
    MapFixture fx; // continents from 21, other provinces from 201
    // The bound is strict and compares text: codes below 21 stay, and C5 is the customer it drops.
    EXPECT_EQ(customersWhere(fx, MainMapCondition(1, "tCustomer.fRegion_cd")),
              QStringList({"C1", "C2", "C3", "C4", "C6"}));
    EXPECT_EQ(customersWhere(fx, MainMapCondition(4, "tCustomer.fSubRegion_cd")),
              QStringList({"C1", "C2", "C3", "C4", "C6"}));
    // No Nielsen code in the fixture sorts below "0", so the condition selects nobody.
    modMain::CountryFirstContinentCode = "0";
    EXPECT_TRUE(customersWhere(fx, MainMapCondition(0, "tCustomer.fNielsen_cd")).isEmpty());
    // As text, 001 and 002 sort below 01' at their second character. 012 agrees up to there, but
    // its 2 sorts after the apostrophe, so C2 is out and C1 and C6 remain.
    modMain::CountryFirstOtherSubCode = "01'"; // quoted as it stands
    EXPECT_EQ(customersWhere(fx, MainMapCondition(4, "tCustomer.fSubRegion_cd")), QStringList({"C1", "C6"}));
    EXPECT_TRUE(MainMapCondition(2, "tCustomer.fSubRegion_cd").isEmpty()); // no bound at level 2
    // An empty bound means no condition at all, not one that nothing can meet.
    modMain::CountryFirstContinentCode.clear();
    EXPECT_TRUE(MainMapCondition(1, "tCustomer.fRegion_cd").isEmpty());
}

TEST(MapLevels, SubMapsAreCentredInTheMapArea)
{
    MapFixture fixture;
    // Values no centring here produces, so an untouched variable can be told from a computed one.
    int x = -7, y = -8;
    GetSubMapOffset(2, "01", x, y); // 295 x 209
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    // The offset is half the room left over, rounded down. The results fit an area of 495 x 409:
    // (495 - 300) / 2 = 97.5 gives 97, and (409 - 200) / 2 = 104.5 gives 104.
    GetSubMapOffset(2, "03", x, y); // 300 x 200
    EXPECT_EQ(x, 97);
    EXPECT_EQ(y, 104);
    GetSubMapOffset(3, "001", x, y); // 301 x 301: Int rounds down
    EXPECT_EQ(x, 97);
    EXPECT_EQ(y, 54);

    x = -7;
    y = -8;
    // When there is nothing to centre, the caller's x and y must stay as they were rather than
    // become zero.
    GetSubMapOffset(2, "99", x, y); // no row
    GetSubMapOffset(1, "01", x, y); // not a sub-map
    GetSubMapOffset(2, QString(), x, y);
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -8);
}

namespace {
QStringList codes(const clsGeoAreas& areas)
{
    QStringList out;
    for (const clsGeoArea& a : areas)
        out << a.Code + '=' + a.Descr;
    return out;
}
} // namespace

TEST(MapLevelAreas, ALevelIsReadOncePerCode)
{
    MapFixture fixture;
    MapLevels levels;
    ASSERT_TRUE(levels.LoadLevelAreas(2, "01"));
    EXPECT_EQ(codes(levels[2].Areas), QStringList({"001=Torino", "002=Vercelli"}));
    // The pointer leads into the level's own list and is used only before the next load; later
    // checks look the area up again.
    const clsGeoArea* torino = levels[2].Areas.Find("001");
    ASSERT_TRUE(torino);
    EXPECT_EQ(torino->Value, 0);
    EXPECT_EQ(torino->Range, 0);

    // The same region again: the areas are kept as read.
    fixture.db().exec("UPDATE tSubRegion SET fSubRegion_dn = 'Turin' WHERE fSubRegion_cd = '001'");
    // The table already says Turin, so reading Torino below proves that the second load did not
    // query again.
    ASSERT_TRUE(levels.LoadLevelAreas(2, "01"));
    EXPECT_EQ(levels[2].Areas.Find("001")->Descr, "Torino");
    // Another region reloads; the first one again reloads too (one code per level).
    ASSERT_TRUE(levels.LoadLevelAreas(2, "03"));
    // Varese alone: a reload replaces the areas of the previous code instead of adding to them.
    EXPECT_EQ(codes(levels[2].Areas), QStringList({"012=Varese"}));
    ASSERT_TRUE(levels.LoadLevelAreas(2, "01"));
    EXPECT_EQ(levels[2].Areas.Find("001")->Descr, "Turin");
}

TEST(MapLevelAreas, GeometryDistinctTownsAndLevelBounds)
{
    MapFixture fixture;
    MapLevels levels;
    ASSERT_TRUE(levels.LoadLevelAreas(1, QString()));
    EXPECT_EQ(levels[1].Areas.Count(), 5);
    const clsGeoArea* piemonte = levels[1].Areas.Find("01");
    ASSERT_TRUE(piemonte);
    // The fixture gives the six geometry fields different values, so two columns read in the wrong
    // order would show.
    EXPECT_EQ(QList<int>({piemonte->MapGap_X, piemonte->MapGap_Y, piemonte->Line_X, piemonte->Line_Y,
                          piemonte->TextGap_X, piemonte->TextGap_Y}),
              QList<int>({1, 2, 3, 4, 5, 6}));
    // Province 001 has two towns: the join must not repeat the province.
    ASSERT_TRUE(levels.LoadLevelAreas(4, "01"));
    EXPECT_EQ(codes(levels[4].Areas), QStringList({"001=Torino", "002=Vercelli"}));
    ASSERT_TRUE(levels.LoadLevelAreas(3, "001"));
    EXPECT_EQ(levels[3].Areas.Count(), 2);
    EXPECT_TRUE(levels[3].Areas.Find("001272"));
    // Levels run from 0 to 4; the next one throws rather than returning false, which is kept for a
    // read that fails.
    EXPECT_THROW(levels.LoadLevelAreas(5, QString()), std::out_of_range);
}

TEST(MapLevelAreas, AFailedReadIsReportedAndRetried)
{
    MapFixture fixture;
    MessageRecorder messages;
    MapLevels levels;
    // Renaming the table makes the read fail but keeps its rows for the second attempt.
    fixture.db().exec("ALTER TABLE tNielsen RENAME TO tNielsenGone");
    EXPECT_FALSE(levels.LoadLevelAreas(0, QString()));
    EXPECT_FALSE(messages.messages.isEmpty());
    fixture.db().exec("ALTER TABLE tNielsenGone RENAME TO tNielsen");
    // The same level and code again: a failed load must not count as done, or the cache would
    // answer with an empty level.
    EXPECT_TRUE(levels.LoadLevelAreas(0, QString()));
    EXPECT_EQ(levels[0].Areas.Count(), 4);
}

TEST(MapLevelAreas, LocksAreMatchedWithoutLetterCase)
{
    LockedButtonList locks;
    EXPECT_TRUE(locks.Add("Nazione.05"));
    // The second spelling counts as a duplicate: Add returns false, and the list keeps the first
    // spelling and the order of adding.
    EXPECT_FALSE(locks.Add("nazione.05"));
    EXPECT_TRUE(locks.Add("Nazione.01"));
    EXPECT_EQ(locks.Names(), QStringList({"Nazione.05", "Nazione.01"}));
    EXPECT_TRUE(locks.Remove("NAZIONE.05"));
    EXPECT_FALSE(locks.Contains("Nazione.05"));
    EXPECT_EQ(locks.Count(), 1);
}

TEST(NumberFormats, PatternsOfTheMapAndItsGrid)
{
    // A # shows a digit only if there is one, a 0 always does. So 12 under ##0.## loses its
    // separator too, 0.5 under ###,###.#0 becomes 0,50, and -1234.5 without decimals rounds away
    // from zero to -1.235.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {{12.345, "##0.##", "12,35"},    {12, "##0.##", "12"},          {0.5, "##0.##", "0,5"},
                 {1234567.5, "###,###.#0", "1.234.567,50"}, {0.5, "###,###.#0", "0,50"},
                 {1234.005, "#,###.#0", "1.234,01"}, {7, "##0.00", "7,00"},      {9, "##0", "9"},
                 {-1234.5, "#,##0", "-1.235"},       {0.001, "##0.##", "0"},      {100, "##0.##", "100"}};
    for (const auto& c : cases)
        EXPECT_EQ(modNumberFormat::FormatNumber(c.value, c.pattern, ",", "."), QString::fromUtf8(c.text))
            << c.value << " " << c.pattern;
    // An empty thousand separator leaves the digits ungrouped even though the pattern has a comma.
    EXPECT_EQ(modNumberFormat::FormatNumber(1234.5, "#,###.#0", ".", ""), "1234.50");
}
