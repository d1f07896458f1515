// The map's value view: from the click on "Geographic statistic" to the coloured
// map of the nation with provinces, over the demo database, under a filter on one
// customer group; against the reference, the sqlite3 shell running the same
// aggregation on the same file, in the same run.
//
// Works on a copy of $ORVALIS_APP_DIR/DBOrvalisIT.db (BenchProgramFolder), whose
// schema carries the sell-out summary. MAP_BENCH_SCALE=n (default 1) first makes
// the copy's sell-out n times as large (every row repeated), to see how the view
// holds at 10,000,000 rows. Every timed click first forgets the figures of the
// last one, so each computes the classes afresh. The ratio is printed at the end;
// the goals are at most 1.2 and under 300 ms.
#include "AreaValues.h"
#include "ProgramState.h"
#include "frmActiveFilter.h"
#include "frmMain.h"
#include "frmRegion.h"

#include <BenchProgramFolder.h>
#include <CQuennaCtrl.h>
#include <QuennaCore.h>
#include <QuennaView.h>

#include <localdb/Database.h>

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

const QString kGroupFilter = QStringLiteral(" ( ( tCustomer.fGroup1 IN ( 'Bar' ) ) ) ");

QString g_copy;
frmMain* g_main = nullptr;
frmRegion* g_region = nullptr;

QString salesSql(bool summary)
{
    modAreaValues::SalesQuery q;
    q.level = modGeoMap::LevelNationProvinces;
    q.whereSellout = kGroupFilter;
    q.mainMapOnly = true;
    q.useSummary = summary;
    return modAreaValues::BuildSalesSQL(q);
}

// The copy's sell-out scale times as large (every row repeated).
bool prepareDatabase(const QString& copy, int scale)
{
    localdb::Database db;
    db.open(copy);
    const qlonglong original = db.value(QStringLiteral("SELECT Count(*) FROM tSellout")).toLongLong();
    for (int i = 1; i < scale; ++i)
        db.execute(QStringLiteral("INSERT INTO tSellout SELECT * FROM tSellout ORDER BY rowid LIMIT %1").arg(original));
    if (!db.tableExists(QStringLiteral("tSelloutSummary"))) {
        std::fprintf(stderr, "the demo database has no sell-out summary: rebuild it\n");
        return false;
    }
    db.execute(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "sell-out rows: %lld\n", db.value(QStringLiteral("SELECT Count(*) FROM tSellout")).toLongLong());
    return true;
}

bool openWindow()
{
    RegisterFilters();
    RegisterMap();
    FilterTexts filter;
    filter.WhereSellout = kGroupFilter;
    ProgramState::instance().setActiveFilter(filter, true);
    g_main = new frmMain;
    g_main->RefreshLanguage();
    g_main->show();
    g_main->btn_Click(4);
    g_region = frmRegion::Instance();
    if (!g_region)
        return false;
    g_main->mnuNatWithSub->trigger();
    QApplication::processEvents();
    return true;
}

void BM_MenuClickToColouredMap(benchmark::State& state)
{
    if (!g_region) {
        state.SkipWithError("the map window did not open");
        return;
    }
    QAction* graphic = g_main->mnuValoriGrafica;
    for (auto _ : state) {
        state.PauseTiming();
        if (graphic->isChecked())
            graphic->trigger();
        g_region->map().Values.Release();
        state.ResumeTiming();
        graphic->trigger(); // the menu click
        g_region->qnsMap->core().view().repaintWindow();
    }
    const MapLevelState& level = g_region->map().Levels[modGeoMap::LevelNationProvinces];
    int classed = 0;
    for (const clsGeoArea& a : level.Areas)
        classed += a.Range > 0 ? 1 : 0;
    state.counters["areas_with_class"] = classed;
    state.counters["class_width"] = level.ClassWidth;
}

// For comparison only: the same map built and painted in the plain view, no values.
void BM_PlainMapBuild(benchmark::State& state)
{
    if (!g_region) {
        state.SkipWithError("the map window did not open");
        return;
    }
    if (g_main->mnuValoriGrafica->isChecked())
        g_main->mnuValoriGrafica->trigger();
    for (auto _ : state) {
        g_region->RepaintMap(modGeoMap::LevelNationProvinces, QString());
        g_region->qnsMap->core().view().repaintWindow();
    }
}

// For comparison only: the coloured map built and painted again while its figures
// are known, so that no query runs: the fixed cost of the map.
void BM_ColouredMapWithKnownFigures(benchmark::State& state)
{
    if (!g_region) {
        state.SkipWithError("the map window did not open");
        return;
    }
    if (!g_main->mnuValoriGrafica->isChecked())
        g_main->mnuValoriGrafica->trigger();
    for (auto _ : state) {
        g_region->RepaintMap(modGeoMap::LevelNationProvinces, QString());
        g_region->qnsMap->core().view().repaintWindow();
    }
    g_main->mnuValoriGrafica->trigger();
}

void runShell(benchmark::State& state, bool summary)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    const QString sql = salesSql(summary);
    int rows = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(shell, {QStringLiteral("-readonly"), g_copy, sql});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
        rows = int(p.readAllStandardOutput().count('\n'));
    }
    state.counters["rows"] = rows;
}

void BM_Sqlite3ShellAggregation(benchmark::State& state) { runShell(state, true); }
// For comparison only: the same sums straight from the sell-out rows.
void BM_Sqlite3ShellAggregationWithoutSummary(benchmark::State& state) { runShell(state, false); }

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_MenuClickToColouredMap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_PlainMapBuild)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ColouredMapWithKnownFigures)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Sqlite3ShellAggregation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_Sqlite3ShellAggregationWithoutSummary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchProgramFolder folder;
    g_copy = folder.databasePath();
    const int scale = std::max(1, qEnvironmentVariableIntValue("MAP_BENCH_SCALE"));
    if (!folder.CopyDemoDatabase() || !prepareDatabase(g_copy, scale) || !folder.Open() || !openWindow())
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.times["BM_MenuClickToColouredMap"];
    const double shell = reporter.times["BM_Sqlite3ShellAggregation"];
    if (ours > 0 && shell > 0)
        std::printf("menu click to coloured map / sqlite3 shell = %.2f (goal at most 1.2; %.1f ms, goal under 300 ms)\n",
                    ours / shell, ours);
    delete g_main;
    return 0;
}
