// The grid under the map on a copy of the demo database, with every region of the
// nation locked and the filter a new user starts with (the latest fiscal year):
// for each tab, from the user's action (the switch, a tab change) to its first
// painted rows. Counters: rows (the tab's record count once known), counted_ms (when
// the caption had that count) and stall_ms, the longest time the event loop was
// kept from running while the tab loaded. Sorting products per customer by value
// is measured too: it adds up every row before the first.
// The customers tab is also measured beside the sqlite3 shell running the same
// query over the whole result, in the same run.
//
// At 10,000,000 rows: tools/demogen --sellout-rows 10000000 --output <dir>/DBOrvalisIT.db,
// then ORVALIS_APP_DIR=<dir> build/bench/bench_grid.
#include "AreaGridModel.h"
#include "AreaGridPanel.h"

#include <BenchProgramFolder.h>
#include <ProgramState.h>
#include <modMain.h>

#include <localdb/Database.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

bool g_ready = false;
GridSelection g_nation;
GridFilter g_filter;

GridSelection WholeNation()
{
    GridSelection sel;
    sel.level = 1;
    sel.levelTitle = QStringLiteral("Italia");
    localdb::Recordset rs = ProgramState::instance().localDatabase().openRecordset(
        QStringLiteral("SELECT fRegion_cd, fRegion_dn FROM tRegion ORDER BY fRegion_cd"));
    for (int r = 0; r < rs.recordCount(); ++r)
        sel.locked.append({rs.value(r, 0).toString(), rs.value(r, 1).toString()});
    return sel;
}

// The default filter of a first start: the latest fiscal year, as the filter window writes it.
GridFilter LatestYear()
{
    const QString year =
        ProgramState::instance().localDatabase().value(QStringLiteral("SELECT Max(fYear) FROM tSellout")).toString();
    return {QString(), QStringLiteral(" ( ( tSellout.fYear IN ( '%1' ) ) ) ").arg(year)};
}

std::unique_ptr<AreaGridPanel> MakePanel()
{
    auto panel = std::make_unique<AreaGridPanel>();
    panel->setSelectionProvider([] { return g_nation; });
    panel->setFilterProvider([] { return g_filter; });
    panel->resize(1600, 500);
    panel->RefreshLanguage();
    panel->InitGrids(QString());
    panel->show();
    return panel;
}

// Runs the event loop until the condition holds.
void ProcessUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool HasFirstRows(AreaGridPanel& panel, int tab) { return panel.model(tab)->rowCount() > 0; }

// The longest gap between two turns of the event loop while it is measured.
class StallMeter {
public:
    StallMeter()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }
    double stopMs()
    {
        tick();
        m_timer.stop();
        return double(m_longest) / 1e6;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// One tab's first rows: the panel shows the customers tab first (not measured),
// then the user's action brings the tab (or, with sortColumn, sorts it descending).
void FirstRows(benchmark::State& state, int tab, bool activeCustomers, int sortColumn = -1)
{
    if (!g_ready) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    double stall = 0;
    double counted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = MakePanel();
        QCoreApplication::processEvents();
        if (!activeCustomers) {
            panel->RefreshGrid(false);
            ProcessUntil([&] { return HasFirstRows(*panel, 0); });
        }
        if (sortColumn >= 0) {
            panel->tabGrid->setCurrentIndex(tab);
            ProcessUntil([&] { return HasFirstRows(*panel, tab); });
        }
        StallMeter meter;
        QElapsedTimer clock;
        clock.start();
        state.ResumeTiming();
        if (sortColumn >= 0)
            panel->SortGridByColumn(sortColumn, false);
        else if (activeCustomers)
            panel->chkActiveCustomer->click(); // the switch's own refresh
        else
            panel->tabGrid->setCurrentIndex(tab);
        ProcessUntil([&] { return HasFirstRows(*panel, tab); });
        panel->TDBGrid1[size_t(tab)]->viewport()->repaint();
        state.PauseTiming();
        // The count, which may come later.
        ProcessUntil([&] { return !panel->refreshBusy() && panel->tabState(tab).recordCount >= 0; });
        counted = std::max(counted, double(clock.nsecsElapsed()) / 1e6);
        stall = std::max(stall, meter.stopMs());
        state.counters["rows"] = panel->tabState(tab).recordCount;
        panel.reset();
        state.ResumeTiming();
    }
    state.counters["counted_ms"] = counted;
    state.counters["stall_ms"] = stall;
}

// The same query through the sqlite3 shell, which reads the whole result.
void Sqlite3Shell(benchmark::State& state, bool activeCustomers)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!g_ready || shell.isEmpty()) {
        state.SkipWithError("demo database or sqlite3 shell missing");
        return;
    }
    QString sql;
    {
        auto panel = MakePanel();
        if (activeCustomers)
            panel->chkActiveCustomer->click();
        panel->RefreshGrid(false);
        sql = panel->tabState(0).pendingSql;
        if (activeCustomers)
            sql += QStringLiteral(";\n") + AreaGridSql().totalsSql(panel->tabState(0).totalsWhere);
    }
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(shell, {QStringLiteral("-readonly"), modMain::LocalDbPath});
        p.write(sql.toUtf8() + ";\n");
        p.closeWriteChannel();
        p.waitForFinished(-1);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
}

void BM_CustomersTabFirstRows(benchmark::State& state) { FirstRows(state, 0, false); }
void BM_CustomersTabSqlite3Shell(benchmark::State& state) { Sqlite3Shell(state, false); }
void BM_ActiveCustomersFirstRows(benchmark::State& state) { FirstRows(state, 0, true); }
void BM_ActiveCustomersSqlite3Shell(benchmark::State& state) { Sqlite3Shell(state, true); }
void BM_ProductsTabFirstRows(benchmark::State& state) { FirstRows(state, 1, false); }
void BM_ProductsPerCustomerTabFirstRows(benchmark::State& state) { FirstRows(state, 2, false); }
void BM_ProductsPerCustomerByValueFirstRows(benchmark::State& state) { FirstRows(state, 2, false, 9); }

BENCHMARK(BM_CustomersTabFirstRows)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CustomersTabSqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_ActiveCustomersFirstRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ActiveCustomersSqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ProductsTabFirstRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProductsPerCustomerTabFirstRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProductsPerCustomerByValueFirstRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder(QStringLiteral(ORVALIS_APP_DIR));
    g_ready = folder.CopyDemoDatabase() && folder.Open();
    if (g_ready) {
        g_nation = WholeNation();
        g_filter = LatestYear();
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
