// The Mapping page: its rows by mode, the cell rules, the destination columns' result
// codes, the transformations made from the rows, and the table created when it is left.
#include "ColumnPreparation.h"
#include "MappingPage.h"
#include "QevGlobals.h"
#include "QevText.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

using namespace Dravello;

namespace {

// Tests the Mapping page without a window: a page object is loaded from real database files,
// edited through the same choose call a cell would use, and read back as display texts, result
// codes or transformations. The fixture prepares wizard, flags and page in the order they depend
// on each other. Mode 1 describes a table still to be created, whose names, types and sizes can be
// edited; mode 2 maps onto existing columns. The last test links the two: leaving the page in mode
// 1 creates the table and switches the shared flags to mode 2.
struct PageScope {
    WindowScope s;
    // Stands before the page, which is constructed from it. The page keeps working on this object:
    // the mode set later in the constructor reaches it, and its own change of mode can be read
    // here.
    WindowFlags flags;
    MappingPage page{flags};
    QString source, destination;

    // Mode 1: a new table "tNew" of the source's columns; mode 2: the existing tTarget.
    explicit PageScope(long mode, const QString& sourceTable = "tCustomer")
    {
        source = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
        destination = makeCustomerDb(s.dir.file("out.db"), {});
        // A source text beginning with SELECT is registered as a query, anything else as a table
        // name.
        s.wizard().setSource(accessConnection(source, sourceTable,
                                              sourceTable.startsWith("SELECT") ? qevTypeQuery : qevTypeTable));
        auto d = accessConnection(destination, mode == 1 ? "tNew" : "tTarget");
        d->setCreatedDestinationTable(mode == 1);
        s.wizard().setDestination(d);
        flags.CreateTable = mode;
        if (mode == 1)
            ProcessCreate(*s.wizard().Source(), *d);
        // The working copy is taken before the grid is loaded, the same order as when the page is
        // entered again in the last test.
        page.takeWorkingCopy();
        // An EXPECT, because gtest's ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(page.LoadGridMapping(*s.wizard().Source(), *s.wizard().Destination()));
    }
    QString text(int row, int column) const { return page.displayText(row, column); }
};

} // namespace

TEST(Mapping, DestinationColumnsResultCodes)
{
    struct Case {
        const char* name;
        std::function<void(MappingPage&)> edit;
        int code;
    };
    // Codes met here: 1 for a usable grid, -2 for a repeated destination, -3 for a source with no
    // destination, -4 when no row has a destination.
    const QList<Case> cases = {
        {"as loaded", [](MappingPage&) {}, 1},
        {"a source without destination", [](MappingPage& p) { p.choose(2, ColDestination, QString()); }, -3},
        {"no destination at all",
         [](MappingPage& p) {
             // Sources are set to ignored as well, since a source left beside an empty destination
             // is the -3 case above.
             for (int r = 0; r < p.rowCount(); ++r) {
                 p.choose(r, ColSource, IgnoreCode);
                 p.choose(r, ColDestination, QString());
             }
         },
         -4},
        {"two destinations differing only in case", [](MappingPage& p) { p.choose(1, ColDestination, "CODE"); }, -2},
        {"a constant into a copy's destination",
         [](MappingPage& p) {
             // Row 0 already writes to "Code", so "code" in row 1 collides with it: constants
             // count in the comparison, and case does not.
             p.choose(1, ColSource, ConstantCode);
             p.choose(1, ColDestination, "code");
         },
         -2},
        {"an ignored row may repeat a name",
         [](MappingPage& p) {
             p.choose(1, ColSource, IgnoreCode);
             p.choose(1, ColDestination, QString());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a freshly loaded page, so no edit carries over into the next.
        PageScope p(1);
        ASSERT_EQ(p.page.rowCount(), 5);
        c.edit(p.page);
        QList<QStringList> columns;
        EXPECT_EQ(p.page.FillArrayDestinationFromTrueDbGrid(columns), c.code);
    }
    // A page that was never loaded has no rows at all, which is told apart from rows without a
    // destination: -6, not -4.
    WindowFlags flags;
    MappingPage empty(flags);
    QList<QStringList> columns;
    EXPECT_EQ(empty.FillArrayDestinationFromTrueDbGrid(columns), -6);
}

TEST(Mapping, ModeTwoPairsTheDestinationWithTheSourceByPosition)
{
    // The query offers three columns and the target has five. Rows 0 to 2 are paired by position;
    // rows 3 and 4 keep their destination and show text 66 as source.
    PageScope p(2, "SELECT Code, Name, Visits FROM tCustomer");
    ASSERT_EQ(p.page.rowCount(), 5);
    EXPECT_EQ(p.text(0, ColSource), "Code");
    EXPECT_EQ(p.text(2, ColSource), "Visits");
    EXPECT_EQ(p.text(3, ColSource), GetText(66));
    EXPECT_EQ(p.text(4, ColSource), GetText(66));
    EXPECT_EQ(p.text(4, ColDestination), "Since");
    EXPECT_TRUE(p.page.optionVisible());
    // The Source list: the two fixed entries, then the source's columns.
    ASSERT_EQ(p.page.sourceChoices().size(), 5);
    EXPECT_EQ(p.page.sourceChoices()[0].text, GetText(67));
    EXPECT_EQ(p.page.sourceChoices()[2].text, "Code");
    clsTransformations t;
    p.page.SetTransformationsCopy(t);
    // Five rows but three transformations: the two rows without a source give none.
    EXPECT_EQ(t.Count(), 3);
}

TEST(Mapping, CellRulesOfModeTwo)
{
    PageScope two(2);
    MappingPage& p = two.page;
    // In mode 2 only sources and constants are chosen; sources and types are never typed.
    for (int c : {ColDestination, ColType, ColSize, ColNull})
        EXPECT_TRUE(p.refusesEdit(0, c, false)) << c;
    EXPECT_FALSE(p.refusesEdit(0, ColSource, false));
    EXPECT_TRUE(p.refusesEdit(0, ColSource, true));
    EXPECT_TRUE(p.refusesEdit(0, ColConstant, false)); // the row has no constant
    // A constant: its column shows and takes the cursor; a source again hides it.
    EXPECT_FALSE(p.constantVisible());
    // Choosing the constant entry returns where the cursor should go and whether editing starts
    // there, so the user can type the value at once.
    const CellReaction r = p.choose(3, ColSource, ConstantCode);
    EXPECT_TRUE(p.constantVisible());
    EXPECT_EQ(r.column, ColConstant);
    EXPECT_TRUE(r.edit);
    EXPECT_FALSE(p.refusesEdit(3, ColConstant, false));
    p.choose(3, ColConstant, "Nord");
    EXPECT_EQ(two.text(3, ColSource), GetText(67));
    // Row 3 held the one constant of the grid. With a source again its value is dropped and the
    // column disappears.
    p.choose(3, ColSource, QStringLiteral("Turnover"));
    EXPECT_FALSE(p.constantVisible());
    EXPECT_TRUE(two.text(3, ColConstant).isEmpty());
}

TEST(Mapping, CellRulesOfModeOne)
{
    PageScope one(1);
    MappingPage& n = one.page;
    EXPECT_FALSE(n.refusesEdit(0, ColDestination, true));
    // A type without size empties the size, and the Size cell then refuses editing.
    ASSERT_EQ(one.text(1, ColType), "VarChar");
    EXPECT_EQ(one.text(1, ColSize), "100");
    n.choose(1, ColType, "Long");
    EXPECT_TRUE(one.text(1, ColSize).isEmpty());
    // Moving onto the cell is what reports whether it can be edited; a Long has no size, so the
    // answer is no and the column is locked.
    EXPECT_FALSE(n.currentCellChanged(1, ColSize).edit);
    EXPECT_TRUE(n.columnLocked(ColSize));
    n.choose(1, ColType, "VarChar");
    // The cell is entered again after the type is back to VarChar, and the Size column is then
    // open for editing.
    const CellReaction sized = n.currentCellChanged(1, ColSize);
    EXPECT_TRUE(sized.edit);
    EXPECT_FALSE(n.columnLocked(ColSize));
    EXPECT_FALSE(n.columnLocked(ColNull));
    // The Size cell takes digits and backspace; a size of 0 shows empty.
    EXPECT_TRUE(MappingPage::acceptsSizeKey('7'));
    EXPECT_TRUE(MappingPage::acceptsSizeKey(QChar(8)));
    EXPECT_FALSE(MappingPage::acceptsSizeKey('x'));
    n.choose(1, ColSize, "0");
    EXPECT_TRUE(one.text(1, ColSize).isEmpty());
}

TEST(Mapping, TransformationsFromTheRows)
{
    PageScope p(2);
    p.page.choose(3, ColSource, ConstantCode);
    p.page.choose(3, ColConstant, "0.5");
    p.page.choose(4, ColSource, IgnoreCode);
    clsTransformations t;
    p.page.SetTransformationsCopy(t);
    // Of five rows the last is ignored, which leaves three copies and one constant.
    ASSERT_EQ(t.Count(), 4);
    // Items count from 1 and rows from 0, so Item(1) is row 0 and Item(4) is row 3. A copy's name
    // is "tra_", the row number and the source column: "tra_" + 0 + "Code".
    EXPECT_EQ(t.Item(qlonglong(1))->Name, "tra_0Code");
    EXPECT_EQ(t.Item(qlonglong(4))->Name, "tra_31");
    EXPECT_EQ(t.Item(qlonglong(4))->TransformationType, qevConstantColumn);
    EXPECT_EQ(t.Item(qlonglong(4))->ConstantValue, "0.5");
    EXPECT_EQ(t.Item(qlonglong(4))->DestinationFields->Item(qlonglong(1))->Name, "Turnover");
}

TEST(Mapping, TextDestinationGetsItsColumnList)
{
    WindowScope s;
    const QString db = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
    s.wizard().setSource(accessConnection(db, "tCustomer"));
    auto d = csvConnection(s.dir.file("out.csv"));
    d->setFormatFile(qevFixedFile);
    s.wizard().setDestination(d);
    WindowFlags flags;
    flags.CreateTable = 2;
    MappingPage page(flags);
    page.takeWorkingCopy();
    ASSERT_TRUE(page.LoadGridMapping(*s.wizard().Source(), *d));
    ASSERT_EQ(page.rowCount(), 5);
    // The choice of how to modify an existing table is not offered for a text file, unlike in the
    // mode 2 test with a table.
    EXPECT_FALSE(page.optionVisible());
    // Rows 2 to 4 are dropped on both sides, so the column count, names and lengths written to the
    // connection cover rows 0 and 1.
    for (int r = 2; r < 5; ++r) {
        page.choose(r, ColSource, IgnoreCode);
        page.choose(r, ColDestination, QString());
    }
    EXPECT_TRUE(page.InsertTransformationsFromGrid());
    EXPECT_EQ(d->NumberColumns(), 2);
    EXPECT_EQ(d->ColumnNames(), "Code,Name");
    EXPECT_EQ(d->ColumnLengths(), "20,100");
    // A fixed-width file needs a size for every field.
    page.choose(1, ColSize, "0");
    EXPECT_FALSE(page.InsertTransformationsFromGrid());
    EXPECT_EQ(s.site().texts(), QStringList{GetText(531)});
}

TEST(Mapping, LeavingModeOneCreatesTheTableOnce)
{
    PageScope p(1);
    p.page.choose(1, ColDestination, "CustomerName");
    // Turnover, row 3, no longer accepts nulls, which is why its last value in the table
    // description below is "1".
    p.page.choose(3, ColNull, false);
    p.page.choose(4, ColSource, IgnoreCode);
    p.page.choose(4, ColDestination, QString());
    // An empty list to compare with, so the rows of the grid count as a change.
    clsTransformations none;
    EXPECT_EQ(p.page.CheckMappingChanges(none), -1) << p.s.site().texts().join("|").toStdString();
    // With the mode at 2 and both requests for a new table cleared, entering the page again works
    // on the existing table instead of creating it a second time.
    EXPECT_EQ(p.flags.CreateTable, 2);
    EXPECT_FALSE(p.s.wizard().Destination()->CreatedDestinationTable());
    EXPECT_FALSE(NewTableRequested());
    // name, type, not null
    EXPECT_EQ(sqliteRows(p.destination, "SELECT name, type, \"notnull\" FROM pragma_table_info('tNew')"),
              (QList<QStringList>{{"Code", "VarChar (20)", "1"},
                                  {"CustomerName", "VarChar (100)", "0"},
                                  {"Visits", "Decimal", "1"},
                                  {"Turnover", "Double", "1"}}));
    ASSERT_EQ(p.page.workingCopy()->Count(), 4);
    // The name still carries the source column "Name", although the destination was renamed to
    // CustomerName.
    EXPECT_EQ(p.page.workingCopy()->Item(qlonglong(2))->Name, "tra_1Name");

    // Entered again: mode 2 over the new table's columns, and nothing more is created.
    p.page.takeWorkingCopy();
    ASSERT_TRUE(p.page.LoadGridMapping(*p.s.wizard().Source(), *p.s.wizard().Destination()));
    EXPECT_EQ(p.page.rowCount(), 5); // four new columns, and the fifth source column
    EXPECT_EQ(p.text(1, ColDestination), "CustomerName");
    // In mode 1 this cell could be edited; now that the table exists its column names are fixed.
    EXPECT_TRUE(p.page.refusesEdit(0, ColDestination, false));
}
