// The chart options' rules: what each control does to the chart, how the
// controls follow the type after a painting, and the rotation's views.
#include "StatisticChartOptions.h"

#include <gtest/gtest.h>

using namespace modStatisticChart;
using Ribbon = StatisticChartOptions::Ribbon;

namespace {

// Paints until the controls no longer change the chart (a painting follows each change).
int settle(StatisticChartOptions& o)
{
    // The count includes the last painting, the one that changed nothing: when afterPaint answers
    // true, true, false the result is 3. The limit of 10 ends the loop if the controls keep
    // changing the chart, so a test fails instead of hanging.
    int paintings = 1;
    while (o.afterPaint() && paintings < 10)
        ++paintings;
    return paintings;
}

StatisticChartOptions withResult(bool pie = false, bool threeD = false)
{
    // The ribbon and the 3-D box are set before showResult, because a new result picks its type
    // from them. Settling afterwards lets each test start from controls that already match the
    // painted chart.
    StatisticChartOptions o;
    if (pie)
        o.pressRibbon(Ribbon::Pie);
    if (threeD)
        o.setEffect3D(true);
    o.showResult(true);
    settle(o);
    return o;
}

} // namespace

TEST(StatisticChartOptions, ANewResultTakesTheBarOrPiePairOfTheRibbonAndTheThreeDBox)
{
    const struct {
        bool pie;
        bool threeD;
        int type;
    } cases[] = {{false, false, Bar2D}, {false, true, Bar3D}, {true, false, Pie2D}, {true, true, Pie3D}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const StatisticChartOptions o = withResult(c.pie, c.threeD);
        EXPECT_EQ(o.chartType(), c.type);
        EXPECT_EQ(o.ribbon(), c.pie ? Ribbon::Pie : Ribbon::Bar);
        EXPECT_EQ(o.effect3DBox().ticked, c.threeD);
    }
}

TEST(StatisticChartOptions, AnEmptyResultChangesNothing)
{
    StatisticChartOptions o;
    o.setChartType(HorizontalBar2D);
    // The argument says whether the result has figures. With none the bar or pie pair is not
    // applied, so the horizontal bar chosen above survives.
    o.showResult(false);
    EXPECT_EQ(o.chartType(), HorizontalBar2D);
}

TEST(StatisticChartOptions, PressingARibbonClearsTheThreeLabelBoxes)
{
    StatisticChartOptions o = withResult(true);
    o.setValueLabels(true);
    o.setPercentLabels(true);
    o.setLabelLines(true);
    // The two boxes add up to the label components: 1 for the value plus 2 for the percentage.
    EXPECT_EQ(o.look().labelComponents, 3);
    EXPECT_TRUE(o.look().labelLines);
    // The boxes are checked without a settle in between, so the press itself must clear them and
    // change the type, not the painting that follows.
    o.pressRibbon(Ribbon::Bar);
    EXPECT_FALSE(o.valuesBox().ticked || o.percentBox().ticked || o.linesBox().ticked);
    EXPECT_EQ(o.look().labelComponents, 0);
    EXPECT_FALSE(o.look().labelLines);
    EXPECT_EQ(o.chartType(), Bar2D);
}

TEST(StatisticChartOptions, ValueAndPercentageOnAPieShowBoth)
{
    StatisticChartOptions o = withResult(true);
    EXPECT_TRUE(o.percentBox().enabled);
    o.setValueLabels(true);
    o.setPercentLabels(true);
    // Settling is the point here: the painting of a pie must leave the percentage tick alone,
    // where that of a bar removes it.
    settle(o);
    EXPECT_EQ(o.look().labelComponents, 3);
    EXPECT_EQ(o.chartType(), Pie2D);
}

TEST(StatisticChartOptions, ThePercentageBoxIsClearedAfterABarIsPainted)
{
    StatisticChartOptions o = withResult(true);
    o.setPercentLabels(true);
    o.pressRibbon(Ribbon::Bar); // clears it already; tick it again as a stale state would
    o.setPercentLabels(true);
    // Ticking the box on a bar is accepted at first; the tick goes, and the box is disabled, only
    // when afterPaint runs.
    settle(o);
    EXPECT_FALSE(o.percentBox().ticked);
    EXPECT_FALSE(o.percentBox().enabled);
    EXPECT_EQ(o.look().labelComponents, 0);
}

TEST(StatisticChartOptions, TheThreeDBoxSwitchesTwinsAndIsDisabledForTypesWithoutOne)
{
    StatisticChartOptions o = withResult();
    // The type changes as soon as the box is ticked or unticked, with no painting needed.
    o.setEffect3D(true);
    EXPECT_EQ(o.chartType(), Bar3D);
    o.setEffect3D(false);
    EXPECT_EQ(o.chartType(), Bar2D);
    o.pressRibbon(Ribbon::Pie);
    o.setEffect3D(true);
    EXPECT_EQ(o.chartType(), Pie3D);

    // A doughnut has no flat twin, so its 3-D box is disabled after the painting, yet it has
    // shares to show and keeps the percentage box. It belongs to neither ribbon, hence Other.
    o.setChartType(Doughnut3D);
    settle(o);
    EXPECT_FALSE(o.effect3DBox().enabled);
    EXPECT_TRUE(o.percentBox().enabled);
    EXPECT_EQ(o.ribbon(), Ribbon::Other);
    EXPECT_EQ(o.chartType(), Doughnut3D);
}

// Whatever the controls showed before, the type chosen in the settings dialog
// stays, and the controls end up matching it after one round of paintings.
TEST(StatisticChartOptions, EveryChosenTypeStaysAndTheControlsFollowIt)
{
    // Each type is tried from four starting states, bar or pie and flat or 3-D, because the
    // controls left by the old chart could pull the new type back to their own pair.
    for (int type = 0; type < kChartTypeCount; ++type) {
        for (const bool pie : {false, true}) {
            for (const bool threeD : {false, true}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " pie " << pie << " 3-D " << threeD);
                StatisticChartOptions o = withResult(pie, threeD);
                o.setPercentLabels(pie);
                o.setChartType(type);
                // Up to four paintings are allowed, the last one being the painting that changes
                // nothing.
                EXPECT_LE(settle(o), 4);
                EXPECT_EQ(o.chartType(), type);
                EXPECT_FALSE(o.afterPaint()) << "settled";
                // The rule for the type is compared with the state the controls reached. A control
                // the rule leaves unchanged is not checked, since its state then depends on the
                // starting one.
                const ControlSync sync = SyncAfterPaint(type);
                if (sync.ribbon != Ribbon::Unchanged) {
                    EXPECT_EQ(o.ribbon(), sync.ribbon);
                }
                if (sync.effect3D == Effect3DBox::Ticked || sync.effect3D == Effect3DBox::Unticked) {
                    EXPECT_EQ(o.effect3DBox().ticked, sync.effect3D == Effect3DBox::Ticked);
                }
                if (sync.percent == PercentBox::Cleared) {
                    EXPECT_FALSE(o.percentBox().ticked || o.percentBox().enabled);
                }
            }
        }
    }
}

TEST(StatisticChartOptions, TheXAxisOfAnXYChartGetsItsFormatOncePerRequest)
{
    StatisticChartOptions o = withResult();
    o.setChartType(XY2D);
    EXPECT_TRUE(o.settingsPending());
    // The first painting carries out the pending request and reports a change, so one more
    // painting follows. The second must answer false, or the chart would be painted over and over.
    EXPECT_TRUE(o.afterPaint());
    EXPECT_TRUE(o.look().xAxisIntegerFormat);
    EXPECT_FALSE(o.settingsPending());
    EXPECT_FALSE(o.afterPaint());
    o.setEffect3D(true); // a new request: XY has its twin, the 3-D XYZ chart
    EXPECT_EQ(o.chartType(), XYZ3D);
    EXPECT_TRUE(o.settingsPending());
    settle(o);
    EXPECT_FALSE(o.settingsPending());
}

TEST(StatisticChartOptions, TheRotationTurnsOnlyOverFiguresAndFollowsTheElevationSequence)
{
    StatisticChartOptions o = withResult(true, true);
    // The argument says whether there are figures to turn; without them the rotation does not
    // start.
    EXPECT_FALSE(o.startRotation(false));
    EXPECT_FALSE(o.rotating());
    ASSERT_TRUE(o.startRotation(true));
    // The first step shows the view at 0, 0, and the following ones add 5 degrees to both angles,
    // so step n stands at 5 * (n - 1).
    const int expected[][2] = {{0, 0}, {5, 5}, {10, 10}};
    for (const auto& step : expected) {
        o.rotateStep();
        EXPECT_EQ(o.look().rotation, step[0]);
        EXPECT_EQ(o.look().elevation, step[1]);
    }
    for (int i = 3; i < 20; ++i)
        o.rotateStep();
    // Twenty steps have been made, three above and seventeen in the loop, so the rotation is 19 *
    // 5 = 95. The elevation would also be 95 if it went on climbing; 85 shows that it follows its
    // own sequence.
    EXPECT_EQ(o.look().rotation, 95);
    EXPECT_EQ(o.look().elevation, 85);
    o.stopRotation();
    // A step that arrives after the stop must do nothing, otherwise the rotation would read 100.
    o.rotateStep();
    EXPECT_EQ(o.look().rotation, 95) << "the view stays where the turn stopped";
    EXPECT_EQ(o.chartType(), Pie3D);
}
