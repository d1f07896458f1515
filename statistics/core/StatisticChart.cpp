/*
 * Answers from fixed tables and small sums which type to set, what the option controls show and
 * how the rotation moves on. Nothing here keeps state, so each answer depends on the arguments
 * alone. TwinPair feeds ReapplySteps, which gets its order of types from ChartTypeSteps.
 */
#include "StatisticChart.h"

namespace modStatisticChart {

namespace {

// Each entry names the 2-D type first, as TypePair's fields do; ReapplySteps relies on that order.
constexpr TypePair kTwins[] = {
    {Bar2D, Bar3D},   {Line2D, Line3D}, {Area2D, Area3D},   {Step2D, Step3D}, {Combination2D, Combination3D},
    {HorizontalBar2D, HorizontalBar3D}, {Pie2D, Pie3D},     {XY2D, XYZ3D},    {Gantt2D, Gantt3D},
};

// A type belongs in this list or in kTwins, not both. Scatter3D is in neither, which is why
// ReapplySteps returns nothing for it.
constexpr int kWithoutTwin[] = {ClusteredBar3D, Doughnut3D, Polar2D, Radar2D, Bubble2D, HighLow2D, Surface3D, Contour2D};

struct SyncRow {
    int type;
    ControlSync sync;
};

constexpr PercentBox kCleared = PercentBox::Cleared;
constexpr PercentBox kEnabled = PercentBox::Enabled;

// One row per type: percentage box, ribbon, 3-D box, X-axis format. The 3-D box is Disabled
// exactly for the types in kWithoutTwin, so a type moved between the tables above needs its row
// changed too. Scatter3D has no row.
constexpr SyncRow kSync[] = {
    {Bar3D, {kCleared, Ribbon::Bar, Effect3DBox::Ticked, false}},
    {Bar2D, {kCleared, Ribbon::Bar, Effect3DBox::Unticked, false}},
    {Line3D, {kCleared, Ribbon::Other, Effect3DBox::Ticked, false}},
    {Area3D, {kCleared, Ribbon::Other, Effect3DBox::Ticked, false}},
    {Step3D, {kCleared, Ribbon::Other, Effect3DBox::Ticked, false}},
    {Combination3D, {kCleared, Ribbon::Other, Effect3DBox::Ticked, false}},
    {HorizontalBar3D, {kCleared, Ribbon::Other, Effect3DBox::Ticked, false}},
    {Gantt3D, {kCleared, Ribbon::Other, Effect3DBox::Ticked, false}},
    {Line2D, {kCleared, Ribbon::Other, Effect3DBox::Unticked, false}},
    {Area2D, {kCleared, Ribbon::Other, Effect3DBox::Unticked, false}},
    {Step2D, {kCleared, Ribbon::Other, Effect3DBox::Unticked, false}},
    {Combination2D, {kCleared, Ribbon::Other, Effect3DBox::Unticked, false}},
    {HorizontalBar2D, {kCleared, Ribbon::Other, Effect3DBox::Unticked, false}},
    {Gantt2D, {kCleared, Ribbon::Other, Effect3DBox::Unticked, false}},
    {ClusteredBar3D, {kCleared, Ribbon::Other, Effect3DBox::Disabled, false}},
    {Polar2D, {kCleared, Ribbon::Other, Effect3DBox::Disabled, false}},
    {Radar2D, {kCleared, Ribbon::Other, Effect3DBox::Disabled, false}},
    {HighLow2D, {kCleared, Ribbon::Other, Effect3DBox::Disabled, false}},
    {Surface3D, {kCleared, Ribbon::Other, Effect3DBox::Disabled, false}},
    {Contour2D, {kCleared, Ribbon::Other, Effect3DBox::Disabled, false}},
    {Pie3D, {kEnabled, Ribbon::Pie, Effect3DBox::Ticked, false}},
    {Pie2D, {kEnabled, Ribbon::Pie, Effect3DBox::Unticked, false}},
    {Doughnut3D, {kEnabled, Ribbon::Other, Effect3DBox::Disabled, false}},
    {XY2D, {kCleared, Ribbon::Other, Effect3DBox::Unticked, true}},
    {Bubble2D, {kCleared, Ribbon::Other, Effect3DBox::Disabled, true}},
    {XYZ3D, {kCleared, Ribbon::Other, Effect3DBox::Ticked, true}},
};

} // namespace

std::optional<TypePair> TwinPair(int type)
{
    for (const TypePair& p : kTwins)
        if (p.type2D == type || p.type3D == type)
            return p;
    return std::nullopt;
}

std::array<int, 2> ChartTypeSteps(bool is3D, TypePair pair)
{
    // The wanted type is the second entry: for the line pair, is3D gives {3, 2} and otherwise {2,
    // 3}.
    return is3D ? std::array<int, 2>{pair.type2D, pair.type3D} : std::array<int, 2>{pair.type3D, pair.type2D};
}

std::optional<std::array<int, 2>> ReapplySteps(int type, bool is3D)
{
    if (const auto pair = TwinPair(type))
        return ChartTypeSteps(is3D, *pair);
    for (int t : kWithoutTwin)
        if (t == type)
            return ChartTypeSteps(false, TypePair{type, Bar3D});
    return std::nullopt;
}

ControlSync SyncAfterPaint(int type)
{
    for (const SyncRow& row : kSync)
        if (row.type == type)
            return row.sync;
    // A type without a row leaves the controls as they are.
    return {PercentBox::Unchanged, Ribbon::Unchanged, Effect3DBox::Unchanged, false};
}

int LabelComponents(bool values, bool percentages)
{
    // Value counts 1 and percentage 2, so the sum tells all four cases apart.
    return (values ? 1 : 0) + (percentages ? 2 : 0);
}

int RotationElevation(int angle)
{
    // Folds the angle into half turns, then mirrors the second half: 45 gives 45, 135 gives 45 and
    // 200 gives 20.
    const int r = angle % 180;
    return r <= 90 ? r : 180 - r;
}

int NextRotationAngle(int angle)
{
    const int next = angle + kRotationStep;
    // The turn ends after 355, which is followed by 0, so 360 is never returned.
    return next >= 360 ? 0 : next;
}

} // namespace modStatisticChart
