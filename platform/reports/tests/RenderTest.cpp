// The layout of a matrix in the document, read from the document's own pages: the
// month columns from the first month of the fiscal year, formula values as typed,
// the styles of the totals, the header row on every page, numbers never cut.
#include "ReportFixture.h"

#include <reports/ReportRender.h>

#include <platform/Error.h>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A plain expectation, because the fatal assertions of gtest cannot be used in a function that
// returns a value. The result refers into the document, so the document must outlive its use.
const printdoc::TableModel& theTable(const printdoc::Document& doc)
{
    EXPECT_EQ(doc.data().tables.size(), 1);
    return doc.data().tables.first();
}

// Row 0 is the header: the caption column, twelve months and the total, 14 texts in all.
QStringList headerRow(const printdoc::TableModel& t)
{
    QStringList out;
    for (int c = 0; c < t.columnCount(); ++c)
        out << t.cell(0, c).text;
    return out;
}

// The texts placed on a page outside the table, one string per text item.
QStringList pageTexts(const printdoc::Document& doc, int page)
{
    QStringList out;
    // Page items are variants; get_if gives null for the other kinds, such as table slices, and
    // these are passed over.
    for (const auto& item : doc.page(page).items)
        if (const auto* t = std::get_if<printdoc::TextItem>(&item))
            out << t->lines.join(QLatin1Char('\n'));
    return out;
}

// Customer x product line, one row per customer, line and month.
QList<QVariantList> salesRows(int customers, double value)
{
    // Month m carries m times the value, so each month can be told from the others and a line's
    // year sums to 78 times the value (1 + 2 + ... + 12). Each customer gives 36 rows.
    QList<QVariantList> rows;
    for (int c = 1; c <= customers; ++c)
        for (int m = 1; m <= 12; ++m)
            for (const char* line : {"ACQUE", "BIBITE", "CAFFE"})
                rows << QVariantList{QStringLiteral("C%1").arg(c, 4, 10, QLatin1Char('0')),
                                     QStringLiteral("Cliente %1").arg(c), line,
                                     QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')), value * m};
    return rows;
}

// For templates that measure VALUE, since the column names are fixed here in the order salesRows
// fills them. The row source lives only for the duration of the call; what a test reads afterwards
// comes from the document.
printdoc::Document& render(printdoc::Document& doc, const QString& templateName, QList<QVariantList> rows,
                           const Formulas& formulas, int firstMonth = 1)
{
    TableRows source({"fCustomer_ID", "fCompany", "fProduct_Line", "fMonth", "VALUE"}, std::move(rows));
    buildReport(doc, shippedTemplate(templateName), source, formulas,
                {firstMonth, QLocale(QLocale::English, QLocale::UnitedStates)});
    return doc;
}

} // namespace

TEST(Render, MonthColumnsBeginWithTheFiscalYearsFirstMonth)
{
    printdoc::Document doc;
    doc.setPageSetup(reportPageSetup());
    // The last argument makes April the first month of the fiscal year.
    render(doc, QStringLiteral("Line_Value.rpt"), salesRows(1, 1000), englishFormulas(QStringLiteral("Sales")), 4);
    const printdoc::TableModel& t = theTable(doc);
    EXPECT_EQ(headerRow(t), QStringList({"Product Line", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
                                         "JAN", "FEB", "MAR", "TOTAL"}));
    // Row 1 the customer's heading, row 2 its first line: April's 4,000 in the first
    // month column, in thousands.
    EXPECT_EQ(t.cell(2, 0).text, QStringLiteral("  ACQUE"));
    EXPECT_EQ(t.cell(2, 1).text, QStringLiteral("4.00"));
    // Column 12 is March, the twelfth month counted from April: 3 x 1,000 shown in thousands.
    // Column 13 is the year, 78 x 1,000.
    EXPECT_EQ(t.cell(2, 12).text, QStringLiteral("3.00"));
    EXPECT_EQ(t.cell(2, 13).text, QStringLiteral("78.00"));
    // A first month of 13 is refused even without rows or formulas. It stands last because it is
    // given the same document the table above was read from.
    EXPECT_EQ(errorNumber([&] { render(doc, QStringLiteral("Line_Value.rpt"), {}, {}, 13); }), 380);
}

TEST(Render, FormulaValuesPrintAsTyped)
{
    // Semicolon, bar, quotes and "%d" would show any step that takes a formula value for a
    // separated list or a format string.
    const QString title = QStringLiteral("Sales by Buyer's group; a|b %d");
    Formulas f = englishFormulas(title, QStringLiteral("Canale; \"a|b\" 'x'"));
    // Replaces the value englishFormulas has set, here with a line break inside the caption.
    f.set(QStringLiteral("TOTAL"), QStringLiteral("TOTAL\nYEAR"));
    f.set(QStringLiteral("ACTIVEFILTER"), QStringLiteral("Selected filter :Group: Buyer's group;x|y PERIOD: 2024"));
    printdoc::Document doc;
    doc.setPageSetup(reportPageSetup());
    // This template has no group level, so the table has no headings: rows 1 and 2 are the two
    // members themselves, without indent. "a;b|c" comes before "Buyer's group" although its row is
    // not capitalised, as the order disregards case.
    TableRows rows({"fDataSource", "fMonth", "VALUE"}, {{"a;b|c", "202401", 1500.0}, {"Buyer's group", "202402", 10.0}});
    buildReport(doc, shippedTemplate(QStringLiteral("Whole_Mese.rpt")), rows, f);

    // The document takes its name from the expanded title.
    EXPECT_EQ(doc.documentName(), title);
    const QStringList texts = pageTexts(doc, 1);
    EXPECT_TRUE(texts.contains(title)) << texts.join(QLatin1Char('/')).toStdString();
    // One heading line joined from two formulas, CURRENCY and VALUEINTHOUSAND.
    EXPECT_TRUE(texts.contains(QStringLiteral("Sales in Value EUR (Values in Thousand)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Fiscal Year 2024")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Selected filter :Group: Buyer's group;x|y PERIOD: 2024")));
    const printdoc::TableModel& t = theTable(doc);
    EXPECT_EQ(t.cell(0, 0).text, QStringLiteral("Canale; \"a|b\" 'x'"));
    EXPECT_EQ(t.cell(1, 0).text, QStringLiteral("a;b|c"));
    EXPECT_EQ(t.cell(2, 0).text, QStringLiteral("Buyer's group"));
    EXPECT_EQ(t.cell(1, 1).text, QStringLiteral("1.50"));
    EXPECT_EQ(t.cell(0, 13).text, QStringLiteral("TOTAL\nYEAR"));
    EXPECT_LT(t.columns[13].width, 1440); // as wide as its longer line
}

TEST(Render, AnEmptyFilterLineIsLeftOut)
{
    Formulas f = englishFormulas(QStringLiteral("Sales"));
    // englishFormulas gives this formula a text, so it has to be emptied here.
    f.set(QStringLiteral("ACTIVEFILTER"), QString());
    printdoc::Document doc;
    doc.setPageSetup(reportPageSetup());
    // The whole list of texts is compared below, so an empty item left in place of the filter line
    // would fail too.
    render(doc, QStringLiteral("Line_Value.rpt"), salesRows(1, 1), f);
    // The title, two heading lines, the page number.
    EXPECT_EQ(pageTexts(doc, 1), QStringList({"Sales", "Sales in Value EUR (Values in Thousand)", "Fiscal Year 2024",
                                              "1 / 1"}));
}

TEST(Render, TotalsAreStyledApartAndTheHeaderRowIsOnEveryPage)
{
    printdoc::Document doc;
    doc.setPageSetup(reportPageSetup());
    render(doc, QStringLiteral("Line_Value.rpt"), salesRows(40, 10), englishFormulas(QStringLiteral("Long report")));
    // With a single page the loop below would prove nothing about repeated headers.
    ASSERT_GT(doc.pageCount(), 2);
    const printdoc::TableModel& t = theTable(doc);
    // The header, then for each of 40 customers a heading, three product lines and a subtotal,
    // then the grand total: 202 rows.
    ASSERT_EQ(t.rowCount(), 1 + 40 * 5 + 1);
    // A cell holds only an index into the table's formats. Column 5 is a month column and stands
    // for its row, so the style is checked on a figure's cell and not just on the caption.
    const auto bold = [&](int row) { return t.formats[t.cell(row, 5).format].bold; };
    const auto fill = [&](int row) { return t.formats[t.cell(row, 5).format].back; };
    EXPECT_TRUE(t.cell(1, 0).text.startsWith(QStringLiteral("Customer: Cliente 1 - C0001")));
    EXPECT_TRUE(bold(1));
    EXPECT_FALSE(bold(2));
    EXPECT_EQ(fill(2), 0u);
    EXPECT_EQ(t.cell(5, 0).text, QStringLiteral("TOTAL CUSTOMER Cliente 1 - C0001"));
    EXPECT_TRUE(bold(5));
    const int last = t.rowCount() - 1;
    EXPECT_EQ(t.cell(last, 0).text, QStringLiteral("GRAND TOTAL"));
    EXPECT_TRUE(bold(last));
    // The subtotal has a fill of its own, different from both the grand total's and the heading's,
    // while a detail row has none (0).
    EXPECT_NE(fill(5), 0u);
    EXPECT_NE(fill(last), fill(5));
    EXPECT_NE(fill(1), fill(5));

    for (int p = 1; p <= doc.pageCount(); ++p) {
        SCOPED_TRACE(p);
        bool header = false;
        // A page may hold several slices of the table; one that carries the header is enough.
        for (const auto& item : doc.page(p).items)
            if (const auto* s = std::get_if<printdoc::TableSliceItem>(&item))
                header = header || s->header;
        EXPECT_TRUE(header);
        const QStringList texts = pageTexts(doc, p);
        // The text includes the count of pages, which is known only once the whole report has been
        // laid out.
        EXPECT_TRUE(texts.contains(QStringLiteral("%1 / %2").arg(p).arg(doc.pageCount())));
        EXPECT_EQ(texts.contains(QStringLiteral("Long report")), true);
    }
}

TEST(Render, BigNumbersShrinkTheFontAndAreNeverCut)
{
    printdoc::Document doc;
    doc.setPageSetup(reportPageSetup());
    render(doc, QStringLiteral("Line_Value.rpt"), salesRows(3, 987654321.0), englishFormulas(QStringLiteral("Big")));
    const printdoc::TableModel& t = theTable(doc);
    // 987,654,321 x 78 x 9 (three customers with three lines each) is 693,333,333,342, shown in
    // thousands with two decimals.
    EXPECT_EQ(t.cell(t.rowCount() - 1, 13).text, QStringLiteral("693,333,333.34"));
    // A figure broken over two lines would read as two numbers. Column 0 is left out because a
    // long caption may wrap.
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 1; c < t.columnCount(); ++c)
            EXPECT_LE(t.cell(r, c).lines.size(), 1) << "row " << r << " column " << c << ": " << t.cell(r, c).text.toStdString();
    double width = 0;
    for (const printdoc::TableColumn& c : t.columns)
        width += c.width;
    // The 1 allows for rounding when the column widths are added up.
    EXPECT_LE(width, doc.textAreaWidth() + 1);
    EXPECT_LT(t.formats[t.cell(2, 1).format].fontSize, 8.0f);
}

TEST(Render, QuantitiesInUnitsAndSumsThatRoundToNothing)
{
    printdoc::Document doc;
    doc.setPageSetup(reportPageSetup());
    // M's two January rows sum to -0.4, which without decimals must print as "0" and not "-0". It
    // is still a sum, unlike February, which stays empty.
    TableRows rows({"fCustomer_ID", "fCompany", "fProduct_Line", "fMonth", "QUANTITY"},
                   {{"C1", "A", "L", "202401", 1234567.0}, {"C1", "A", "M", "202401", 2.0}, {"C1", "A", "M", "202401", -2.4}});
    // Called directly, because render() names its measure column VALUE and uses the English
    // locale.
    buildReport(doc, shippedTemplate(QStringLiteral("Line_Quant.rpt")), rows, englishFormulas(QStringLiteral("Units")),
                {1, QLocale(QLocale::Italian, QLocale::Italy)});
    const printdoc::TableModel& t = theTable(doc);
    EXPECT_EQ(t.cell(2, 1).text, QStringLiteral("1.234.567"));
    EXPECT_EQ(t.cell(3, 1).text, QStringLiteral("0")); // -0.4 units
    EXPECT_EQ(t.cell(3, 2).text, QString());           // no sales in February
    EXPECT_TRUE(pageTexts(doc, 1).contains(QStringLiteral("Sales in Quantity")));
}
