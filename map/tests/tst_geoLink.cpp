// Geographic links on a fixture database: searching, the editor's objections in
// their order, and writes that keep the table as it was when refused.
#include "FixtureDb.h"
#include "TestState.h"
#include "modGeoLink.h"

#include <modLocalDb.h>

#include <localdb/Database.h>

#include <gtest/gtest.h>

using namespace modGeoLink;

namespace {

// Each test gets its own fixture object, filled afresh by SetUp. The functions under test work
// through db() and the raw checks through fx, so both must reach the same tables.
class GeoLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.exec("INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_dn) VALUES ('MI', 'Milano'), ('RM', 'Roma'), "
                "('TO', 'Torino'), ('PA', 'Pa''lermo')");
        // The oddities are deliberate: TO has two rows, PA has none, and RM lies under ITA, a code
        // that itself begins with IT. The searches below depend on all three.
        fx.exec("INSERT INTO tArea (fTown_cd, fSubRegion_cd, fRegion_cd, fCountry_cd) VALUES "
                "('1', 'MI', '10', 'IT'), ('2', 'RM', '20', 'ITA'), ('3', 'TO', '10', 'IT'), ('4', 'TO', '10', 'IT')");
        fx.exec("INSERT INTO tCustomSubRegion VALUES ('MI', 'IT', 'L1'), ('RM', 'ITA', 'L2'), ('XX', 'IT', 'L9'), "
                "('PA', 'FR', 'P1')");
    }
    localdb::Database& db() { return State().localDatabase(); }
    FixtureDb fx;
};

QStringList codes(const QList<Link>& links)
{
    QStringList out;
    for (const Link& l : links)
        out << l.linkCode;
    return out;
}

TEST_F(GeoLinkTest, SearchListsLinkedAreasByDescriptionWithPrefixFilters)
{
    // The link to the missing area XX is not listed.
    EXPECT_EQ(codes(SearchLinks(db(), "", "")), QStringList({"L1", "P1", "L2"}));
    // The country filter is a prefix, so IT finds ITA as well. XX is under IT too but has no
    // tSubRegion row to describe it.
    EXPECT_EQ(codes(SearchLinks(db(), "IT", "")), QStringList({"L1", "L2"}));
    EXPECT_EQ(codes(SearchLinks(db(), "", "pa'")), QStringList({"P1"}));
    // The star stands for any run of characters, so R*a reaches Roma, while the percent sign below
    // is an ordinary character that begins no country code.
    EXPECT_EQ(codes(SearchLinks(db(), "", "R*a")), QStringList({"L2"}));
    EXPECT_TRUE(SearchLinks(db(), "%", "").isEmpty());
}

TEST_F(GeoLinkTest, AreaSearchFollowsTheGeographyTable)
{
    // Region 0 means no restriction. Milano and Roma give one row each and Torino two; Pa'lermo
    // has no tArea row and drops out.
    const QList<Area> all = SearchAreas(db(), 0, "", "");
    ASSERT_EQ(all.size(), 4); // Torino once per tArea row
    EXPECT_EQ(all[0].code, "MI");
    EXPECT_EQ(SearchAreas(db(), 20, "", "").size(), 1);
    // The code is trimmed before the lookup.
    EXPECT_EQ(GetAreaCountry(db(), " RM "), "ITA");
    EXPECT_EQ(GetAreaCountry(db(), "PA"), "");
}

TEST_F(GeoLinkTest, ObjectionsComeInOrder)
{
    // The last case shows that the pair must be unique, not the link code alone: L1 is taken under
    // IT but free under DE.
    struct Case {
        const char* country;
        const char* link;
        Objection expected;
    } cases[] = {
        {"IT", "L1", LinkCodePresent}, {"", "NEW", InvalidNation}, {"123", "NEW", InvalidNation},
        {"DE", "", InvalidLinkCode},   {"DE", "L1", NoObjection},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLinkData(db(), c.country, c.link), c.expected) << c.country << "/" << c.link;
}

TEST_F(GeoLinkTest, InsertRefusesUnknownAreasAndUsedPairs)
{
    EXPECT_EQ(InsertLink(db(), "", "DE", "D1"), NoAreaChosen);
    EXPECT_EQ(InsertLink(db(), "ZZ", "DE", "D1"), NoAreaChosen);
    EXPECT_EQ(InsertLink(db(), "TO", "IT", "L1"), LinkCodePresent);
    // Still the four rows of SetUp: none of the three refusals wrote anything.
    EXPECT_EQ(fx.value("SELECT COUNT(*) FROM tCustomSubRegion").toInt(), 4);

    // The apostrophe must be stored as typed, so the check below doubles it only for its own SQL
    // literal.
    EXPECT_EQ(InsertLink(db(), "TO", "DE", "D'1"), NoObjection);
    EXPECT_EQ(fx.value("SELECT fSubRegion_cd FROM tCustomSubRegion WHERE fCustomSubRegion_cd = 'D''1'").toString(), "TO");
}

TEST_F(GeoLinkTest, ModifyAndDeleteTouchOnlyTheirLink)
{
    const Link l1 = SearchLinks(db(), "IT", "Mil").value(0);
    ModifyLink(db(), l1, "CH", "C1");
    EXPECT_EQ(codes(SearchLinks(db(), "CH", "")), QStringList({"C1"}));
    // The link is named by its values after the change; l1 still holds IT and L1, which no longer
    // match a row.
    DeleteLink(db(), {"MI", "Milano", "CH", "C1"});
    EXPECT_EQ(codes(SearchLinks(db(), "", "")), QStringList({"P1", "L2"}));
    EXPECT_EQ(fx.value("SELECT COUNT(*) FROM tCustomSubRegion").toInt(), 3); // the unlisted XX link stays
}

TEST_F(GeoLinkTest, ModifyAndDeleteLeaveTheSamePairUnderAnotherArea)
{
    // The editor refuses a used pair, and the schema's key does too; a link table
    // without that key can still hold a pair under two areas, each row a link.
    fx.exec("CREATE TABLE tLinks AS SELECT * FROM tCustomSubRegion");
    // CREATE TABLE AS copies columns and rows but no keys, so once the copy takes the old name a
    // second IT/L1 can be inserted.
    fx.exec("DROP TABLE tCustomSubRegion");
    fx.exec("ALTER TABLE tLinks RENAME TO tCustomSubRegion");
    fx.exec("INSERT INTO tCustomSubRegion VALUES ('TO', 'IT', 'L1')");
    // The inner query sorts the rows before they are joined, so the whole table can be compared as
    // one string.
    auto pairs = [this] {
        return fx
            .value("SELECT group_concat(fSubRegion_cd || ':' || fCountry || '/' || fCustomSubRegion_cd, ' ') "
                   "FROM (SELECT * FROM tCustomSubRegion ORDER BY fSubRegion_cd, fCountry)")
            .toString();
    };
    // Both MI and TO hold IT/L1 here. Matching on the pair alone would change the two rows
    // together, so the area must be part of the condition.
    ModifyLink(db(), {"MI", "Milano", "IT", "L1"}, "CH", "C1");
    EXPECT_EQ(pairs(), "MI:CH/C1 PA:FR/P1 RM:ITA/L2 TO:IT/L1 XX:IT/L9");
    DeleteLink(db(), {"TO", "Torino", "IT", "L1"});
    EXPECT_EQ(pairs(), "MI:CH/C1 PA:FR/P1 RM:ITA/L2 XX:IT/L9");
}

} // namespace
