// What a run is made of, without a window: the WHERE of a run by the rows it keeps,
// the fiscal years offered, the wholesaler reports' condition, the formula list and
// the export captions of each report.
#include "ReportTestFixture.h"

#include <ReportCatalog.h>
#include <ReportChoices.h>
#include <ReportFormulas.h>
#include <ReportSql.h>
#include <clsGroup.h>
#include <clsTreeNodes.h>
#include <reports/RowSource.h>

#include <ProgramState.h>

#include <gtest/gtest.h>

using namespace modReport;

namespace {

// The condition the filter model writes for the customer group "Buyer's; group".
const QString GroupCondition = QStringLiteral(" ( ( tCustomer.fGroup1 IN ( 'Buyer''s; group' ) ) ) ");

// Measures a condition by the rows it keeps, not by its wording. The join is needed because the
// filter names columns of tCustomer, and an empty condition simply sums the whole table.
double SumOfValues(const ReportTestFixture& fx, const ReportQuery& where)
{
    return fx
        .value(QStringLiteral("SELECT Sum(tSellout.fValue) FROM (tSellout INNER JOIN tCustomer ON "
                              "tSellout.fCustomer_ID = tCustomer.fCustomer_ID) ") +
                   where.sql,
               where.params)
        .toDouble();
}

} // namespace

TEST(ReportWhere, KeepsTheRowsOfTheYearAndTheFilter)
{
    ReportTestFixture fx;
    const double all = fx.value(QStringLiteral("SELECT Sum(fValue) FROM tSellout")).toDouble();
    // Picks the group's customers by their codes, so the expected sum does not depend on the group
    // condition under test.
    const double allOfGroup =
        fx.value(QStringLiteral("SELECT Sum(fValue) FROM tSellout WHERE fCustomer_ID IN ('C001', 'C003')")).toDouble();
    const struct {
        const char* year;
        QString filter;
        double expected;
        // False only for ALL without a filter, where nothing is left to restrict and the word
        // WHERE must not appear.
        bool whereClause;
    } cases[] = {
        {"2024", QString(), fx.sum(QStringLiteral("fValue"), QStringLiteral("2024")), true},
        {"2024", GroupCondition,
         fx.sum(QStringLiteral("fValue"), QStringLiteral("2024"), QStringLiteral("tCustomer.fGroup1 = ?"),
                {ReportTestFixture::CustomerGroup}),
         true},
        {"ALL", QString(), all, false},
        {"ALL", GroupCondition, allOfGroup, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.year) + (c.filter.isEmpty() ? " without filter" : " with filter"));
        const ReportQuery where = ReportWhere(c.filter, QLatin1String(c.year));
        EXPECT_EQ(where.sql.contains(QStringLiteral("WHERE")), c.whereClause);
        // The year must reach the database through the parameters. Finding it in the text would
        // mean that it had been written into the SQL.
        EXPECT_FALSE(where.sql.contains(QLatin1String("2024"))) << "the year is bound";
        EXPECT_DOUBLE_EQ(SumOfValues(fx, where), c.expected);
    }
}

TEST(ReportWhere, OnlyAYearIsAFiscalYear)
{
    EXPECT_TRUE(IsFiscalYear(QStringLiteral("2024")));
    // Blanks around the year are accepted, while a word or an empty string is not a year.
    EXPECT_TRUE(IsFiscalYear(QStringLiteral(" 1999 ")));
    EXPECT_FALSE(IsFiscalYear(QStringLiteral("ALL")));
    EXPECT_FALSE(IsFiscalYear(QString()));
}

TEST(FiscalYearEntries, AreTheItemTreesYearsThenAll)
{
    clsTreeNodes tree;
    // An empty tree still offers the entry for all years, and so does a YEAR node without
    // children, so the list has at least that one entry.
    EXPECT_EQ(FiscalYearEntries(tree, QStringLiteral("ALL")), QStringList{"ALL"});
    tree.add(QString(), QStringLiteral("PERIOD"), QStringLiteral("Period"));
    tree.add(QStringLiteral("PERIOD"), QStringLiteral("YEAR"), QStringLiteral("Year"));
    EXPECT_EQ(FiscalYearEntries(tree, QStringLiteral("ALL")), QStringList{"ALL"});
    tree.add(QStringLiteral("YEAR"), QStringLiteral("YEAR.2022"), QStringLiteral("2022"));
    tree.add(QStringLiteral("YEAR"), QStringLiteral("YEAR.2023"), QStringLiteral("2023"));
    tree.add(QStringLiteral("PERIOD"), QStringLiteral("MONTH"), QStringLiteral("Month"));
    // An item under MONTH must not be offered as a year: only the children of YEAR count.
    tree.add(QStringLiteral("MONTH"), QStringLiteral("MONTH.202301"), QStringLiteral("202301"));
    // The last entry is the text passed in, shown here with another word than "ALL".
    EXPECT_EQ(FiscalYearEntries(tree, QStringLiteral("TUTTI")), (QStringList{"2022", "2023", "TUTTI"}));
}

// Adds groups one at a time so that each check isolates one reason for refusal. Only a code of the
// SELLOUTGROUP kind with an element state of 1 makes the reports available; the states -1 and 0 do
// not.
TEST(WholesalerReports, NeedASelloutFreeFieldWithItems)
{
    clsGroups groups;
    auto add = [&](const QString& code, int elementExist) {
        auto g = std::make_unique<clsGroup>();
        g->setCode(code);
        g->setElementExist(elementExist);
        // The collection takes over ownership, so the group's code and state are set before it is
        // handed on.
        groups.add(std::move(g));
    };
    add(QStringLiteral("GROUP1"), 1); // a customer free field does not count
    EXPECT_FALSE(WholesalerReportsAvailable(groups));
    add(QStringLiteral("SELLOUTGROUP2"), -1); // not counted
    add(QStringLiteral("SELLOUTGROUP3"), 0);
    EXPECT_FALSE(WholesalerReportsAvailable(groups));
    add(QStringLiteral("SELLOUTGROUP5"), 1);
    EXPECT_TRUE(WholesalerReportsAvailable(groups));
}

TEST(ReportFormulas, AreTheWholeListInTheEnginesOrderWithValuesAsTyped)
{
    ReportTestFixture fx;
    const QString filter = QStringLiteral("Selected filter :Channel : IN (<Buyer's; group>) * PERIOD: 2024");
    // The braces fill the fields by position: year, currency, free-field name, title and filter
    // line. Swapping two of these strings would still compile.
    const reports::Formulas f = SetReportVersion(LoadReportTexts(), {QStringLiteral("2024"), QStringLiteral("EUR"),
                                                                     ReportTestFixture::FreeFieldName,
                                                                     QStringLiteral("A 'title'; too"), filter});
    const QList<std::pair<const char*, QString>> expected = {
        {"Period", "Fiscal Year 2024"},
        {"TITLE", "A 'title'; too"},
        {"CURRENCY", "Sales in Value EUR"},
        {"MJAN", "JAN"},
        {"MFEB", "FEB"},
        {"MMAR", "MAR"},
        {"MAPR", "APR"},
        {"MMAY", "MAY"},
        {"MJUN", "JUN"},
        {"MJUL", "JUL"},
        {"MAUG", "AUG"},
        {"MSEP", "SEP"},
        {"MOCT", "OCT"},
        {"MNOV", "NOV"},
        {"MDEC", "DEC"},
        {"GRANDTOTAL", "GRAND TOTAL"},
        {"TOTAL", "TOTAL"},
        {"DATASOURCE", "Partner's; channel"},
        {"CUSTOMER", "Customer"},
        {"PRODLINE", "Product Line"},
        {"PRODSUBFAM", "Product SubFamily"},
        {"SELLOUTVALUE", "Value"},
        {"SELLOUTQTA", "Quantity"},
        {"SELLOUTIN", "Sales in "},
        {"TOTCUSTOMER", "TOTAL CUSTOMER"},
        {"CURRENCYQTA", "Sales in Quantity"},
        {"VALUEINTHOUSAND", "(Values in Thousand)"},
        {"ACTIVEFILTER", filter},
        {"PRODGROUP", "Product Group"},
    };
    QStringList names;
    for (const auto& [name, value] : expected) {
        // Looking a value up by name says nothing about its place, so the names are gathered here
        // in the expected order.
        names << QLatin1String(name);
        EXPECT_EQ(f.value(QLatin1String(name)), value) << name;
    }
    // Comparing the complete list catches a wrong order as well as a formula that is missing or
    // added.
    EXPECT_EQ(f.names(), names);
}

TEST(ReportFormulas, FilterLineOnlyForAnActiveFilterWithADescription)
{
    ReportTestFixture fx;
    EXPECT_EQ(FilterLine(QStringLiteral("Channel : IN (<Buyer's; group>) * "), true),
              QStringLiteral("Selected filter :Channel : IN (<Buyer's; group>) * "));
    // A description alone is not enough: an inactive filter gives no line, and below, neither does
    // an active one without a description.
    EXPECT_EQ(FilterLine(QStringLiteral("Channel : IN (<North>) * "), false), QString());
    EXPECT_EQ(FilterLine(QString(), true), QString()); // periods only
    EXPECT_EQ(PeriodLine(QStringLiteral("2024")), QStringLiteral("PERIOD: 2024"));
}

TEST(ReportExport, EachReportsFieldsGetTheirCaptions)
{
    // Has to exist before the captions and queries below, since it sets the text language and
    // fills the database they run on.
    ReportTestFixture fx;
    const QString field = QStringLiteral("Partner's | channel"); // a "|" in the name splits nothing
    // The position in this list is the report number, so it needs an entry for every index below
    // ReportCount.
    const QList<QStringList> expected = {
        {field, "Month", "Value"},
        {"Customer ID", "Company", "Month", "Value"},
        {"Customer ID", "Company", field, "Month", "Value"},
        {"Customer ID", "Company", "Product Line", "Month", "Value"},
        {"Customer ID", "Company", "Product Line", "Month", "Quantity"},
        {"Customer ID", "Company", "Product Group", "Month", "Value"},
        {"Customer ID", "Company", "Product Group", "Month", "Quantity"},
        {"Customer ID", "Company", "Product Subfamily", "Month", "Value"},
        {"Customer ID", "Company", "Product Subfamily", "Month", "Quantity"},
    };
    const ReportQuery where = ReportWhere(QString(), ReportTestFixture::Year);
    for (int index = 0; index < ReportCount; ++index) {
        SCOPED_TRACE(index);
        const QStringList captions = ExportCaptions(index, field);
        EXPECT_EQ(captions, expected[index]);
        const ReportQuery select = ReportSelect(index, 1, where);
        // Runs the real SELECT on the fixture's database, so a field or table name that does not
        // exist would surface here.
        reports::QueryRows rows(ProgramState::instance().localDatabase(), select.sql, select.params);
        // Compares the number of fields only; the wording and order of the captions are checked
        // against the list above.
        EXPECT_EQ(rows.fieldNames().size(), captions.size()) << "one caption per field of the SELECT";
    }
}
