/*
 * Keeps the state of the twelve refresh steps and tells the view when to repaint. A run calls
 * start() first, then for each step either SkipStep, or BeginStep followed by EndStep, with
 * progress calls in between. The slots share one array of moments, so a step's time depends on
 * when the slot before it was last recorded.
 */
#include "StepPanel.h"

#include <cmath>

namespace refresh {

const QStringList& StepNames()
{
    // The position of a name is its slot index, so the order here must match the slot numbers the
    // run passes.
    static const QStringList names{
        QStringLiteral("CHECKING FOR DATA UPDATES"),  QStringLiteral("STARTING LOG INTO SQL SERVER"),
        QStringLiteral("IMPORTING SERVER SETTINGS"),  QStringLiteral("IMPORTING MAP RESOURCES"),
        QStringLiteral("IMPORTING REPORTS"),          QStringLiteral("IMPORTING GENERAL TABLES"),
        QStringLiteral("IMPORTING PROFILES TABLE"),   QStringLiteral("IMPORTING SELLOUT TABLE"),
        QStringLiteral("ENDING LOG FROM SQL SERVER"), QStringLiteral("WRITING LOCAL SETTINGS"),
        QStringLiteral("COMPACTING DATABASE"),        QStringLiteral("RECREATING SELECTION GROUPS")};
    return names;
}

QString ElapsedText(const QDateTime& from, const QDateTime& to)
{
    // An invalid moment or a clock set back gives 00:00:00. A day and more wraps: 90061 seconds
    // leave 3661, shown as 01:01:01.
    qint64 seconds = from.isValid() && to.isValid() ? from.secsTo(to) : 0;
    if (seconds < 0)
        seconds = 0;
    seconds %= 24 * 3600;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void StepPanel::start()
{
    m_start = m_clock.now();
    m_times.fill(QDateTime());
    m_slots.fill(Slot());
    m_current = 0;
    m_progressVisible = false;
    changed();
}

void StepPanel::changed()
{
    if (m_view)
        m_view->panelChanged();
}

// The slot's time counts from the previous slot's last entry (slot 0: the start).
void StepPanel::record(int slot)
{
    m_times[slot] = m_clock.now();
    const QDateTime from = slot == 0 ? m_start : m_times[slot - 1];
    // A previous slot that was never recorded has no valid moment, so the start of the run stands
    // in.
    m_slots[slot].time = ElapsedText(from.isValid() ? from : m_start, m_times[slot]);
}

void StepPanel::ResetStepLabel(int slot)
{
    m_slots[slot].grey = false;
    changed();
}

void StepPanel::SkipStep(int slot)
{
    m_slots[slot].grey = true;
    m_slots[slot].look = Look::Skipped;
    // The moment is stamped although no time passed, so that the next step counts from here.
    m_times[slot] = m_clock.now();
    m_slots[slot].time = QStringLiteral("00:00:00");
    changed();
}

void StepPanel::BeginStep(int slot)
{
    m_slots[slot].look = Look::Running;
    m_current = slot;
    changed();
}

void StepPanel::UpdateStepTime()
{
    record(m_current);
    changed();
    if (m_view)
        m_view->serveEvents();
}

void StepPanel::EndStep(int slot)
{
    m_progressVisible = false;
    m_slots[slot].look = Look::Done;
    record(slot);
    changed();
    if (m_view)
        m_view->serveEvents();
}

void StepPanel::ShowStepProgress(const QString& description)
{
    m_progressText = description;
    m_progress = 0;
    m_progressVisible = true;
    changed();
}

void StepPanel::SetStepProgress(qint64 done, qint64 total, const QString& description)
{
    if (!m_progressVisible)
        return;
    if (!description.isEmpty())
        m_progressText = description;
    // An unknown total shows 0 percent instead of dividing by zero; 1 of 3 rows gives 33.
    const int percent = total > 0 ? static_cast<int>(std::nearbyint(double(done) / double(total) * 100.0)) : 0;
    // Drawn only when the whole percent changes: long copies call this for every row.
    if (percent != m_progress || !description.isEmpty()) {
        m_progress = percent;
        changed();
    }
}

void StepPanel::HideStepProgress()
{
    m_progressVisible = false;
    changed();
}

} // namespace refresh
