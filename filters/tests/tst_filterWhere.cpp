// Condition texts and descriptions built from filter trees.
#include "clsGroup.h"
#include "clsTreeNodes.h"
#include "modFilterWhere.h"

#include <gtest/gtest.h>

using namespace modFilterWhere;

namespace {
struct Item {
    const char* code;
    const char* text;
};
// One group node of a filter tree with its items. The op becomes the node's image, which is where
// BuildSQLWhere finds IN or NOT IN. The item list may be empty.
struct Group {
    const char* root;
    const char* code;
    const char* text;
    const char* op;
    std::vector<Item> items;
};

// Builds the groups by hand, so these tests need no database. Only code, root, query and parent
// table are set, and the conditions are made from those.
clsGroups Catalogue()
{
    clsGroups groups;
    auto add = [&](const char* code, const char* root, const char* query, const char* parentTable = nullptr) {
        auto g = std::make_unique<clsGroup>();
        g->setCode(code);
        g->setRoot(root);
        // Left unset for ordinary groups. When set, the condition goes through a subquery on that
        // table instead of comparing a column directly.
        if (parentTable)
            g->setParentTable(parentTable);
        g->setQuery(query);
        groups.add(std::move(g));
    };
    // The query supplies the column name of the condition: fGroup1 and tCustomer here come out as
    // tCustomer.fGroup1.
    add("G1", "CUSTOMER", "SELECT DISTINCT fGroup1 FROM tCustomer ORDER BY fGroup1");
    add("G2", "CUSTOMER", "SELECT DISTINCT fGroup2 FROM tCustomer ORDER BY fGroup2");
    // The first column, fKeywordCode, is compared inside tCustomerKeyword, and the outer condition
    // is on tCustomer.fCustomer_ID.
    add("KW", "CUSTOMER", "SELECT fKeywordCode, fKeywordDescr FROM tKeyword ORDER BY fKeywordDescr",
        "tCustomerKeyword");
    add("LINE", "PRODUCT", "SELECT DISTINCT fLine FROM tSellout ORDER BY fLine");
    add("YEAR", "PERIOD", "SELECT DISTINCT fYear FROM tSellout ORDER BY fYear");
    return groups;
}

// Adds parents before children, since a node is attached by its parent's key. The order of the
// groups given is the order in which their conditions appear.
void Fill(clsTreeNodes& tree, const std::vector<Group>& groups)
{
    for (const Group& g : groups) {
        // Groups may share a root: G1 and G2 both hang under CUSTOMER, which must be added once
        // only.
        if (!tree.contains(g.root))
            tree.add({}, g.root, g.root, g.root);
        // The operator is passed in the image position, just as "Item" is for the items below.
        tree.add(g.root, g.code, g.text, g.op);
        for (const Item& i : g.items)
            tree.add(g.code, QString(g.code) + "." + i.code, i.text, "Item");
    }
}

// One tree and the exact texts it must give, spaces and line ends included. customer, sellout,
// description and subtitle belong to the full build, noFY to the report build.
struct WhereCase {
    const char* name;
    std::vector<Group> tree;
    const char* customer;
    const char* sellout;
    const char* noFY; // after a following build for all periods
    const char* description;
    const char* subtitle;
};
}

TEST(FilterWhere, TreesGiveTheirTexts)
{
    const Group g1{"CUSTOMER", "G1", "Group 1", "Equal", {{"01", "01 - North"}, {"02", "02 - South"}}};
    // The apostrophe is doubled in the condition, 'X''Y', but stays single in the description,
    // <X'Y>.
    const Group g2{"CUSTOMER", "G2", "Group 2", "NotEqual", {{"X'Y", "X'Y"}}};
    const Group year{"PERIOD", "YEAR", "YEAR", "Equal", {{"1999", "1999"}}};
    // In the worked example the year appears in the sellout text and the description, but not in
    // the customer text, noFY or the subtitle. A product group appears in sellout and noFY but not
    // in customer. A group without items adds no condition.
    const WhereCase cases[] = {
        {"empty filter", {}, "", "", "", "Selected filter :\r\n", ""},
        {"worked example",
         {g1, g2, year},
         " ( ( tCustomer.fGroup1 IN ( '01', '02' ) ) AND ( tCustomer.fGroup2 NOT IN ( 'X''Y' ) ) ) ",
         " ( ( tCustomer.fGroup1 IN ( '01', '02' ) ) AND ( tCustomer.fGroup2 NOT IN ( 'X''Y' ) ) AND "
         "( tSellout.fYear IN ( '1999' ) ) ) ",
         " ( ( tCustomer.fGroup1 IN ( '01', '02' ) ) AND ( tCustomer.fGroup2 NOT IN ( 'X''Y' ) ) ) ",
         "Selected filter :\r\nGroup 1 : IN (<01 - North>, <02 - South>)\r\nGroup 2 : NOT IN (<X'Y>)\r\n"
         "YEAR : IN (<1999>)\r\n",
         "Group 1 : IN (<01 - North>, <02 - South>) * Group 2 : NOT IN (<X'Y>) * "},
        {"period only", {year}, "", " ( ( tSellout.fYear IN ( '1999' ) ) ) ", "",
         "Selected filter :\r\nYEAR : IN (<1999>)\r\n", ""},
        {"keyword group not equal",
         {{"CUSTOMER", "KW", "Keywords", "NotEqual", {{"K1", "K1 - Gold"}}}},
         " ( ( tCustomer.fCustomer_ID NOT IN ( SELECT fCustomer_ID FROM tCustomerKeyword WHERE fKeywordCode IN "
         "('K1')) ) ) ",
         " ( ( tCustomer.fCustomer_ID NOT IN ( SELECT fCustomer_ID FROM tCustomerKeyword WHERE fKeywordCode IN "
         "('K1')) ) ) ",
         " ( ( tCustomer.fCustomer_ID NOT IN ( SELECT fCustomer_ID FROM tCustomerKeyword WHERE fKeywordCode IN "
         "('K1')) ) ) ",
         "Selected filter :\r\nKeywords : NOT IN (<K1 - Gold>)\r\n", "Keywords : NOT IN (<K1 - Gold>) * "},
        {"product group and a group without items",
         {{"PRODUCT", "LINE", "Line", "Equal", {{"7", "7"}}}, {"CUSTOMER", "G1", "Group 1", "Equal", {}}},
         "", " ( ( tSellout.fLine IN ( '7' ) ) ) ", " ( ( tSellout.fLine IN ( '7' ) ) ) ",
         "Selected filter :\r\nLine : IN (<7>)\r\nGroup 1 : IN ", "Line : IN (<7>) * Group 1 : IN "},
    };
    const clsGroups groups = Catalogue();
    for (const WhereCase& c : cases) {
        SCOPED_TRACE(c.name);
        clsTreeNodes tree;
        Fill(tree, c.tree);
        FilterTexts t;
        // A value left from before, to show that a full build empties this text instead of leaving
        // it alone.
        t.WhereSelloutNoFY = "stale";
        modFilterWhere::BuildSQLWhere(tree, groups, false, "Selected filter", t);
        EXPECT_EQ(t.WhereCustomer, c.customer);
        EXPECT_EQ(t.WhereSellout, c.sellout);
        EXPECT_EQ(t.WhereSelloutNoFY, "");
        EXPECT_EQ(t.FilterDescription, c.description);
        EXPECT_EQ(t.FilterSubtitle, c.subtitle);

        // A report run: only the customer text and the text without periods; twice is once.
        for (int run = 0; run < 2; ++run) {
            // The title goes unused: sellout, description and subtitle must keep what the full
            // build above put in the same object.
            modFilterWhere::BuildSQLWhere(tree, groups, true, "ignored", t);
            EXPECT_EQ(t.WhereCustomer, c.customer);
            EXPECT_EQ(t.WhereSelloutNoFY, c.noFY);
            EXPECT_EQ(t.WhereSellout, c.sellout);
            EXPECT_EQ(t.FilterDescription, c.description);
            EXPECT_EQ(t.FilterSubtitle, c.subtitle);
        }
    }
}

TEST(FilterWhere, SubtitleLeavesPeriodsOutByCodeNotText)
{
    clsTreeNodes tree;
    // The group's text differs from its code, so leaving the period out cannot depend on the word
    // YEAR being displayed.
    Fill(tree, {{"PERIOD", "YEAR", "ANNO", "Equal", {{"2001", "2001"}}}});
    FilterTexts t;
    modFilterWhere::BuildSQLWhere(tree, Catalogue(), false, "Filtro selezionato", t);
    EXPECT_EQ(t.FilterSubtitle, "");
    EXPECT_EQ(t.FilterDescription, "Filtro selezionato :\r\nANNO : IN (<2001>)\r\n");
}
