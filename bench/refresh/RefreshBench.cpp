// A full refresh of the demo country (every part, every year, product code detail) from
// the central test server into a copy of the demo database, from Start to the rebuilt
// filter model, against the pipeline that does the same with the shells: psql's \copy
// of the same selections to CSV, then the sqlite3 shell's .import of those files into a
// database made from the local schema. Also reports how long the run went at most
// without serving the window's events, and how often the progress moved.
#include "BenchPgServer.h"
#include "BenchProgramFolder.h"
#include "RunServerRefresh.h"
#include "clsFilterTrees.h"
#include "modFilterStartup.h"
#include "modMain.h"
#include "modParam.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

// Seconds under "refresh" and "reference", written by the two benchmarks and read by main for the
// ratio. A later repetition overwrites the earlier one.
std::map<std::string, double> g_seconds;
double g_longestPause = 0;
qint64 g_progressMoves = 0;
QString g_appDir;

using namespace refresh;

// Takes the place of the window and its user, so that RunServerRefresh runs unattended: it logs in
// from the environment, accepts the proposed parts and never asks to stop. It is also the view of
// its own panel, which is how it sees the progress move.
class BenchSite : public RefreshSite, public StepPanelView {
public:
    bool login(modNV::ServerSession& s) override
    {
        return s.login(QStringLiteral("central"), QStringLiteral("central"), qEnvironmentVariable("ORVALIS_PG_USER"),
                       qEnvironmentVariable("ORVALIS_PG_PASSWORD"))
                   .outcome
            == modNV::LoginOutcome::Succeeded;
    }
    std::optional<PartFlags> chooseParts(const PartChoice& c) override { return c.preset; }
    void hideMainWindow() override {}
    bool stopRequested() const override { return false; }
    StepPanel& panel() override { return m_panel; }
    void panelChanged() override
    {
        // Panel changes that leave the progress value as it was are not counted. The starting
        // value of -1 lets a first progress of 0 count as a move.
        if (m_panel.progress() != m_lastProgress) {
            m_lastProgress = m_panel.progress();
            ++g_progressMoves;
        }
    }
    void serveEvents() override
    {
        // The gap is taken before the events are processed and the timer restarted after them, so
        // time spent handling events is not part of a pause. A gap of 250,000,000 ns is recorded
        // as 0.25 s if no longer one came before.
        g_longestPause = std::max(g_longestPause, m_sinceServed.nsecsElapsed() / 1e9);
        QCoreApplication::processEvents();
        m_sinceServed.restart();
    }
    // Has to be called right before the refresh: serveEvents reads the timer started here, and the
    // first pause counts from this point.
    void started()
    {
        m_sinceServed.start();
        g_longestPause = 0;
    }

private:
    // Declared before m_panel, which receives it on construction.
    SystemClock m_clock;
    StepPanel m_panel{m_clock, this};
    QElapsedTimer m_sinceServed;
    int m_lastProgress = -1;
};

// Runs a program to its end, with input as its standard input if there is any, and returns true if
// it finished with exit code 0. There is no time limit, as a full export or import may take long.
bool run(const QString& program, const QStringList& args, const QString& input = QString())
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!input.isEmpty()) {
        p.write(input.toUtf8());
        // The shells read commands until end of input. Without this they would wait for more, and
        // the wait below would never return.
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        return false;
    }
    return true;
}

void BM_Refresh(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Each run gets its own copy of the demo database, since the refresh writes into it.
        // Copying and opening stay outside the time reported, which comes from the timer below.
        BenchProgramFolder folder(g_appDir);
        if (!folder.CopyDemoDatabase() || !folder.Open()) {
            state.SkipWithError("no demo database");
            return;
        }
        const QString home = QFileInfo(folder.databasePath()).absolutePath() + QLatin1Char('/');
        // The refresh writes its folders here, never into the build's app folder.
        RefreshTargets t = RefreshTargets::FromProgram();
        t.stagingPath = home + QStringLiteral("RefreshStaging.db");
        t.resource07 = home + QStringLiteral("Res07IT");
        t.resource10 = home + QStringLiteral("Res10IT");
        t.reports = home + QStringLiteral("Reports");
        // The trees are dropped as soon as they are loaded: the rebuild belongs in the measured
        // time, but nothing here uses its result.
        t.rebuildFilters = [home] {
            clsFilterTrees trees;
            modFilterStartup::LoadFilterModel(trees, false, home + QStringLiteral("ElementsIT.bin"));
        };
        RefreshOptions o;
        o.period = 1; // every year: the whole sell-out
        BenchSite site;
        modNV::ServerSession session;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        site.panel().start();
        site.started();
        const int result = RunServerRefresh(site, o, t, session);
        // Read before the step times are collected and printed, so that reporting costs the run
        // nothing.
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        g_seconds["refresh"] = seconds;
        QStringList steps;
        for (int slot = 0; slot < StepCount; ++slot)
            steps << site.panel().slot(slot).time;
        std::fprintf(stderr, "step times: %s\n", qPrintable(steps.join(QLatin1Char(' '))));
        if (result != Succeeded)
            state.SkipWithError("the refresh failed");
    }
}

// Builds one script for each shell from the list of tables, then runs the export and the import in
// turn. Each pair holds the local table first and the server's selection second; the import
// matches columns by position, so the order and the NULL fillers of the sell-out matter.
void BM_PsqlAndSqlite3(benchmark::State& state)
{
    const QString schema = QStringLiteral(ORVALIS_SOURCE_DIR "/resources/schema/local.sql");
    // The same selections as the refresh, in the local tables' column order.
    const std::pair<const char*, const char*> copies[] = {
        {"tGlobalVariable", "SELECT * FROM tLocalVariable"}, {"tGroup", "SELECT * FROM tGroup"},
        {"tKeyword", "SELECT * FROM tKeyword"},              {"tArea", "SELECT * FROM tArea"},
        {"tNielsen", "SELECT * FROM tNielsen"},              {"tRegion", "SELECT * FROM tRegion"},
        {"tSubRegion", "SELECT * FROM tSubRegion"},          {"tCustomer", "SELECT * FROM tCustomer"},
        {"tCustomerKeyword", "SELECT * FROM tCustomerKeyword"},
        {"tSellout", "SELECT fCustomer_id, fDataSource, fProduct_Number, fProduct_Description, fProduct_SubFamily, "
                     "fProduct_Family, fProduct_Line, fProduct_Group, fMonth, fQuarter, fYear, fQuantity, fValueCLC, "
                     "NULL, NULL, NULL, NULL, NULL FROM vSellout"}};
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir work;
        const QString db = work.filePath(QStringLiteral("reference.db"));
        QFile f(schema);
        f.open(QIODevice::ReadOnly);
        // The tables have to exist before the import: .import would otherwise create them itself
        // and take the first line of each file for column names. The exports are written without a
        // header, so that line is data.
        if (!run(QStringLiteral("sqlite3"), {db}, QString::fromUtf8(f.readAll()))) {
            state.SkipWithError("sqlite3");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QString psql, imports;
        for (const auto& [table, select] : copies) {
            const QString csv = work.filePath(QLatin1String(table) + QStringLiteral(".csv"));
            psql += QStringLiteral("\\copy (%1) TO '%2' WITH (FORMAT csv)\n").arg(QLatin1String(select), csv);
            imports += QStringLiteral(".import --csv '%1' %2\n").arg(csv, QLatin1String(table));
        }
        // ON_ERROR_STOP makes psql end with an error code at the first failed command. Without it
        // a failed copy could still end with 0 and pass for a success. -X keeps the user's own
        // psql settings out of the run.
        bool ok = run(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"),
                                               QStringLiteral("central"), QStringLiteral("-v"),
                                               QStringLiteral("ON_ERROR_STOP=1")},
                      psql);
        // Skipped when the export failed, as the files may then be absent or incomplete.
        ok = ok && run(QStringLiteral("sqlite3"), {db}, imports);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        g_seconds["reference"] = seconds;
        if (!ok)
            state.SkipWithError("the reference pipeline failed");
    }
}

// UseManualTime reports the seconds given to SetIterationTime, so both benchmarks are timed by
// their own timers around the work alone.
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(2);
BENCHMARK(BM_PsqlAndSqlite3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(2);

} // namespace

int main(int argc, char** argv)
{
    // The server has to be there before anything else, since the demo load, the login change and
    // both benchmarks use it. Exit code 2 means that the preparation failed and nothing was
    // measured.
    if (!bench::BesidePgServer(argc, argv, "central", "testsupport/pgschema/central.sql"))
        return 2;
    QCoreApplication app(argc, argv);
    g_appDir = qEnvironmentVariable("ORVALIS_APP_DIR");
    const QString demo = QDir(g_appDir).filePath(QStringLiteral("DBOrvalisIT.db"));
    if (!QFile::exists(demo)) {
        std::fprintf(stderr, "%s is missing: build the demo database first (cmake --build build)\n", qPrintable(demo));
        return 2;
    }
    // The central server gets the demo country, every version one ahead, and the
    // demo's folders served from a folder of this run.
    QTemporaryDir share;
    if (!run(QStringLiteral(ORVALIS_SOURCE_DIR "/testsupport/pgschema/load-central-demo"), {demo, share.path()}))
        return 2;
    // Gives the demo's test user the name of the database role that runs psql. If no row has the
    // old name, the update changes nothing and still counts as a success.
    if (!run(QStringLiteral("psql"), {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"),
                                      QStringLiteral("central"), QStringLiteral("-c"),
                                      QStringLiteral("UPDATE tUser SET fUserLoginName = current_user WHERE "
                                                     "fUserLoginName = 'orvalis_test'")}))
        return 2;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Both times are needed for the ratio. If a filter left one benchmark out, its entry reads as
    // 0 and the summary is not printed. A refresh of 12 s against a reference of 10 s gives 1.20,
    // just within the goal.
    if (g_seconds["refresh"] > 0 && g_seconds["reference"] > 0)
        std::printf("full refresh %.1f s, psql \\copy + sqlite3 .import %.1f s, ratio %.2f (goal at most 1.2); "
                    "longest time without serving the window %.2f s, progress moved %lld times\n",
                    g_seconds["refresh"], g_seconds["reference"], g_seconds["refresh"] / g_seconds["reference"],
                    g_longestPause, g_progressMoves);
    return 0;
}
