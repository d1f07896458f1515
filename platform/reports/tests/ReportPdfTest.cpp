// Each of the nine reports laid out from its shipped template over the rows of its
// SELECT on a small database, written to PDF and read back by pdftotext: the grand
// total and one customer's subtotal (report 0: one free-field value's) are the sums
// a hand-written query gives; the months run from the fiscal year's first month.
#include "ReportFixture.h"

#include <reports/ReportRender.h>

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reports;

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);

// The last figure of the first line that begins (after blanks) with start.
QString lastFigure(const QString& text, const QString& start)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(start))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return words.last();
    }
    return QStringLiteral("(no line beginning with \"%1\")").arg(start);
}

} // namespace

TEST(ReportPdf, EveryReportsTotalsAreTheSumsOfItsRows)
{
    SalesFixture fx;
    TempDir dir;
    const QString year = QStringLiteral("2024");
    for (const ReportCase& r : Reports) {
        SCOPED_TRACE(r.templateName);
        const bool quantity = QByteArray(r.templateName).contains("Quant");
        const bool byFreeField = r.index == 0 || r.index == 2;
        const QString title = QStringLiteral("Report %1").arg(r.index);
        const Formulas formulas = englishFormulas(title, QStringLiteral("Channel's; group"));

        printdoc::Document doc;
        doc.setPageSetup(reportPageSetup());
        QueryRows rows(fx.db(), QString::fromLatin1(r.sql), {year});
        buildReport(doc, shippedTemplate(QString::fromLatin1(r.templateName)), rows, formulas, {4, English});
        const QString pdf = dir.file(QStringLiteral("report%1.pdf").arg(r.index));
        doc.writePdf(pdf);
        const QString text = pdfText(pdf);

        const QString field = quantity ? QStringLiteral("fQuantity") : QStringLiteral("fValue");
        const auto shown = [&](double sum) { return English.toString(quantity ? sum : sum / 1000, 'f', quantity ? 0 : 2); };
        EXPECT_EQ(lastFigure(text, QStringLiteral("GRAND TOTAL")), shown(fx.sum(field, year))) << text.toStdString();
        if (r.index == 0) {
            EXPECT_EQ(lastFigure(text, QStringLiteral("Buyer's group")),
                      shown(fx.sum(field, year, QStringLiteral("fSelloutGroup1 = ?"), {"Buyer's group"})));
        } else {
            const QString start = r.index == 1 ? QStringLiteral("Caffè Rossi;") : QStringLiteral("TOTAL CUSTOMER Caffè");
            EXPECT_EQ(lastFigure(text, start),
                      shown(fx.sum(field, year, QStringLiteral("tSellout.fCustomer_ID = ?"), {"C002"})));
        }
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("APR +MAY +JUN +JUL +AUG +SEP +OCT +NOV +DEC +JAN +FEB +MAR +TOTAL"))));
        EXPECT_TRUE(text.contains(title));
        EXPECT_TRUE(text.contains(QStringLiteral("Fiscal Year 2024")));
        EXPECT_TRUE(text.contains(quantity ? QStringLiteral("Sales in Quantity")
                                           : QStringLiteral("Sales in Value EUR (Values in Thousand)")));
        EXPECT_EQ(text.contains(QStringLiteral("Channel's; group")), byFreeField);
        if (byFreeField) {
            EXPECT_TRUE(text.contains(QStringLiteral("x|y")));
        }
    }
}
