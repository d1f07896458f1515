// The 1,000,000-row CSV copy into a new SQLite table started from the Execution page of
// the wizard window (offscreen), against the same copy through the engine alone. While
// the window's run goes, the longest gaps between the progress bar's repaints (its value
// moving, or its busy animation while the run gives no news) and between the engine's
// progress notifications reaching the window's event loop are measured (goal: the bar
// at least every 200 ms), and the window's run may take at most 1.1 times the engine's
// (both timed from the start of the copy to its end).
#include "DravelloBench.h"
#include "WizardFrame.h"
#include "frmMain.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The times of one kind of news over a run, and the longest wait between two of them.
struct Gaps {
    Clock::time_point last;
    double longest = 0;
    void start() { last = Clock::now(); }
    void tick()
    {
        const auto now = Clock::now();
        longest = std::max(longest, ms(now - last));
        last = now;
    }
};

class PaintWatch : public QObject {
public:
    Gaps gaps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            gaps.tick();
        return QObject::eventFilter(watched, event);
    }
};

struct WindowRun {
    double seconds = -1, repaintGapMs = 0, progressGapMs = 0;
};

std::shared_ptr<Dravello::clsConnection> newTable()
{
    auto d = connection(Dravello::CONN_ACCESS, newDatabase(), "tSellout");
    d->setCreatedDestinationTable(true);
    return d;
}

WindowRun windowRun()
{
    QuietSite site;
    Dravello::setSite(&site);
    WindowRun result;
    {
        Dravello::cQEVWizard w;
        w.setLogFilePath(benchData().work->path());
        w.setSource(csvSource());
        w.setDestination(newTable());
        Dravello::frmMain window;
        window.show();
        // To the Execution page: the new table is created when the Mapping page is left.
        for (int page = 0; page < 3; ++page)
            window.cmdAvanti->click();
        if (window.frame().state().page != Dravello::PageExecution)
            return result;
        PaintWatch paints;
        window.ProgressBar1->installEventFilter(&paints);
        Gaps progress;
        QObject::connect(&w, &Dravello::cQEVWizard::OnProgress, &window, [&] { progress.tick(); });
        const auto start = Clock::now();
        paints.gaps.start();
        progress.start();
        window.cmdAvanti->click();
        const auto end = Clock::now();
        paints.gaps.tick();
        progress.tick();
        if (w.CountCorrectImport() == 1)
            result = {ms(end - start) / 1000, paints.gaps.longest, progress.longest};
        w.CloseWizard();
    }
    Dravello::setSite(nullptr);
    return result;
}

double engineRun()
{
    QuietSite site;
    Dravello::setSite(&site);
    double seconds = -1;
    {
        Dravello::cQEVWizard w;
        w.setLogFilePath(benchData().work->path());
        w.setSource(csvSource());
        w.setDestination(newTable());
        w.Mapping(); // creates the table, as leaving the Mapping page does
        const auto start = Clock::now();
        const bool ok = w.Execute() && w.CountCorrectImport() == 1;
        if (ok)
            seconds = ms(Clock::now() - start) / 1000;
        w.CloseWizard();
    }
    Dravello::setSite(nullptr);
    return seconds;
}

// The two runs one after the other in each repetition, so that both see the same load
// of the machine.
void BM_WindowAgainstTheEngine(benchmark::State& state)
{
    for (auto _ : state) {
        const double engine = engineRun();
        const WindowRun window = windowRun();
        if (engine < 0 || window.seconds < 0) {
            state.SkipWithError("a run failed");
            break;
        }
        record(state, "window", window.seconds);
        auto& best = benchData().bestSeconds["engine"];
        best = best == 0 ? engine : std::min(best, engine);
        state.counters["engine_s"] = engine;
        state.counters["ratio"] = window.seconds / engine;
        state.counters["longest_repaint_gap_ms"] = window.repaintGapMs;
        state.counters["longest_progress_gap_ms"] = window.progressGapMs;
        auto& gaps = benchData().longestGapMs;
        gaps["repaint"] = std::max(gaps["repaint"], window.repaintGapMs);
        gaps["progress"] = std::max(gaps["progress"], window.progressGapMs);
    }
}

BENCHMARK(BM_WindowAgainstTheEngine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

} // namespace
