// The item search: typed texts are literal prefixes bound into the group's
// items query; the window lists, counts and puts the selected items into the
// active filter.
#include "FilterFixture.h"
#include "TestState.h"
#include "clsFilterTrees.h"
#include "frmActiveFilter.h"
#include "frmSearchItem.h"
#include "modFilterStartup.h"
#include "modGroups.h"
#include "modItemSearch.h"

#include <modLocalDb.h>
#include <modResource.h>

#include <localdb/Database.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using modResource::LoadText;

namespace {
class ItemSearchTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        db.exec("INSERT INTO tCustomer (fCustomer_ID, fCompany) VALUES ('AB1', 'Coca'), ('AB2', 'Pepsi'), "
                "('AX', 'Cola'), ('Q''1', 'Quote'), ('B[1', 'Bracket'), ('P%1', 'Pct'), ('P21', 'Two'), "
                "('ab3', 'cobalt'), ('N1', NULL)");
        RegisterFilters(); // again is harmless: the same windows
        InitFilter(true);
    }
    QStringList search(const QString& group, const QString& code, const QString& descr)
    {
        const auto st = modItemSearch::SearchStatement(*modGroups::gColGroups.item(group), code, descr);
        localdb::Recordset rs = State().localDatabase().openRecordset(st.sql, st.params);
        QStringList codes;
        for (; !rs.eof(); rs.moveNext())
            codes << rs.value(0).toString();
        return codes;
    }
};
}

TEST(ItemSearchPattern, WildcardsAreEscaped)
{
    EXPECT_EQ(modItemSearch::PrefixPattern("AB"), "AB%");
    EXPECT_EQ(modItemSearch::PrefixPattern("a%b_c"), "a\\%b\\_c%");
    EXPECT_EQ(modItemSearch::PrefixPattern("x\\y"), "x\\\\y%");
    EXPECT_EQ(modItemSearch::PrefixPattern("[*?#'"), "[*?#'%");
}

TEST_F(ItemSearchTest, SearchesAreLiteralPrefixes)
{
    struct Case {
        const char* code;
        const char* descr;
        QStringList found;
    } cases[] = {
        {"AB", "CO", {"ab3", "AB1"}}, // letter case as the database compares; by company
        {" AB ", "", {"ab3", "AB1", "AB2"}},
        {"Q'", "", {"Q'1"}},
        {"B[", "", {"B[1"}},
        {"[", "", {}},
        {"'", "", {}},
        {"P%", "", {"P%1"}},
        {"P_", "", {}},
        {"*", "", {}},
        {"", "Bra", {"B[1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search("CUST", c.code, c.descr), c.found) << c.code << "|" << c.descr;
    // Both blank: every item in the group's order (company).
    const QStringList all = search("CUST", "", "");
    EXPECT_EQ(all.size(), 13);
    EXPECT_EQ(all.first(), "N1"); // Null company first
}

TEST_F(ItemSearchTest, TheGroupsOwnWhereClauseIsLeftOut)
{
    // LINE lists only L* lines in the tree; the search statement has no WHERE of its own.
    EXPECT_EQ(search("LINE", "X", ""), QStringList{"X9"});
    EXPECT_TRUE(modItemSearch::SingleField(*modGroups::gColGroups.item("LINE")));
}

TEST_F(ItemSearchTest, WindowListsCountsAndFillsTheFilter)
{
    MessageRecorder messages;
    frmSearchItem frm;
    frm.GroupName = "CUST";
    frm.show();
    EXPECT_FALSE(frm.txtSearch(1)->isHidden());
    EXPECT_EQ(frm.lblField(0)->text(), LoadText(432));
    EXPECT_EQ(frm.windowTitle(), LoadText(434) + "CUST");
    frm.btnSave_Click();
    EXPECT_EQ(messages.texts(), QStringList{LoadText(401)});

    frm.txtSearch(0)->setText("N");
    frm.btnLoad_Click();
    EXPECT_EQ(frm.ListSearch()->count(), 1);
    EXPECT_EQ(frm.lblRow()->text(), LoadText(602) + " 1");
    frm.ListSearch()->item(0)->setSelected(true);
    frm.btnSave_Click();
    // An item without description goes in with its code.
    const TreeNode* node = frmActiveFilter::Instance().Trees().TreeView2().find("CUST.N1");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text, modFilterStartup::ItemText("CUST", "N1", "N1"));
    EXPECT_TRUE(frm.ListSearch()->item(0)->isSelected()); // the selection stays
}

TEST_F(ItemSearchTest, ASingleFieldGroupOffersOneBox)
{
    frmSearchItem frm;
    frm.GroupName = "LINE";
    frm.show();
    EXPECT_TRUE(frm.txtSearch(1)->isHidden());
    EXPECT_EQ(frm.lblField(0)->text(), LoadText(21));
    frm.btnLoad_Click();
    EXPECT_EQ(frm.ListSearch()->count(), 3); // L1, L2, X9
}
