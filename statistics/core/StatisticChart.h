#pragma once
// The statistics chart's presentation rules as plain data: the chart types (the
// numbering of the chart-type set the window has always used), their 2-D / 3-D
// twins, which option controls each type turns on after painting, the data-point
// label components and the rotation's steps. The chart window maps the types to
// its own chart kinds and only shows what these say.
#include <array>
#include <optional>

namespace modStatisticChart {

enum ChartType : int {
    Bar3D = 0, Bar2D = 1, Line3D = 2, Line2D = 3, Area3D = 4, Area2D = 5, Step3D = 6, Step2D = 7,
    Combination3D = 8, Combination2D = 9, HorizontalBar3D = 10, HorizontalBar2D = 11, ClusteredBar3D = 12,
    Pie3D = 13, Pie2D = 14, Doughnut3D = 15, XY2D = 16, Polar2D = 17, Radar2D = 18, Bubble2D = 19,
    HighLow2D = 20, Gantt2D = 21, Gantt3D = 22, Surface3D = 23, Contour2D = 24, Scatter3D = 25, XYZ3D = 26,
};
inline constexpr int kChartTypeCount = 27;

struct TypePair {
    int type2D;
    int type3D;
};
inline constexpr TypePair kBarPair{Bar2D, Bar3D};
inline constexpr TypePair kPiePair{Pie2D, Pie3D};

// The pair the 3-D box switches within; none for a type without a twin.
std::optional<TypePair> TwinPair(int type);

// Setting a type from a pair: first the other member, then the wanted one, so the
// chart is rebuilt even when the wanted type is already set.
std::array<int, 2> ChartTypeSteps(bool is3D, TypePair pair);

// After a label change or a 3-D change the current type is set again in the form
// the 3-D box asks for; a type without a twin passes through the 3-D bar and back.
// Nothing for the 3-D scatter (25) and unknown types.
std::optional<std::array<int, 2>> ReapplySteps(int type, bool is3D);

// What the window's option controls show after a painting of the type.
enum class PercentBox { Unchanged, Enabled, Cleared }; // cleared: unticked, then disabled
enum class Ribbon { Unchanged, Bar, Pie, Other };
enum class Effect3DBox { Unchanged, Ticked, Unticked, Disabled }; // disabled: tick kept
struct ControlSync {
    PercentBox percent;
    Ribbon ribbon;
    Effect3DBox effect3D;
    bool xAxisFormat; // XY, XYZ and bubble: the X-axis label format, once per request
};
ControlSync SyncAfterPaint(int type);

// Data-point label components: 0 none, 1 value, 2 percentage, 3 both.
int LabelComponents(bool values, bool percentages);

// The rotation turns in steps of 5 degrees, once around in 72 steps, while the
// elevation rises from 0 to 90 and falls back to 0 twice per turn.
inline constexpr int kRotationStep = 5;
int RotationElevation(int angle);
int NextRotationAngle(int angle);

} // namespace modStatisticChart
