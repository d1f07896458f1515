// The start-up as the user waits for it: modStartup::StartUp, from the locale
// formats to the shown main window, in a program folder of its own filled from
// the build's app/ folder, on a copy of the demo database of Italy
// ($ORVALIS_APP_DIR/DBOrvalisIT.db) or of STARTUP_BENCH_DATABASE (for instance a
// database of 10,000,000 sell-out rows made by tools/demogen --sellout-rows
// 10000000). Each start is closed again, untimed, as the program closes.
//
//   StartUpAfterACleanClose    the usual start: the file is as the last run left it
//   StartUpWithTheQuickCheck   the file changed since (a copy, a crash): it is checked
//   StartUpWith20000IniKeys    an Orvalis.ini of 20,000 keys, read once
//
// Goals: under 1 s on the demo database, under 2 s at 10,000,000 rows.
#include "frmActiveFilter.h"
#include "frmMain.h"
#include "frmPrintPreview.h"
#include "frmRegion.h"
#include "frmStatistic.h"
#include "modDataImportWindows.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modStandard.h"
#include "modStartup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString g_folder; // the program folder, with a trailing "/"

QString sourceDatabase()
{
    const QString named = qEnvironmentVariable("STARTUP_BENCH_DATABASE");
    if (!named.isEmpty())
        return named;
    return qEnvironmentVariable("ORVALIS_APP_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/../app")) +
           QStringLiteral("/DBOrvalisIT.db");
}

// As the user ends the program: the main window closes the others and the database.
void closeProgram()
{
    if (frmMain* main = frmMain::Instance()) {
        main->close();
        delete main;
    }
    QApplication::processEvents();
}

// One timed start; false, with the reason given to the state, when it failed.
bool start(benchmark::State& state)
{
    QElapsedTimer timer;
    timer.start();
    const modStartup::StartResult result = modStartup::StartUp();
    QApplication::processEvents(); // the main window's first paint
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    if (result != modStartup::StartResult::Started || !frmMain::Instance()) {
        state.SkipWithError("the start-up failed");
        return false;
    }
    return true;
}

void writeIni(int extraKeys)
{
    QByteArray text = "[COUNTRY]\r\nCURRENT=IT\r\nCOUNTRY1=IT Italia\r\n[IT]\r\nSERVER=OrvalisServer\r\n";
    if (extraKeys > 0) {
        text += "[MANY]\r\n";
        for (int i = 0; i < extraKeys; ++i)
            text += "KEY" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\r\n";
    }
    QFile f(g_folder + QStringLiteral("Orvalis.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
}

void runStarts(benchmark::State& state, bool check, int iniKeys)
{
    writeIni(iniKeys);
    for (auto _ : state) {
        if (check)
            QFile::remove(g_folder + QStringLiteral("DBOrvalisIT.db.closed"));
        if (!start(state))
            break;
        closeProgram();
    }
    writeIni(0);
}

void BM_StartUpAfterACleanClose(benchmark::State& state) { runStarts(state, false, 0); }
void BM_StartUpWithTheQuickCheck(benchmark::State& state) { runStarts(state, true, 0); }
void BM_StartUpWith20000IniKeys(benchmark::State& state) { runStarts(state, false, 20000); }

} // namespace

BENCHMARK(BM_StartUpAfterACleanClose)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_StartUpWithTheQuickCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_StartUpWith20000IniKeys)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    g_folder = home.path() + QStringLiteral("/");
    qputenv("ORVALIS_HOME", QFile::encodeName(home.path()));
    // Nobody answers here: a question ("exit?") takes Yes, anything else is printed.
    modStandard::SetMessageSink([](const QString& text, int style, const QString& title) {
        if ((style & 0x0F) == modStandard::vbYesNo || (style & 0x0F) == modStandard::vbYesNoCancel)
            return int(modStandard::vbYes);
        return modStandard::AnswerWithoutScreen(text, style, title);
    });
    const QString source = sourceDatabase();
    if (!QFile::copy(source, g_folder + QStringLiteral("DBOrvalisIT.db"))) {
        std::fprintf(stderr, "bench_startup: cannot copy %s\n", qPrintable(source));
        return 1;
    }
    RegisterFilters();
    RegisterMap();
    RegisterDataImport();
    RegisterStatistics();
    RegisterPreview();
    // The first start fills the program folder from app/ and does the one-time
    // work (a compaction of a file with free pages); then it is closed cleanly.
    if (modStartup::StartUp() != modStartup::StartResult::Started)
        return 1;
    closeProgram();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
