// The customers tab of the grid under the map on a copy of the demo database, with
// every region of the nation locked: from RefreshGrid to the first painted rows.
// Two set-ups: all customers (the switch off, as the window opens) and the active
// customers with their invoiced value and the totals. Each is measured beside the
// sqlite3 shell running the same query over the whole result, in the same run.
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
#include <QTableView>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

bool g_ready = false;
GridSelection g_nation;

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

std::unique_ptr<AreaGridPanel> MakePanel(bool activeCustomers)
{
    auto panel = std::make_unique<AreaGridPanel>();
    panel->setSelectionProvider([] { return g_nation; });
    panel->setFilterProvider([] { return GridFilter{}; });
    panel->resize(1200, 500);
    panel->RefreshLanguage();
    panel->InitGrids(QString());
    panel->show();
    return panel;
}

void FirstPaint(benchmark::State& state, bool activeCustomers)
{
    if (!g_ready) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto panel = MakePanel(activeCustomers);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (activeCustomers)
            panel->chkActiveCustomer->click(); // the switch's own refresh
        else
            panel->RefreshGrid(false);
        panel->TDBGrid1[0]->viewport()->repaint();
        state.PauseTiming();
        rows = panel->tabState(0).recordCount;
        panel.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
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
        auto panel = MakePanel(activeCustomers);
        if (activeCustomers)
            panel->chkActiveCustomer->click();
        panel->RefreshGrid(false);
        sql = panel->tabState(0).pendingSql;
        if (activeCustomers)
            sql += QStringLiteral(";\n") + AreaGridSql::totalsSql(panel->tabState(0).totalsWhere);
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

void BM_CustomersTabFirstPaint(benchmark::State& state) { FirstPaint(state, false); }
void BM_CustomersTabSqlite3Shell(benchmark::State& state) { Sqlite3Shell(state, false); }
void BM_ActiveCustomersWithTotalsFirstPaint(benchmark::State& state) { FirstPaint(state, true); }
void BM_ActiveCustomersWithTotalsSqlite3Shell(benchmark::State& state) { Sqlite3Shell(state, true); }

BENCHMARK(BM_CustomersTabFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CustomersTabSqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_ActiveCustomersWithTotalsFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ActiveCustomersWithTotalsSqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder(QStringLiteral(ORVALIS_APP_DIR));
    g_ready = folder.CopyDemoDatabase() && folder.Open();
    if (g_ready)
        g_nation = WholeNation();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
