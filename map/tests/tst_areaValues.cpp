// Share classes and class widths, and the values of the fixture's areas under
// empty and set filter conditions, from the sell-out and from its summary.
#include "AreaValues.h"
#include "MapFixture.h"
#include "MessageRecorder.h"

#include <localdb/Database.h>

#include <gtest/gtest.h>

#include <QMap>

using namespace modAreaValues;

// The width is a tenth of the largest share, rounded up and at least 1, so ten classes reach the
// largest share: 30 gives 3, 30.01 already gives 4, and 0.4 or 0 gives 1.
TEST(ShareClasses, WidthFromTheLargestShare)
{
    const struct {
        double largest;
        int width;
    } cases[] = {{30, 3}, {30.01, 4}, {0.4, 1}, {0, 1}, {23.4, 3}, {20, 2}, {100, 10}, {99.9, 10}, {9.99, 1}, {10.5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(ClassWidthFor(c.largest), c.width) << c.largest;
}

// Class n holds the shares above (n - 1) * width up to and including n * width: with width 3, a
// share of 3 is still class 1 and 3.1 is class 2. Class 0 means no class: a share of zero or less,
// or one beyond the tenth class, such as 30.5 where the classes end at 30.
TEST(ShareClasses, ClassOfAShare)
{
    const struct {
        int width;
        double share;
        int range;
    } cases[] = {{3, 2.9, 1}, {3, 3, 1}, {3, 3.1, 2}, {3, 0, 0}, {3, -1, 0}, {3, 30, 10}, {3, 30.5, 0},
                 {1, 0.0001, 1}, {10, 100, 10}, {2, 19.99, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(GetRange(c.width, c.share), c.range) << c.width << " " << c.share;
}

// The arguments are the class and the width, and the bounds are (class - 1) * width and class *
// width: class 4 of width 3 runs from 9 to 12. A one-digit bound has three spaces before it, a
// longer one has one.
TEST(ShareClasses, LegendLines)
{
    EXPECT_EQ(LegendLine(1, 3), "   0% :   3%");
    EXPECT_EQ(LegendLine(4, 3), "   9% : 12%");
    EXPECT_EQ(LegendLine(10, 3), " 27% : 30%");
    EXPECT_EQ(LegendLine(10, 10), " 90% : 100%");
}

namespace {

struct Figures {
    QMap<QString, double> values; // code -> value, areas with sales only
    QMap<QString, int> ranges;    // code -> class, every area
    double total = 0;
    int width = 0;
};

// Loads the areas before the values, since the values are written into the areas of the level.
// Both objects are new for each call, so figures that AreaValues keeps from an earlier query
// cannot reach this one. The checks are EXPECT and not ASSERT because a fatal assertion needs a
// function that returns void.
Figures compute(int level, const QString& levelCode, const QString& where, bool mainMap, bool summary)
{
    MapLevels levels;
    EXPECT_TRUE(levels.LoadLevelAreas(level, levelCode));
    levels[level].Code = levelCode;
    SalesQuery q;
    q.level = level;
    q.levelCode = levelCode;
    q.whereSellout = where;
    q.mainMapOnly = mainMap;
    q.useSummary = summary;
    AreaValues values;
    EXPECT_TRUE(values.LoadAreaValues(level, levels[level], q));
    Figures r;
    for (const clsGeoArea& a : levels[level].Areas) {
        if (a.Value != 0)
            r.values[a.Code] = a.Value;
        r.ranges[a.Code] = a.Range;
        // Shares refer to the level's own total under the same filter; a total of zero must give
        // shares of 0, not a division by zero.
        EXPECT_NEAR(a.Percent, values.LevelTotal(level) > 0 ? a.Value * 100 / values.LevelTotal(level) : 0, 1e-9);
    }
    r.total = values.LevelTotal(level);
    r.width = levels[level].ClassWidth;
    return r;
}

// The three conditions differ in what they touch: a customer field, a period field that the
// summary also keeps, and a product field found in the sell-out only. The last one forces the
// sell-out to be read even when the summary is asked for.
const QString kBar = QStringLiteral(" ( ( tCustomer.fGroup1 IN ( 'Bar' ) ) ) ");
const QString kYear2024 = QStringLiteral(" ( ( tSellout.fYear IN ( '2024' ) ) ) ");
const QString kDrinks = QStringLiteral(" ( ( tSellout.fProduct_Group IN ( 'Drink' ) ) ) ");

} // namespace

TEST(AreaValues, NationWithoutAndWithAFilter)
{
    MapFixture fixture;
    const Figures all = compute(1, QString(), QString(), false, false);
    EXPECT_EQ(all.values, (QMap<QString, double>{{"01", 1000}, {"03", 116}, {"05", 650}, {"21", 1000}}));
    EXPECT_DOUBLE_EQ(all.total, 2766);
    // 1000 of 2766 is the largest share; a tenth of 36.15 rounds up to 4.
    EXPECT_EQ(all.width, 4); // 36.15 %
    // With width 4, class 2 covers the shares above 4 up to 8.
    EXPECT_EQ(all.ranges["03"], 2); // 4.19 %
    EXPECT_EQ(all.ranges["12"], 0); // no sales: no class

    const Figures bar = compute(1, QString(), kBar, false, false);
    EXPECT_EQ(bar.values, (QMap<QString, double>{{"01", 234}, {"05", 650}}));
    // Shares are taken of the filtered total, 234 + 650 = 884, not of 2766, so 650 becomes 73.5 %
    // and the classes widen from 4 to 8.
    EXPECT_EQ(bar.width, 8); // 73.5 %
    EXPECT_EQ(bar.ranges["01"], 4); // 26.5 %
    EXPECT_EQ(bar.ranges["05"], 10);
    EXPECT_EQ(bar.ranges["12"], 0);
}

TEST(AreaValues, MainMapLeavesOutTheContinents)
{
    MapFixture fixture;
    const Figures nation = compute(1, QString(), QString(), true, false);
    EXPECT_FALSE(nation.values.contains("21"));
    // The 1000 of area 21 leaves the total as well as the list: 2766 - 1000. The shares of the
    // remaining areas grow accordingly.
    EXPECT_DOUBLE_EQ(nation.total, 1766);
    // Provinces are bounded by the first sub-region outside the nation.
    const Figures provinces = compute(4, QString(), QString(), true, false);
    EXPECT_EQ(provinces.values.keys(), QStringList({"001", "002", "012", "027"}));
    // Region maps show their own region only, whatever its province codes.
    const Figures piemonte = compute(2, "01", kBar, true, false);
    EXPECT_EQ(piemonte.values, (QMap<QString, double>{{"001", 234}}));
    EXPECT_DOUBLE_EQ(piemonte.total, 234);
}

// The level code limits both the areas with values and the total behind their shares: in region
// 01, 766 of 1000 is 76.6 %, hence width 8. At level 3 the code is a province, and the 234 of
// province 001 turns up again in its one area with sales.
TEST(AreaValues, RegionAndProvinceMapsAreRestrictedToTheirArea)
{
    MapFixture fixture;
    const Figures piemonte = compute(2, "01", QString(), false, false);
    EXPECT_EQ(piemonte.values, (QMap<QString, double>{{"001", 234}, {"002", 766}}));
    EXPECT_EQ(piemonte.width, 8);
    const Figures torino = compute(3, "001", QString(), false, false);
    EXPECT_EQ(torino.values, (QMap<QString, double>{{"001272", 234}}));
    EXPECT_EQ(torino.ranges["001001"], 0);
}

TEST(AreaValues, TheSummaryGivesTheSellOutsFigures)
{
    MapFixture fixture(true);
    const QString region = QStringLiteral(" ( ( tRegion.fRegion_cd IN ( '01' ) ) ) ");
    // The drinks filter belongs here although the summary cannot answer it: asking for the summary
    // must then fall back to the sell-out and still give equal figures.
    for (const QString& where : {QString(), kBar, kYear2024, kDrinks, region, kBar + " AND " + kYear2024}) {
        // These levels are loaded without an area code; levels 2 and 3 are given one wherever this
        // file loads them.
        for (int level : {0, 1, 4}) {
            const Figures detail = compute(level, QString(), where, true, false);
            const Figures summary = compute(level, QString(), where, true, true);
            EXPECT_EQ(summary.values, detail.values) << level << " " << where.toStdString();
            EXPECT_EQ(summary.ranges, detail.ranges) << level << " " << where.toStdString();
        }
    }
    // Less than the 650 of the unfiltered nation, which shows that the year condition takes effect
    // on the summary too.
    EXPECT_EQ(compute(1, QString(), kYear2024, false, true).values["05"], 500);
    // A filter on a geography table the level does not join is joined for it.
    EXPECT_EQ(compute(4, QString(), region, false, true).values,
              (QMap<QString, double>{{"001", 234}, {"002", 766}}));
}

// A condition can be answered when each sell-out field it names is kept by the summary. Fields of
// other tables do not count against it, and upper or lower case makes no difference.
TEST(AreaValues, OnlyPeriodConditionsAreAnsweredByTheSummary)
{
    EXPECT_TRUE(SummaryAnswers(QString()));
    EXPECT_TRUE(SummaryAnswers(kBar + " AND " + kYear2024));
    EXPECT_TRUE(SummaryAnswers(" ( ( TSELLOUT.FMONTH IN ( '202401' ) ) ) "));
    EXPECT_FALSE(SummaryAnswers(kDrinks));
    // Names inside literals are codes, not fields.
    EXPECT_TRUE(SummaryAnswers(" ( ( tCustomer.fGroup1 IN ( 'tSellout.fValue' ) ) ) "));

    SalesQuery q;
    q.level = 1;
    q.whereSellout = kDrinks;
    q.useSummary = true;
    // The useSummary mark is only a permission: the filter decides whether the summary is really
    // read.
    EXPECT_FALSE(BuildSalesSQL(q).contains("tSelloutSummary"));
    q.whereSellout = kYear2024;
    // The summary takes the alias tSellout so that filter text written for the sell-out, such as
    // tSellout.fYear, fits it unchanged.
    EXPECT_TRUE(BuildSalesSQL(q).contains("tSelloutSummary AS tSellout"));
}

// No refresh is called between a change and its check, so the summary has to be brought up to date
// as each statement runs.
TEST(AreaValues, TheSummaryFollowsEveryChangeOfTheSellOut)
{
    MapFixture fixture(true);
    localdb::Database db = fixture.db().connect();
    // Groups the sell-out afresh and counts the groups that differ from the summary. The full join
    // also keeps groups found on one side only, which the two IS NULL tests catch. Periods are
    // compared with IS because NULL = NULL is not true in SQL, and rows without a period would
    // otherwise never find their group.
    auto mismatches = [&db] {
        return db.value(
            "SELECT Count(*) FROM (SELECT fCustomer_ID, fYear, fQuarter, fMonth, Sum(fValue) AS v, Sum(fQuantity) AS q, "
            "Count(*) AS n FROM tSellout GROUP BY fCustomer_ID, fYear, fQuarter, fMonth) d "
            "FULL JOIN tSelloutSummary s ON s.fCustomer_ID = d.fCustomer_ID AND s.fYear IS d.fYear "
            "AND s.fQuarter IS d.fQuarter AND s.fMonth IS d.fMonth "
            "WHERE d.n IS NULL OR s.fRows IS NULL OR abs(s.fValue - d.v) > 1e-9 OR abs(s.fQuantity - d.q) > 1e-9 "
            "OR s.fRows <> d.n").toInt();
    };
    EXPECT_EQ(mismatches(), 0);
    db.execute("INSERT INTO tSellout (fCustomer_ID, fMonth, fYear, fValue) VALUES ('C1', '202401', '2024', 5)");
    // Neither row names a period, and one quantity is NULL. Together they add 15 to the value and
    // 1 to the quantity, since Sum skips NULL, but two to the row count.
    db.execute("INSERT INTO tSellout (fCustomer_ID, fValue, fQuantity) VALUES ('C2', 7, 1), ('C2', 8, NULL)");
    EXPECT_EQ(mismatches(), 0);
    db.execute("UPDATE tSellout SET fValue = fValue * 2 WHERE fCustomer_ID = 'C3'");
    // Changing the customer and the month moves the row between groups: the old group has to lose
    // its value and the new one gain it.
    db.execute("UPDATE tSellout SET fCustomer_ID = 'C4', fMonth = NULL WHERE fCustomer_ID = 'C1' AND fValue = 34");
    EXPECT_EQ(mismatches(), 0);
    db.execute("DELETE FROM tSellout WHERE fCustomer_ID = 'C2'");
    EXPECT_EQ(mismatches(), 0);
    // A group whose last row goes must disappear, not stay behind with zero sums.
    EXPECT_EQ(db.value("SELECT Count(*) FROM tSelloutSummary WHERE fCustomer_ID = 'C2'").toInt(), 0);
    db.execute("DELETE FROM tSellout");
    EXPECT_EQ(db.value("SELECT Count(*) FROM tSelloutSummary").toInt(), 0);
}

// One AreaValues object serves the whole test, because the kept figures live from one call to the
// next. The sell-out is changed behind its back to tell kept figures from fresh ones.
TEST(AreaValues, NationFiguresAreKeptWhileTheQueryIsTheSame)
{
    MapFixture fixture;
    MapLevels levels;
    AreaValues values;
    SalesQuery q;
    q.level = 1;
    ASSERT_TRUE(levels.LoadLevelAreas(1, QString()));
    ASSERT_TRUE(values.LoadAreaValues(1, levels[1], q));
    fixture.db().exec("UPDATE tSellout SET fValue = 1 WHERE fCustomer_ID = 'C2'");
    ASSERT_TRUE(values.LoadAreaValues(1, levels[1], q));
    // The database now holds 1 for this area; 116 proves that the repeated query was not run.
    EXPECT_EQ(levels[1].Areas.Find("03")->Value, 116);
    q.whereSellout = kBar; // another filter recomputes
    ASSERT_TRUE(values.LoadAreaValues(1, levels[1], q));
    // Only the latest query is remembered: the Bar filter pushed the unfiltered one out, so
    // returning to it reads the changed sell-out.
    q.whereSellout.clear();
    ASSERT_TRUE(values.LoadAreaValues(1, levels[1], q));
    EXPECT_EQ(levels[1].Areas.Find("03")->Value, 1);

    // Region maps always recompute.
    q.level = 2;
    q.levelCode = "03";
    ASSERT_TRUE(levels.LoadLevelAreas(2, "03"));
    ASSERT_TRUE(values.LoadAreaValues(2, levels[2], q));
    fixture.db().exec("UPDATE tSellout SET fValue = 2 WHERE fCustomer_ID = 'C2'");
    // The same query as the call before, yet the new value 2 must arrive.
    ASSERT_TRUE(values.LoadAreaValues(2, levels[2], q));
    EXPECT_EQ(levels[2].Areas.Find("012")->Value, 2);
}

// The filter names a field that does not exist, so the statement fails when it runs. The level
// must then look like one without sales, with the smallest width and class 0 throughout, so that
// no colours of an earlier query remain.
TEST(AreaValues, AFailingQueryLeavesNoValuesAndIsRunAgain)
{
    MapFixture fixture;
    MessageRecorder messages;
    MapLevels levels;
    AreaValues values;
    SalesQuery q;
    q.level = 1;
    q.whereSellout = " ( tCustomer.fNoSuchField = 1 ) ";
    ASSERT_TRUE(levels.LoadLevelAreas(1, QString()));
    EXPECT_FALSE(values.LoadAreaValues(1, levels[1], q));
    EXPECT_FALSE(messages.messages.isEmpty());
    EXPECT_EQ(levels[1].ClassWidth, 1);
    for (const clsGeoArea& a : levels[1].Areas)
        EXPECT_EQ(a.Range, 0);
    // With no statement kept for the level, the same query has nothing to match next time and runs
    // again.
    EXPECT_TRUE(values.LastSalesSQL(1).isEmpty());
}

TEST(AreaValues, PrintPreviewRowsForAreasWithSales)
{
    MapFixture fixture;
    MapLevels levels;
    AreaValues values;
    SalesQuery q;
    q.level = 1;
    q.whereSellout = kBar;
    ASSERT_TRUE(levels.LoadLevelAreas(1, QString()));
    ASSERT_TRUE(values.LoadAreaValues(1, levels[1], q));
    // The rows are built from the level alone, so the values have to be loaded into it first.
    const QList<QStringList> rows = AreaValues::CurrentPercentRows(levels[1]);
    // One row of three empty cells comes first, then one row for each area with sales: under the
    // Bar filter these are areas 01 and 05. The size is asserted because the lines below index the
    // list.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"", "", ""}));
    EXPECT_EQ(rows[1].value(0), "Piemonte");
    EXPECT_EQ(rows[2].value(0), "Veneto");
    EXPECT_EQ(rows[2].size(), 3);
}
