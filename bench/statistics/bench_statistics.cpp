// The statistics core on the demo database: the three statistics
// (StatisticBenchCases.h) from the chooser's choice to the figures the table and
// the chart show, each beside the sqlite3 shell running the same statement on the
// same file, in the same run.
//
// STAT_BENCH_DB names another database, such as one made by
//   demogen --sellout-rows 10000000 --output /tmp/DBOrvalisIT10M.db ...
// to see how the statistics hold at ten million sell-out rows. The file is only read.
#include "StatisticBenchCases.h"
#include "StatisticCompute.h"

#include <localdb/Database.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

QString g_path;
localdb::Database g_db;

void BM_Core(benchmark::State& state, const StatisticBenchCase* c)
{
    const StatisticInputs in = StatisticBenchInputs();
    int rows = 0, columns = 0;
    for (auto _ : state) {
        const StatisticResult r = ComputeStatistic(g_db, c->choice, in);
        rows = r.rowCount();
        columns = r.columnCount();
    }
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
}

void BM_Shell(benchmark::State& state, const StatisticBenchCase* c)
{
    RunShellReference(state, g_path, *c, ComputeStatistic(g_db, c->choice, StatisticBenchInputs()).sql);
}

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
    for (const StatisticBenchCase& c : StatisticBenchCases()) {
        benchmark::RegisterBenchmark((std::string("Core/") + c.name).c_str(), BM_Core, &c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
        benchmark::RegisterBenchmark((std::string("Sqlite3Shell/") + c.name).c_str(), BM_Shell, &c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
    }
    StatisticRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("Core");
    return 0;
}
