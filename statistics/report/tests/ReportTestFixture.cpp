/*
 * Sets up the data and the process-wide settings that the report tests run on, and offers helpers
 * that work out the expected figures. The constructor fills the local database first, then sets
 * language, parameters and paths, and finally copies the shipped templates into the test's own
 * folder, where writeTemplate can replace one without touching the source. Expected totals come
 * from sum, are formatted by shown, and are compared with what PdfText and LastFigure read back
 * from a printed report.
 */
#include "ReportTestFixture.h"

#include <modGroups.h>
#include <modMain.h>
#include <modParam.h>
#include <modResource.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The doubled quote stands for one apostrophe in SQL. Names with an apostrophe and a semicolon
// show whether a name gets through quoting and splitting unharmed.
const char* kGroups = R"sql(
INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fLangDescr, fSearch, fFieldName, fTableName, fItemsSQL, fOrder) VALUES
 ('Group1', 'CUSTOMER', 'Channel', 0, 0, 'fGroup1', 'tCustomer', NULL, 10),
 ('SelloutGroup1', 'PRODUCT', 'Partner''s; channel', 0, 0, 'fSelloutGroup1', 'tSellout', NULL, 40),
 ('SelloutGroup2', 'PRODUCT', NULL, 0, 0, NULL, 'tSellout', NULL, 41),
 ('YEAR', 'PERIOD', 'Year', 0, 0, 'fYear', 'tSellout', 'SELECT DISTINCT fYear FROM tSellout ORDER BY fYear', 50);
)sql";

} // namespace

ReportTestFixture::ReportTestFixture()
{
    exec(QString::fromUtf8(kGroups));
    const QVariantList customers[] = {
        {"C001", "Bar dell'Angolo", CustomerGroup},
        {"C002", "Caffè Rossi; Bianchi", "North"},
        {"C003", "Zeta Distribuzione", CustomerGroup},
    };
    localdb::Database db = connect();
    for (const QVariantList& c : customers)
        db.execute(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany, fGroup1) VALUES (?, ?, ?)"), c);
    // Three products: two beverages of their own lines, one coffee.
    auto product = [](int p) {
        // For p = 0, 1, 2 this gives BEVANDE / LINE A / SUBFAMILY 1, BEVANDE / LINE B / SUBFAMILY
        // 2 and CAFFE / LINE C / SUBFAMILY 3.
        return QVariantList{p < 2 ? "BEVANDE" : "CAFFE", QStringLiteral("LINE %1").arg(QChar(u'A' + p)),
                            QStringLiteral("SUBFAMILY %1").arg(p + 1)};
    };
    const char* channels[] = {"Wholesale", "Retail", "x|y"};
    localdb::Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fProduct_Line, fProduct_SubFamily, fMonth, fYear, "
        "fQuantity, fValue, fSelloutGroup1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Fiscal year 2024 runs from April 2024 to March 2025; some months have no sales.
    for (int c = 0; c < 3; ++c) {
        for (int m = 0; m < 12; ++m) {
            const int month = 4 + m;
            // Months past 12 roll into the next calendar year: m = 9 makes month 13, which becomes
            // "202501".
            const QString ym =
                QStringLiteral("%1%2").arg(month > 12 ? 2025 : 2024).arg((month - 1) % 12 + 1, 2, 10, QLatin1Char('0'));
            for (int p = 0; p < 3; ++p) {
                // Drops 27 of the 108 combinations, leaving 81 rows for 2024. The channel "x|y"
                // belongs to c + p = 2, so it has no sales at all for m = 2, 6 and 10.
                if ((c + m + p) % 4 == 0)
                    continue;
                // With c = 1, m = 2, p = 0 the row holds month 202406, quantity 6, value 4469.5
                // and channel Retail.
                insert.execute(QVariantList{customers[c][0]} + product(p) +
                               QVariantList{ym, Year, double(3 * c + m + p + 1),
                                            1234.5 * (c + 1) + 1000.25 * m + 17.5 * p, channels[(c + p) % 3]});
            }
        }
        // March 2024 still belongs to fiscal year 2023. The large value makes a total plainly
        // wrong if a row of the other year slips in.
        insert.execute(QVariantList{customers[c][0]} + product(0) +
                       QVariantList{QStringLiteral("202403"), QStringLiteral("2023"), 99.0, 99999.0, channels[0]});
    }

    modResource::UITextBase = 1000; // English
    QLocale::setDefault(English);
    setStored(QStringLiteral("FYStartMonth"), 4);
    modParam::LoadParam(QString(), QVariant(), true);
    modMain::LoadCommonTexts();
    modMain::ElementsIniPath = folder() + QStringLiteral("ElementsIT.ini");
    modMain::ReportsPath = folder() + QStringLiteral("Reports/");
    // The folder must exist before the copying, since QFile::copy does not create it.
    QDir().mkpath(modMain::ReportsPath);
    const QDir shipped(QStringLiteral(REPORT_TEMPLATE_DIR));
    for (const QString& name : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(shipped.filePath(name), modMain::ReportsPath + name);
}

// The group list and the default locale outlive the fixture, so they are reset here to keep them
// out of the next test.
ReportTestFixture::~ReportTestFixture()
{
    modGroups::gColGroups.clear();
    QLocale::setDefault(QLocale::c());
}

// The field and the condition become part of the SQL text, while the year and the values are
// bound. The year comes first in the list because its "?" precedes those of the condition.
double ReportTestFixture::sum(const QString& field, const QString& year, const QString& where,
                              const QVariantList& values) const
{
    return value(QStringLiteral("SELECT Sum(tSellout.%1) FROM tSellout INNER JOIN tCustomer ON "
                                "tSellout.fCustomer_ID = tCustomer.fCustomer_ID WHERE tSellout.fYear = ?%2")
                     .arg(field, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where),
                 QVariantList{year} + values)
        .toDouble();
}

// A value of 1234567.8 becomes "1,234.57" and a quantity of 1234 becomes "1,234".
QString ReportTestFixture::shown(double sum, bool quantity)
{
    return quantity ? English.toString(sum, 'f', 0) : English.toString(sum / 1000, 'f', 2);
}

void ReportTestFixture::writeTemplate(const QString& fileName, const QByteArray& text) const
{
    QFile f(modMain::ReportsPath + fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The final "-" sends the text to standard output. A failed run is recorded as a test failure, yet
// whatever was read is still returned.
QString PdfText(const QString& pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(-1) || pdftotext.exitCode() != 0)
        ADD_FAILURE() << "pdftotext (poppler-utils) failed on " << pdfPath.toStdString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// A missing line gives a readable message instead of an empty string, so the failing comparison
// says what was sought.
QString LastFigure(const QString& text, const QString& start)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(start))
            return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).last();
    }
    return QStringLiteral("(no line beginning with \"%1\")").arg(start);
}
