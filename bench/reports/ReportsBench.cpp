// Report 3 of the report dialog (sales in value by customer by product line, month by
// month) for the latest fiscal year of the demo database, at the report layer:
//   Report3FirstPage: the SELECT streamed and summed into the matrix, the report laid
//                     out in a document, page 1 drawn at preview size;
//   Report3Matrix:    the SELECT streamed and summed only;
//   ShellQuery:       the sqlite3 shell running the same SELECT on the same file
//                     (process start included, output thrown away).
// The report window's goal, from the Print button to the first page shown: within
// 1.5 x the shell's time plus 200 ms.
#include <reports/ReportRender.h>

#include <localdb/Database.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

// %1 takes the year in two ways: the library runs put in "?" and bind the year, the shell run puts
// in the quoted text, '2023' for the year 2023.
const QString Select = QStringLiteral(
    "SELECT tCustomer.fCustomer_ID, tCustomer.fCompany, tSellout.fProduct_Line, tSellout.fmonth, "
    "Sum(tSellout.fvalue) AS [VALUE] "
    "FROM (tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID) "
    "WHERE (tSellout.fYear = %1) "
    "GROUP BY tCustomer.fCompany, tCustomer.fCustomer_ID, tSellout.fProduct_Line, tSellout.fmonth;");

QString demoPath()
{
    // The environment variable goes before the folder built in, so another app folder can be
    // measured without a rebuild.
    return qEnvironmentVariable("ORVALIS_APP_DIR", QStringLiteral(ORVALIS_APP_DIR)) + QStringLiteral("/DBOrvalisIT.db");
}

QString templatePath()
{
    return QStringLiteral(ORVALIS_SOURCE_DIR "/resources/defaults/Reports/NoNv_Line_Value.rpt");
}

// ok turns true only when the file was there and a year was found, so test it before using db or
// year.
struct Demo {
    localdb::Database db;
    QString year;
    bool ok = false;
};

// Opens the database at the first call and hands out the same object from then on. Each benchmark
// calls it before its timed loop, which keeps the opening out of the timings.
Demo& demo()
{
    static Demo d = [] {
        Demo x;
        if (!QFile::exists(demoPath()))
            return x;
        x.db.open(demoPath(), QString(), localdb::OpenOptions{true});
        x.year = x.db.value(QStringLiteral("SELECT Max(fYear) FROM tSellout")).toString();
        // Max over an empty table is NULL, which leaves the year empty and ok false: the
        // benchmarks then skip instead of timing an empty report.
        x.ok = !x.year.isEmpty();
        return x;
    }();
    return d;
}

reports::Formulas formulas()
{
    reports::Formulas f;
    f.set(QStringLiteral("TITLE"), QStringLiteral("Sales in Value by Customer by Product Line"));
    f.set(QStringLiteral("Period"), QStringLiteral("Fiscal Year ") + demo().year);
    f.set(QStringLiteral("CURRENCY"), QStringLiteral("Sales in Value EUR"));
    f.set(QStringLiteral("VALUEINTHOUSAND"), QStringLiteral("(Values in Thousand)"));
    f.set(QStringLiteral("CUSTOMER"), QStringLiteral("Customer"));
    f.set(QStringLiteral("PRODLINE"), QStringLiteral("Product Line"));
    f.set(QStringLiteral("TOTAL"), QStringLiteral("TOTAL"));
    f.set(QStringLiteral("TOTCUSTOMER"), QStringLiteral("TOTAL CUSTOMER"));
    f.set(QStringLiteral("GRANDTOTAL"), QStringLiteral("GRAND TOTAL"));
    const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // The key is the text with an M in front: MJAN holds JAN.
    for (const char* m : months)
        f.set(QStringLiteral("M") + QLatin1String(m), QLatin1String(m));
    return f;
}

// Template and formulas are read ahead of the loop and stay out of the time. Inside it, one clock
// splits each run in two: query with matrix, then layout with page 1.
void BM_Report3FirstPage(benchmark::State& state)
{
    if (!demo().ok) {
        state.SkipWithError("demo database missing");
        return;
    }
    const reports::ReportTemplate report = reports::readTemplate(templatePath());
    const reports::Formulas f = formulas();
    double matrixMs = 0, layoutMs = 0;
    qint64 rows = 0, lines = 0, pages = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        reports::QueryRows source(demo().db, Select.arg(QStringLiteral("?")), {demo().year});
        const reports::MonthMatrix matrix = reports::buildMatrix(report, source);
        matrixMs += clock.nsecsElapsed() / 1e6;
        clock.restart();
        printdoc::Document doc;
        doc.setPageSetup(reports::reportPageSetup());
        reports::renderReport(doc, report, matrix, f);
        QImage preview(842, 595, QImage::Format_RGB32);
        preview.fill(Qt::white);
        QPainter p(&preview);
        doc.paintPage(p, 1, QRectF(0, 0, 842, 595));
        // Ends the painting ahead of the clock reading, so that all the drawing counts in
        // layoutMs.
        p.end();
        layoutMs += clock.nsecsElapsed() / 1e6;
        rows = matrix.rowsRead;
        lines = matrix.lines.size();
        // Has to be read before startDoc() below drops the pages.
        pages = doc.pageCount();
        state.PauseTiming();
        doc.startDoc(); // freeing the pages is no part of the first page
        state.ResumeTiming();
    }
    // Only the two times are means: 5 runs adding up to 400 ms give 80. The other counters hold
    // the last run's figures.
    const double n = double(state.iterations());
    state.counters["query_matrix_ms"] = matrixMs / n;
    state.counters["layout_page1_ms"] = layoutMs / n;
    state.counters["rows"] = double(rows);
    state.counters["lines"] = double(lines);
    state.counters["pages"] = double(pages);
}

void BM_Report3Matrix(benchmark::State& state)
{
    if (!demo().ok) {
        state.SkipWithError("demo database missing");
        return;
    }
    const reports::ReportTemplate report = reports::readTemplate(templatePath());
    for (auto _ : state) {
        reports::QueryRows source(demo().db, Select.arg(QStringLiteral("?")), {demo().year});
        // Nothing reads the matrix, so DoNotOptimize keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(reports::buildMatrix(report, source));
    }
}

void BM_ShellQuery(benchmark::State& state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!demo().ok || shell.isEmpty()) {
        state.SkipWithError("demo database or sqlite3 shell missing");
        return;
    }
    // The shell gets the finished SQL as an argument, with nothing bound, so the year is written
    // in between quotes.
    const QString sql = Select.arg(QStringLiteral("'%1'").arg(demo().year));
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(shell, {QStringLiteral("-readonly"), demoPath(), sql});
        // -1 waits without a time limit; the default gives up after 30 seconds.
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            state.SkipWithError("the sqlite3 shell failed");
    }
}

// The shell's work shows in the Time column only: the CPU column counts this process, not its
// child.
BENCHMARK(BM_ShellQuery)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Report3Matrix)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Report3FirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, which picks its platform plugin when it is built.
    // A value set outside is overwritten.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
