// Node keys and the taking apart of a group's items query.
#include "clsGroup.h"
#include "modNodeKeys.h"

#include <platform/Error.h>

#include <gtest/gtest.h>

using namespace modNodeKeys;

// Feeds plain strings to the key functions and to clsGroup and compares the pieces that come back.
// setQuery cuts a query text into code field, description field, select part, ORDER BY and table,
// which the getters then return; setRoot picks the parent table separately. Each test builds its
// own objects, so no state passes from one test to the next and their order is free.
TEST(NodeKeys, SplitAtTheFirstDot)
{
    EXPECT_EQ(modNodeKeys::GroupCodeOfKey("G1.A.B"), "G1");
    EXPECT_EQ(modNodeKeys::ItemCodeOfKey("G1.A.B"), "A.B");
    EXPECT_EQ(modNodeKeys::GroupCodeOfKey("G1"), "G1");
    EXPECT_EQ(modNodeKeys::ItemCodeOfKey("G1"), "");
    EXPECT_FALSE(modNodeKeys::IsGroupKey("G1.A.B"));
    EXPECT_TRUE(modNodeKeys::IsGroupKey("G1"));
    EXPECT_TRUE(modNodeKeys::IsRootKey("CUSTOMER"));
    EXPECT_FALSE(modNodeKeys::IsGroupKey("CUSTOMER"));
    // Letter case counts.
    EXPECT_FALSE(modNodeKeys::IsRootKey("customer"));
    EXPECT_TRUE(modNodeKeys::IsGroupKey("customer"));
}

namespace {
// One query text with the pieces expected from it, compared exactly: letter case, line feeds and
// the blank at the end count.
struct QueryCase {
    const char* query;
    const char* fieldCode;
    const char* fieldDescr;
    const char* sql;
    const char* orderBy;
    const char* table;
};
}

TEST(GroupQuery, TakenApartIntoItsPieces)
{
    // A single selected field serves as both code and description, as in the first case. The
    // second case shows the WHERE falling away: sql stops after the table and orderBy begins
    // behind the condition.
    const QueryCase cases[] = {
        {"SELECT DISTINCT fGroup1 FROM tCustomer ORDER BY fGroup1", "fGroup1", "fGroup1",
         "SELECT DISTINCT fGroup1 FROM tCustomer ", "ORDER BY fGroup1 ", "tCustomer"},
        {"SELECT fKeywordCode, fKeywordDescr FROM tKeyword WHERE fGroupCode = 'K1' ORDER BY fKeywordDescr",
         "fKeywordCode", "fKeywordDescr", "SELECT fKeywordCode ,fKeywordDescr FROM tKeyword ",
         "ORDER BY fKeywordDescr ", "tKeyword"},
        {"select distinct fLine from tSellout order by fLine", "fLine", "fLine",
         "select distinct fLine from tSellout ", "order by fLine ", "tSellout"},
        {"SELECT fCode, fDescr FROM tTable", "fCode", "fDescr", "SELECT fCode ,fDescr FROM tTable ", "", "tTable"},
        // A FROM at the start of a line keeps its line feed and is not recognised.
        {"SELECT fCode\r\nFROM tTable WHERE x ORDER BY fCode", "fCode", "\nFROM", "SELECT fCode ,\nFROM tTable WHERE ",
         "ORDER BY fCode ", "WHERE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        clsGroup g;
        g.setQuery(c.query);
        EXPECT_EQ(g.FieldCode(), c.fieldCode);
        EXPECT_EQ(g.FieldDescr(), c.fieldDescr);
        EXPECT_EQ(g.SQL(), c.sql);
        EXPECT_EQ(g.OrderBy(), c.orderBy);
        EXPECT_EQ(g.ItemsTable(), c.table);
        EXPECT_EQ(g.ElementExist(), -1); // not searchable: not counted
    }
}

TEST(GroupQuery, TooShortToHoldATableFails)
{
    clsGroup g;
    EXPECT_THROW(g.setQuery("SELECT fCode"), platform::Error);
}

TEST(GroupQuery, EmptyQueryClearsButKeepsOrderBy)
{
    // The first query fills all pieces; the empty one then clears the code field and the select
    // part, while the ORDER BY of fYear stays.
    clsGroup g;
    g.setQuery("SELECT DISTINCT fYear FROM tSellout ORDER BY fYear");
    g.setQuery("");
    EXPECT_EQ(g.FieldCode(), "");
    EXPECT_EQ(g.SQL(), "");
    EXPECT_EQ(g.OrderBy(), "ORDER BY fYear ");
    EXPECT_EQ(g.ElementExist(), -1);
}

TEST(GroupQuery, RootChoosesTheParentTable)
{
    clsGroup g;
    g.setRoot("CUSTOMER");
    EXPECT_EQ(g.ParentTable(), "tCustomer");
    // Only the exact spelling CUSTOMER leads to tCustomer; in another case the name falls to
    // tSellout, just as PERIOD does.
    g.setRoot("Customer");
    EXPECT_EQ(g.ParentTable(), "tSellout");
    g.setRoot("PERIOD");
    EXPECT_EQ(g.ParentTable(), "tSellout");
}

TEST(GroupCollection, KeysWithoutRegardToCase)
{
    clsGroups groups;
    auto g = std::make_unique<clsGroup>();
    g->setCode("Year");
    groups.add(std::move(g));
    EXPECT_NE(groups.item("YEAR"), nullptr);
    // "YEAR" collides with the stored "Year", so add throws and the count stays at 1.
    auto dup = std::make_unique<clsGroup>();
    dup->setCode("YEAR");
    EXPECT_THROW(groups.add(std::move(dup)), platform::Error);
    EXPECT_EQ(groups.count(), 1);
}
