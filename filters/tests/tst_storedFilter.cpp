// Stored filters in tFilter / tFilterItems.
#include "FilterFixture.h"
#include "clsFilterTrees.h"
#include "modFilterStartup.h"
#include "modStoredFilter.h"

#include <gtest/gtest.h>

using namespace modFilterStartup;
using namespace modStoredFilter;

namespace {
// GoogleTest builds a new fixture object for each test. The members are constructed in the order
// they are declared, so db exists before trees and is destroyed after it.
class StoredFilterTest : public ::testing::Test {
protected:
    FilterFixture db;
    clsFilterTrees trees;
    MessageRecorder messages;

    void SetUp() override { modFilterStartup::LoadFilterModel(trees, false, db.cachePath()); }
    void Select(const QString& key)
    {
        QString k = key;
        trees.Editor().AddNode(k);
    }
    // Flattens the filter tree into "key|image" strings in tree order, so one list comparison
    // shows a missing node, a changed order and a changed operator icon.
    QStringList FilterKeys() const
    {
        QStringList out;
        for (int i = 0; i < trees.TreeView2().count(); ++i)
            out << trees.TreeView2().at(i)->key + "|" + trees.TreeView2().at(i)->image;
        return out;
    }
};
}

TEST_F(StoredFilterTest, NewIdsFollowTheLargest)
{
    QString name = "Mine";
    // An id of 0 asks for a new one, and SaveFilter writes the chosen id back through the
    // argument.
    int id = 0;
    ASSERT_TRUE(modStoredFilter::SaveFilter(trees, name, id));
    EXPECT_EQ(id, 3);
    db.exec("INSERT INTO tFilter VALUES (7, 'Seven')");
    id = 0;
    ASSERT_TRUE(modStoredFilter::SaveFilter(trees, name, id));
    // The largest id plus one: with 3 and 7 in the table the result is 8, and the gap at 4 is not
    // filled.
    EXPECT_EQ(id, 8);
    EXPECT_EQ(db.value("SELECT fFilter_dn FROM tFilter WHERE fFilter_ID = 8").toString(), "Mine");
}

TEST_F(StoredFilterTest, ReservedIdsKeepTheirNames)
{
    QString name;
    int id = modStoredFilter::kActiveFilterId;
    // The name goes in empty and comes back filled, because a reserved id brings its own name.
    ASSERT_TRUE(modStoredFilter::SaveFilter(trees, name, id));
    EXPECT_EQ(name, modStoredFilter::kActiveFilterName);
    EXPECT_EQ(db.value("SELECT fFilter_dn FROM tFilter WHERE fFilter_ID = 2").toString(), modStoredFilter::kActiveFilterName);
    EXPECT_TRUE(modStoredFilter::FindFilterId(modStoredFilter::kActiveFilterName, false));
    EXPECT_FALSE(modStoredFilter::FindFilterId(modStoredFilter::kActiveFilterName, true));
}

TEST_F(StoredFilterTest, RoundTripKeepsOperatorsAndOrder)
{
    Select("GROUP1.North");
    Select("GROUP1.South");
    // The operator goes to the selected group, so GROUP1 is selected before the call. The change
    // is stored as its item icon.
    trees.TreeView2().setSelected("GROUP1");
    trees.SetGroupOperator(false);
    const QStringList saved = FilterKeys();
    // The apostrophes would end an SQL text literal early if the name were pasted into a statement
    // unescaped.
    QString name = "O'Brien's";
    int id = 0;
    ASSERT_TRUE(modStoredFilter::SaveFilter(trees, name, id));
    // Positions counted with the roots: the first stored row is never 1.
    EXPECT_GT(db.value("SELECT MIN(fOrder) FROM tFilterItems WHERE fFilter_ID = ?", {id}).toInt(), 1);
    EXPECT_EQ(db.value("SELECT fItemIcon FROM tFilterItems WHERE fFilter_ID = ? AND fItemKey = 'GROUP1'", {id}).toString(),
              "NotEqual");
    EXPECT_TRUE(modStoredFilter::FindFilterId(name, true));

    // Emptied first, so that whatever is compared below can only come from the tables.
    trees.ClearTree(false);
    EXPECT_EQ(modStoredFilter::LoadFilter(trees, id), 5); // YEAR, YEAR.2023, GROUP1, two items
    EXPECT_EQ(FilterKeys(), saved);
}

TEST_F(StoredFilterTest, EmptyTreeAndMissingRows)
{
    trees.ClearTree(false);
    QString name = "Empty";
    int id = 0;
    ASSERT_TRUE(modStoredFilter::SaveFilter(trees, name, id));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tFilter WHERE fFilter_ID = ?", {id}).toInt(), 1);
    // A node is selected before each load, so an empty tree afterwards shows that the load itself
    // cleared it.
    Select("YEAR.2022");
    EXPECT_EQ(modStoredFilter::LoadFilter(trees, id), 0);
    EXPECT_TRUE(trees.ActiveFilterEmpty());
    Select("YEAR.2022");
    // No filter has the id 99, yet the load still clears the tree and returns 0.
    EXPECT_EQ(modStoredFilter::LoadFilter(trees, 99), 0);
    EXPECT_TRUE(trees.ActiveFilterEmpty());
}

TEST_F(StoredFilterTest, FullIdRangeFailsAndLeavesTablesAlone)
{
    // The largest id plus one would be 32768, which no longer fits a signed 16-bit integer.
    db.exec("INSERT INTO tFilter VALUES (32767, 'Last')");
    const int rows = db.value("SELECT COUNT(*) FROM tFilterItems").toInt();
    QString name = "One more";
    int id = 0;
    EXPECT_FALSE(modStoredFilter::SaveFilter(trees, name, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tFilter").toInt(), 2);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tFilterItems").toInt(), rows);
    EXPECT_FALSE(messages.messages.isEmpty()); // reported
}

TEST_F(StoredFilterTest, DeleteRemovesBothTables)
{
    QString name = "Gone";
    int id = 0;
    modStoredFilter::SaveFilter(trees, name, id);
    EXPECT_TRUE(modStoredFilter::DeleteFilter(id));
    EXPECT_FALSE(modStoredFilter::FindFilterId(name, true));
    // The model starts with YEAR and YEAR.2023 selected, so item rows had been stored for this id.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tFilterItems WHERE fFilter_ID = ?", {id}).toInt(), 0);
}
