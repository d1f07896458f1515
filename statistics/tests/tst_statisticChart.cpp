// The chart's presentation tables: controls after painting, twins, rotation.
#include "StatisticChart.h"

#include <gtest/gtest.h>

using namespace modStatisticChart;

TEST(StatisticChart, EveryTypeSetsTheOptionControlsAfterPainting)
{
    using P = PercentBox;
    using R = Ribbon;
    using E = Effect3DBox;
    // The position in the table is the chart type's number. A type added without a row here would
    // not stop the build: the missing entry is zero-initialised and compared as if it were meant.
    // The 3-D box is disabled for exactly the types that have no twin in the next test, and
    // percentages are offered only for 13 to 15, the pies and the doughnut.
    const ControlSync expected[kChartTypeCount] = {
        {P::Cleared, R::Bar, E::Ticked, false},     // 0 3-D bar
        {P::Cleared, R::Bar, E::Unticked, false},   // 1 2-D bar
        {P::Cleared, R::Other, E::Ticked, false},   // 2 3-D line
        {P::Cleared, R::Other, E::Unticked, false}, // 3
        {P::Cleared, R::Other, E::Ticked, false},   // 4 3-D area
        {P::Cleared, R::Other, E::Unticked, false}, // 5
        {P::Cleared, R::Other, E::Ticked, false},   // 6 3-D step
        {P::Cleared, R::Other, E::Unticked, false}, // 7
        {P::Cleared, R::Other, E::Ticked, false},   // 8 3-D combination
        {P::Cleared, R::Other, E::Unticked, false}, // 9
        {P::Cleared, R::Other, E::Ticked, false},   // 10 3-D horizontal bar
        {P::Cleared, R::Other, E::Unticked, false}, // 11
        {P::Cleared, R::Other, E::Disabled, false}, // 12 3-D clustered bar
        {P::Enabled, R::Pie, E::Ticked, false},     // 13 3-D pie
        {P::Enabled, R::Pie, E::Unticked, false},   // 14 2-D pie
        {P::Enabled, R::Other, E::Disabled, false}, // 15 3-D doughnut
        {P::Cleared, R::Other, E::Unticked, true},  // 16 2-D XY
        {P::Cleared, R::Other, E::Disabled, false}, // 17 polar
        {P::Cleared, R::Other, E::Disabled, false}, // 18 radar
        {P::Cleared, R::Other, E::Disabled, true},  // 19 bubble
        {P::Cleared, R::Other, E::Disabled, false}, // 20 high-low
        {P::Cleared, R::Other, E::Unticked, false}, // 21 2-D Gantt
        {P::Cleared, R::Other, E::Ticked, false},   // 22 3-D Gantt
        {P::Cleared, R::Other, E::Disabled, false}, // 23 surface
        {P::Cleared, R::Other, E::Disabled, false}, // 24 contour
        {P::Unchanged, R::Unchanged, E::Unchanged, false}, // 25 3-D scatter
        {P::Cleared, R::Other, E::Ticked, true},    // 26 3-D XYZ
    };
    for (int type = 0; type < kChartTypeCount; ++type) {
        SCOPED_TRACE(type);
        const ControlSync s = SyncAfterPaint(type);
        EXPECT_EQ(s.percent, expected[type].percent);
        EXPECT_EQ(s.ribbon, expected[type].ribbon);
        EXPECT_EQ(s.effect3D, expected[type].effect3D);
        EXPECT_EQ(s.xAxisFormat, expected[type].xAxisFormat);
    }
    // Numbers beyond either end of the table leave the controls as they are, just as type 25 does.
    EXPECT_EQ(SyncAfterPaint(99).ribbon, Ribbon::Unchanged);
    EXPECT_EQ(SyncAfterPaint(-1).percent, PercentBox::Unchanged);
}

TEST(StatisticChart, TheThreeDBoxSwitchesBetweenTwins)
{
    // The second step is the type shown.
    EXPECT_EQ(ChartTypeSteps(true, kBarPair), (std::array<int, 2>{Bar2D, Bar3D}));
    EXPECT_EQ(ChartTypeSteps(false, kBarPair), (std::array<int, 2>{Bar3D, Bar2D}));
    EXPECT_EQ(ChartTypeSteps(true, kPiePair)[1], Pie3D);
    EXPECT_EQ(ChartTypeSteps(false, kPiePair)[1], Pie2D);
    // Re-applying gives the same result from either twin: 1 and 0 both lead to 0 when ticked and
    // to 1 when not. Most twins are neighbours, but 16 and 26 are not, so a twin cannot be worked
    // out by adding or subtracting one.
    const struct {
        int type;
        int ticked, unticked; // the type after re-applying with the box ticked / not
    } twins[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 3}, {5, 4, 5}, {7, 6, 7}, {8, 8, 9}, {11, 10, 11},
                 {13, 13, 14}, {14, 13, 14}, {16, 26, 16}, {26, 26, 16}, {21, 22, 21}, {22, 22, 21}};
    for (const auto& t : twins) {
        EXPECT_EQ((*ReapplySteps(t.type, true))[1], t.ticked) << t.type;
        EXPECT_EQ((*ReapplySteps(t.type, false))[1], t.unticked) << t.type;
    }
    // No twin: the type passes through the 3-D bar and stays.
    for (int type : {12, 15, 17, 18, 19, 20, 23, 24}) {
        EXPECT_FALSE(TwinPair(type)) << type;
        // The box has no say for these types, but a first step is still made, so the type is set
        // anew and not merely kept.
        EXPECT_EQ(*ReapplySteps(type, true), (std::array<int, 2>{Bar3D, type})) << type;
    }
    // Type 25 is in the range yet has no steps, and 40 is outside it. Both give an empty result,
    // so a caller must test it before reading the steps.
    EXPECT_FALSE(ReapplySteps(25, true));
    EXPECT_FALSE(ReapplySteps(40, false));
}

TEST(StatisticChart, LabelComponentsFollowTheTwoBoxes)
{
    // The boxes act as two bits, 1 for the first and 2 for the second, so both together give 3.
    EXPECT_EQ(LabelComponents(false, false), 0);
    EXPECT_EQ(LabelComponents(true, false), 1);
    EXPECT_EQ(LabelComponents(false, true), 2);
    EXPECT_EQ(LabelComponents(true, true), 3);
}

TEST(StatisticChart, TheRotationRisesAndFallsTwicePerTurn)
{
    std::vector<int> elevations;
    int angle = 0;
    for (int step = 0; step < 72; ++step) {
        // The elevation is taken before the angle advances, so entry i belongs to the angle i * 5.
        elevations.push_back(RotationElevation(angle));
        angle = NextRotationAngle(angle);
    }
    EXPECT_EQ(angle, 0); // 72 steps make one turn
    // Up to 90 degrees the elevation equals the angle; from there to 180 it is 180 minus the
    // angle, so entry 19, at 95 degrees, is back at 85.
    for (int i = 0; i <= 18; ++i)
        EXPECT_EQ(elevations[size_t(i)], i * 5) << "angle " << i * 5; // 0..90
    for (int i = 19; i < 36; ++i)
        EXPECT_EQ(elevations[size_t(i)], 180 - i * 5) << "angle " << i * 5; // 85..5
    // The second half turn repeats the first: down to 0 at 180, up to 90 at 270, and 5 at 355, so
    // that the next turn starts from 0 without a jump.
    EXPECT_EQ(elevations[36], 0);  // 180
    EXPECT_EQ(elevations[54], 90); // 270
    EXPECT_EQ(elevations[71], 5);  // 355
}
