// The statistics of the benchmark, from the chooser's choice to the
// figures the table and the chart show, on the demo database with no filter:
//   kind 0 (sell-out value) by region and fiscal year (a crosstab),
//   kind 2 (active customers) by product line and quarter (a crosstab),
//   kind 3 (customers for 80 % of the business) by region.
// Each is measured beside the sqlite3 shell running the same statement (the one the
// core ran, its parameters set with .param, sorting with the same helper threads)
// on the same file, in the same run.
// The goals: at most 1.3 times the shell, and under 500 ms.
//
// STAT_BENCH_DB names another database, such as one made by
//   demogen --sellout-rows 10000000 --output /tmp/DBOrvalisIT10M.db ...
// to see how the statistics hold at ten million sell-out rows. The file is only read.
#include "StatisticCompute.h"
#include "StatisticInputs.h"

#include <localdb/Database.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QString g_path;
localdb::Database g_db;

struct BenchCase {
    const char* name;
    StatisticChoice choice;
};

StatisticChoice choice(int kind, int group1, int option1, int group2, int option2)
{
    StatisticChoice c;
    c.statistic = kind;
    c.group1 = group1;
    c.group1Detail = option1;
    c.group2 = group2;
    c.group2Detail = option2;
    c.percent = 80;
    return c;
}

const BenchCase kCases[] = {
    {"SelloutByRegionAndYear", choice(0, 0, 1, 2, 0)},
    {"ActiveCustomersByLineAndQuarter", choice(2, 1, 0, 2, 1)},
    {"CustomersFor80PercentByRegion", choice(3, 0, 1, -1, 0)},
};

StatisticInputs inputs()
{
    StatisticInputs in;
    in.valueCaption = QStringLiteral("Value");
    in.quantityCaption = QStringLiteral("Quantity");
    in.countCaption = QStringLiteral("N Customer");
    for (const char* key : {"REGION", "PRODUCT_LINE", "QUARTER", "YEAR"})
        in.setGroup(QLatin1String(key), QLatin1String(key));
    return in;
}

void BM_Core(benchmark::State& state, const BenchCase* c)
{
    const StatisticInputs in = inputs();
    int rows = 0, columns = 0;
    for (auto _ : state) {
        const StatisticResult r = ComputeStatistic(g_db, c->choice, in);
        rows = r.rowCount();
        columns = r.columnCount();
    }
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
}

void BM_Shell(benchmark::State& state, const BenchCase* c)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    const StatisticResult r = ComputeStatistic(g_db, c->choice, inputs());
    const QByteArray script = "PRAGMA threads = " + QByteArray::number(StatisticSortThreads()) + ";\n" +
                              ".param set :percent " + QByteArray::number(c->choice.percent) + "\n" + r.sql.toUtf8() +
                              ";\n";
    int rows = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(shell, {QStringLiteral("-readonly"), g_path});
        p.write(script);
        p.closeWriteChannel();
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
        rows = int(p.readAllStandardOutput().count('\n'));
    }
    state.counters["rows"] = rows;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_path = qEnvironmentVariable("STAT_BENCH_DB");
    if (g_path.isEmpty())
        g_path = qEnvironmentVariable("ORVALIS_APP_DIR") + QStringLiteral("/DBOrvalisIT.db");
    if (!QFile::exists(g_path)) {
        std::fprintf(stderr, "no database at %s: set ORVALIS_APP_DIR or STAT_BENCH_DB\n", qPrintable(g_path));
        return 1;
    }
    try {
        localdb::OpenOptions options;
        options.readOnly = true;
        g_db.open(g_path, QString(), options);
        std::fprintf(stderr, "%s: %lld sell-out rows\n", qPrintable(g_path),
                     g_db.value(QStringLiteral("SELECT Count(*) FROM tSellout")).toLongLong());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    for (const BenchCase& c : kCases) {
        benchmark::RegisterBenchmark((std::string("Core/") + c.name).c_str(), BM_Core, &c)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
        benchmark::RegisterBenchmark((std::string("Sqlite3Shell/") + c.name).c_str(), BM_Shell, &c)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const BenchCase& c : kCases) {
        const double ours = reporter.ms[std::string("Core/") + c.name];
        const double shell = reporter.ms[std::string("Sqlite3Shell/") + c.name];
        if (ours > 0 && shell > 0)
            std::printf("%s: core / sqlite3 shell = %.2f (goal at most 1.3), %.0f ms (goal under 500 ms)\n", c.name,
                        ours / shell, ours);
    }
    return 0;
}
