// When the statistics window computes again: filter changes and the chooser's Undo.
#include "StatisticFixture.h"
#include "StatisticSession.h"

#include <platform/Error.h>

#include <gtest/gtest.h>

namespace {

// Selects only the customers whose fGroup1 is 'Bar'; under it the checked figure falls from 160 to
// 120, so a test can tell whether a computation ran.
const QString kBar = QStringLiteral(" ( ( tCustomer.fGroup1 IN ( 'Bar' ) ) ) ");

// Only the choice is filled in; nothing is computed, so started() stays false until build()
// succeeds.
StatisticSession valueByRegion()
{
    StatisticSession session;
    session.choice.group1 = 0;
    session.choice.group1Detail = 1;
    return session;
}

// Reads one cell by its fixed position, so the expected numbers depend on the order of the result.
double campania(const StatisticSession& s)
{
    return s.result().value(0, 1).toDouble();
}

} // namespace

TEST(StatisticSession, AFilterChangeComputesAgainOnlyWhileTheChooserIsHidden)
{
    StatisticFixture fixture;
    StatisticSession session = valueByRegion();
    EXPECT_FALSE(session.notifyFilterChanged(false, fixture.db(), StatisticFixture::inputs()));
    EXPECT_FALSE(session.started());

    session.build(fixture.db(), StatisticFixture::inputs());
    EXPECT_TRUE(session.started());
    EXPECT_EQ(campania(session), 160);

    // While the chooser is visible the new filter is refused: false comes back and the figure
    // stays 160, where a computation with kBar would give 120.
    EXPECT_FALSE(session.notifyFilterChanged(true, fixture.db(), StatisticFixture::inputs(kBar)));
    EXPECT_EQ(campania(session), 160);
    EXPECT_TRUE(session.notifyFilterChanged(false, fixture.db(), StatisticFixture::inputs(kBar)));
    EXPECT_EQ(campania(session), 120);
}

TEST(StatisticSession, UndoFollowsAFilterChangedFromTheChooser)
{
    StatisticFixture fixture;
    StatisticSession session = valueByRegion();
    EXPECT_FALSE(session.undo(true, fixture.db(), StatisticFixture::inputs(kBar))); // nothing computed yet
    session.build(fixture.db(), StatisticFixture::inputs());
    // The new inputs alone are not enough: with a false flag undo computes nothing and the old 160
    // remains.
    EXPECT_FALSE(session.undo(false, fixture.db(), StatisticFixture::inputs(kBar)));
    EXPECT_EQ(campania(session), 160);
    EXPECT_TRUE(session.undo(true, fixture.db(), StatisticFixture::inputs(kBar)));
    EXPECT_EQ(campania(session), 120);
}

TEST(StatisticSession, AFailedComputationEmptiesTheFigures)
{
    StatisticFixture fixture;
    StatisticSession session = valueByRegion();
    EXPECT_THROW(session.build(fixture.db(), StatisticFixture::inputs(QStringLiteral(" ( nonsense "))), platform::Error);
    EXPECT_FALSE(session.started());
    session.build(fixture.db(), StatisticFixture::inputs());
    // Unlike the failure above, this one follows a successful build, so started() stays true while
    // the old figures are dropped.
    EXPECT_THROW(session.notifyFilterChanged(false, fixture.db(), StatisticFixture::inputs(QStringLiteral(" ( x ) "))),
                 platform::Error);
    EXPECT_TRUE(session.started());
    EXPECT_TRUE(session.result().isEmpty());
    // The choice is cleared too: group1 goes from 0 to -1.
    session.reset();
    EXPECT_FALSE(session.started());
    EXPECT_EQ(session.choice.group1, -1);
}
