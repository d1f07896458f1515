#pragma once
// The statistics chart's options as plain state: the chart type, its data-point
// labels and legend, the option controls of the window (the three ribbons, the
// label boxes, the legend and 3-D boxes) and the rotation's view. The window only
// shows this state and passes the user's clicks in.
//
// Each control's rule runs whenever its value changes, whoever changes it: the
// user, a new result, or the controls following the chart after a painting
// (afterPaint). Unticking the percentage box after a bar chart was painted thus
// applies the labels again, as a click on it would.
//
//   options.showResult(true);            // a new result: labels, bar or pie pair
//   if (options.afterPaint()) redraw();  // the controls follow the type shown
#include "StatisticChart.h"

// What the chart is drawn with.
struct StatisticChartLook {
    int type = modStatisticChart::Bar2D;
    int labelComponents = 0; // 0 none, 1 value, 2 percentage, 3 both
    bool labelLines = false; // a line from each label to its point
    bool legend = false;
    bool xAxisIntegerFormat = false; // XY, XYZ and bubble charts: whole numbers on the X axis
    int rotation = 15;               // the 3-D view, in degrees
    int elevation = 25;
    int palette = 0; // the colour scheme (StatisticChartPalette)

    bool operator==(const StatisticChartLook&) const = default;
};

class StatisticChartOptions {
public:
    using Ribbon = modStatisticChart::Ribbon;

    struct Box {
        bool ticked = false;
        bool enabled = true;
        bool operator==(const Box&) const = default;
    };

    const StatisticChartLook& look() const { return m_look; }
    int chartType() const { return m_look.type; }

    // --- the option controls
    const Box& valuesBox() const { return m_values; }
    const Box& percentBox() const { return m_percent; }
    const Box& linesBox() const { return m_lines; }
    const Box& effect3DBox() const { return m_effect3D; }
    bool legendBox() const { return m_look.legend; }
    Ribbon ribbon() const { return m_ribbon; }
    // The X-axis format of XY, XYZ and bubble charts is still to be set.
    bool settingsPending() const { return m_settingsPending; }

    void setValueLabels(bool ticked);
    void setPercentLabels(bool ticked);
    void setLabelLines(bool ticked);
    void setEffect3D(bool ticked);
    void setLegend(bool shown);
    // The bar or pie ribbon pressed: the label boxes cleared, the pair's type set in
    // the form the 3-D box asks for. Other is pressed by the chart alone.
    void pressRibbon(Ribbon ribbon);

    // --- the window's procedures
    // A new result: with rows, the labels and the bar or pie pair (as the pie ribbon
    // says) applied; an empty result changes nothing.
    void showResult(bool hasRows);
    // The chart-settings dialog: any type, its colours, the legend.
    void setChartType(int type);
    void setPalette(int palette);
    // After a painting the controls follow the type shown. True when the chart must
    // be drawn again.
    bool afterPaint();

    // --- the rotation: turns in steps while the view's elevation rises and falls
    bool rotating() const { return m_rotating; }
    // Nothing without figures to turn; true when it started.
    bool startRotation(bool hasFigures);
    // The next view of the turn.
    void rotateStep();
    void stopRotation();

private:
    void setType(bool is3D, modStatisticChart::TypePair pair);
    void setDataPointLabels();
    void applyValueLabels();
    void setLabelBox(Box& box, bool ticked);

    StatisticChartLook m_look;
    Box m_values;
    Box m_percent;
    Box m_lines;
    Box m_effect3D;
    Ribbon m_ribbon = Ribbon::Bar;
    bool m_settingsPending = true;
    bool m_rotating = false;
    int m_angle = 0;
};
