// Tables from format strings: columns, cell settings, the lazy layout and the breaks
// across pages with the header row repeated.
#include "ErrorNumber.h"
#include "RecordingDevice.h"

#include <printdoc/Document.h>
#include <printdoc/Units.h>

#include <platform/Error.h>

#include <QRegularExpression>
#include <gtest/gtest.h>

using printdoc::CellRange;
using printdoc::Document;
using printdoc::TableSliceItem;

namespace {

// Row 2 is "C00002", "Company 2", "21.00". The padding gives every code the same length, so a row
// can be found by its exact text; n = 0 gives an empty list.
QList<QStringList> rows(int n)
{
    QList<QStringList> out;
    for (int i = 1; i <= n; ++i)
        out << QStringList{QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Company %1").arg(i),
                           QString::number(i * 10.5, 'f', 2)};
    return out;
}

// Copies the table parts of a page in page order. get_if gives null for the other kinds of item,
// which are skipped.
QVector<TableSliceItem> slicesOf(const Document& doc, int page)
{
    QVector<TableSliceItem> out;
    for (const auto& item : doc.page(page).items)
        if (const auto* s = std::get_if<TableSliceItem>(&item))
            out << *s;
    return out;
}

} // namespace

TEST(TableFormat, WidthsAndAlignmentsComeFromTheFormatString)
{
    Document doc;
    doc.startDoc();
    // Four columns, one per length: ">" aligns the third to the right, and 2.5in is 2.5 * 1440 =
    // 3600 twips. In the calls below row 0 is the header, while body rows and columns count from
    // 1.
    printdoc::Table& t = doc.addTable(QStringLiteral("<+2400|+800|>1700|2.5in;"), QStringLiteral("A|B|C|D;"),
                                      QStringLiteral("a|b|c|d;e|f|g|h;"), Qt::white, Qt::yellow);
    ASSERT_EQ(t.columnCount(), 4);
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_DOUBLE_EQ(t.columnWidth(1), 2400);
    EXPECT_DOUBLE_EQ(t.columnWidth(2), 800);
    EXPECT_DOUBLE_EQ(t.columnWidth(4), 3600);
    EXPECT_EQ(t.alignment(1, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(t.alignment(1, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(t.text(0, 2), QStringLiteral("B"));
    EXPECT_EQ(t.text(2, 4), QStringLiteral("h"));
    // The first colour given to addTable is the header's, the second the body's.
    EXPECT_EQ(t.backColor(0, 1), QColor(Qt::white));
    EXPECT_EQ(t.backColor(2, 1), QColor(Qt::yellow));
    // "12x" is not a length, so the format is refused with error 380 before it can give a table.
    EXPECT_EQ(errorNumber([&] { doc.addTable(QStringLiteral("12x|5"), QString(), QString(), {}, {}); }), 380);
}

TEST(TableFormat, RowsWithFewerOrMoreCellsThanColumns)
{
    Document doc;
    doc.startDoc();
    // Two columns, but a first row of one cell and a second of three: the missing cell reads as
    // empty and the surplus one is dropped without an error.
    printdoc::Table& t =
        doc.addTable(QStringLiteral("1000|1000;"), QString(), QStringLiteral("only;a|b|dropped;"), {}, {});
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.text(1, 2), QString());
    EXPECT_EQ(t.text(2, 2), QStringLiteral("b"));
    doc.endTable();
    doc.endDoc();
    EXPECT_FALSE(doc.data().tables[0].hasHeader);
    // The surplus text must not reach the page either.
    EXPECT_EQ(recordPage(doc, 1)->find(QStringLiteral("dropped")), nullptr);
}

TEST(TableCells, SettingsApplyToTheirRangeOnly)
{
    Document doc;
    doc.startDoc();
    printdoc::Table& t = doc.addTable(QStringLiteral("1000|1000|1000;"), QStringLiteral("A|B|C;"), rows(4), {}, {});
    // A range is first row, first column, last row, last column, so {0, 1, 0, 3} is the whole
    // header row; two numbers name a single cell.
    t.setBold({0, 1, 0, 3}, true);
    t.setFontName({0, 1, 0, 3}, QStringLiteral("Small Fonts"));
    t.setFontSize({0, 1, 0, 3}, 12);
    t.setForeColor({0, 1, 0, 3}, Qt::white);
    t.setBackColor({0, 1, 0, 3}, Qt::red);
    t.setBackColor({2, 2}, Qt::yellow);
    t.setAlignment({3, 1, 4, 1}, Qt::AlignCenter);
    EXPECT_EQ(t.font(0, 2), (printdoc::FontStyle{QStringLiteral("Small Fonts"), 12, true}));
    EXPECT_FALSE(t.font(1, 2).bold);
    EXPECT_EQ(t.foreColor(0, 3), QColor(Qt::white));
    EXPECT_EQ(t.backColor(2, 2), QColor(Qt::yellow));
    // The table was given no colours, so the neighbours of the yellow cell still hold an invalid
    // one.
    EXPECT_FALSE(t.backColor(2, 1).isValid());
    EXPECT_FALSE(t.backColor(2, 3).isValid());
    EXPECT_EQ(t.alignment(4, 1), Qt::AlignCenter);
    EXPECT_EQ(t.alignment(2, 1), Qt::AlignLeft | Qt::AlignTop);
    // Reversed bounds mean the same cells; outside the table is an error.
    t.setBackColor({4, 3, 3, 2}, Qt::blue);
    // {4, 3, 3, 2} covers rows 3 to 4 and columns 2 to 3, so this is its far corner.
    EXPECT_EQ(t.backColor(3, 2), QColor(Qt::blue));
    // The table has rows 0 to 4 and columns 1 to 3. Row 0 is valid as the header, but there is no
    // column 0; row 5 and column 4 lie just past the end.
    EXPECT_EQ(errorNumber([&] { t.setBold({5, 1}, true); }), 381);
    EXPECT_EQ(errorNumber([&] { t.setBold({1, 0}, true); }), 381);
    EXPECT_EQ(errorNumber([&] { t.setBold({1, 4}, true); }), 381);

    doc.endTable();
    doc.endDoc();
    const auto rec = recordPage(doc, 1);
    const DrawnText* a = rec->find(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->bold);
    // 12 points at 20 twips each are 240, and the device has one pixel per twip.
    EXPECT_EQ(a->pixelSize, 240);
    EXPECT_EQ(a->color, QColor(Qt::white));
    EXPECT_FALSE(rec->find(QStringLiteral("C00001"))->bold);
    bool red = false;
    // Looks for the colour alone, so it does not matter how many rectangles make up the header's
    // background.
    for (const DrawnFill& f : rec->fills)
        red = red || f.color == QColor(Qt::red);
    EXPECT_TRUE(red);
}

TEST(TableLayout, WidthsSetAfterTheRowsCount)
{
    Document doc;
    doc.startDoc();
    printdoc::Table& t = doc.addTable(QStringLiteral("500|500|500;"), QStringLiteral("Id|Name|Value;"), rows(3), {}, {});
    // Widths may still change between addTable and endTable, because the rows are laid out at the
    // end. The starting 500 twips would wrap the names, as the narrow table below shows.
    t.setColumnWidth(1, 3, printdoc::parseTwips(QStringLiteral("2.5in")));
    doc.endTable();
    doc.endDoc();
    const printdoc::TableModel& m = doc.data().tables[0];
    for (const printdoc::TableColumn& c : m.columns)
        EXPECT_DOUBLE_EQ(c.width, 3600);
    // At 3600 twips nothing wraps: every row is one line high.
    EXPECT_TRUE(m.cell(1, 1).lines.isEmpty());
    EXPECT_DOUBLE_EQ(m.rowHeights[1], m.rowHeights[2]);
    const auto rec = recordPage(doc, 1);
    // The second column's text starts after the left margin, the first column's 3600 twips and the
    // cell's padding.
    EXPECT_NEAR(rec->find(QStringLiteral("Company 1"))->baseline.x(), doc.leftMargin() + 3600 + printdoc::CellPaddingX,
                0.5);

    // The same rows in 500 twips: the names wrap and the rows grow.
    Document narrow;
    narrow.startDoc();
    narrow.addTable(QStringLiteral("500|500|500;"), QStringLiteral("Id|Name|Value;"), rows(3), {}, {});
    narrow.endTable();
    const printdoc::TableModel& n = narrow.data().tables[0];
    // A cell that fits on one line has an empty line list; a wrapped one lists its lines, here two
    // or more.
    EXPECT_GE(n.cell(1, 1).lines.size(), 2);
    EXPECT_GT(n.rowHeights[1], m.rowHeights[1]);
}

TEST(TableLayout, RowHeightIsAMinimumAndTheTableStartsAtTheLeftMarginOfItsEnd)
{
    Document doc;
    doc.startDoc();
    printdoc::Table& t = doc.addTable(QStringLiteral("2000|2000;"), QStringLiteral("A|B;"), rows(2), {}, {});
    // 600 is more than the heading needs and is taken as it is; 10 is less than a line of text, so
    // row 1 keeps the height of its content.
    t.setRowHeight(0, 0, 600);
    t.setRowHeight(1, 1, 10);
    // Changed after addTable and before endTable: the table takes the margin in force when it
    // ends.
    doc.setLeftMargin(2500);
    doc.endTable();
    const printdoc::TableModel& m = doc.data().tables[0];
    EXPECT_DOUBLE_EQ(m.rowHeights[0], 600);
    EXPECT_GT(m.rowHeights[1], 10);
    EXPECT_DOUBLE_EQ(m.left, 2500);
}

TEST(TableLayout, ALongTableBreaksWithItsHeaderOnEveryPageAndEachPageGetsItsFootText)
{
    Document doc;
    doc.setOrientation(QPageLayout::Landscape);
    doc.setHeader(QStringLiteral("Source:Orvalis\r\nCustomers\n500||Page\n%d"));
    doc.startDoc();
    doc.addTable(QStringLiteral("2000|3000|>1500;"), QStringLiteral("Customer|Company|Value;"), rows(500), Qt::yellow,
                 Qt::white);
    doc.endTable();
    doc.endDoc();
    ASSERT_GT(doc.pageCount(), 3);
    // The foot text is added once all pages exist. Each finished page is reopened, written on and
    // closed again before the next one.
    for (int p = 1; p <= doc.pageCount(); ++p) {
        doc.reopenPage(p);
        doc.textBox(QStringLiteral("Filter: all customers"), doc.leftMargin(), doc.pageHeight() - 1450,
                    doc.pageWidth() - doc.rightMargin() - doc.leftMargin());
        doc.closePage();
    }

    // A slice holds the rows from firstRow up to but not including endRow, so each page must begin
    // at the endRow of the page before. After 500 rows the last endRow is 501.
    int next = 1; // every row once, in order
    for (int p = 1; p <= doc.pageCount(); ++p) {
        const auto slices = slicesOf(doc, p);
        // Fatal, because slices[0] is read next.
        ASSERT_EQ(slices.size(), 1) << "page " << p;
        EXPECT_TRUE(slices[0].header);
        EXPECT_EQ(slices[0].firstRow, next);
        next = slices[0].endRow;

        const auto rec = recordPage(doc, p);
        // find() compares whole texts, so the page header's "Customers" is not taken for the
        // column heading.
        const DrawnText* heading = rec->find(QStringLiteral("Customer"));
        const DrawnText* foot = rec->find(QStringLiteral("Filter: all customers"));
        ASSERT_TRUE(heading && foot) << "page " << p;
        const DrawnText* firstRow = rec->find(QStringLiteral("C%1").arg(slices[0].firstRow, 5, 10, QLatin1Char('0')));
        ASSERT_NE(firstRow, nullptr);
        EXPECT_LT(heading->baseline.y(), firstRow->baseline.y());
        // The %d in the header has become the page's own number, drawn as a text of its own.
        EXPECT_NE(rec->find(QString::number(p)), nullptr);
        // The rows end above the foot text.
        double lowest = 0;
        // Codes and company names both start with "C". The heading "Company" passes the test too,
        // but it stands above the rows and cannot raise the maximum.
        for (const DrawnText& t : rec->texts)
            if (t.text.startsWith(QLatin1Char('C')) && t.text != QStringLiteral("Customer"))
                lowest = std::max(lowest, t.baseline.y());
        EXPECT_LT(lowest, foot->baseline.y());
    }
    EXPECT_EQ(next, 501);
    EXPECT_NE(recordPage(doc, doc.pageCount())->find(QStringLiteral("C00500")), nullptr);
}

TEST(TableLayout, AnEmptyTableIsItsHeaderRowAlone)
{
    Document doc;
    doc.startDoc();
    // With no rows the table still gets one slice, whose firstRow equals its endRow, and the
    // header is painted.
    doc.addTable(QStringLiteral("2000|2000;"), QStringLiteral("Area|Value;"), QList<QStringList>{}, {}, {});
    doc.endTable();
    doc.endDoc();
    EXPECT_EQ(doc.pageCount(), 1);
    const auto slices = slicesOf(doc, 1);
    ASSERT_EQ(slices.size(), 1);
    EXPECT_EQ(slices[0].firstRow, slices[0].endRow);
    EXPECT_NE(recordPage(doc, 1)->find(QStringLiteral("Area")), nullptr);
}

TEST(TableLayout, ATableThatDoesNotFitUnderTheTextStartsOnTheNextPage)
{
    Document doc;
    doc.startDoc();
    // Fills the page until less than 300 twips remain above the bottom margin, too little for the
    // table to start there.
    while (doc.currentY() < doc.pageHeight() - doc.bottomMargin() - 300)
        doc.paragraph(QStringLiteral("filler"));
    doc.addTable(QStringLiteral("2000|2000;"), QStringLiteral("Area|Value;"), rows(2), {}, {});
    doc.endTable();
    // Nothing of the table stays behind on page 1, not even its header row.
    EXPECT_TRUE(slicesOf(doc, 1).isEmpty());
    EXPECT_EQ(slicesOf(doc, 2).size(), 1);
}

TEST(TableCells, AMissingPictureLeavesItsCellEmpty)
{
    // 32 by 24 pixels become 480 by 360 twips, 15 to the pixel, which the width and row height
    // below rely on.
    QImage flag(32, 24, QImage::Format_RGB32);
    flag.fill(Qt::green);
    Document doc;
    doc.startDoc();
    printdoc::Table& t = doc.addTable(QStringLiteral("2400|800|2500;"), QStringLiteral("Area|Flag|Name;"),
                                      QStringLiteral("Lazio|                    |Rome;Sicilia|                    |"
                                                     "Palermo;Umbria|                    |Perugia;"),
                                      Qt::white, {});
    t.setPicture({1, 2}, flag);
    // A file that cannot be read gives a null QImage. Setting it is no error: the cell simply has
    // no picture, and layout and painting go on.
    t.setPicture({2, 2}, QImage(QStringLiteral("/no/such/flag.bmp")));
    t.setPicture({3, 2}, flag);
    t.setPictureAlignment({1, 2, 3, 2}, Qt::AlignCenter);
    EXPECT_TRUE(t.hasPicture(1, 2));
    EXPECT_FALSE(t.hasPicture(2, 2));
    doc.endTable();
    doc.endDoc();

    const auto rec = recordPage(doc, 1);
    // Just rows 1 and 3 draw a picture. A plain loop over an empty list would pass without
    // checking anything.
    ASSERT_EQ(rec->images.size(), 2);
    const printdoc::TableModel& m = doc.data().tables[0];
    // The flag column begins after the first column's 2400 twips and is 800 wide, so its middle is
    // 400 further on.
    const double columnLeft = m.left + 2400;
    for (const QRectF& r : rec->images) {
        EXPECT_NEAR(r.center().x(), columnLeft + 400, 0.5); // centred in the cell
        EXPECT_DOUBLE_EQ(r.width(), 480);
    }
    // The rows with a picture are as high as it; the row without keeps its texts.
    EXPECT_GE(m.rowHeights[1], 360 + 2 * printdoc::CellPaddingY);
    EXPECT_LT(m.rowHeights[2], m.rowHeights[1]);
    EXPECT_NE(rec->find(QStringLiteral("Palermo")), nullptr);
    EXPECT_EQ(doc.data().pictures.size(), 1); // one copy of a picture used twice
}
