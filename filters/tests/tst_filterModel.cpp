// The filter model over a fixture database: groups, item tree, cache file,
// the default filter, move rules and the rows the condition texts select.
#include "FilterFixture.h"
#include "clsFilterTrees.h"
#include "modElementsFile.h"
#include "modFilterStartup.h"
#include "modFilterWhere.h"
#include "modGroups.h"
#include "modJetSql.h"
#include "modStoredFilter.h"

#include <localdb/Database.h>
#include <modLocalDb.h>
#include <modResource.h>

#include <QFile>
#include <gtest/gtest.h>

using namespace modFilterStartup;
using namespace modFilterWhere;
using namespace modGroups;
using namespace modStoredFilter;

namespace {
// Flattens the tree to one line per node, in tree order, so comparing two lists checks nesting,
// order, keys, texts and images together. Selection is not part of the line.
QStringList Nodes(const clsTreeNodes& tree)
{
    QStringList out;
    for (int i = 0; i < tree.count(); ++i) {
        const TreeNode* n = tree.at(i);
        // A root has no parent and starts with ">", as in ">PERIOD|PERIOD|PERIOD"; an item reads
        // "YEAR>YEAR.2023|2023|Item".
        out << (n->parent ? n->parent->key : QString()) + ">" + n->key + "|" + n->text + "|" + n->image;
    }
    return out;
}

// The database fixture is declared first, so it exists before the trees and the recorder and
// outlives them. The groups do not live here: they sit in modGroups::gColGroups, which each load
// fills.
class FilterModelTest : public ::testing::Test {
protected:
    FilterFixture db;
    clsFilterTrees trees;
    MessageRecorder messages;

    // With reload true the item tree comes from the cache file when that is usable; with false it
    // is built from the database and the file is written.
    void Load(bool reload) { modFilterStartup::LoadFilterModel(trees, reload, db.cachePath()); }
    // Needs a load beforehand, because the conditions are made from the filter tree together with
    // the groups in gColGroups. The false asks for the full set of texts, not the report form.
    FilterTexts Texts()
    {
        FilterTexts t;
        modFilterWhere::BuildSQLWhere(trees.TreeView2(), modGroups::gColGroups, false, "Selected filter", t);
        return t;
    }
    void Select(const QString& key)
    {
        QString k = key;
        trees.Editor().AddNode(k);
    }
};
}

TEST_F(FilterModelTest, GroupsComeFromTheTableInOrder)
{
    modGroups::LoadGroups();
    ASSERT_EQ(modGroups::gColGroups.count(), 7);
    const clsGroup* kw = modGroups::gColGroups.item("kw");
    ASSERT_NE(kw, nullptr);
    EXPECT_EQ(kw->ParentTable(), "tCustomerKeyword");
    // The items queries made from the table and field, by the items they give.
    auto items = [&](const clsGroup* group) {
        // Takes the first and the last column, so a query with one column gives its value twice:
        // "North|North" for GROUP1, but "K1|Gold" for the keywords.
        QStringList out;
        // The local connection hides the fixture member of the same name, hence the this-> on the
        // right-hand side.
        localdb::Database db = this->db.connect();
        localdb::Statement st = db.query(modJetSql::ToSqlite(group->Query()));
        while (st.next())
            out << st.value(0).toString() + QLatin1Char('|') + st.value(st.columnCount() - 1).toString();
        return out;
    };
    EXPECT_EQ(items(kw), QStringList({"K1|Gold", "K2|Silver"}));
    EXPECT_EQ(items(modGroups::gColGroups.item("GROUP1")), QStringList({"North|North", "O'Hara|O'Hara", "South|South"}));
    EXPECT_EQ(modGroups::gColGroups.item("CUST")->ElementExist(), 1); // searchable: counted
    // Still -1 after LoadGroups alone. Once a full load has put year items in the tree the same
    // call gives 1, as ItemTreeFromTheDatabase checks.
    EXPECT_EQ(modGroups::gColGroups.item("YEAR")->ElementExist(), -1);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(FilterModelTest, AStoredQueryThatDoesMoreThanReadLeavesItsGroupOut)
{
    const QString copy = db.folder() + "copy.db";
    // Four different shapes: a statement that writes a file, a read followed by a second
    // statement, a column whose bracket would close a surrounding one, and a field name that would
    // end the query made from table and field. The first is bound as a parameter, so the quotes
    // around its path need no doubling.
    db.exec("INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fSearch, fFieldName, fTableName, fItemsSQL, fOrder) VALUES "
            "('STEAL', 'CUSTOMER', 'Stolen', 0, NULL, NULL, ?, 8), "
            "('TWO', 'CUSTOMER', NULL, 1, NULL, NULL, 'SELECT fCustomer_ID FROM tCustomer; DELETE FROM tCustomer', 9), "
            "('SNEAK', 'CUSTOMER', 'Sneak', 0, NULL, NULL, 'SELECT fGroup1)OR(1=1 FROM tCustomer', 10), "
            "('NAMES', 'CUSTOMER', 'Names', 0, 'fGroup1 FROM tCustomer; DROP TABLE tSellout; --', 'tCustomer', NULL, 11)",
            {"VACUUM INTO '" + copy + "'"});
    Load(false);
    // A load is where items queries run, so these three checks show that none of the side effects
    // took place: no copy file, all four customers still there, the sales table still there.
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer").toInt(), 4);
    EXPECT_TRUE(db.connect().tableExists("tSellout"));
    for (const char* code : {"STEAL", "TWO", "SNEAK", "NAMES"})
        EXPECT_FALSE(modGroups::gColGroups.contains(code)) << code;
    EXPECT_TRUE(modGroups::gColGroups.contains("YEAR")); // the others are there
    EXPECT_TRUE(trees.TreeView1().contains("GROUP1.North"));
    // One message for each group, naming it.
    ASSERT_EQ(messages.messages.size(), 4) << messages.texts().join("\n").toStdString();
    // Messages come in fOrder. A group with a description is named as "description (code)"; TWO
    // has a NULL description, so only its code can be looked for.
    EXPECT_TRUE(messages.messages[0].text.contains("Stolen (STEAL)"));
    EXPECT_TRUE(messages.messages[1].text.contains("TWO"));
    EXPECT_TRUE(messages.messages[3].text.contains("Names (NAMES)"));
}

TEST_F(FilterModelTest, NamesFromTheGroupTableAreQuoted)
{
    // A name that is not a plain one works once quoted, and stays a name.
    db.exec("ALTER TABLE tCustomer ADD COLUMN \"Sales-Channel\" TEXT");
    // Only C2 gets a value, so the group lists the single item "big" and a filter on it must
    // select exactly one customer. Unquoted, the name would be read as Sales minus Channel.
    db.exec("UPDATE tCustomer SET \"Sales-Channel\" = 'big' WHERE fCustomer_ID = 'C2'");
    db.exec("INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fSearch, fFieldName, fTableName, fOrder) VALUES "
            "('SC', 'CUSTOMER', 'Sales channel', 0, 'Sales-Channel', 'tCustomer', 8), "
            "('OR', 'CUSTOMER', 'Sneaky', 0, 'fGroup1)OR(1=1', 'tCustomer', 9)");
    Load(false);
    ASSERT_TRUE(trees.TreeView1().contains("SC.big"));
    Select("SC.big");
    EXPECT_EQ(db.count("tCustomer", Texts().WhereCustomer), 1);
    // The other stays one name, of a column that does not exist: a filter on it
    // fails instead of selecting every customer.
    trees.ClearTree(false);
    // The filter tree was emptied but the item tree was kept, so the next condition rests on this
    // group alone.
    ASSERT_TRUE(trees.TreeView1().contains("OR"));
    // SQLite reads a double-quoted name that matches no column as a text value, which is how a
    // missing column can still list an item. The key is taken from that node instead of being
    // spelled out.
    Select(trees.TreeView1().find("OR")->children.front()->key);
    EXPECT_THROW(db.count("tCustomer", Texts().WhereCustomer), platform::Error);
}

TEST_F(FilterModelTest, ItemTreeFromTheDatabase)
{
    Load(false);
    const QStringList nodes = Nodes(trees.TreeView1());
    // The three roots come before all groups, in this fixed order; the cache test relies on it
    // when it subtracts 3.
    EXPECT_EQ(nodes.mid(0, 3), (QStringList{">CUSTOMER|CUSTOMERS|CUSTOMER", ">PRODUCT|PRODUCT|PRODUCT",
                                             ">PERIOD|PERIOD|PERIOD"}));
    // Distinct values compare without regard to case; a searchable group lists no items.
    EXPECT_TRUE(nodes.contains("CUSTOMER>GROUP1|Channel|Group"));
    EXPECT_TRUE(nodes.contains("GROUP1>GROUP1.North|North|Item"));
    EXPECT_FALSE(nodes.contains("GROUP1>GROUP1.north|north|Item"));
    // With a code and a description the item text joins both, while the key keeps only the code,
    // which is what the condition compares.
    EXPECT_TRUE(nodes.contains("KW>KW.K1|K1 - Gold|Item"));
    // A searchable group carries the image GroupSel instead of Group, and has no children because
    // its items are found by search.
    EXPECT_TRUE(nodes.contains("CUSTOMER>CUST|Customer|GroupSel"));
    EXPECT_FALSE(trees.TreeView1().find("CUST")->children.size());
    // The items query in the original dialect runs: LIKE 'L*' leaves X9 out.
    EXPECT_TRUE(trees.TreeView1().contains("LINE.L1"));
    EXPECT_FALSE(trees.TreeView1().contains("LINE.X9"));
    // Only the text is made readable; the key keeps 202302 as stored in the data.
    EXPECT_TRUE(nodes.contains("MONTH>MONTH.202302|February 2023|Item"));
    EXPECT_FALSE(trees.TreeView1().contains("NOTEXT")); // no description: left out
    EXPECT_EQ(modGroups::gColGroups.item("YEAR")->ElementExist(), 1);
}

TEST_F(FilterModelTest, CacheIsWrittenAndReadBackEqual)
{
    Load(false);
    const QStringList built = Nodes(trees.TreeView1());
    QFile file(db.cachePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    // The count leaves out the three roots but includes groups that get no line of their own, so
    // it can exceed the number of ELEMENT lines.
    EXPECT_TRUE(text.startsWith("[ELEMENTS]\r\nNUMBER =  " + QByteArray::number(trees.TreeView1().count() - 3) + "\r\n"));
    // The number is the node's position in the tree: roots take 1 to 3, GROUP1 is 4, so its first
    // item is 5. GROUP1 itself leaves a gap.
    EXPECT_TRUE(text.contains("\r\nELEMENT_5 = GROUP1.North#!#North\r\n"));
    EXPECT_FALSE(text.contains("= GROUP1#!#")); // listed groups come back with their first item
    // A group without items has no first item to bring it back, so it needs its own line.
    EXPECT_TRUE(text.contains("= CUST#!#Customer\r\n"));

    // Start-up form: read from the file, and nothing from the items queries.
    db.exec("DELETE FROM tSellout");
    clsFilterTrees again;
    modFilterStartup::LoadFilterModel(again, true, db.cachePath());
    // With the sales table empty a rebuild would have lost the years, months and lines, so
    // equality shows that the nodes came from the file.
    EXPECT_EQ(Nodes(again.TreeView1()), built);
    EXPECT_EQ(modGroups::gColGroups.item("YEAR")->ElementExist(), 1);
}

TEST_F(FilterModelTest, UnusableCacheForcesARebuild)
{
    Load(false);
    const QStringList built = Nodes(trees.TreeView1());
    // Each content breaks one rule of the format, and one broken line is enough to reject the
    // whole file: nothing is taken over from the usable lines.
    const QByteArray bad[] = {
        "",                                                         // zero bytes: roots only when written
        "[ELEMENTS]\r\nNUMBER =  3\r\nELEMENT_5 = GROUP1.North North\r\n", // no separator
        "[ELEMENTS]\r\nELEMENT_5 = GONE.x#!#x\r\n",                      // a group no longer in tGroup
        "[ELEMENTS]\r\nELEMENT_5 = YEAR.2022#!#2022\r\nELEMENT_6 = YEAR.2022#!#2022\r\n", // a key twice
        "[ELEMENTS]\r\nNUMBER =  479\r\nELEMENT_5 = YEAR.2022#!#2022\r\n",             // cut short
        "[ELEMENTS]\r\nELEMENT_5 = YEAR.2022#!#2022\r\n",                                // no count
        "Dear customer,\r\nplease find our offer enclosed.\r\n",                          // not ours
        "NUMBER =  2\r\nELEMENT_4 = YEAR#!#Year\r\nELEMENT_5 = YEAR.2022#!#2022\r\n",   // no header
        "[ELEMENTS]\r\nNUMBER =  2\r\nELEMENT_4 = YEAR#!#Year\r\nELEMENT_5 = YEAR.2022#!#2022\r\nxyz\r\n",
    };
    for (const QByteArray& content : bad) {
        SCOPED_TRACE(content.toStdString());
        // Overwrites the good file that the previous round's rebuild left, so each content is met
        // on its own.
        db.dir().write("ElementsIT.ini", content);
        clsFilterTrees fresh;
        modFilterStartup::LoadFilterModel(fresh, true, db.cachePath());
        EXPECT_EQ(Nodes(fresh.TreeView1()), built);
        QFile file(db.cachePath());
        EXPECT_GT(file.size(), 0); // rewritten
    }
}

TEST_F(FilterModelTest, HeaderOnlyCacheIsAGoodEmptyTree)
{
    // The header alone counts as a complete file, unlike zero bytes or elements without a count.
    // Three nodes mean the roots only, so no rebuild took place.
    db.dir().write("ElementsIT.ini", "[ELEMENTS]\r\n");
    Load(true);
    EXPECT_EQ(trees.TreeView1().count(), 3);
}

TEST_F(FilterModelTest, DefaultFilterIsTheLatestYearAndIsStored)
{
    Load(false);
    EXPECT_EQ(Nodes(trees.TreeView2()), (QStringList{">PERIOD|PERIOD|PERIOD", "PERIOD>YEAR|Year|Equal",
                                                      "YEAR>YEAR.2023|2023|Item"}));
    EXPECT_EQ(db.value("SELECT fFilter_dn FROM tFilter WHERE fFilter_ID = 2").toString(), "__ACTIVE_FILTER__");
    // Two rows for three nodes: the group YEAR and the item YEAR.2023 are stored, the root PERIOD
    // is not.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tFilterItems WHERE fFilter_ID = 2").toInt(), 2);

    // A single year in the data: no default filter.
    db.exec("UPDATE tSellout SET fYear = '2023'");
    clsFilterTrees single;
    modFilterStartup::LoadFilterModel(single, false, db.cachePath());
    // The filter stored by the first load is not picked up again either; the second load decides
    // from the data alone.
    EXPECT_TRUE(single.ActiveFilterEmpty());
}

TEST_F(FilterModelTest, OnePeriodTypeAtATime)
{
    Load(false);
    // The default filter already holds YEAR.2023, so a month would mix two period types. Another
    // year is of the same type and goes in.
    Select("MONTH.202302");
    EXPECT_FALSE(trees.TreeView2().contains("MONTH.202302"));
    EXPECT_EQ(messages.texts(), QStringList{"Different Period Type are not allowed !"});
    Select("YEAR.2022");
    EXPECT_TRUE(trees.TreeView2().contains("YEAR.2022"));
    Select("PERIOD"); // a root: refused without a word
    EXPECT_EQ(messages.messages.size(), 1);
}

TEST_F(FilterModelTest, ConditionsSelectTheRightRows)
{
    Load(false);
    // The sales condition may name tCustomer columns, so the count needs the join; tSellout alone
    // would not know them.
    const QString sales = "tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID";
    struct Case {
        const char* name;
        QStringList keys;
        bool notEqualGroup1;
        int customers;
        int salesRows;
    };
    // Each case keeps the default year 2023, which narrows sales but not customers. For "not
    // north", 4 customers less North and north leave 2, and 4 sales rows less 1 leave 3. Line L1
    // likewise touches only the sales count, so K1 still gives 2 customers.
    const Case cases[] = {
        {"latest year only", {}, false, 4, 4},
        {"channel north, any case", {"GROUP1.North"}, false, 2, 1},
        {"not north", {"GROUP1.North"}, true, 2, 3},
        {"apostrophe in a code", {"GROUP1.O'Hara"}, false, 1, 2},
        {"keyword K1 and line L1", {"KW.K1", "LINE.L1"}, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsFilterTrees t;
        modFilterStartup::LoadFilterModel(t, false, db.cachePath());
        for (const QString& key : c.keys) {
            QString k = key;
            t.Editor().AddNode(k);
        }
        if (c.notEqualGroup1) {
            // The operator applies to the selected group, so the selection must come first, and
            // GROUP1 is in the filter tree only after one of its items was added.
            t.TreeView2().setSelected("GROUP1");
            t.SetGroupOperator(false);
        }
        FilterTexts texts;
        modFilterWhere::BuildSQLWhere(t.TreeView2(), modGroups::gColGroups, false, "Selected filter", texts);
        EXPECT_EQ(db.count("tCustomer", texts.WhereCustomer), c.customers);
        EXPECT_EQ(db.count(sales, texts.WhereSellout), c.salesRows);
    }
}

TEST_F(FilterModelTest, SearchGroupItemsReachTheFilterDirectly)
{
    Load(false);
    // Clears the mark left by loading, so that Changed() below can only come from
    // SelectFilterNode.
    trees.ClearChanged();
    // CUST has no item nodes to move, so key, text and operator are handed over directly. NotEqual
    // on C2 leaves 3 of the 4 customers.
    trees.SelectFilterNode("CUST", "C2", "C2 - Beta", "NotEqual");
    EXPECT_TRUE(trees.Changed());
    EXPECT_EQ(trees.TreeView2().find("CUST")->image, "NotEqual");
    EXPECT_EQ(trees.Editor().MinLevel(), 3);
    FilterTexts texts = Texts();
    EXPECT_EQ(db.count("tCustomer", texts.WhereCustomer), 3);
}
