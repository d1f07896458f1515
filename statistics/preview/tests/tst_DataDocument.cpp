// The data document: the grid's rows read by field name and written as the grid
// writes them, and the paged table with its header, fitted columns, row styles and
// the foot text on every page.
#include "DataDocument.h"
#include "DocumentProbe.h"

#include <AreaGridModel.h>
#include <FixtureDb.h>
#include <QtPrinters.h>
#include <printdoc/Units.h>

#include <gtest/gtest.h>

using printdoc::Document;

namespace {

GridColumn column(const QString& field, const QString& caption, GridFormat format = GridFormat::Text,
                  bool visible = true)
{
    GridColumn c;
    c.field = field;
    c.caption = caption;
    c.format = format;
    c.visible = visible;
    return c;
}

// The amounts are ready-made text, "10,00" for the first customer, so tests of the layout need no
// database. With a count of 0 the columns and their numeric flags are still there.
DataTable customers(int count)
{
    DataTable t;
    t.columns = {{"Customer", "fCustomer_ID", GridFormat::Text},
                 {"Company", "fCompany", GridFormat::Text},
                 {"Invoiced", "fInvoiced", GridFormat::Amount}};
    t.numeric = {false, false, true};
    for (int i = 1; i <= count; ++i)
        t.rows.append({QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Bar Sport %1").arg(i),
                       QStringLiteral("%1,00").arg(i * 10)});
    return t;
}

DataDocumentInputs inputs(DataTable table)
{
    DataDocumentInputs in;
    in.title = QStringLiteral("Clienti della Lombardia");
    in.table = std::move(table);
    in.texts.page = QStringLiteral("Page");
    in.footText = QStringLiteral("No Selection");
    return in;
}

} // namespace

TEST(DataDocument, RowsAreReadByFieldNameAsTheGridWritesThem)
{
    FixtureDb fixture;
    localdb::Database db = fixture.connect();
    db.execute(QStringLiteral("CREATE TABLE tRows (fCode TEXT, fName TEXT, fInvoiced REAL, fSecret TEXT)"));
    db.execute(QStringLiteral("INSERT INTO tRows VALUES ('A1', 'Bar Uno', 1234.5, 'x'), ('A2', NULL, 250, 'y')"));
    // The grid's order differs from the query's, so matching by position would fail. fInvoiced
    // feeds two columns with different formats, fSecret is hidden and fGone is not in the query.
    const GridColumns grid{column("fName", "Company"), column("fSecret", "Hidden", GridFormat::Text, false),
                           column("fInvoiced", "Invoiced", GridFormat::Amount),
                           column("fInvoiced", "%", GridFormat::Percentage), column("fGone", "Gone"),
                           column("fCode", "Code")};
    const QList<DataColumn> visible = visibleColumns(grid);
    ASSERT_EQ(visible.size(), 5) << "hidden columns are not printed";
    EXPECT_EQ(visible[0].caption, QStringLiteral("Company"));

    // The last argument is the total for the percentage column: 1234.5 + 250 = 1484.5, of which
    // the first row is about 83 percent.
    const DataTable t = readDataTable(db, QStringLiteral("SELECT fCode, fName, fInvoiced, fSecret FROM tRows ORDER BY fCode"),
                                      visible, 1484.5);
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_EQ(t.rows[0][0], QStringLiteral("Bar Uno"));
    EXPECT_EQ(t.rows[0][1], FormatGridValue(1234.5, GridFormat::Amount));
    EXPECT_EQ(t.rows[0][2], FormatGridValue(1234.5, GridFormat::Percentage, 1484.5));
    EXPECT_EQ(t.rows[0][3], QString()) << "a field the query lacks";
    EXPECT_EQ(t.rows[0][4], QStringLiteral("A1"));
    EXPECT_EQ(t.rows[1][0], QString()) << "Null";
    // The query's first field is fCode, which is text, so the flag for fGone is false; the two
    // true flags both come from fInvoiced.
    EXPECT_EQ(t.numeric, (QVector<bool>{false, true, true, false, false}))
        << "numbers by their field; the missing field takes the first field's kind";
    // Both "FB" at 1 and "fb" at 2 match "fB", and the later index is returned.
    EXPECT_EQ(fieldIndex({"fA", "FB", "fb"}, QStringLiteral("fB")), 2) << "without case, the last of several";
    EXPECT_EQ(fieldIndex({"fA"}, QStringLiteral("fZ")), -1);
}

TEST(DataDocument, ATableOverSeveralPages)
{
    Document doc;
    doc.setOrientation(QPageLayout::Landscape);
    DataDocumentInputs in = inputs(customers(300));
    in.alternateRows = true;
    buildDataDocument(doc, in);
    EXPECT_EQ(doc.documentName(), QStringLiteral("Dati"));
    ASSERT_GT(doc.pageCount(), 3);
    for (int p = 1; p <= doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const printdoc::Page& page = doc.page(p);
        EXPECT_GT(page.size.width(), page.size.height()) << "landscape";
        // The frame keeps %d as it stands, which is why the same header text is expected on every
        // page.
        EXPECT_EQ(page.frame.header, QStringLiteral("Source:Orvalis\r\nClienti della Lombardia\n300||Page\n%d"))
            << "the count once";
        const auto slices = probe::items<printdoc::TableSliceItem>(doc, p);
        ASSERT_EQ(slices.size(), 1);
        EXPECT_TRUE(slices[0]->header) << "the heading row on every page";
        const printdoc::TextItem* foot = probe::findText(doc, p, QStringLiteral("No Selection"));
        ASSERT_TRUE(foot);
        // Positions are in twips, 1440 to the inch, so the foot text begins slightly more than an
        // inch above the bottom edge.
        EXPECT_DOUBLE_EQ(foot->box.top(), page.size.height() - 1450);
        EXPECT_LE(foot->box.right(), page.size.width() - doc.rightMargin() + 0.5);
    }
    const auto last = probe::items<printdoc::TableSliceItem>(doc, doc.pageCount());
    // Row 0 is the heading and the customers take rows 1 to 300. endRow is one past the last row,
    // hence 301.
    EXPECT_EQ(last[0]->endRow, 301) << "the last customer on the last page";

    const printdoc::TableModel& t = doc.data().tables.front();
    // A cell holds only an index into the table's shared list of formats, so its look has to be
    // fetched through that list.
    const auto format = [&](int row, int column) { return t.formats[t.cell(row, column).format]; };
    EXPECT_EQ(QColor::fromRgba(format(1, 0).back), QColor(Qt::white));
    EXPECT_EQ(QColor::fromRgba(format(2, 0).back), printdoc::oleColor(ButtonFaceCode));
    EXPECT_EQ(format(1, 2).alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "numbers to the right";
    EXPECT_EQ(format(1, 1).alignment & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(QColor::fromRgba(format(0, 0).back), QColor(Qt::yellow)) << "the heading style";
    // 2.5 inches are 2.5 × 1440 = 3600 twips, and the three columns together need 10800.
    EXPECT_DOUBLE_EQ(t.columns[0].width, 3600) << "three 2.5in columns fit";
}

TEST(DataDocument, WideTablesAreNarrowedToTheText)
{
    Document doc;
    DataTable table;
    for (int c = 0; c < 10; ++c)
        table.columns.append({QStringLiteral("C%1").arg(c), QStringLiteral("f%1").arg(c), GridFormat::Text});
    table.rows.append(QStringList(10, QStringLiteral("x")));
    // The flags run parallel to the columns, so there must be one for each of the ten.
    table.numeric.fill(false, 10);
    doc.setLeftMargin(900);
    // The right margin is what remains of the page after the left margin and the wanted text
    // width, so the test doesn't depend on the paper size.
    doc.setRightMargin(doc.pageWidth() - 900 - 10000); // 10000 twips for text
    DataDocumentInputs in = inputs(table);
    in.styles[DocumentPart::Headings].fontSize = QStringLiteral("10");
    in.smallFonts = true;
    buildDataDocument(doc, in);
    const printdoc::TableModel& t = doc.data().tables.front();
    // At 3600 twips each, ten columns would need 36000, far more than the 10000 available.
    // Narrowed to 950 they take 9500 and stay inside the margins.
    for (int c = 0; c < 10; ++c)
        EXPECT_NEAR(t.columns[c].width, 950, 1e-9);
    EXPECT_GE(t.rowHeights[0], 282) << "heading size 10";
    // Row 1 is the first data row. It shows the small font, while row 0 below shows that the
    // heading's own size wins over it.
    const printdoc::CellFormat& cell = t.formats[t.cell(1, 0).format];
    EXPECT_EQ(t.fontNames[cell.fontName], QStringLiteral("Small Fonts"));
    EXPECT_EQ(cell.fontSize, 6.0f);
    EXPECT_EQ(t.formats[t.cell(0, 0).format].fontSize, 10.0f) << "the heading keeps its size";
}

TEST(DataDocument, AnEmptyGridGivesTheHeadingRowAlone)
{
    Document doc;
    buildDataDocument(doc, inputs(customers(0)));
    // Stops the test here if the page count is wrong, since the checks below read page 1.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.data().tables.front().rowCount(), 1);
    EXPECT_TRUE(probe::findText(doc, 1, QStringLiteral("No Selection")));
    // The line break before the 0 matters: without it a count such as 300 would match as well.
    EXPECT_TRUE(doc.page(1).frame.header.contains(QStringLiteral("\n0||")));
}
