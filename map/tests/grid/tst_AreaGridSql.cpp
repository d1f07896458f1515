#include "GridFixture.h"

#include "modMain.h"
#include "modParam.h"

#include <gtest/gtest.h>

namespace {

const QStringList idAndCompany = {QStringLiteral("fCustomer_ID"), QStringLiteral("fCompany")};
const QStringList idAndInvoiced = {QStringLiteral("fCustomer_ID"), QStringLiteral("fInvoiced")};

GridSort sortBy(const QString& field, bool ascending = true, int column = 1, const QString& defaultField = "fCompany",
                int defaultColumn = 1)
{
    GridSort s;
    s.field = field;
    s.ascending = ascending;
    s.column = column;
    s.defaultField = defaultField;
    s.defaultColumn = defaultColumn;
    return s;
}

} // namespace

// ---- the geographic WHERE ----

TEST(AreaGridWhere, LockedAreasFormOneListWithTheirDescriptions)
{
    GridFixture fx;
    const AreaGridSql sql = fx.builder();
    GridWhere w = sql.buildGridWhere(GridFixture::nation({"01"}));
    EXPECT_EQ(w.where, " WHERE tCustomer.fRegion_cd IN ('01') ");
    EXPECT_EQ(w.selectionText, "Region 01");
    EXPECT_TRUE(w.singleSelection);

    w = sql.buildGridWhere(GridFixture::nation({"01", "03", "05"}));
    EXPECT_EQ(w.where, " WHERE tCustomer.fRegion_cd IN ('01', '03', '05') ");
    EXPECT_EQ(w.selectionText, "Region 01 - Region 03 - Region 05");
    EXPECT_FALSE(w.singleSelection);
}

TEST(AreaGridWhere, CodesAreQuoted)
{
    GridFixture fx;
    GridWhere w = fx.builder().buildGridWhere(GridFixture::nation({"0'1"}));
    EXPECT_EQ(w.where, " WHERE tCustomer.fRegion_cd IN ('0''1') ");
}

TEST(AreaGridWhere, NothingLocked)
{
    GridFixture fx;
    const AreaGridSql sql = fx.builder();
    struct Case {
        int level;
        QString code, hover;
        bool mainMap, allMaps;
        QString where, text;
    } cases[] = {
        {1, "", "", false, false, "", "Title"},
        {1, "", "", true, false, " WHERE tCustomer.fRegion_cd<'21'", "Title"},
        {4, "", "", true, false, " WHERE tCustomer.fSubRegion_cd<'200'", "Title"},
        {0, "", "", true, false, " WHERE tCustomer.fNielsen_cd<'21'", "Title"},
        {0, "", "", false, false, " WHERE tCustomer.fNielsen_cd <> '0' ", "Title"},
        {1, "", "", false, true, "", "All Maps"},
        {2, "03", "", false, false, " WHERE tCustomer.fRegion_cd = '03' ", "Title"},
        {3, "012", "", false, false, " WHERE tCustomer.fSubRegion_cd = '012' ", "Title"},
        {1, "", "03", true, false, " WHERE tCustomer.fRegion_cd IN ('03') ", "Hovered"},
    };
    for (const Case& c : cases) {
        GridSelection sel;
        sel.level = c.level;
        sel.levelCode = c.code;
        sel.levelTitle = "Title";
        sel.hoverCode = c.hover;
        sel.hoverName = "Hovered";
        sel.mainMapView = c.mainMap;
        sel.allMapsView = c.allMaps;
        const GridWhere w = sql.buildGridWhere(sel);
        EXPECT_EQ(w.where, c.where) << c.level << " " << c.code.toStdString() << " " << c.hover.toStdString();
        EXPECT_EQ(w.selectionText, c.text) << c.level;
        EXPECT_TRUE(w.singleSelection);
    }
}

TEST(AreaGridWhere, ContinentsBringTheirSubRegionRangeWithLeadingZeros)
{
    GridFixture fx;
    localdb::Database db = fx.db().connect();
    // Region 03 holds the sub-regions 012 to 014: the codes keep their width.
    EXPECT_EQ(GetWhereRangeSub(db, "03"), "'012','013','014'");
    EXPECT_EQ(GetWhereRangeSub(db, "99"), ""); // no customer there

    const AreaGridSql sql = fx.builder();
    GridSelection sel;
    sel.level = 4;
    sel.locked = {{"002", "Vercelli"}, {"21", "Europa"}};
    GridWhere w = sql.buildGridWhere(sel);
    EXPECT_EQ(w.where, " WHERE tCustomer.fSubRegion_cd IN ('002','201') ");
    EXPECT_EQ(w.selectionText, "Vercelli"); // continents add no description

    sel.locked = {{"21", "Europa"}, {"99", "Nowhere"}}; // 99 is no continent: a plain code
    w = sql.buildGridWhere(sel);
    EXPECT_EQ(w.where, " WHERE tCustomer.fSubRegion_cd IN ('99','201') ");
    sel.locked = {{"21", "Europa"}, {"22", "Empty"}};   // a continent without customers adds nothing
    EXPECT_EQ(sql.buildGridWhere(sel).where, " WHERE tCustomer.fSubRegion_cd IN ('201') ");
}

TEST(AreaGridWhere, FilterIsAppended)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    sql.filter = {" ( tCustomer.fGroup1 = 'A' ) ", " ( tSellout.fYear = '2024' ) "};
    EXPECT_EQ(sql.addFilterWhere(0, " WHERE x"), " WHERE x AND  ( tCustomer.fGroup1 = 'A' ) ");
    EXPECT_EQ(sql.addFilterWhere(1, ""), " WHERE  ( tSellout.fYear = '2024' ) ");
    sql.activeCustomers = true;
    EXPECT_EQ(sql.addFilterWhere(0, " WHERE x"), " WHERE x AND  ( tSellout.fYear = '2024' ) ");
    sql.filter = {};
    EXPECT_EQ(sql.addFilterWhere(2, " WHERE x"), " WHERE x");
}

// ---- the tabs' queries by the rows they return ----

TEST(AreaGridTabs, CustomersOfLockedAreas)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const GridSort byCompany = sortBy("fCompany");
    auto rowsFor = [&](const QStringList& regions, const QStringList& fields) {
        const QString where = sql.buildGridWhere(GridFixture::nation(regions)).where;
        return fx.rows(sql.buildGridSql(0, 1, where, byCompany), fields);
    };
    EXPECT_EQ(rowsFor({"01"}, idAndCompany), QStringList({"C1|Alfa", "C2|beta"}));
    EXPECT_EQ(rowsFor({"01", "03"}, idAndCompany),
              QStringList({"C1|Alfa", "C2|beta", "C4|Delta", "C5|Epsilon", "C3|Gamma"}));
    EXPECT_EQ(rowsFor({"03"}, {"fCustomer_ID", "fSubRegion", "fTown", "fInvoiced"}),
              QStringList({"C4|Como|Como|0", "C5|Sondrio|Sondrio|0", "C3|Varese|Varese|0"}));

    // Active customers: those with sales, with what they were invoiced.
    sql.activeCustomers = true;
    EXPECT_EQ(rowsFor({"01", "03"}, idAndInvoiced), QStringList({"C1|150", "C2|10", "C3|50"}));

    // Under a filter: the customer groups without the switch, all groups with it.
    sql.filter = {" ( tCustomer.fGroup1 = 'A' ) ", " ( tSellout.fYear = '2024' ) "};
    EXPECT_EQ(rowsFor({"01", "03"}, idAndInvoiced), QStringList({"C1|150", "C3|20"}));
    sql.activeCustomers = false;
    EXPECT_EQ(rowsFor({"01", "03"}, idAndCompany), QStringList({"C1|Alfa", "C5|Epsilon", "C3|Gamma"}));
}

TEST(AreaGridTabs, GroupColumnsOnlyWhenAvailable)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const QString where = sql.buildGridWhere(GridFixture::nation({"01"})).where;
    EXPECT_FALSE(sql.buildGridSql(0, 1, where, sortBy("fCompany")).contains("fGroup1"));
    sql.groupAvailable[0] = true;
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fCompany")), {"fGroup1"}), QStringList({"A", "B"}));
}

TEST(AreaGridTabs, ProductsAndProductsPerCustomer)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const GridSort byGroup = sortBy("fProduct_Group", true, 2, "fProduct_Group", 2);
    const QString one = sql.buildGridWhere(GridFixture::nation({"01"})).where;
    const QString two = sql.buildGridWhere(GridFixture::nation({"01", "03"})).where;
    const QStringList product = {"fProduct_Group", "fProduct_Number", "fProduct_Description", "fQuantity", "fValue"};
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, one, byGroup), product),
              QStringList({"G1|P1|Pen|11|110", "G2|P2|Ink|5|50"}));
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, two, byGroup), product),
              QStringList({"G1|P1|Pen|13|130", "G2|P2|Ink|7|75"}));
    EXPECT_EQ(fx.rows(sql.buildGridSql(2, 1, one, byGroup), {"fCustomer_ID", "fCompany", "fProduct_Number", "fValue"}),
              QStringList({"C1|Alfa|P1|100", "C1|Alfa|P2|50", "C2|beta|P1|10"}));

    sql.filter.whereSellout = " ( tSellout.fYear = '2024' ) ";
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, two, byGroup), product),
              QStringList({"G1|P1|Pen|12|120", "G2|P2|Ink|4|45"}));

    // Product detail 0: grouped by product group alone.
    sql.productDetail = 0;
    sql.filter = {};
    const QString text = sql.buildGridSql(1, 1, two, byGroup);
    EXPECT_FALSE(text.contains("fProduct_Line"));
    EXPECT_EQ(fx.rows(text, {"fProduct_Group", "fValue"}), QStringList({"G1|130", "G2|75"}));
}

TEST(AreaGridTabs, SortOrders)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const QString where = sql.buildGridWhere(GridFixture::nation({"01", "03"})).where;

    // Another column than the default adds the default as second key.
    const QString byTown = sql.buildGridSql(0, 1, where, sortBy("fTown", false, 15));
    EXPECT_TRUE(byTown.endsWith(" ORDER BY tCustomer.fTown DESC, tCustomer.fCompany")) << byTown.toStdString();
    EXPECT_EQ(fx.rows(byTown, {"fCustomer_ID"}), QStringList({"C2", "C3", "C1", "C5", "C4"}));
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fSubRegion", true, 16)), {"fCustomer_ID"}),
              QStringList({"C4", "C5", "C1", "C3", "C2"}));

    sql.activeCustomers = true;
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fInvoiced", false, 21)), idAndInvoiced),
              QStringList({"C1|150", "C3|50", "C2|10"}));
    // A default on a computed column stays valid as second key.
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fTown", true, 15, "fInvoiced", 21)), idAndInvoiced),
              QStringList({"C1|150", "C3|50", "C2|10"}));

    // Products: by value descending; by product group the direction is not used.
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, where, sortBy("fValue", false, 7, "fProduct_Number", 0)), {"fValue"}),
              QStringList({"130", "75"}));
    const QString byGroupDesc = sql.buildGridSql(1, 1, where, sortBy("fProduct_Group", false, 2, "fProduct_Number", 0));
    EXPECT_FALSE(byGroupDesc.contains("DESC"));
    EXPECT_EQ(fx.rows(byGroupDesc, {"fProduct_Group"}), QStringList({"G1", "G2"}));

    // A sort field that is no column name never reaches the SQL.
    EXPECT_FALSE(sql.buildGridSql(0, 1, where, sortBy("x; DROP TABLE tCustomer")).contains("DROP"));
}

TEST(AreaGridTabs, CountAndTotals)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const QString where = sql.buildGridWhere(GridFixture::nation({"01", "03"})).where;
    EXPECT_EQ(fx.rows(sql.countSql(0, where), {"COUNT(*)"}), QStringList({"5"}));
    sql.filter.whereCustomer = " ( tCustomer.fGroup1 = 'A' ) ";
    EXPECT_EQ(fx.rows(sql.countSql(0, where), {"COUNT(*)"}), QStringList({"3"}));
    sql.filter.whereCustomer.clear();
    EXPECT_EQ(fx.rows(AreaGridSql::totalsSql(sql.addFilterWhere(1, where)), {"fQuantity", "fValue"}),
              QStringList({"20|205"}));
    sql.filter.whereSellout = " ( tSellout.fYear = '2024' ) ";
    EXPECT_EQ(fx.rows(AreaGridSql::totalsSql(sql.addFilterWhere(1, where)), {"fQuantity", "fValue"}),
              QStringList({"16|165"}));
}
