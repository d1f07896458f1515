// Report runs over a site that records what the windows would do: each report's
// totals read back from its PDF by pdftotext against hand-written SQL, the formulas
// each report gets, the export's rows, and a template at fault ending the run.
#include "ReportTestFixture.h"

#include <ReportRun.h>
#include <modFreeFields.h>
#include <modMain.h>
#include <platform/Error.h>
#include <reports/Template.h>

#include <ProgramState.h>

#include <QAbstractItemModel>
#include <QFile>
#include <gtest/gtest.h>

using namespace modReport;

namespace {

// The filter window's part of a run: the condition of the customer group, without
// periods; the filter in force (with its year) stays.
const QString GroupCondition = QStringLiteral(" ( ( tCustomer.fGroup1 IN ( 'Buyer''s; group' ) ) ) ");
const QString GroupSubtitle = QStringLiteral("Channel : IN (<Buyer's; group>) * ");

// Holds copies, because ExportReport gets the model only by reference and the tests read the rows
// after the run has ended.
struct Exported {
    QString caption;
    QStringList headers;
    QList<QVariantList> rows;
};

// Instead of opening windows, each call leaves a trace that the tests compare afterwards. The
// lists keep growing over successive runs until a test clears them.
class RecordingSite : public ReportSite {
public:
    // Set by a test before the run; BuildSQLWhereAllPeriods copies it into the active filter as
    // WhereSelloutNoFY.
    QString noPeriods;
    int builds = 0;
    // Owns the documents so that Text can still write them after the run. Tests clear this list
    // but not titles, so the two share indexes only until the first clear.
    std::vector<std::unique_ptr<printdoc::Document>> shown;
    QStringList titles;
    QStringList printed;
    QList<Exported> exported;

    // Replaces just the text without periods and puts the rest back with the same active flag, so
    // WhereSellout keeps its year condition.
    void BuildSQLWhereAllPeriods() override
    {
        ++builds;
        FilterTexts texts = ProgramState::instance().activeFilter();
        texts.WhereSelloutNoFY = noPeriods;
        ProgramState::instance().setActiveFilter(texts, ProgramState::instance().isFilterActive());
    }
    void ShowReport(std::unique_ptr<printdoc::Document> document, const QString& title) override
    {
        shown.push_back(std::move(document));
        titles << title;
    }
    void PrintReport(const printdoc::Document&, const QString& title) override { printed << title; }
    void ExportReport(QAbstractItemModel& model, const QString& caption) override
    {
        Exported e{caption, {}, {}};
        for (int c = 0; c < model.columnCount(); ++c)
            e.headers << model.headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < model.rowCount(); ++r) {
            QVariantList row;
            for (int c = 0; c < model.columnCount(); ++c)
                row << model.data(model.index(r, c), Qt::EditRole);
            e.rows << row;
        }
        exported << e;
    }
};

class ReportRunTest : public ::testing::Test {
protected:
    ReportTestFixture fx;
    RecordingSite site;
    ReportRunRequest request;
    TempDir pdfs;

    void SetUp() override
    {
        request.fiscalYear = ReportTestFixture::Year;
        request.texts = LoadReportTexts();
        for (int i = 0; i < ReportCount; ++i)
            request.captions[size_t(i)] = QStringLiteral("Report %1").arg(i);
        // This table is global, so it is emptied before entries 0 and 2 get the fixture's free
        // field name; TearDown empties it again so that no name reaches the next test.
        modFreeFields::ReportSourceField = {};
        modFreeFields::ReportSourceField[0] = {1, ReportTestFixture::FreeFieldName};
        modFreeFields::ReportSourceField[2] = {1, ReportTestFixture::FreeFieldName};
    }
    void TearDown() override { modFreeFields::ReportSourceField = {}; }

    // The filter in force: the customer group and the year of the run.
    void FilterOnTheCustomerGroup()
    {
        // The year stands only in WhereSellout, while noPeriods gets the group alone. SQL needs
        // the apostrophe of Buyer's doubled, whereas the subtitle shows it once.
        FilterTexts texts;
        texts.WhereSellout = QStringLiteral(" ( ( tCustomer.fGroup1 IN ( 'Buyer''s; group' ) ) AND "
                                            "( tSellout.fYear IN ( '2024' ) ) ) ");
        texts.FilterSubtitle = GroupSubtitle;
        ProgramState::instance().setActiveFilter(texts, true);
        site.noPeriods = GroupCondition;
    }
    // Only adds ticks: a test that runs again with other reports must first set request.ticked to
    // {}.
    void Tick(std::initializer_list<int> reports)
    {
        for (int r : reports)
            request.ticked[size_t(r)] = true;
    }
    // Takes the position in site.shown, not the report number: with reports 0, 1 and 3 ticked,
    // report 3 is at position 2. A position past the end makes at() throw.
    QString Text(size_t shownIndex)
    {
        const QString pdf = pdfs.file(QStringLiteral("shown%1.pdf").arg(shownIndex));
        site.shown.at(shownIndex)->writePdf(pdf);
        return PdfText(pdf);
    }
};

} // namespace

// With every report ticked, the position in site.shown equals the report number, which is why one
// index serves for the text, the title and the choice of field below.
TEST_F(ReportRunTest, EveryReportsTotalsAreTheSumsOfItsRowsUnderTheFilter)
{
    FilterOnTheCustomerGroup();
    for (int i = 0; i < ReportCount; ++i)
        Tick({i});
    RunReports(request, site);
    ASSERT_EQ(site.shown.size(), size_t(ReportCount));
    // The value is bound to the placeholder, so the apostrophe and semicolon in the group's name
    // need no escaping here.
    const QString inGroup = QStringLiteral("tCustomer.fGroup1 = ?");
    for (int index = 0; index < ReportCount; ++index) {
        SCOPED_TRACE(index);
        // Reports 4, 6 and 8 add up quantities and the others values; the flag also picks the
        // number format that fx.shown applies to the expected figure.
        const bool quantity = index == 4 || index == 6 || index == 8;
        const QString field = quantity ? QStringLiteral("fQuantity") : QStringLiteral("fValue");
        const QString text = Text(size_t(index));
        EXPECT_EQ(site.titles[index], QStringLiteral("Report %1 - 2024").arg(index));
        EXPECT_EQ(LastFigure(text, QStringLiteral("GRAND TOTAL")),
                  fx.shown(fx.sum(field, fx.Year, inGroup, {fx.CustomerGroup}), quantity))
            << text.toStdString();
        // Report 0 is grouped by the sell-out free field, so its subtotal is looked up under a
        // field value; the other reports are looked up by customer.
        if (index == 0) {
            EXPECT_EQ(LastFigure(text, QStringLiteral("x|y")),
                      fx.shown(fx.sum(field, fx.Year, inGroup + QStringLiteral(" AND fSelloutGroup1 = ?"),
                                      {fx.CustomerGroup, QStringLiteral("x|y")}),
                               quantity));
        } else {
            // Report 1 has the customer's figure on the line that starts with the company name,
            // the later ones on a TOTAL CUSTOMER line.
            const QString start = index == 1 ? QStringLiteral("Bar dell'Angolo") : QStringLiteral("TOTAL CUSTOMER Bar");
            // No group condition is needed: the group belongs to the customer, so either all of
            // C001's rows pass the filter or none do.
            EXPECT_EQ(
                LastFigure(text, start),
                fx.shown(fx.sum(field, fx.Year, QStringLiteral("tSellout.fCustomer_ID = ?"), {"C001"}), quantity));
        }
        EXPECT_FALSE(text.contains(QStringLiteral("Caffè"))) << "a customer outside the group";
        EXPECT_TRUE(text.contains(QStringLiteral("APR")));
    }
    // One call serves the whole run, however many reports are ticked.
    EXPECT_EQ(site.builds, 1);
    EXPECT_TRUE(ProgramState::instance().activeFilter().WhereSellout.contains(QLatin1String("fYear")));
}

namespace {

// A template that prints every formula, one heading line each: NAME=<value>.
QByteArray ListingTemplate(int index)
{
    QByteArray t = "orvalis-report 1\ntitle = {TITLE}\n";
    for (const char* name : {"Period", "TITLE", "CURRENCY", "MJAN", "MDEC", "GRANDTOTAL", "TOTAL", "DATASOURCE",
                             "CUSTOMER", "PRODLINE", "PRODSUBFAM", "SELLOUTVALUE", "SELLOUTQTA", "SELLOUTIN",
                             "TOTCUSTOMER", "CURRENCYQTA", "VALUEINTHOUSAND", "ACTIVEFILTER", "PRODGROUP"})
        t += QByteArray("heading = ") + name + "=<{" + name + "}>\n";
    // The measure must follow the same split as in the totals test: 4, 6 and 8 by quantity. Report
    // 0 alone takes fDataSource as its detail.
    const bool quantity = index == 4 || index == 6 || index == 8;
    t += quantity ? "measure = QUANTITY\n" : "measure = VALUE\n";
    t += index == 0 ? "detail = fDataSource | x\n" : "detail = fCustomer_ID | x\n";
    return t + "month = fMonth\ntotal = T\ngrandtotal = G\n";
}

QString Formula(const QString& text, const QString& name)
{
    const QString start = name + QStringLiteral("=<");
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l.startsWith(start) && l.endsWith(QLatin1Char('>')))
            return l.mid(start.size(), l.size() - start.size() - 1);
    }
    // A visible marker rather than an empty string, because an empty formula is a valid result
    // that some checks expect.
    return QStringLiteral("(no formula %1)").arg(name);
}

} // namespace

TEST_F(ReportRunTest, EachReportGetsItsTitleTheFilterLineAndTheLastFreeFieldsName)
{
    // Written for all reports, so the later runs in this test find the listing templates too.
    for (int i = 0; i < ReportCount; ++i)
        fx.writeTemplate(TemplateFileName(i), ListingTemplate(i));
    FilterOnTheCustomerGroup();
    request.captions[0] = QStringLiteral("Sales in Value by partner's; channel");
    Tick({0, 1, 3});
    RunReports(request, site);
    ASSERT_EQ(site.shown.size(), 3u);
    const QString filterLine = QStringLiteral("Selected filter :") + GroupSubtitle + QStringLiteral("PERIOD: 2024");
    // Maps the position in site.shown to the report number, which is needed to find the caption.
    const int indexes[] = {0, 1, 3};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(indexes[i]);
        const QString text = Text(i);
        // The formula carries the bare caption, without the " - 2024" that the window title gets.
        EXPECT_EQ(Formula(text, QStringLiteral("TITLE")), request.captions[size_t(indexes[i])]);
        EXPECT_EQ(Formula(text, QStringLiteral("ACTIVEFILTER")), filterLine);
        // Not reset between the reports of a run.
        EXPECT_EQ(Formula(text, QStringLiteral("DATASOURCE")), fx.FreeFieldName);
        EXPECT_EQ(Formula(text, QStringLiteral("Period")), QStringLiteral("Fiscal Year 2024"));
        EXPECT_EQ(Formula(text, QStringLiteral("MJAN")), QStringLiteral("JAN"));
        // The trailing blank counts: Formula trims the line, but not the value inside the
        // brackets.
        EXPECT_EQ(Formula(text, QStringLiteral("CURRENCY")), QStringLiteral("Sales in Value ")) << "no currency word";
    }

    // A new run starts without a name; the filter line follows the box and the filter.
    site.shown.clear();
    request.ticked = {};
    Tick({1});
    request.showFilter = false;
    RunReports(request, site);
    // Report 1 printed the name in the first run only because report 0 had run before it; alone it
    // prints none.
    EXPECT_EQ(Formula(Text(0), QStringLiteral("DATASOURCE")), QString());
    EXPECT_EQ(Formula(Text(0), QStringLiteral("ACTIVEFILTER")), QString());
    request.showFilter = true;
    ProgramState::instance().setActiveFilter({}, false);
    // Emptied as well, since the site would otherwise write the group condition back into the
    // cleared filter during the run.
    site.noPeriods.clear();
    RunReports(request, site);
    // The list was not cleared after the previous run, so this run's document is at position 1.
    EXPECT_EQ(Formula(Text(1), QStringLiteral("ACTIVEFILTER")), QString());
}

// Both cases spoil the template of report 3, with one ticked report before it and one after, so
// the number of documents shown tells where the run stopped.
TEST_F(ReportRunTest, ATemplateAtFaultEndsTheRunNamingTheFile)
{
    const struct {
        const char* name;
        std::function<void()> spoil;
        long number;
    } cases[] = {
        {"malformed", [&] { fx.writeTemplate(TemplateFileName(3), "orvalis-report 1\ntitle = {TITLE}\nno equals\n"); },
         reports::ErrTemplateMalformed},
        {"missing", [&] { QFile::remove(modMain::ReportsPath + TemplateFileName(3)); }, reports::ErrTemplateNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        site.shown.clear();
        request.ticked = {};
        Tick({1, 3, 5});
        try {
            RunReports(request, site);
            // Reached only when RunReports returns without throwing.
            ADD_FAILURE() << "the run went on";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_TRUE(e.description().contains(QStringLiteral("NoNv_Line_Value.rpt"))) << e.what();
        }
        // Report 1 is shown before the fault in report 3 comes up, and what was already handed to
        // the site stays there.
        EXPECT_EQ(site.shown.size(), 1u) << "report 1 ran, report 5 did not";
    }
}

TEST_F(ReportRunTest, ExportHandsEachReportsRowsWithTheirCaptions)
{
    // With ALL there is no year to filter on, so the expected figures are taken from the whole of
    // tSellout.
    request.fiscalYear = QStringLiteral("ALL");
    request.output = ReportOutput::Export;
    Tick({0, 4});
    RunReports(request, site);
    ASSERT_EQ(site.exported.size(), 2);
    EXPECT_TRUE(site.shown.empty());

    const Exported& byField = site.exported[0];
    EXPECT_EQ(byField.caption, QStringLiteral("Report 0"));
    EXPECT_EQ(byField.headers, (QStringList{fx.FreeFieldName, "Month", "Value"}));
    // One row for each pair of field value and month; DISTINCT counts a null field value as a
    // value of its own.
    EXPECT_EQ(byField.rows.size(),
              fx.value(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT fSelloutGroup1, fMonth FROM tSellout)"))
                  .toInt());

    const Exported& quantities = site.exported[1];
    EXPECT_EQ(quantities.headers, (QStringList{"Customer ID", "Company", "Product Line", "Month", "Quantity"}));
    // Adds up column 4, Quantity. EXPECT_DOUBLE_EQ allows for the rounding that a different order
    // of addition can bring.
    double total = 0;
    for (const QVariantList& row : quantities.rows)
        total += row.value(4).toDouble();
    EXPECT_DOUBLE_EQ(total, fx.value(QStringLiteral("SELECT Sum(fQuantity) FROM tSellout")).toDouble());
    EXPECT_EQ(quantities.rows.first().value(1), QVariant(QStringLiteral("Bar dell'Angolo"))) << "sorted as grouped";
}

// No filter is set here; the year in the titles comes from the request that SetUp fills.
TEST_F(ReportRunTest, PrinterOutputPrintsEachTickedReport)
{
    request.output = ReportOutput::Printer;
    Tick({5, 7});
    RunReports(request, site);
    EXPECT_EQ(site.printed, (QStringList{"Report 5 - 2024", "Report 7 - 2024"}));
    EXPECT_TRUE(site.shown.empty());
}

TEST_F(ReportRunTest, NothingTickedDoesNothing)
{
    RunReports(request, site);
    EXPECT_TRUE(site.shown.empty());
    EXPECT_TRUE(site.printed.isEmpty());
    EXPECT_TRUE(site.exported.isEmpty());
}
