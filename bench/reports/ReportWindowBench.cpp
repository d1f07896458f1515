// Report 3 of the report dialog (sales in value by customer by product line) for the
// latest fiscal year of the demo database, as the user gets it: from the click on
// the Print button to the first page of the report window painted. Beside it, in the
// same run, the sqlite3 shell running the same SELECT on the same file (process
// start included, output thrown away). The goal: the first page within 1.5 x the
// shell's time plus 200 ms (counters shell_ms and goal_ms).
#include "frmReport.h"
#include "frmReportWindow.h"

#include <BenchProgramFolder.h>
#include <ReportSql.h>
#include <frmActiveFilter.h>
#include <modMain.h>
#include <printdoc/PreviewWidget.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

BenchProgramFolder* g_folder = nullptr;
bool g_ready = false;

// Notes the first paint of a report window's pages.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<printdoc::PreviewView*>(watched->parent()))
            painted = true;
        return false;
    }
};

QString latestYear(const frmReport& dialog)
{
    QString year;
    for (int i = 0; i < dialog.CMBFiscalYear()->count(); ++i)
        if (modReport::IsFiscalYear(dialog.CMBFiscalYear()->itemText(i)))
            year = dialog.CMBFiscalYear()->itemText(i);
    return year;
}

// The report's SELECT with the year written in, for the shell.
QString shellSql(const QString& year)
{
    QString sql = modReport::ReportSelect(3, 0, modReport::ReportWhere(QString(), year)).sql;
    return sql.replace(QLatin1Char('?'), QLatin1Char('\'') + year + QLatin1Char('\''));
}

// One run of the shell in milliseconds; -1 when it is missing or fails.
double shellMs(const QString& shell, const QString& sql)
{
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(shell, {QStringLiteral("-readonly"), g_folder->databasePath(), sql});
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? clock.nsecsElapsed() / 1e6 : -1;
}

void BM_PrintToFirstPage(benchmark::State& state)
{
    if (!g_ready) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    frmReport dialog;
    dialog.show();
    const QString year = latestYear(dialog);
    dialog.CMBFiscalYear()->setCurrentText(year);
    dialog.optWindow()->setChecked(true);
    dialog.chkReport(3)->setChecked(true);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    const QString sql = shellSql(year);

    FirstPaint watcher;
    qApp->installEventFilter(&watcher);
    int pages = 0;
    double shellTotal = 0;
    bool shellOk = !shell.isEmpty();
    for (auto _ : state) {
        // The shell runs beside each run, so that the machine's load weighs on both alike.
        state.PauseTiming();
        const double ms = shellOk ? shellMs(shell, sql) : -1;
        shellOk = ms >= 0;
        shellTotal += ms;
        state.ResumeTiming();
        watcher.painted = false;
        dialog.btnPrint()->click();
        while (!watcher.painted && !dialog.reportWindows().isEmpty())
            QCoreApplication::processEvents();
        state.PauseTiming();
        if (dialog.reportWindows().isEmpty()) {
            // The run failed (its message is on stderr): nothing to time.
            state.SkipWithError("the report window did not open");
            break;
        }
        for (frmReportWindow* w : dialog.reportWindows()) {
            pages = w->preview()->view()->pageCount();
            delete w;
        }
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&watcher);
    state.counters["pages"] = pages;
    const double shellMean = shellOk ? shellTotal / double(state.iterations()) : -1;
    state.counters["shell_ms"] = shellMean;
    state.counters["goal_ms"] = shellOk ? 1.5 * shellMean + 200 : -1;
}
BENCHMARK(BM_PrintToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchProgramFolder folder(QStringLiteral(ORVALIS_APP_DIR));
    g_folder = &folder;
    g_ready = folder.CopyDemoDatabase() && folder.Open();
    modMain::ReportsPath = folder.appDir() + QStringLiteral("/Reports/");
    RegisterFilters();
    if (g_ready)
        InitFilter(true);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
