// The grouped month matrix from rows in memory: the lines in order, the sums of every
// level, months without rows told from months that sum to nothing, and the rows the
// template does not fit.
#include <reports/MonthMatrix.h>

#include <platform/Error.h>

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Built through the parser, so the matrix is tested on what a template text really yields. The
// single group level has two key fields, company before customer, so groups sort by company name
// first and the customer's code only tells equal names apart.
ReportTemplate customerByLine()
{
    return parseTemplate("orvalis-report 1\n"
                         "title = {TITLE}\n"
                         "measure = VALUE\n"
                         "month = fMonth\n"
                         "group = fCompany, fCustomer_ID | {CUSTOMER} | {TOTCUSTOMER}\n"
                         "detail = fProduct_Line | {PRODLINE}\n"
                         "total = {TOTAL}\n"
                         "grandtotal = {GRANDTOTAL}\n",
                         QStringLiteral("NoNv_Test.rpt"));
}

// The order of the values in the rows below. It is not the order in which the template names its
// fields, so a column has to be found by its name and not by its position.
const QStringList Fields{"fCustomer_ID", "fCompany", "fProduct_Line", "fMonth", "VALUE"};

// Writes a line as kind letter, level and keys, "S0 Alfa/C1" for instance, so a whole matrix
// compares as one list of strings. The letters are indexed by the value of l.kind and must stay in
// the order of that enumeration. The grand total has level -1 and no keys, which gives "G-1 " with
// the blank at its end.
QString describe(const MatrixLine& l)
{
    const char* kinds[] = {"H", "D", "S", "G"};
    return QLatin1String(kinds[l.kind]) + QString::number(l.level) + QLatin1Char(' ') + l.keys.join(QLatin1Char('/'));
}

} // namespace

TEST(MonthMatrix, HeadingsMembersSubtotalsAndTheGrandTotalInOrder)
{
    // Deliberately unsorted, with the two rows of Alfa's LINE A apart from each other, so the
    // order and the merging must come from buildMatrix and not from the source. A month may be
    // text with the year, "202402", or the bare number 3.
    TableRows rows(Fields, {
                               {"C2", "beta", "LINE B", "202402", 10.0},
                               {"C1", "Alfa", "LINE B", "202401", 1.5},
                               {"C2", "beta", "LINE A", "202402", 4.0},
                               {"C1", "Alfa", "LINE A", "202412", 2.0},
                               {"C1", "Alfa", "LINE A", "202401", 3.0},
                               {"C3", "alfa", QVariant(), 3, -7.0}, // a month given as a number
                           });
    const MonthMatrix m = buildMatrix(customerByLine(), rows);
    EXPECT_EQ(m.rowsRead, 6);
    QStringList order;
    for (const MatrixLine& l : m.lines)
        order << describe(l);
    // Without regard to case: "Alfa" and "alfa" before "beta"; a null member first.
    EXPECT_EQ(order, QStringList({"H0 Alfa/C1", "D1 LINE A", "D1 LINE B", "S0 Alfa/C1", "H0 alfa/C3", "D1 ", "S0 alfa/C3",
                                  "H0 beta/C2", "D1 LINE A", "D1 LINE B", "S0 beta/C2", "G-1 "}));
    const MatrixLine& lineA = m.lines[1];
    EXPECT_DOUBLE_EQ(lineA.sums.months[0].value, 3.0);
    EXPECT_DOUBLE_EQ(lineA.sums.months[11].value, 2.0);
    // No row of this member falls in February, so the sum is absent and not a zero.
    EXPECT_FALSE(lineA.sums.months[1].present);
    EXPECT_DOUBLE_EQ(lineA.sums.total.value, 5.0);
    const MatrixLine& alfa = m.lines[3];
    EXPECT_DOUBLE_EQ(alfa.sums.months[0].value, 4.5);
    EXPECT_DOUBLE_EQ(alfa.sums.total.value, 6.5);
    const MatrixLine& grand = m.lines.last();
    // February adds beta's two lines, 10 + 4. March holds only the row whose month was the number
    // 3. The whole is 4.5 + 2 + 14 - 7 = 13.5.
    EXPECT_DOUBLE_EQ(grand.sums.months[1].value, 14.0);
    EXPECT_DOUBLE_EQ(grand.sums.months[2].value, -7.0);
    EXPECT_DOUBLE_EQ(grand.sums.total.value, 13.5);
}

TEST(MonthMatrix, NullMeasuresMakeMembersWithoutSumsAndZeroIsASum)
{
    // L has nothing but a null measure. M has a true zero in May and a figure given as text in
    // June, which must be read as the number 12.5.
    TableRows rows(Fields, {{"C1", "Alfa", "L", "202405", QVariant()}, {"C1", "Alfa", "M", "202405", 0.0},
                            {"C1", "Alfa", "M", "202406", "12.5"}});
    const MonthMatrix m = buildMatrix(customerByLine(), rows);
    // Heading, L, M, subtotal and grand total; an assertion that stops the test, because the
    // indexes below need these lines.
    ASSERT_EQ(m.lines.size(), 5);
    EXPECT_EQ(m.lines[1].keys, QStringList{"L"});
    EXPECT_FALSE(m.lines[1].sums.total.present);
    // Index 4 is May: a sum of 0.0 still counts as present.
    EXPECT_TRUE(m.lines[2].sums.months[4].present);
    EXPECT_DOUBLE_EQ(m.lines[2].sums.total.value, 12.5);
}

TEST(MonthMatrix, NoRowsGiveTheGrandTotalAlone)
{
    TableRows rows(Fields, {});
    const MonthMatrix m = buildMatrix(customerByLine(), rows);
    // No group means no heading and no subtotal, yet a report always has its last line to print.
    ASSERT_EQ(m.lines.size(), 1);
    EXPECT_EQ(m.lines[0].kind, MatrixLine::GrandTotal);
    EXPECT_FALSE(m.lines[0].sums.total.present);
}

TEST(MonthMatrix, RowsTheTemplateDoesNotFitAreRefused)
{
    struct Case {
        const char* what;
        QStringList fields;
        QVariantList row;
        long number;
        // A part of the description that must name the offending field or value.
        const char* says;
    };
    // The bare numbers 0 and 50 lie outside 1 to 12, and "202413" has a good year but a month of
    // 13.
    const Case cases[] = {
        {"field missing", {"fCustomer_ID", "fCompany", "fMonth", "VALUE"}, {}, ErrMatrixNoSuchField, "\"fProduct_Line\""},
        {"month of 13", Fields, {"C1", "A", "L", "202413", 1.0}, ErrMatrixBadValue, "\"202413\" in the field \"fMonth\""},
        {"month 0", Fields, {"C1", "A", "L", 0, 1.0}, ErrMatrixBadValue, "no month"},
        {"month 50", Fields, {"C1", "A", "L", 50, 1.0}, ErrMatrixBadValue, "no month"},
        {"month in words", Fields, {"C1", "A", "L", "March", 1.0}, ErrMatrixBadValue, "\"March\""},
        {"null month", Fields, {"C1", "A", "L", QVariant(), 1.0}, ErrMatrixBadValue, "\"Null\""},
        {"text measure", Fields, {"C1", "A", "L", "202401", "lots"}, ErrMatrixBadValue, "\"lots\" in the field \"VALUE\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty row in the case stands for a source with no rows at all, so the missing field
        // has to be noticed from the field names alone. A list holding one empty row would test
        // something else.
        TableRows rows(c.fields, c.row.isEmpty() ? QList<QVariantList>() : QList<QVariantList>{c.row});
        try {
            buildMatrix(customerByLine(), rows);
            // Not a fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << e.description().toStdString();
        }
    }
}

TEST(MonthMatrix, FieldsAreFoundWithoutRegardToCaseAndTwoGroupLevelsNest)
{
    ReportTemplate t = customerByLine();
    ReportLevel region;
    region.fields = {QStringLiteral("FREGION")};
    // Put before the existing group, the region becomes level 0, the customer moves to level 1 and
    // the detail to level 2.
    t.groups.prepend(region);
    // The two rows of region N have one of S between them and must still end up under a single
    // heading.
    TableRows rows({"fregion", "FCUSTOMER_ID", "fcompany", "FPRODUCT_LINE", "FMONTH", "value"},
                   {{"N", "C1", "A", "L", "202401", 1.0}, {"S", "C2", "B", "L", "202401", 2.0},
                    {"N", "C3", "C", "L", "202401", 4.0}});
    const MonthMatrix m = buildMatrix(t, rows);
    QStringList order;
    for (const MatrixLine& l : m.lines)
        order << describe(l);
    EXPECT_EQ(order, QStringList({"H0 N", "H1 A/C1", "D2 L", "S1 A/C1", "H1 C/C3", "D2 L", "S1 C/C3", "S0 N", "H0 S",
                                  "H1 B/C2", "D2 L", "S1 B/C2", "S0 S", "G-1 "}));
    EXPECT_DOUBLE_EQ(m.lines[7].sums.total.value, 5.0);
    EXPECT_DOUBLE_EQ(m.lines.last().sums.total.value, 7.0);
}
