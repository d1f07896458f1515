// Every statistic over one and two dimensions on the fixture (StatisticFixture.h
// lists its rows), read from the sell-out rows and from the summary.
#include "StatisticCompute.h"
#include "StatisticFixture.h"
#include "StatisticStatements.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ready-made conditions in SQL, passed to the computation through the inputs. They name columns of
// two tables: a customer condition can still be answered from the summary, a product one needs the
// sell-out rows.
const char* const kBarCustomers = " ( ( tCustomer.fGroup1 IN ( 'Bar' ) ) ) ";
const char* const kFood = " ( ( tSellout.fProduct_Group IN ( 'FOOD' ) ) ) ";
const char* const kYear2023 = " ( ( tSellout.fYear IN ( '2023' ) ) ) ";
const char* const kYear1999 = " ( ( tSellout.fYear IN ( '1999' ) ) ) ";

// The members with defaults come last so that most cases can leave them out. To give a later one,
// those before it must be written too: a percent of 70 needs "", false, "" in front of it. A
// group2 of -1 means one dimension, and option2 then has no effect.
struct Case {
    const char* name;
    int kind;
    int group1, option1, group2, option2;
    std::vector<const char*> captions;
    std::vector<const char*> rows; // label|figure|…, an empty figure for an empty cell
    const char* where = "";
    bool quantity = false;
    const char* area = "";
    double percent = 80;
};

// The figures check each other: regions, Nielsen areas, years and free fields each add up to 305
// in value, and the rows of kind 1 to 13 both ways. Customers do not add up like that: PL PASTA
// has 4 active ones, but 5 over the quarters, because a customer counts once in each quarter. For
// 70 % the FOOD shares 40 and 30 reach the limit exactly, so two are enough; for 90 % it takes 40
// + 30 + 20, three customers.
const Case kCases[] = {
    // Kind 0: the largest group first, periods in their own order, crosstabs by code.
    {"value by region", 0, 0, 1, -1, 0, {"Region", "EUR Value"}, {"Campania|160", "Lombardia|75", "Piemonte|70"}},
    {"quantity by region", 0, 0, 1, -1, 0, {"Region", "Quantity"}, {"Piemonte|18", "Lombardia|8", "Campania|7"}, "", true},
    {"value by Nielsen area", 0, 0, 0, -1, 0, {"Nielsen Area", "EUR Value"}, {"Sud|160", "Nord|145"}},
    {"value by year", 0, 2, 0, -1, 0, {"Year", "EUR Value"}, {"Y 2023|95", "Y 2024|210"}},
    {"value by product line, equal sums in code order", 0, 1, 0, -1, 0, {"Product Line", "EUR Value"},
     {"PL PASTA|105", "PL BEVANDE|100", "PL VINI|100", "PL REGALI|0"}},
    {"value by sell-out free field", 0, 3, 0, -1, 0, {"Order channel", "EUR Value"}, {"SHOP|165", "WEB|130", "-|10"}},
    {"value by customer free field, one group whatever the case", 0, 4, 0, -1, 0, {"Channel", "EUR Value"},
     {"Bar|220", "Hotel|85"}},
    {"value by region and year", 0, 0, 1, 2, 0, {"Region", "Y 2023", "Y 2024"},
     {"Piemonte|-15|85", "Lombardia||75", "Campania|110|50"}},
    {"value by region and a free field with empty values", 0, 0, 1, 4, 1, {"Region", "<>", "A", "B"},
     {"Piemonte||25|45", "Lombardia|75||", "Campania||40|120"}},
    {"value by product line and year", 0, 1, 0, 2, 0, {"Product Line", "Y 2023", "Y 2024"},
     {"PL BEVANDE|85|15", "PL PASTA|10|95", "PL REGALI|0|", "PL VINI||100"}},
    {"regions of one Nielsen area", 0, 0, 3, -1, 0, {"Region", "EUR Value"}, {"Lombardia|75", "Piemonte|70"}, "", false,
     "01"},
    {"provinces of one region", 0, 0, 4, -1, 0, {"Province", "EUR Value"}, {"SA - Salerno|120", "NA - Napoli|40"}, "",
     false, "15"},
    {"value by region of the Bar customers", 0, 0, 1, -1, 0, {"Region", "EUR Value"},
     {"Campania|120", "Lombardia|75", "Piemonte|25"}, kBarCustomers},
    {"no sell-out under the filter", 0, 0, 1, 2, 0, {"Region"}, {}, kYear1999},
    // Kind 1 counts sell-out rows, and never looks at a second dimension.
    {"rows by region", 1, 0, 1, -1, 0, {"Region", "N Customer"}, {"Piemonte|6", "Campania|4", "Lombardia|3"}},
    {"rows by product line", 1, 1, 0, 2, 0, {"Product Line", "N Customer"},
     {"PL PASTA|6", "PL VINI|3", "PL BEVANDE|2", "PL REGALI|2"}},
    // Kind 2: customers with a non-zero quantity, once per group.
    {"active customers by product line", 2, 1, 0, -1, 0, {"Product Line", "N Customer"},
     {"PL PASTA|4", "PL VINI|3", "PL REGALI|2", "PL BEVANDE|1"}},
    {"active customers by year", 2, 2, 0, -1, 0, {"Year", "N Customer"}, {"Y 2023|3", "Y 2024|5"}},
    {"active customers by product line and quarter", 2, 1, 0, 2, 1,
     {"Product Line", "Q 202301", "Q 202302", "Q 202304", "Q 202401", "Q 202402", "Q 202404"},
     {"PL BEVANDE|1|||||", "PL PASTA||1||2|1|1", "PL REGALI|||2|||", "PL VINI||||1|2|"}},
    {"active customers by region and year", 2, 0, 1, 2, 0, {"Region", "Y 2023", "Y 2024"},
     {"Campania|2|2", "Lombardia||1", "Piemonte|1|2"}},
    {"active customers in the regions of one Nielsen area", 2, 0, 3, -1, 0, {"Region", "N Customer"},
     {"Piemonte|2", "Lombardia|1"}, "", false, "01"},
    {"active customers by region in 2023", 2, 0, 1, -1, 0, {"Region", "N Customer"}, {"Campania|2", "Piemonte|1"},
     kYear2023},
    // Kind 3: 85 % for one customer gives 1; 40/30/20/10 gives 3; 50/30/20 reaches 80 %
    // exactly with two; a total of 0 gives 0. Groups in code order.
    {"customers for 80 % by product group", 3, 1, 3, -1, 0, {"Product Group", "N Customer"},
     {"DRINK|1", "FOOD|3", "GIFT|0", "SNACK|1", "WINE|2"}},
    {"customers for 70 %", 3, 1, 3, -1, 0, {"Product Group", "N Customer"},
     {"DRINK|1", "FOOD|2", "GIFT|0", "SNACK|1", "WINE|2"}, "", false, "", 70},
    {"customers for 90 %", 3, 1, 3, -1, 0, {"Product Group", "N Customer"},
     {"DRINK|2", "FOOD|3", "GIFT|0", "SNACK|1", "WINE|3"}, "", false, "", 90},
    {"customers for 80 % by region", 3, 0, 1, -1, 0, {"Region", "N Customer"},
     {"Piemonte|2", "Lombardia|1", "Campania|2"}},
    {"customers for 80 % by region and year", 3, 0, 1, 2, 0, {"Region", "Y 2023", "Y 2024"},
     {"Campania|1|2", "Lombardia||1", "Piemonte|1|2"}},
    {"customers for 80 % in the provinces of one region", 3, 0, 4, -1, 0, {"Province", "N Customer"},
     {"NA - Napoli|1", "SA - Salerno|1"}, "", false, "15"},
    {"customers for 80 % of the food", 3, 0, 1, -1, 0, {"Region", "N Customer"},
     {"Piemonte|2", "Lombardia|1", "Campania|1"}, kFood},
};

// Twelve significant digits hide the small rounding errors of summed doubles, so a sum prints as
// 160 and not with a tail of decimals. A null cell becomes an empty text, which keeps it apart
// from a figure of 0.
QString cellText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 12);
    return v.toString();
}

// A null label is written as "-", so it cannot be confused with a label that is an empty text. A
// null figure stays empty: "PL REGALI|0|" is a zero in the first year and nothing in the second.
std::vector<QString> rowTexts(const StatisticResult& r)
{
    std::vector<QString> rows;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells{r.value(i, 0).isNull() ? QStringLiteral("-") : r.value(i, 0).toString()};
        for (int c = 1; c < r.columnCount(); ++c)
            cells << cellText(r.value(i, c));
        rows.push_back(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// The names of the area and of the statistic are left out, since the cases compare captions and
// figures only; the test of title and footnote sets them.
StatisticChoice choiceOf(const Case& c)
{
    StatisticChoice choice;
    choice.statistic = c.kind;
    choice.quantity = c.quantity;
    choice.group1 = c.group1;
    choice.group1Detail = c.option1;
    choice.group2 = c.group2;
    choice.group2Detail = c.option2;
    choice.areaCode = QLatin1String(c.area);
    choice.percent = c.percent;
    return choice;
}

// This has to return void because ASSERT_EQ leaves the function with a plain return. It gives up
// the current case only, and the caller goes on with the next.
void expectCase(localdb::Database& db, const Case& c)
{
    const StatisticResult r = ComputeStatistic(db, choiceOf(c), StatisticFixture::inputs(QLatin1String(c.where)));
    QStringList captions;
    for (const char* caption : c.captions)
        captions << QLatin1String(caption);
    // The captions are joined before they are compared, so a failure prints both lists whole. An
    // empty result over two dimensions has just the caption of the first one, since no value of
    // the second was found.
    EXPECT_EQ(r.captions().join(QLatin1Char('|')).toStdString(), captions.join(QLatin1Char('|')).toStdString());
    const std::vector<QString> rows = rowTexts(r);
    // The number of rows is asserted first because the loop indexes the expected rows by the
    // position of the computed ones.
    ASSERT_EQ(rows.size(), c.rows.size());
    // The label of a group that merges case variants ("Bar", "bar") may be either.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].toLower().toStdString(), QString::fromUtf8(c.rows[i]).toLower().toStdString()) << "row " << i;
}

// A choice with geography as its only group; the area matters to the options that look inside one
// area, 3 and 4.
StatisticChoice geography(int option, const QString& area = QString())
{
    StatisticChoice choice;
    choice.group1 = 0;
    choice.group1Detail = option;
    choice.areaCode = area;
    return choice;
}

// The parameter says whether the fixture has the summary table. The figures must be the same both
// ways.
class StatisticCases : public testing::TestWithParam<bool> {};

} // namespace

TEST_P(StatisticCases, EveryCaseGivesTheFiguresWorkedOutByHand)
{
    // One fixture serves all the cases, which works because computing a statistic leaves no tables
    // behind; a test further down checks that.
    StatisticFixture fixture(GetParam());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        expectCase(fixture.db(), c);
    }
}

// Bool() gives false and true. The function turns them into readable test names, which may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(FromSummaryAndFromRows, StatisticCases, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithSummary") : std::string("SelloutRowsOnly");
                         });

TEST(StatisticCompute, TheSummaryAnswersGeographyPeriodsAndCustomerFieldsOnly)
{
    // The summary fails as soon as one part needs the sell-out rows: a product group, a sell-out
    // free field as second dimension, or a product column in the filter. Geography, periods and
    // customer fields pass, also when combined.
    struct {
        int group1, option1, group2, option2;
        const char* where;
        bool answers;
    } cases[] = {
        {0, 1, 2, 0, "", true},
        {0, 1, 4, 1, kYear2023, true},
        {2, 2, -1, 0, kBarCustomers, true},
        {1, 0, -1, 0, "", false},
        {0, 1, 3, 0, "", false},
        {0, 1, -1, 0, kFood, false},
        // A code inside a quoted value is no column.
        {0, 1, -1, 0, " ( ( tCustomer.fGroup1 IN ( 'fProduct_Line' ) ) ) ", true},
    };
    for (const auto& c : cases) {
        StatisticChoice choice;
        choice.group1 = c.group1;
        choice.group1Detail = c.option1;
        choice.group2 = c.group2;
        choice.group2Detail = c.option2;
        // No database is passed, so this judges the choice and the filter only. Whether the
        // summary exists is asked separately below.
        EXPECT_EQ(modStatisticSql::SummaryAnswers(choice, StatisticFixture::inputs(QLatin1String(c.where))), c.answers)
            << c.group1 << c.option1 << " " << c.group2 << c.option2 << " " << c.where;
    }
    StatisticFixture with(true), without(false);
    EXPECT_TRUE(modStatisticSql::HasStatisticSummary(with.db()));
    EXPECT_FALSE(modStatisticSql::HasStatisticSummary(without.db()));
}

TEST(StatisticCompute, TheSummaryCountsFollowEveryChangeOfTheSellOut)
{
    StatisticFixture fixture;
    localdb::Database& db = fixture.db();
    // The groups are counted afresh from the sell-out and compared with the summary; the result is
    // the number of groups that differ. The full join also finds a group that exists on one side
    // only. Year, quarter and month are matched with IS because they can be null, and "=" would
    // never pair two nulls. The CASE has no ELSE, so values of 0 or null are not counted.
    auto mismatches = [&db] {
        return db.value(QStringLiteral(
            "SELECT Count(*) FROM (SELECT fCustomer_ID, fYear, fQuarter, fMonth, Count(*) AS n, "
            "Count(CASE WHEN fValue <> 0 THEN 1 END) AS nv, Count(CASE WHEN fQuantity <> 0 THEN 1 END) AS nq "
            "FROM tSellout GROUP BY fCustomer_ID, fYear, fQuarter, fMonth) d "
            "FULL JOIN tSelloutSummary s ON s.fCustomer_ID = d.fCustomer_ID AND s.fYear IS d.fYear "
            "AND s.fQuarter IS d.fQuarter AND s.fMonth IS d.fMonth "
            "WHERE d.n IS NULL OR s.fRows IS NULL OR s.fRows <> d.n OR s.fValueRows <> d.nv OR s.fQuantityRows <> d.nq"))
            .toInt();
    };
    EXPECT_EQ(mismatches(), 0);
    // The first row has a value of 0 and no quantity, so it raises the row count alone. The second
    // has no period at all and counts as a quantity row but not as a value row.
    db.execute(QStringLiteral("INSERT INTO tSellout (fCustomer_ID, fMonth, fYear, fValue, fQuantity) VALUES "
                              "('C1', '202401', '2024', 0, NULL), ('C2', NULL, NULL, NULL, 3)"));
    EXPECT_EQ(mismatches(), 0);
    // The rows stay in their groups here, but their values become 0, so the count of value rows
    // has to fall while the count of rows does not.
    db.execute(QStringLiteral("UPDATE tSellout SET fValue = 0 WHERE fCustomer_ID = 'C3'"));
    // Changing the month moves the rows to other groups, the one without a period included. The
    // old groups must lose them, and the rows that now share all their keys must be counted
    // together.
    db.execute(QStringLiteral("UPDATE tSellout SET fQuantity = 7, fMonth = '202412' WHERE fCustomer_ID = 'C2'"));
    EXPECT_EQ(mismatches(), 0);
    // All the rows of two customers go, so their groups must vanish from the summary too. One left
    // behind, even with a count of 0, would have no partner in the join and be reported.
    db.execute(QStringLiteral("DELETE FROM tSellout WHERE fCustomer_ID IN ('C1', 'C5')"));
    EXPECT_EQ(mismatches(), 0);
}

TEST(StatisticCompute, TitleFootnoteAndFormatComeWithTheFigures)
{
    StatisticFixture fixture;
    // Option 3 with area 02 asks for the regions of one Nielsen area. Campania is the only one
    // with sell-out there, so a single row is expected.
    StatisticChoice choice = geography(3, QStringLiteral("02"));
    choice.areaName = QStringLiteral("Sud");
    choice.statisticName = QStringLiteral("SELLOUT");
    choice.quantity = true;
    const StatisticResult r = ComputeStatistic(fixture.db(), choice, StatisticFixture::inputs());
    EXPECT_EQ(r.title, "SELLOUT");
    EXPECT_EQ(r.footnote, "Sud");
    EXPECT_EQ(r.valueFormat(), "#,###");
    EXPECT_FALSE(r.isCrosstab());
    ASSERT_EQ(r.rowCount(), 1);
    // The code of the region is kept beside its label, which is what the rows show.
    EXPECT_EQ(r.rowCode(0).toString(), "15");
    EXPECT_EQ(r.seriesCount(), 1);
    EXPECT_EQ(r.seriesName(0), "Quantity");
    // With the quantity switched off the format has decimals, even though this statistic counts
    // customers.
    choice.quantity = false;
    choice.statistic = StatisticActiveCustomers;
    EXPECT_EQ(ComputeStatistic(fixture.db(), choice, StatisticFixture::inputs()).valueFormat(), "#,###.#0");
}

TEST(StatisticCompute, AnAreaCodeIsAValueNotSql)
{
    StatisticFixture fixture;
    // Compared as a value, this text equals no region's code and the result is empty. Pasted into
    // the statement, its second half would hold for every row, and provinces would come back.
    const StatisticChoice choice = geography(4, QStringLiteral("15' OR '1' = '1"));
    EXPECT_TRUE(ComputeStatistic(fixture.db(), choice, StatisticFixture::inputs()).isEmpty());
}

TEST(StatisticCompute, FailuresAreErrorsWithADescription)
{
    StatisticFixture fixture;
    StatisticChoice choice = geography(1);
    StatisticInputs inputs = StatisticFixture::inputs(QStringLiteral(" ( tCustomer.fNoSuchField = 1 ) "));
    // A column that does not exist is found only when the database reads the statement; the caller
    // still gets the program's own error type, with a description. FAIL is reached if nothing was
    // thrown.
    try {
        ComputeStatistic(fixture.db(), choice, inputs);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_FALSE(e.description().isEmpty());
    }
    // A group missing from the collection: the dimension has no name.
    StatisticInputs noRegion;
    try {
        ComputeStatistic(fixture.db(), choice, noRegion);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        // The description names the missing entry, so the message tells which dimension could not
        // be found.
        EXPECT_TRUE(e.description().contains("REGION"));
    }
    // A free-field option without a field behind it.
    choice.group1 = 4;
    // The inputs are complete again here, so the error can only come from the free-field option.
    choice.group1Detail = 5;
    EXPECT_THROW(ComputeStatistic(fixture.db(), choice, StatisticFixture::inputs()), platform::Error);
    // A kind the chooser does not offer shows nothing.
    choice.statistic = 7;
    // The choice still holds the free-field option that has just thrown, so an unknown kind must
    // be sorted out before the groups are looked at. The result has no columns at all, not just no
    // rows.
    EXPECT_EQ(ComputeStatistic(fixture.db(), choice, StatisticFixture::inputs()).columnCount(), 0);
}

TEST(StatisticCompute, NothingIsLeftInTheDatabase)
{
    StatisticFixture fixture;
    const QStringList before = fixture.db().tableNames();
    // All the cases run on one connection, so a table left by any of them would still be there at
    // the end. The figures are not looked at.
    for (const Case& c : kCases)
        ComputeStatistic(fixture.db(), choiceOf(c), StatisticFixture::inputs(QLatin1String(c.where)));
    EXPECT_EQ(fixture.db().tableNames(), before);
    // Temporary tables are recorded in a catalogue of their own in SQLite, so they are counted
    // separately from the table names above.
    EXPECT_EQ(fixture.db().value(QStringLiteral("SELECT Count(*) FROM temp.sqlite_master")).toInt(), 0);
}

TEST(StatisticCompute, NegativeValuesCountUpToTheCustomerThatReachesTheShare)
{
    StatisticFixture fixture;
    // MIX: 90, 30, -20 of 100 (the share passes 100 and comes back); NEG: 10 and -50
    // of -40 (the larger customer's share is negative).
    fixture.db().execute(QStringLiteral(
        "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fValue) VALUES ('C1', 'MIX', 90), ('C2', 'MIX', 30), "
        "('C3', 'MIX', -20), ('C4', 'NEG', 10), ('C5', 'NEG', -50)"));
    StatisticChoice choice;
    choice.statistic = StatisticPercentCustomers;
    choice.group1 = 1;
    choice.group1Detail = 3;
    // Customers are added from the largest value down until the share is reached. MIX starts with
    // 90 of 100, enough for 10 % and 80 %; for 95 % the next one brings it to 120. NEG starts with
    // 10 of -40, a share of -25 %, and only the second customer brings it to 100 %, so it takes
    // two in each case.
    const struct {
        double percent;
        int mix, neg;
    } cases[] = {{80, 1, 2}, {95, 2, 2}, {10, 1, 2}};
    // The filter keeps the fixture's other product groups out, which leaves exactly two rows.
    const QString mixAndNeg = QStringLiteral(" ( ( tSellout.fProduct_Group IN ( 'MIX', 'NEG' ) ) ) ");
    for (const auto& c : cases) {
        choice.percent = c.percent;
        const StatisticResult r = ComputeStatistic(fixture.db(), choice, StatisticFixture::inputs(mixAndNeg));
        ASSERT_EQ(r.rowCount(), 2);
        // Groups come in code order for this statistic, so MIX is row 0 and NEG is row 1.
        EXPECT_EQ(r.value(0, 1).toInt(), c.mix) << c.percent;
        EXPECT_EQ(r.value(1, 1).toInt(), c.neg) << c.percent;
    }
}
