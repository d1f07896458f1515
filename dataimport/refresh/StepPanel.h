#pragma once
// The step panel of the refresh window without its widgets: the twelve slots with
// their look and time, the progress line, the elapsed time. The run and the copies
// drive it; the window draws it when told and serves its events when asked.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace refresh {

enum { StepCount = 12 };

// The step names, slot by slot.
const QStringList& StepNames();

// The time the panel reads: the real clock in the program, a fake one in the tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};
class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// "hh:mm:ss" of the time between two moments; past 24 hours it wraps.
QString ElapsedText(const QDateTime& from, const QDateTime& to);

// What the window does for the panel.
class StepPanelView {
public:
    virtual ~StepPanelView() = default;
    virtual void panelChanged() = 0; // repaint
    virtual void serveEvents() = 0;  // pending events (the timer, the Undo click)
};

class StepPanel {
public:
    enum class Look { NotRun, Running, Done, Skipped };
    struct Slot {
        Look look = Look::NotRun;
        bool grey = false;
        QString time = QStringLiteral("00:00");
    };

    explicit StepPanel(const Clock& clock, StepPanelView* view = nullptr) : m_clock(clock), m_view(view) {}

    void start(); // StartTime = now; the slots as at load
    QDateTime startTime() const { return m_start; }
    QString elapsed() const { return ElapsedText(m_start, m_clock.now()); }

    void ResetStepLabel(int slot);
    void SkipStep(int slot);
    void BeginStep(int slot);
    void UpdateStepTime();
    void EndStep(int slot);
    void ShowStepProgress(const QString& description);
    void SetStepProgress(qint64 done, qint64 total, const QString& description);
    void HideStepProgress();

    int currentStep() const { return m_current; }
    const Slot& slot(int index) const { return m_slots.at(index); }
    bool progressVisible() const { return m_progressVisible; }
    int progress() const { return m_progress; }
    const QString& progressDescription() const { return m_progressText; }

private:
    void record(int slot);
    void changed();

    const Clock& m_clock;
    StepPanelView* m_view;
    QDateTime m_start;
    std::array<QDateTime, StepCount> m_times{};
    std::array<Slot, StepCount> m_slots{};
    int m_current = 0;
    bool m_progressVisible = false;
    int m_progress = 0;
    QString m_progressText;
};

} // namespace refresh
