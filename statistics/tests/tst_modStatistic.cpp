// The dimension pieces, code by code, and each piece run on the fixture.
#include "StatisticFixture.h"
#include "modStatistic.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <gtest/gtest.h>

using namespace modStatistic;

namespace {

// The chains are compared as whole strings, so a changed space or join order fails the test. The
// area tables are reached through tCustomer, because the sell-out rows carry only the customer.
const char* const kNielsenChain = "tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID "
                                  "INNER JOIN tNielsen ON tCustomer.fNielsen_cd = tNielsen.fNielsen_cd";
const char* const kRegionChain = "tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID "
                                 "INNER JOIN tRegion ON tCustomer.fRegion_cd = tRegion.fRegion_cd";
const char* const kSubRegionChain = "tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID "
                                    "INNER JOIN tSubRegion ON tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd";
const char* const kBasicChain = "tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID";
// The grouping is by code, so a descriptive column has to go through an aggregate. Min picks one
// value per group, and all rows of a province share the same names.
const char* const kSubRegionLabel = "(Min(tSubRegion.fSubRegion_short_dn) || ' - ' || Min(tSubRegion.fSubRegion_dn))";

// One dimension, addressed by group and option, with the pieces expected for it. The code shown in
// traces is group * 10 + option, so group 2 with option 1 is 21.
struct DimensionCase {
    int group;
    int option;
    const char* field;
    const char* description; // and the pivot field of a prefixed dimension
    // A null name also marks the dimension as having no field, and the run on the database leaves
    // it out.
    const char* name;        // nullptr: the name lookup fails
    const char* prefix;
    const char* chain;
    const char* area;
    bool customerLevel;
    // The joins are inner, so a sell-out row without a match in the joined table is not counted.
    int groups; // groups of the fixture's sell-out (under the chain's joins)
};

// Options 3 and 4 of group 0 repeat the pieces of 1 and 2 and add only an area filter. Their group
// counts are therefore the same, as the run below applies no filter. The customer level of group 4
// holds even for an option without a field (4, 2), whereas a code outside group 0's options (0, 5)
// has none.
const DimensionCase kCases[] = {
    {0, 0, "tNielsen.fNielsen_cd", "Min(tNielsen.fNielsen_dn)", "Nielsen Area", "", kNielsenChain, "", true, 2},
    {0, 1, "tRegion.fRegion_cd", "Min(tRegion.fRegion_dn)", "Region", "", kRegionChain, "", true, 3},
    {0, 2, "tSubRegion.fSubRegion_cd", kSubRegionLabel, "Province", "", kSubRegionChain, "", true, 4},
    {0, 3, "tRegion.fRegion_cd", "Min(tRegion.fRegion_dn)", "Region", "", kRegionChain,
     "tCustomer.fNielsen_cd = :areaCode", true, 3},
    {0, 4, "tSubRegion.fSubRegion_cd", kSubRegionLabel, "Province", "", kSubRegionChain,
     "tCustomer.fRegion_cd = :areaCode", true, 4},
    {1, 0, "tSellout.fProduct_Line", "('PL ' || IFNULL(tSellout.fProduct_Line, ''))", "Product Line", "PL", kBasicChain,
     "", false, 4},
    {1, 1, "tSellout.fProduct_Family", "tSellout.fProduct_Family", "Product Family", "", kBasicChain, "", false, 6},
    {1, 2, "tSellout.fProduct_SubFamily", "tSellout.fProduct_SubFamily", "Product SubFamily", "", kBasicChain, "",
     false, 1},
    {1, 3, "tSellout.fProduct_Group", "tSellout.fProduct_Group", "Product Group", "", kBasicChain, "", false, 5},
    {2, 0, "tSellout.fYear", "('Y ' || IFNULL(tSellout.fYear, ''))", "Year", "Y", kBasicChain, "", false, 2},
    {2, 1, "tSellout.fQuarter", "('Q ' || IFNULL(tSellout.fQuarter, ''))", "Quarter", "Q", kBasicChain, "", false, 6},
    {2, 2, "tSellout.fMonth", "('M ' || IFNULL(tSellout.fMonth, ''))", "Month", "M", kBasicChain, "", false, 9},
    // Free fields: option n is the n-th field holding data.
    {3, 0, "tSellout.fSelloutGroup1", "tSellout.fSelloutGroup1", "Order channel", "", kBasicChain, "", false, 3},
    {3, 1, "", "", nullptr, "", kBasicChain, "", false, 0},
    {4, 0, "tCustomer.fGroup1", "tCustomer.fGroup1", "Channel", "", kBasicChain, "", true, 2},
    {4, 1, "tCustomer.fGroup2", "tCustomer.fGroup2", "Class", "", kBasicChain, "", true, 3},
    {4, 2, "", "", nullptr, "", kBasicChain, "", true, 0},
    // Codes outside the table.
    {0, 5, "", "", nullptr, "", kBasicChain, "", false, 0},
    {1, 4, "", "", nullptr, "", kBasicChain, "", false, 0},
    {2, 3, "", "", nullptr, "", kBasicChain, "", false, 0},
    {9, 9, "", "", nullptr, "", kBasicChain, "", false, 0},
};

} // namespace

TEST(modStatistic, EveryDimensionCodeGivesItsPieces)
{
    const StatisticInputs inputs = StatisticFixture::inputs();
    for (const DimensionCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "code " << c.group * 10 + c.option);
        EXPECT_EQ(StatGroupField(c.group, c.option, false, inputs), c.field);
        const bool prefixed = *c.prefix != '\0';
        // With the flag set, the field serves as a column heading. Only a prefixed dimension then
        // changes: code 20 gives the expression that yields "Y 2024", while code 1 still gives the
        // plain region code.
        EXPECT_EQ(StatGroupField(c.group, c.option, true, inputs), prefixed ? c.description : c.field);
        EXPECT_EQ(StatDescriptionField(c.group, c.option, inputs), c.description);
        EXPECT_EQ(StatPeriodCode(c.group, c.option), c.prefix);
        EXPECT_EQ(StatFromClause(c.group, c.option), c.chain);
        EXPECT_EQ(StatAreaFilter(c.group, c.option), c.area);
        EXPECT_EQ(StatIsCustomerLevel(c.group, c.option), c.customerLevel);
        if (c.name)
            EXPECT_EQ(StatDimensionName(c.group, c.option, inputs), c.name);
        else
            EXPECT_THROW(StatDimensionName(c.group, c.option, inputs), platform::Error);
    }
}

TEST(modStatistic, EveryPieceRunsOnTheDatabase)
{
    StatisticFixture fixture;
    const StatisticInputs inputs = StatisticFixture::inputs();
    for (const DimensionCase& c : kCases) {
        // An empty field would leave "SELECT , FROM", which is no valid statement.
        if (!c.name)
            continue;
        SCOPED_TRACE(testing::Message() << "code " << c.group * 10 + c.option);
        // The three pieces must agree with each other: the field and the description may use only
        // tables that the chain joins, and anything not grouped must be an aggregate. %1 stands
        // twice because the grouping is by the very field selected.
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 GROUP BY %1")
                                .arg(StatGroupField(c.group, c.option, false, inputs),
                                     StatDescriptionField(c.group, c.option, inputs),
                                     StatFromClause(c.group, c.option));
        localdb::Recordset rs = fixture.db().openRecordset(sql);
        EXPECT_EQ(rs.recordCount(), c.groups);
    }
    // The summary stands in under the sell-out's name.
    const QString summary = QStringLiteral("SELECT Count(*) FROM ") +
                            StatFromClause(0, 1, QStringLiteral("tSelloutSummary AS tSellout"));
    EXPECT_EQ(fixture.db().value(summary).toInt(), 12);
}

TEST(modStatistic, TheSubRegionIsDescribedByItsParameter)
{
    StatisticFixture fixture;
    StatisticInputs inputs = StatisticFixture::inputs();
    // The three flags switch on the code, the short name and the full name, in this order, and the
    // chosen parts are joined by " - ". So "110" gives the code and the short name, "065 - SA". A
    // code used alone is not trimmed, but one joined to other parts is.
    struct {
        const char* flags;
        const char* expression;
        const char* salerno;
    } cases[] = {
        {"011", kSubRegionLabel, "SA - Salerno"},
        {"110", "(Min(Trim(tSubRegion.fSubRegion_cd)) || ' - ' || Min(tSubRegion.fSubRegion_short_dn))", "065 - SA"},
        {"100", "Min(tSubRegion.fSubRegion_cd)", "065"},
        {"111", "(Min(Trim(tSubRegion.fSubRegion_cd)) || ' - ' || Min(tSubRegion.fSubRegion_short_dn) || ' - ' || "
                "Min(tSubRegion.fSubRegion_dn))", "065 - SA - Salerno"},
        // No part chosen: the name, rather than an expression without a field.
        {"000", "Min(tSubRegion.fSubRegion_dn)", "Salerno"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Only the flags change between cases; the other inputs stay those of the fixture.
        inputs.subRegionDescr = QLatin1String(c.flags);
        EXPECT_EQ(StatDescriptionField(0, 4, inputs), c.expression);
        // The condition keeps a single province, so the query returns one row and its value is
        // that province's description.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE tSubRegion.fSubRegion_cd = '065' GROUP BY %3")
                                .arg(StatDescriptionField(0, 4, inputs), StatFromClause(0, 4), StatGroupField(0, 4, false, inputs));
        EXPECT_EQ(fixture.db().value(sql).toString(), c.salerno);
    }
}

TEST(modStatistic, FreeFieldOptionsAreTheFieldsWithDataInKeyOrder)
{
    // Built from empty inputs, so that the three fields set here are the only ones known.
    StatisticInputs inputs;
    inputs.setGroup(QStringLiteral("GROUP3"), QStringLiteral("Third"), 1);
    inputs.setGroup(QStringLiteral("GROUP7"), QStringLiteral("Seventh"), 2);
    // A field set with -1 is left out of the list and takes no option number. Option 1 is
    // therefore GROUP7, the second field listed, although GROUP5 comes before it by key.
    inputs.setGroup(QStringLiteral("GROUP5"), QStringLiteral("Fifth"), -1);
    EXPECT_EQ(FreeFieldKeys(4, inputs), QStringList({"GROUP3", "GROUP7"}));
    EXPECT_EQ(StatGroupField(4, 1, false, inputs), "tCustomer.fGroup7");
    EXPECT_EQ(StatDimensionName(4, 1, inputs), "Seventh");
    // Group 3 is a free-field group with nothing set, and group 2 is not one at all; both give an
    // empty list instead of an error.
    EXPECT_TRUE(FreeFieldKeys(3, inputs).isEmpty());
    EXPECT_TRUE(FreeFieldKeys(2, inputs).isEmpty());
}

TEST(modStatistic, ACodeBeyondThirtyTwoBitsIsAnOverflow)
{
    // The code is group * 10 + option: 2147483640 + 7 is exactly the largest 32-bit value, and one
    // more no longer fits.
    EXPECT_EQ(StatDimension(214748364, 7), 2147483647);
    // Caught by hand because the error number matters too, which EXPECT_THROW would not check.
    try {
        StatDimension(214748364, 8);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
    // The lower end is guarded as well: -214748365 * 10 lies below -2147483648. The call goes
    // through StatPeriodCode to show that the pieces share the same check.
    EXPECT_THROW(StatPeriodCode(-214748365, 0), platform::Error);
}
