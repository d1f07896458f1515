// The filter start-up (InitFilter in its start-up form) on a copy of the demo
// database: once building the item tree from the database and writing the
// cache file, once reading the tree from the cache.
#include "frmActiveFilter.h"

#include <BenchProgramFolder.h>
#include <modMain.h>

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {
QString g_cache;
bool g_ready = false;

void Flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

int ItemNodes() { return frmActiveFilter::Instance().Trees().TreeView1().count(); }

void BM_FilterStartupWithoutCache(benchmark::State& state)
{
    if (!g_ready) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(g_cache);
        Flush();
        state.ResumeTiming();
        InitFilter(true);
    }
    state.counters["tree_nodes"] = ItemNodes();
}
BENCHMARK(BM_FilterStartupWithoutCache)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilterStartupWithCache(benchmark::State& state)
{
    if (!g_ready) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    if (!QFile::exists(g_cache))
        InitFilter(true);
    for (auto _ : state) {
        state.PauseTiming();
        Flush();
        state.ResumeTiming();
        InitFilter(true);
    }
    state.counters["tree_nodes"] = ItemNodes();
    state.counters["cache_bytes"] = double(QFile(g_cache).size());
}
BENCHMARK(BM_FilterStartupWithCache)->Unit(benchmark::kMillisecond)->Iterations(20);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Work on a copy: the start-up writes the cache file and the active filter.
    BenchProgramFolder folder(QStringLiteral(ORVALIS_APP_DIR));
    g_cache = modMain::ElementsIniPath;
    g_ready = folder.CopyDemoDatabase() && folder.Open();
    RegisterFilters();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
