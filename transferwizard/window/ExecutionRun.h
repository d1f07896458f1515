#pragma once
// The Execution page without its widgets: the transfer run started from it, the
// progress bar's maximum and value as the run's notifications move them, the rows of
// the step list, and the Cancel that stops the run (which then leaves the destination
// as it was). The run keeps the window's event loop turning (the engine runs the copy on
// a worker thread), so the page repaints and Cancel is heard while it goes.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

namespace Dravello {

// The progress bar of a run: a notification of n rows processed sets the value n; up to
// 1000 rows the maximum is 10000, beyond it the maximum doubles whenever the count
// reaches it. The finish fills the bar.
struct ProgressRule {
    double maximum = 100;
    double value = 0;
    void start() { value = 0; }
    void progress(qint64 rows);
    void finish() { value = maximum; }
};

class ExecutionRun : public QObject {
    Q_OBJECT
public:
    struct Step {
        QString text;
        bool error = false;
    };
    // A run that gave no news for this long shows the bar as busy.
    static constexpr qint64 QuietMs = 100;

    // clock: milliseconds of a steady clock (tests give their own).
    explicit ExecutionRun(std::function<qint64()> clock = {}, QObject* parent = nullptr);

    // Entering the page: the bar at 0, the step list emptied.
    void reset();
    // Runs the current wizard's transfer; true when Execute came to its end.
    bool RunTransfer();
    bool running() const { return m_running; }
    // Asks the run to stop at its next notification.
    void requestCancel() { m_cancelRequested = true; }
    bool cancelRequested() const { return m_cancelRequested; }

    const ProgressRule& progress() const { return m_progress; }
    const QList<Step>& steps() const { return m_steps; }
    // The label the first notification hides.
    bool rowCountVisible() const { return m_rowCountVisible; }
    // The run is going and gave no news for QuietMs.
    bool quiet() const;

    // The handlers of the wizard's events while the run goes.
    void onStart();
    void onProgress(const QString& description, qint64 rows);
    void onFinish();
    void onQueryCancel(bool* cancel) const;

signals:
    void progressChanged();
    void stepAdded();
    void runningChanged(bool running);

private:
    void ShowStepsProcess(const QString& text, bool isError);
    void ShowErrorInListView();
    void news();

    std::function<qint64()> m_clock;
    ProgressRule m_progress;
    QList<Step> m_steps;
    bool m_running = false;
    bool m_cancelRequested = false;
    bool m_rowCountVisible = true;
    qint64 m_lastNews = 0;
};

} // namespace Dravello
