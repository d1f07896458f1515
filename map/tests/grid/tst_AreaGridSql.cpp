/*
 * Checks the grid's SQL by running it on the fixture database and comparing rows; the text itself
 * is looked at just where a column, table or word must be present or absent. A test takes a
 * builder from GridFixture, turns a selection into a condition with buildGridWhere() and hands it
 * to buildGridSql(), countSql() or totalsSql(). The first two add the builder's filter themselves,
 * while totalsSql() is given a condition that addFilterWhere() has already completed. Filter,
 * switch and sources are fields of the builder, so changing one affects the statements built after
 * it.
 */
#include "GridFixture.h"

#include "modMain.h"
#include "modParam.h"

#include <gtest/gtest.h>

namespace {

const QStringList idAndCompany = {QStringLiteral("fCustomer_ID"), QStringLiteral("fCompany")};
const QStringList idAndInvoiced = {QStringLiteral("fCustomer_ID"), QStringLiteral("fInvoiced")};

// Field and column describe the same sort and must be given together, as fTown with 15. The
// default field is the second key when another one is sorted by; product tests replace it with a
// product column.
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

// The customers a geographic WHERE selects, by code.
QStringList customers(const GridFixture& fx, const QString& where)
{
    // The condition is put straight behind the table's name, so it has to bring its own WHERE, or
    // be empty to select all customers.
    return fx.rows(QStringLiteral("SELECT tCustomer.fCustomer_ID FROM tCustomer") + where +
                       QStringLiteral(" ORDER BY tCustomer.fCustomer_ID"),
                   {QStringLiteral("fCustomer_ID")});
}

} // namespace

// ---- the geographic WHERE, by the customers it selects ----

TEST(AreaGridWhere, LockedAreasFormOneListWithTheirDescriptions)
{
    GridFixture fx;
    const AreaGridSql sql = fx.builder();
    GridWhere w = sql.buildGridWhere(GridFixture::nation({"01"}));
    EXPECT_EQ(customers(fx, w.where), QStringList({"C1", "C2"}));
    EXPECT_EQ(w.selectionText, "Region 01");
    EXPECT_TRUE(w.singleSelection);

    // Region 05 has no customers here: it adds no rows, but its description still appears in the
    // text.
    w = sql.buildGridWhere(GridFixture::nation({"01", "03", "05"}));
    EXPECT_EQ(customers(fx, w.where), QStringList({"C1", "C2", "C3", "C4", "C5"}));
    EXPECT_EQ(w.selectionText, "Region 01 - Region 03 - Region 05");
    EXPECT_FALSE(w.singleSelection);
}

TEST(AreaGridWhere, CodesAreQuoted)
{
    GridFixture fx;
    // The region code is 0'1, written with a doubled quote in SQL. Put into the condition as it
    // stands, the quote would end the literal too early and the query would fail.
    fx.db().exec("INSERT INTO tCustomer (fCustomer_ID, fRegion_cd) VALUES ('Q', '0''1')");
    GridWhere w = fx.builder().buildGridWhere(GridFixture::nation({"0'1"}));
    EXPECT_EQ(customers(fx, w.where), QStringList({"Q"}));
}

TEST(AreaGridWhere, NothingLocked)
{
    GridFixture fx;
    const AreaGridSql sql = fx.builder();
    const QStringList everyone{"C1", "C2", "C3", "C4", "C5", "C6"};
    // Each case gives the map level, the code of the area shown, the code under the mouse and the
    // two view flags, then the customers and the text expected. C6 tells the cases apart: its
    // region 21 is a continent, its sub-region 201 lies above 200, and its Nielsen area is 0.
    struct Case {
        int level;
        QString code, hover;
        bool mainMap, allMaps;
        QStringList customers;
        QString text;
    } cases[] = {
        {1, "", "", false, false, everyone, "Title"},
        {1, "", "", true, false, {"C1", "C2", "C3", "C4", "C5"}, "Title"}, // regions before the continents
        {4, "", "", true, false, {"C1", "C2", "C3", "C4", "C5"}, "Title"}, // provinces before the others
        {0, "", "", true, false, everyone, "Title"},
        {0, "", "", false, false, {"C1", "C2", "C3", "C4", "C5"}, "Title"}, // Nielsen area 0 is none
        {1, "", "", false, true, everyone, "All Maps"},
        {2, "03", "", false, false, {"C3", "C4", "C5"}, "Title"},
        {3, "012", "", false, false, {"C3"}, "Title"},
        {1, "", "03", true, false, {"C3", "C4", "C5"}, "Hovered"},
    };
    for (const Case& c : cases) {
        GridSelection sel;
        sel.level = c.level;
        sel.levelCode = c.code;
        sel.levelTitle = "Title";
        sel.hoverCode = c.hover;
        // Set in each case, yet it shows up in the text of the last one alone, where a hover code
        // is given too.
        sel.hoverName = "Hovered";
        sel.mainMapView = c.mainMap;
        sel.allMapsView = c.allMaps;
        const GridWhere w = sql.buildGridWhere(sel);
        // With region 03 under the mouse the rows narrow from five customers to C3, C4 and C5.
        EXPECT_EQ(customers(fx, w.where), c.customers)
            << c.level << " " << c.code.toStdString() << " " << c.hover.toStdString();
        EXPECT_EQ(w.selectionText, c.text) << c.level;
        // With nothing locked the selection counts as single, even for all maps at once.
        EXPECT_TRUE(w.singleSelection);
    }
}

TEST(AreaGridWhere, ContinentsBringTheirSubRegionRangeWithLeadingZeros)
{
    GridFixture fx;
    // The connection is opened before the later insert; the builder's conditions are run through
    // rows(), which opens its own.
    localdb::Database db = fx.db().connect();
    // Region 03 holds the sub-regions 012 to 014: the codes keep their width.
    EXPECT_EQ(GetWhereRangeSub(db, "03"), "'012','013','014'");
    EXPECT_EQ(GetWhereRangeSub(db, "99"), ""); // no customer there

    const AreaGridSql sql = fx.builder();
    GridSelection sel;
    sel.level = 4;
    // On the province map a plain code is a sub-region, but 21 is a region code. It is therefore
    // replaced by the sub-regions of its customers, here 201, which brings in C6.
    sel.locked = {{"002", "Vercelli"}, {"21", "Europa"}};
    GridWhere w = sql.buildGridWhere(sel);
    EXPECT_EQ(customers(fx, w.where), QStringList({"C2", "C6"}));
    EXPECT_EQ(w.selectionText, "Vercelli"); // continents add no description

    fx.db().exec("INSERT INTO tCustomer (fCustomer_ID, fSubRegion_cd, fRegion_cd) VALUES ('N', '99', '98')");
    // Customer N has sub-region 99 in region 98. Since 99 is outside the continents 21 to 25, it
    // is compared with the sub-region and finds N.
    sel.locked = {{"21", "Europa"}, {"99", "Nowhere"}}; // 99 is no continent: a plain code
    w = sql.buildGridWhere(sel);
    EXPECT_EQ(customers(fx, w.where), QStringList({"C6", "N"}));
    // Code 22 is within the continents but has no sub-regions to list; the condition must still be
    // valid SQL and keep C6.
    sel.locked = {{"21", "Europa"}, {"22", "Empty"}}; // a continent without customers adds nothing
    EXPECT_EQ(customers(fx, sql.buildGridWhere(sel).where), QStringList({"C6"}));
}

TEST(AreaGridWhere, TheFilterOfTheTabIsAppended)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    // The first part is the condition on customers, the second the one on the sell-out; which of
    // them applies depends on the tab and the switch.
    sql.filter = {" ( tCustomer.fGroup1 = 'A' ) ", " ( tSellout.fYear = '2024' ) "};
    const QString nation = sql.buildGridWhere(GridFixture::nation({"01", "03"})).where;
    // The customers a tab's condition lets through, with their sell-out when it names it.
    auto through = [&](int tab, const QString& where) {
        // A LEFT JOIN, so customers without sales, such as C5, are lost to a sell-out condition
        // but not to the join itself.
        return fx.rows("SELECT DISTINCT tCustomer.fCustomer_ID FROM tCustomer LEFT JOIN tSellout ON "
                       "tSellout.fCustomer_ID = tCustomer.fCustomer_ID" +
                           sql.addFilterWhere(tab, where) + " ORDER BY 1",
                       {"fCustomer_ID"});
    };
    EXPECT_EQ(through(0, nation), QStringList({"C1", "C3", "C5"})); // customers: the customer groups
    // The area condition is empty here, so the filter has to supply the WHERE on its own. C2 is
    // missing because its one sale is of 2023.
    EXPECT_EQ(through(1, QString()), QStringList({"C1", "C3", "C4", "C6"})); // products: the sell-out
    sql.activeCustomers = true;
    // C4 passes, as its sale of -5 is of 2024. The condition does not look at the sum; the
    // customers query drops C4 later.
    EXPECT_EQ(through(0, nation), QStringList({"C1", "C3", "C4"})); // active customers: the sell-out
    sql.filter = {};
    // An empty filter leaves the area condition as it was, and C5 is back.
    EXPECT_EQ(through(2, nation), QStringList({"C1", "C2", "C3", "C4", "C5"}));
}

// ---- the tabs' queries by the rows they return ----

TEST(AreaGridTabs, CustomersOfLockedAreas)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const GridSort byCompany = sortBy("fCompany");
    // Holds the builder by reference, so a switch or filter set further down takes effect at the
    // next call.
    auto rowsFor = [&](const QStringList& regions, const QStringList& fields) {
        const QString where = sql.buildGridWhere(GridFixture::nation(regions)).where;
        return fx.rows(sql.buildGridSql(0, 1, where, byCompany), fields);
    };
    EXPECT_EQ(rowsFor({"01"}, idAndCompany), QStringList({"C1|Alfa", "C2|beta"}));
    EXPECT_EQ(rowsFor({"01", "03"}, idAndCompany),
              QStringList({"C1|Alfa", "C2|beta", "C4|Delta", "C5|Epsilon", "C3|Gamma"}));
    // Without the switch the invoiced value is 0 for everyone: C3 has sold 50 and still shows 0.
    // The sub-region comes as its description, not as its code.
    EXPECT_EQ(rowsFor({"03"}, {"fCustomer_ID", "fSubRegion", "fTown", "fInvoiced"}),
              QStringList({"C4|Como|Como|0", "C5|Sondrio|Sondrio|0", "C3|Varese|Varese|0"}));

    // Active customers: those with sales, with what they were invoiced.
    sql.activeCustomers = true;
    // C5 has no sales and C4 a sum of -5, so both are left out.
    EXPECT_EQ(rowsFor({"01", "03"}, idAndInvoiced), QStringList({"C1|150", "C2|10", "C3|50"}));

    // Under a filter: the customer groups without the switch, all groups with it.
    sql.filter = {" ( tCustomer.fGroup1 = 'A' ) ", " ( tSellout.fYear = '2024' ) "};
    // For 2024 C3 keeps 20 of its 50, and C2 drops out with its sale of 2023.
    EXPECT_EQ(rowsFor({"01", "03"}, idAndInvoiced), QStringList({"C1|150", "C3|20"}));
    sql.activeCustomers = false;
    // The sell-out part is ignored now: C5 belongs to group A and appears although it never sold
    // anything.
    EXPECT_EQ(rowsFor({"01", "03"}, idAndCompany), QStringList({"C1|Alfa", "C5|Epsilon", "C3|Gamma"}));
}

TEST(AreaGridTabs, GroupColumnsOnlyWhenAvailable)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const QString where = sql.buildGridWhere(GridFixture::nation({"01"})).where;
    EXPECT_FALSE(sql.buildGridSql(0, 1, where, sortBy("fCompany")).contains("fGroup1"));
    // Index 0 stands for fGroup1. The column joins the query once its flag is set, and a query
    // built before that does not name it.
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
    // Region 01 adds C1 and C2: P1 has 10 + 1 = 11 pieces for 100 + 10 = 110, while P2 comes from
    // C1 alone.
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, one, byGroup), product),
              QStringList({"G1|P1|Pen|11|110", "G2|P2|Ink|5|50"}));
    // Region 03 adds 2 pieces for 20 to P1. P2 becomes 5 + 3 - 1 = 7 pieces for 50 + 30 - 5 = 75,
    // so a negative sale is subtracted and not skipped.
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, two, byGroup), product),
              QStringList({"G1|P1|Pen|13|130", "G2|P2|Ink|7|75"}));
    // One row per customer and product. The rows of a customer stay together although the sort
    // names the product group; by group alone C2 would stand between the two rows of C1.
    EXPECT_EQ(fx.rows(sql.buildGridSql(2, 1, one, byGroup), {"fCustomer_ID", "fCompany", "fProduct_Number", "fValue"}),
              QStringList({"C1|Alfa|P1|100", "C1|Alfa|P2|50", "C2|beta|P1|10"}));

    sql.filter.whereSellout = " ( tSellout.fYear = '2024' ) ";
    // Without 2023 P1 is 100 + 20 = 120 and P2 is 50 - 5 = 45.
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, two, byGroup), product),
              QStringList({"G1|P1|Pen|12|120", "G2|P2|Ink|4|45"}));

    // Product detail 0: grouped by product group alone.
    sql.productDetail = 0;
    sql.filter = {};
    const QString text = sql.buildGridSql(1, 1, two, byGroup);
    EXPECT_FALSE(text.contains("fProduct_Line"));
    // Each group of the fixture holds a single product, so the sums stay at 130 and 75 while the
    // finer columns disappear.
    EXPECT_EQ(fx.rows(text, {"fProduct_Group", "fValue"}), QStringList({"G1|130", "G2|75"}));
}

TEST(AreaGridTabs, SortOrders)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const QString where = sql.buildGridWhere(GridFixture::nation({"01", "03"})).where;

    // Another column than the default adds the default as second key: two customers
    // in Torino come by company.
    fx.db().exec("INSERT INTO tCustomer (fCustomer_ID, fCompany, fRegion_cd, fSubRegion_cd, fTown) "
                 "VALUES ('C7', 'Aaa', '01', '001', 'Torino')");
    // Towns run from Vercelli down to Como, yet within Torino C7 (Aaa) comes before C1 (Alfa): the
    // second key stays ascending when the first is descending.
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fTown", false, 15)), {"fCustomer_ID"}),
              QStringList({"C2", "C3", "C7", "C1", "C5", "C4"}));
    // Taken out again, because the lists below expect the five customers of the fixture.
    fx.db().exec("DELETE FROM tCustomer WHERE fCustomer_ID = 'C7'");
    // Sorted by the description: Como comes first although its code 013 is greater than the 001 of
    // Torino.
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fSubRegion", true, 16)), {"fCustomer_ID"}),
              QStringList({"C4", "C5", "C1", "C3", "C2"}));

    sql.activeCustomers = true;
    // Sorts on the computed sum, which is no column of tCustomer.
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fInvoiced", false, 21)), idAndInvoiced),
              QStringList({"C1|150", "C3|50", "C2|10"}));
    // A default on a computed column stays valid as second key.
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fTown", true, 15, "fInvoiced", 21)), idAndInvoiced),
              QStringList({"C1|150", "C3|50", "C2|10"}));

    // Products: by value descending; by product group the direction is not used.
    EXPECT_EQ(fx.rows(sql.buildGridSql(1, 1, where, sortBy("fValue", false, 7, "fProduct_Number", 0)), {"fValue"}),
              QStringList({"130", "75"}));
    const QString byGroupDesc = sql.buildGridSql(1, 1, where, sortBy("fProduct_Group", false, 2, "fProduct_Number", 0));
    EXPECT_EQ(fx.rows(byGroupDesc, {"fProduct_Group"}), QStringList({"G1", "G2"}));

    // A sort field that is no column name never reaches the SQL.
    EXPECT_FALSE(sql.buildGridSql(0, 1, where, sortBy("x; DROP TABLE tCustomer")).contains("DROP"));
}

TEST(AreaGridTabs, CountAndTotals)
{
    GridFixture fx;
    AreaGridSql sql = fx.builder();
    const QString where = sql.buildGridWhere(GridFixture::nation({"01", "03"})).where;
    // C6 lies in region 21 and is not counted. SQLite names the column after its expression, so
    // that is the name to read it by.
    EXPECT_EQ(fx.rows(sql.countSql(0, where), {"COUNT(*)"}), QStringList({"5"}));
    sql.filter.whereCustomer = " ( tCustomer.fGroup1 = 'A' ) ";
    // Group A within the two regions is C1, C3 and C5.
    EXPECT_EQ(fx.rows(sql.countSql(0, where), {"COUNT(*)"}), QStringList({"3"}));
    sql.filter.whereCustomer.clear();
    // Asked for as tab 1, so the sell-out part of the filter is the one that counts. Quantities:
    // 10 + 5 + 1 + 2 + 3 - 1 = 20.
    EXPECT_EQ(fx.rows(sql.totalsSql(sql.addFilterWhere(1, where)), {"fQuantity", "fValue"}),
              QStringList({"20|205"}));
    sql.filter.whereSellout = " ( tSellout.fYear = '2024' ) ";
    // The sales of 2023 take 4 pieces and 40 in value with them: 20 - 4 = 16 and 205 - 40 = 165.
    EXPECT_EQ(fx.rows(sql.totalsSql(sql.addFilterWhere(1, where)), {"fQuantity", "fValue"}),
              QStringList({"16|165"}));
}

// ---- the summaries answer as the sell-out does ----

TEST(AreaGridSources, AnOlderDatabaseHasNoSummaries)
{
    GridFixture fx;
    localdb::Database db = fx.db().connect();
    GridSources s = GridSourcesOf(db);
    EXPECT_TRUE(s.selloutSummary && s.productSummary && s.customersByCompany);
    db.execute("DROP TABLE tSelloutSummary");
    db.execute("DROP TABLE tSelloutProductSummary");
    db.execute("DROP INDEX ixCustomer_Company");
    // An index of the right name over fCompany alone does not count as customersByCompany, so the
    // name is not enough.
    db.execute("CREATE INDEX ixCustomer_Company ON tCustomer (fCompany)");
    s = GridSourcesOf(db);
    EXPECT_FALSE(s.selloutSummary || s.productSummary || s.customersByCompany);

    // Every tab is read from tSellout then.
    AreaGridSql sql = fx.builder();
    // The builder was made after the tables were dropped and so has no summaries to use; one made
    // earlier would still name them.
    sql.activeCustomers = true;
    const QString where = sql.buildGridWhere(GridFixture::nation({"01", "03"})).where;
    EXPECT_EQ(fx.rows(sql.buildGridSql(0, 1, where, sortBy("fCompany")), idAndInvoiced),
              QStringList({"C1|150", "C2|10", "C3|50"}));
    // The row of C4 with -5 is kept on this tab, and the rows follow the company: Delta before
    // Gamma.
    EXPECT_EQ(fx.rows(sql.buildGridSql(2, 1, where, sortBy("fCompany")), {"fCustomer_ID", "fProduct_Number", "fValue"}),
              QStringList({"C1|P1|100", "C1|P2|50", "C2|P1|10", "C4|P2|-5", "C3|P1|20", "C3|P2|30"}));
    EXPECT_EQ(fx.rows(sql.totalsSql(sql.addFilterWhere(1, where)), {"fValue"}), QStringList({"205"}));
}

TEST(AreaGridSources, TheSummariesGiveTheRowsOfTheSellout)
{
    GridFixture fx;
    // A sale without its customer, one customer with a second product, a keyword.
    fx.db().exec("INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fProduct_Line, fProduct_Family, fProduct_SubFamily, "
                 "fProduct_Number, fProduct_Description, fYear, fMonth, fQuantity, fValue, fSelloutGroup1) VALUES "
                 "('X9','G1','L1','F1','S1','P1','Pen','2024','202403',7,70,'W'),"
                 "('C5','G3','L3','F3','S3','P3','Pad','2023','202311',2,12,'W'),"
                 "('C1','G1','L1','F1','S1','P1','Pen','2023','202305',1,9,'R')");
    // The fixture's own sales have no month. They get January of their year, so that the filter on
    // 202401 below finds some.
    fx.db().exec("UPDATE tSellout SET fMonth = fYear || '01' WHERE fMonth IS NULL");
    // Gives C3 the town code that the hoverTown selection points at.
    fx.db().exec("UPDATE tCustomer SET fTown_cd = '012001' WHERE fCustomer_ID = 'C3'");
    fx.db().exec("INSERT INTO tKeyword VALUES ('KEYWORDS','K1','Key'); INSERT INTO tCustomerKeyword VALUES ('C3','K1')");
    const AreaGridSql summaries = fx.builder();
    AreaGridSql rows = fx.builder();
    // Empty sources make this builder read tSellout itself. In all else the two builders are
    // alike, so a difference in the rows comes from the summaries.
    rows.sources = GridSources();

    // The flag is false for the conditions on month and on fSelloutGroup1, where both builders
    // have to go to the single sales.
    struct Filter {
        const char* text;
        bool productSummary; // the product summary answers it
    } filters[] = {
        {"", true},
        {" ( ( tSellout.fYear IN ( '2024' ) ) ) ", true},
        {" ( ( tSellout.fProduct_Group IN ( 'G1', 'G3' ) ) AND ( tSellout.fYear IN ( '2023', '2024' ) ) ) ", true},
        {" ( ( tCustomer.fGroup1 IN ( 'A' ) ) ) ", true},
        {" ( ( tCustomer.fRegion_cd NOT IN ( '01' ) ) ) ", true},
        {" ( ( tSellout.fMonth IN ( '202401' ) ) ) ", false},
        {" ( ( tSellout.fSelloutGroup1 IN ( 'W' ) ) ) ", false},
        {" ( ( tCustomer.fCustomer_ID IN ( SELECT fCustomer_ID FROM tCustomerKeyword WHERE fKeywordCode IN ('K1')) ) ) ",
         true},
    };
    // A town under the mouse on the map of province 012, the narrowest of the four selections.
    GridSelection hoverTown;
    hoverTown.level = 3;
    hoverTown.levelCode = "012";
    hoverTown.hoverCode = "012001";
    // Nothing locked and no view flag set, which selects all customers; mainMap narrows this to
    // the regions before the continents.
    GridSelection allMaps = GridFixture::nation({});
    GridSelection mainMap = GridFixture::nation({});
    mainMap.mainMapView = true;
    const GridSelection selections[] = {GridFixture::nation({"01", "03"}), allMaps, mainMap, hoverTown};
    const QStringList customerFields = {"fCustomer_ID", "fCompany", "fSubRegion", "fInvoiced"};
    const QStringList productFields = {"fProduct_Group", "fProduct_Line", "fProduct_Number", "fProduct_Description",
                                       "fQuantity", "fValue"};
    const QStringList perCustomerFields = QStringList({"fCustomer_ID", "fCompany"}) + productFields;
    struct Sort {
        int tab;
        GridSort sort;
    } sorts[] = {
        {0, sortBy("fCompany")},
        {0, sortBy("fInvoiced", false, 21)},
        {1, sortBy("fProduct_Number", true, 0, "fProduct_Number", 0)},
        {1, sortBy("fValue", false, 7, "fProduct_Number", 0)},
        {2, sortBy("fCompany")},
        {2, sortBy("fCompany", false)},
        {2, sortBy("fQuantity", false, 8)},
    };
    for (const Filter& f : filters) {
        AreaGridSql withSummaries = summaries;
        AreaGridSql withRows = rows;
        // The condition goes in as the sell-out part even where it names tCustomer. With the
        // switch on, that part applies to all three tabs.
        withSummaries.filter = withRows.filter = {QString(), QString::fromLatin1(f.text)};
        withSummaries.activeCustomers = withRows.activeCustomers = true;
        for (const GridSelection& sel : selections) {
            // Built once and used by both builders, so they answer the same question.
            const QString where = withRows.buildGridWhere(sel).where;
            const std::string what = std::string(f.text) + " |" + where.toStdString();
            for (const Sort& s : sorts) {
                const QStringList& fields = s.tab == 0 ? customerFields : s.tab == 1 ? productFields : perCustomerFields;
                const QString fromSummaries = withSummaries.buildGridSql(s.tab, sel.level, where, s.sort);
                // Compared as lists, so the order must agree as well as the values. Eight filters,
                // four selections and seven sorts make 224 comparisons.
                EXPECT_EQ(fx.rows(fromSummaries, fields), fx.rows(withRows.buildGridSql(s.tab, sel.level, where, s.sort), fields))
                    << what << " tab " << s.tab << " " << s.sort.field.toStdString();
                if (s.tab > 0) {
                    // Makes sure the product summary was used where it can answer; otherwise the
                    // check above would compare the sell-out with itself.
                    EXPECT_EQ(fromSummaries.contains("tSelloutProductSummary"), f.productSummary) << what;
                }
            }
            for (int tab = 0; tab < 3; ++tab)
                EXPECT_EQ(fx.rows(withSummaries.countSql(tab, where), {"COUNT(*)"}),
                          fx.rows(withRows.countSql(tab, where), {"COUNT(*)"})) << what << " tab " << tab;
            // The totals need the filter joined beforehand, and tab 1 chooses its sell-out part.
            // The sale of X9, which has no customer, must be treated alike on both sides.
            const QString totalsWhere = withRows.addFilterWhere(1, where);
            EXPECT_EQ(fx.rows(withSummaries.totalsSql(totalsWhere), {"fQuantity", "fValue"}),
                      fx.rows(withRows.totalsSql(totalsWhere), {"fQuantity", "fValue"})) << what;
        }
    }
}
