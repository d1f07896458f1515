// The statistics window on the demo database, from the chooser's Continue to
// the drawn chart: the chooser is filled in for each of the three
// statistics (StatisticBenchCases.h), Continue is pressed, and the time runs
// until the window has computed the statistic, filled the table and painted the
// chart. The reference, in the same run, is the sqlite3 shell running the
// statement the window ran, on the same file.
//
// STAT_BENCH_DB names another database (ten million sell-out rows, say), used in
// place without a copy; the window opens it as the program's local database.
#include "BenchProgramFolder.h"
#include "ProgramState.h"
#include "StatisticBenchCases.h"
#include "StatisticChartView.h"
#include "StatisticCompute.h"
#include "frmChooseStat.h"
#include "frmMain.h"
#include "frmStatistic.h"
#include "modGroups.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"

#include <localdb/Database.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

frmStatistic* g_window = nullptr;
QString g_path;

// Runs fn on the chooser once it is up (it is shown modally).
void WhenChooserUp(std::function<void(frmChooseStat*)> fn)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (auto* c = qobject_cast<frmChooseStat*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(c);
        }
    });
    timer->start();
}

// The chooser's controls as the user sets them for the choice.
void FillIn(frmChooseStat* c, const StatisticChoice& choice)
{
    c->cmbStatistics->setCurrentIndex(choice.statistic);
    for (QCheckBox* box : c->chkGroup)
        if (box->isChecked())
            box->click();
    for (const auto& [group, option] :
         {std::pair{choice.group1, choice.group1Detail}, std::pair{choice.group2, choice.group2Detail}}) {
        if (group < 0)
            continue;
        c->chkGroup[size_t(group)]->click();
        c->opt[size_t(group)][option]->click();
    }
    if (choice.statistic == StatisticPercentCustomers)
        c->txtPerc->setText(QString::number(choice.percent));
}

void BM_Window(benchmark::State& state, const StatisticBenchCase* c)
{
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        WhenChooserUp([&](frmChooseStat* chooser) {
            FillIn(chooser, c->choice);
            clock.start();
            chooser->cmdOK_Click();
        });
        g_window->btn[5]->click();  // returns once Continue has computed the statistic
        g_window->VtChart1->grab(); // the chart painted
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        rows = g_window->session().result().rowCount();
    }
    state.counters["rows"] = rows;
}

void BM_Shell(benchmark::State& state, const StatisticBenchCase* c)
{
    localdb::Database& db = ProgramState::instance().localDatabase();
    RunShellReference(state, g_path, *c, ComputeStatistic(db, c->choice, StatisticBenchInputs()).sql);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchProgramFolder folder;
    g_path = qEnvironmentVariable("STAT_BENCH_DB");
    if (g_path.isEmpty()) {
        if (!folder.CopyDemoDatabase())
            return 1;
        g_path = folder.databasePath();
    } else if (!QFile::exists(g_path)) {
        std::fprintf(stderr, "no database at %s\n", qPrintable(g_path));
        return 1;
    } else {
        modMain::LocalDbPath = g_path;
    }
    if (!folder.Open())
        return 1;
    modGroups::LoadGroups();
    std::fprintf(
        stderr, "%s: %lld sell-out rows\n", qPrintable(g_path),
        ProgramState::instance().localDatabase().value(QStringLiteral("SELECT Count(*) FROM tSellout")).toLongLong());
    RegisterStatistics();

    auto* main = new frmMain;
    main->resize(1400, 900);
    main->show();
    WhenChooserUp([](frmChooseStat* chooser) { chooser->cmdUndo_Click(); }); // the load's own showing
    main->btn_Click(3);
    for (int i = 0; i < 100 && !frmStatistic::Instance(); ++i)
        QApplication::processEvents();
    for (int i = 0; i < 100; ++i)
        QApplication::processEvents();
    g_window = frmStatistic::Instance();
    if (!g_window)
        return 1;

    for (const StatisticBenchCase& c : StatisticBenchCases()) {
        benchmark::RegisterBenchmark((std::string("Window/") + c.name).c_str(), BM_Window, &c)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(5);
        benchmark::RegisterBenchmark((std::string("Sqlite3Shell/") + c.name).c_str(), BM_Shell, &c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
    }
    StatisticRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("Window");
    delete main;
    return 0;
}
