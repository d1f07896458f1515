/*
 * Supplies the report tests with their data and their means of checking. The Reports table pairs
 * each template with a SELECT whose column names the template expects, and SalesFixture fills a
 * temporary database those SELECTs run on. SalesFixture::sum asks the same rows directly, so a
 * printed total can be compared with a figure that never went through the matrix. englishFormulas
 * gives the texts the templates refer to; errorNumber and pdfText turn a thrown error and a PDF
 * file into plain values to compare.
 */
#include "ReportFixture.h"

#include <OrvalisResources.h>
#include <platform/Error.h>

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

QString shippedTemplate(const QString& name)
{
    // The directory macro must be a string literal, because it is joined to the rest at compile
    // time. Callers leave out the "NoNv_" prefix.
    return QStringLiteral(REPORTS_TEMPLATE_DIR "/NoNv_") + name;
}

// The blanks at both ends keep the words apart when the literals are joined. The one "?" is the
// fiscal year, so a caller binds exactly one value.
#define FROM_WHERE " FROM (tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID) " \
                   " WHERE (tSellout.fYear = ?) "
// Both arguments must be string literals. "VALUE" gives Sum(tSellout.fVALUE) AS [VALUE]: the
// column fValue, as SQL names disregard case, under the name the template's measure line asks for.
#define BY_CUSTOMER(field, measure)                                                                        \
    "SELECT tCustomer.fCustomer_ID, tCustomer.fCompany, tSellout." field ", tSellout.fMonth, "             \
    "Sum(tSellout.f" measure ") AS [" measure "]" FROM_WHERE                                             \
    "GROUP BY tCustomer.fCompany, tCustomer.fCustomer_ID, tSellout." field ", tSellout.fMonth"

// An entry's index equals its position. The free field is selected AS fDataSource, since the
// templates of reports 0 and 2 name their detail field so.
const ReportCase Reports[9] = {
    {0, "Whole_Mese.rpt",
     "SELECT tSellout.fSelloutGroup1 AS fDataSource, tSellout.fMonth, Sum(tSellout.fValue) AS [VALUE]" FROM_WHERE
     "GROUP BY tSellout.fSelloutGroup1, tSellout.fMonth"},
    {1, "Cust_Mese.rpt",
     "SELECT tCustomer.fCustomer_ID, tCustomer.fCompany, tSellout.fMonth, Sum(tSellout.fValue) AS [VALUE]" FROM_WHERE
     "GROUP BY tCustomer.fCompany, tCustomer.fCustomer_ID, tSellout.fMonth"},
    {2, "Cust_Whole.rpt",
     "SELECT tCustomer.fCustomer_ID, tCustomer.fCompany, tSellout.fSelloutGroup1 AS fDataSource, tSellout.fMonth, "
     "Sum(tSellout.fValue) AS [VALUE]" FROM_WHERE
     "GROUP BY tCustomer.fCompany, tCustomer.fCustomer_ID, tSellout.fSelloutGroup1, tSellout.fMonth"},
    {3, "Line_Value.rpt", BY_CUSTOMER("fProduct_Line", "VALUE")},
    {4, "Line_Quant.rpt", BY_CUSTOMER("fProduct_Line", "QUANTITY")},
    {5, "Group_Value.rpt", BY_CUSTOMER("fProduct_Group", "VALUE")},
    {6, "Group_Quant.rpt", BY_CUSTOMER("fProduct_Group", "QUANTITY")},
    {7, "Sub_Value.rpt", BY_CUSTOMER("fProduct_SubFamily", "VALUE")},
    {8, "Sub_Quant.rpt", BY_CUSTOMER("fProduct_SubFamily", "QUANTITY")},
};

reports::Formulas englishFormulas(const QString& title, const QString& dataSource)
{
    reports::Formulas f;
    f.set(QStringLiteral("Period"), QStringLiteral("Fiscal Year 2024"));
    f.set(QStringLiteral("TITLE"), title);
    f.set(QStringLiteral("CURRENCY"), QStringLiteral("Sales in Value EUR"));
    const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // The month formulas are the month's name behind an "M": MJAN, MFEB and so on. Their text is
    // the bare name.
    for (const char* m : months)
        f.set(QStringLiteral("M") + QLatin1String(m), QLatin1String(m));
    f.set(QStringLiteral("GRANDTOTAL"), QStringLiteral("GRAND TOTAL"));
    f.set(QStringLiteral("TOTAL"), QStringLiteral("TOTAL"));
    f.set(QStringLiteral("DATASOURCE"), dataSource);
    f.set(QStringLiteral("CUSTOMER"), QStringLiteral("Customer"));
    f.set(QStringLiteral("PRODLINE"), QStringLiteral("Product Line"));
    f.set(QStringLiteral("PRODSUBFAM"), QStringLiteral("Product SubFamily"));
    f.set(QStringLiteral("SELLOUTVALUE"), QStringLiteral("Value"));
    f.set(QStringLiteral("SELLOUTQTA"), QStringLiteral("Quantity"));
    f.set(QStringLiteral("SELLOUTIN"), QStringLiteral("Sales in "));
    f.set(QStringLiteral("TOTCUSTOMER"), QStringLiteral("TOTAL CUSTOMER"));
    f.set(QStringLiteral("CURRENCYQTA"), QStringLiteral("Sales in Quantity"));
    f.set(QStringLiteral("VALUEINTHOUSAND"), QStringLiteral("(Values in Thousand)"));
    f.set(QStringLiteral("ACTIVEFILTER"), QStringLiteral("Selected filter :Channel: Bar PERIOD: 2024"));
    f.set(QStringLiteral("PRODGROUP"), QStringLiteral("Product Group"));
    return f;
}

SalesFixture::SalesFixture()
{
    // The file must exist with its tables before it is opened. The directory is declared before
    // the database, so it is created earlier and removed only after the database has been
    // destroyed.
    localdb::Database::createFromSchema(path(), OrvalisResources::schemaSql());
    m_db.open(path());
    // The names hold an apostrophe, an accent and a semicolon, to follow such characters from the
    // database to the page.
    const QVariantList customers[] = {
        {"C001", "Bar dell'Angolo"},
        {"C002", "Caffè Rossi; Bianchi"},
        {"C003", "Zeta Distribuzione"},
    };
    for (const QVariantList& c : customers)
        m_db.execute(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany) VALUES (?, ?)"), c);
    // Prepared once and executed again for each sale, with nine values in the order of the columns
    // named here.
    localdb::Statement ins = m_db.prepare(QStringLiteral(
        "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fProduct_Line, fProduct_SubFamily, fMonth, fYear, "
        "fQuantity, fValue, fSelloutGroup1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    struct Product {
        const char* group;
        const char* line;
        const char* sub;
    };
    const Product products[] = {{"BEVANDE", "ACQUE MINERALI", "ACQUA NATURALE"},
                                {"BEVANDE", "BIBITE", "ARANCIATA"},
                                {"CAFFE", "CAPSULE E CIALDE", "CAPSULE DECA"}};
    const char* channels[] = {"Buyer's group", "a;b", "x|y"};
    // Fiscal year 2024 begins in April: months 202404 to 202503.
    for (int c = 0; c < 3; ++c) {
        // m counts from April, so it is the position of a column in the fiscal year and not a
        // calendar month.
        for (int m = 0; m < 12; ++m) {
            const int month = 4 + m;
            // Months past 12 fall in the next year: m = 9 gives month 13, hence 2025 and (13 - 1)
            // % 12 + 1 = 1, "202501". Here fYear is the fiscal year and stays 2024.
            const QString ym = QStringLiteral("%1%2").arg(month > 12 ? 2025 : 2024).arg((month - 1) % 12 + 1, 2, 10,
                                                                                       QLatin1Char('0'));
            for (int p = 0; p < 3; ++p) {
                // Leaves out every fourth month, shifted by customer and product. For the first
                // customer's first product these are April, August and December; nine months
                // remain.
                if ((c + m + p) % 4 == 0)
                    continue; // holes: months without sales for some pairs
                // Customer, month and product each add a different amount, so a figure in the
                // wrong place changes a sum. The third customer's extra 250,000 brings in larger
                // numbers.
                const double value = 1234.567 * (c + 1) + 1000.25 * m + 17.5 * p + (c == 2 ? 250000 : 0);
                // Quantities are whole, so they print without loss at no decimals. Through (c + p)
                // % 3 each customer sells in all three channels.
                ins.execute({customers[c][0], products[p].group, products[p].line, products[p].sub, ym,
                             QStringLiteral("2024"), double(3 * c + m + p + 1), value, channels[(c + p) % 3]});
            }
        }
        // Another fiscal year, left out of every 2024 report.
        ins.execute({customers[c][0], products[0].group, products[0].line, products[0].sub, QStringLiteral("202403"),
                     QStringLiteral("2023"), 99.0, 99999.0, channels[0]});
    }
}

// The field and the condition become part of the SQL text; only the values are bound. A column
// that both tables have needs its table's name, as in "tSellout.fCustomer_ID = ?".
double SalesFixture::sum(const QString& field, const QString& year, const QString& where, const QVariantList& values)
{
    // The year comes first because its "?" stands before those of the condition.
    QVariantList params{year};
    params += values;
    return m_db
        .value(QStringLiteral("SELECT Sum(%1) FROM tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = "
                              "tCustomer.fCustomer_ID WHERE tSellout.fYear = ?%2")
                   .arg(field, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
               params)
        .toDouble();
}

// Only platform::Error is caught; another exception goes on to the test framework and fails the
// test there.
long errorNumber(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

QString pdfText(const QString& pdf)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (exe.isEmpty())
        ADD_FAILURE() << "pdftotext is missing (poppler-utils; tools/install-deps installs it)";
    QProcess p;
    // With -layout the cells of a table row stay on one text line, which is what lets a test take
    // the last figure of a line as its total. The "-" sends the text to standard output.
    p.start(exe, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // -1 waits without a time limit, so the output is complete when it is read.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}
