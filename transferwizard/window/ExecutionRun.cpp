/*
 * Runs the wizard's transfer and turns its events into a progress value, a list of steps and Qt
 * signals. RunTransfer connects the events, calls Execute and blocks until it returns; meanwhile
 * the handlers update the state and news() records when something last happened. requestCancel
 * only sets a flag, which takes effect when the wizard next raises OnQueryCancel.
 */
#include "ExecutionRun.h"

#include "QevGlobals.h"
#include "QevText.h"
#include "cQEVWizard.h"

#include <memory>

namespace Dravello {

void ProgressRule::progress(qint64 rows)
{
    // At most one doubling per call: with a maximum of 10000, a count of 9999 leaves it alone and
    // 10000 makes it 20000.
    if (rows > 1000) {
        if (maximum <= double(rows))
            maximum *= 2;
    } else {
        maximum = 10000;
    }
    value = double(rows);
}

ExecutionRun::ExecutionRun(std::function<qint64()> clock, QObject* parent) : QObject(parent), m_clock(std::move(clock))
{
    if (!m_clock) {
        // The lambda shares ownership of the timer, which therefore lives as long as any copy of
        // the clock.
        auto steady = std::make_shared<QElapsedTimer>();
        steady->start();
        m_clock = [steady] { return steady->elapsed(); };
    }
}

void ExecutionRun::reset()
{
    m_progress.value = 0;
    m_steps.clear();
    emit progressChanged();
    emit stepAdded();
}

void ExecutionRun::news()
{
    m_lastNews = m_clock();
    emit progressChanged();
}

// With the last news at 250 ms, a running transfer counts as quiet from 350 ms on.
bool ExecutionRun::quiet() const { return m_running && m_clock() - m_lastNews >= QuietMs; }

void ExecutionRun::onStart()
{
    m_progress.start();
    news();
}

void ExecutionRun::onProgress(const QString& description, qint64 rows)
{
    m_rowCountVisible = false;
    m_progress.progress(rows);
    ShowStepsProcess(description, false);
    news();
}

void ExecutionRun::onFinish()
{
    ShowErrorInListView();
    m_progress.finish();
    news();
    // The copy is over: the page stops looking busy before the engine's closing message.
    emit runningChanged(false);
}

void ExecutionRun::onQueryCancel(bool* cancel) const
{
    // Only ever sets true, so a cancel asked for by another handler is not undone.
    if (cancel && m_cancelRequested)
        *cancel = true;
}

void ExecutionRun::ShowStepsProcess(const QString& text, bool isError)
{
    m_steps.append({text, isError});
    emit stepAdded();
}

void ExecutionRun::ShowErrorInListView()
{
    const EngineGlobals& g = globals();
    if (g.DTSErrorCount > 0)
        ShowStepsProcess(FormatText(549, {g.DTSErrorCount}) + QLatin1Char(' ') + g.LastDTSError, true);
}

bool ExecutionRun::RunTransfer()
{
    cQEVWizard* w = CurrentWizard();
    // The event loop turns during Execute, so a second start can arrive here; m_running turns it
    // away until Execute has returned, even after onFinish has already signalled the end.
    if (!w || m_running)
        return false;
    m_cancelRequested = false;
    m_running = true;
    m_lastNews = m_clock();
    emit runningChanged(true);
    // The wizard's events reach this page only while its run goes.
    QObject scope;
    connect(w, &cQEVWizard::OnStart, &scope, [this](const QString&) { onStart(); });
    connect(w, &cQEVWizard::OnProgress, &scope, [this](const QString&, const QString& description, long, long low, long high) {
        // The count arrives as two 32-bit halves. The cast to quint32 stops a negative low half
        // from spreading its sign: high 1 and low 5 give 4294967301, high 0 and low -1 give
        // 4294967295.
        onProgress(description, qint64(quint32(low)) | (qint64(high) << 32));
    });
    connect(w, &cQEVWizard::OnFinish, &scope, [this](const QString&) { onFinish(); });
    connect(w, &cQEVWizard::OnQueryCancel, &scope, [this](const QString&, bool* cancel) { onQueryCancel(cancel); });
    const bool ok = w->Execute();
    // A failed run adds an error row, with a text only when a cancel was requested.
    if (!ok)
        ShowStepsProcess(m_cancelRequested ? GetText(557) : QString(), true);
    m_running = false;
    emit runningChanged(false);
    emit progressChanged();
    return ok;
}

} // namespace Dravello
