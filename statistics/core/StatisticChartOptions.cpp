/*
 * Keeps the chart's look and the window's controls in step. Clicks and new results change the look
 * directly; after each painting afterPaint runs the same setters to match the controls to the type
 * shown. Those setters return early when nothing changes, so following the chart does not apply
 * the labels again without need.
 */
#include "StatisticChartOptions.h"

using namespace modStatisticChart;

void StatisticChartOptions::setType(bool is3D, TypePair pair)
{
    // The last step is the type shown; the one before only made the chart rebuild.
    m_look.type = ChartTypeSteps(is3D, pair)[1];
}

void StatisticChartOptions::setDataPointLabels()
{
    m_look.labelComponents = LabelComponents(m_values.ticked, m_percent.ticked);
    // Lines need a label to start from, so the tick alone has no effect while both label boxes are
    // clear.
    m_look.labelLines = m_look.labelComponents != 0 && m_lines.ticked;
}

void StatisticChartOptions::applyValueLabels()
{
    setDataPointLabels();
    // When there are no steps, as for the 3-D scatter, the type stays and only the labels change.
    if (const auto steps = ReapplySteps(m_look.type, m_effect3D.ticked))
        m_look.type = (*steps)[1];
}

// A label box changed: the labels and the type in the form the 3-D box asks for.
void StatisticChartOptions::setLabelBox(Box& box, bool ticked)
{
    if (box.ticked == ticked)
        return;
    box.ticked = ticked;
    applyValueLabels();
}

void StatisticChartOptions::setValueLabels(bool ticked) { setLabelBox(m_values, ticked); }

void StatisticChartOptions::setPercentLabels(bool ticked) { setLabelBox(m_percent, ticked); }

void StatisticChartOptions::setLabelLines(bool ticked) { setLabelBox(m_lines, ticked); }

void StatisticChartOptions::setEffect3D(bool ticked)
{
    if (m_effect3D.ticked == ticked)
        return;
    m_effect3D.ticked = ticked;
    // Switching between XY and XYZ changes the axes, so the X-axis format is requested again for
    // the next painting.
    m_settingsPending = true;
    applyValueLabels();
}

void StatisticChartOptions::setLegend(bool shown) { m_look.legend = shown; }

void StatisticChartOptions::pressRibbon(Ribbon ribbon)
{
    if (m_ribbon == ribbon)
        return;
    // Other is remembered too, so a later press of Bar or Pie counts as a change and sets its
    // type.
    m_ribbon = ribbon;
    if (ribbon != Ribbon::Bar && ribbon != Ribbon::Pie)
        return;
    // Clearing a box may set the current type again in its 2-D or 3-D form, so the ribbon's own
    // type is set last.
    setValueLabels(false);
    setPercentLabels(false);
    setLabelLines(false);
    setType(m_effect3D.ticked, ribbon == Ribbon::Pie ? kPiePair : kBarPair);
}

void StatisticChartOptions::showResult(bool hasRows)
{
    if (!hasRows)
        return;
    setDataPointLabels();
    // With the Other ribbon pressed, a new result goes back to the bar pair.
    setType(m_effect3D.ticked, m_ribbon == Ribbon::Pie ? kPiePair : kBarPair);
}

void StatisticChartOptions::setChartType(int type)
{
    m_settingsPending = true;
    m_look.xAxisIntegerFormat = false; // the new chart's axes start from their defaults
    m_look.type = type;
}

void StatisticChartOptions::setPalette(int palette) { m_look.palette = palette; }

bool StatisticChartOptions::afterPaint()
{
    const StatisticChartLook before = m_look;
    // Read once, before the setters below can change the type for a moment, so all three controls
    // follow the type that was painted.
    const ControlSync sync = SyncAfterPaint(m_look.type);
    switch (sync.percent) {
    case PercentBox::Enabled:
        m_percent.enabled = true;
        break;
    case PercentBox::Cleared:
        setPercentLabels(false);
        m_percent.enabled = false;
        break;
    case PercentBox::Unchanged:
        break;
    }
    switch (sync.ribbon) {
    case Ribbon::Bar:
    case Ribbon::Pie:
    case Ribbon::Other:
        pressRibbon(sync.ribbon);
        break;
    case Ribbon::Unchanged:
        break;
    }
    // Comes after the ribbon, which uses the old tick. If Pie2D (14) was painted with the 3-D box
    // ticked and the bar ribbon pressed, the ribbon sets 13 and unticking the box here brings back
    // 14.
    switch (sync.effect3D) {
    case Effect3DBox::Ticked:
    case Effect3DBox::Unticked:
        m_effect3D.enabled = true;
        setEffect3D(sync.effect3D == Effect3DBox::Ticked);
        break;
    case Effect3DBox::Disabled:
        m_effect3D.enabled = false;
        break;
    case Effect3DBox::Unchanged:
        break;
    }
    // The request is used up only by a type with an X-axis format; other types leave it waiting.
    if (sync.xAxisFormat && m_settingsPending) {
        m_settingsPending = false;
        m_look.xAxisIntegerFormat = true;
    }
    // Compares the end state only, so a type that changed and came back asks for no new drawing.
    return !(m_look == before);
}

bool StatisticChartOptions::startRotation(bool hasFigures)
{
    if (!hasFigures)
        return false;
    m_rotating = true;
    // The look keeps its view until the first rotateStep, which then starts the turn at 0.
    m_angle = 0;
    return true;
}

void StatisticChartOptions::rotateStep()
{
    if (!m_rotating)
        return;
    // Shows the current angle, then moves on: the first call gives rotation 0 and elevation 0, the
    // second 5 and 5.
    m_look.rotation = m_angle;
    m_look.elevation = RotationElevation(m_angle);
    m_angle = NextRotationAngle(m_angle);
}

// The look keeps the last view of the turn.
void StatisticChartOptions::stopRotation() { m_rotating = false; }
