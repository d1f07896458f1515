// The program's state without a window: its view modes, one signal per kind of
// change (and none when nothing changed), the flags, the filter, the database
// accessor and the language the parameters set.
#include "FixtureDb.h"
#include "MessageRecorder.h"
#include "QtPrinters.h"
#include "TestState.h"
#include "modLocalDb.h"
#include "modParam.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The pointer to member lets a test name the single mark to set; the others keep their defaults.
MapView viewWith(bool MapView::*mark)
{
    MapView view;
    view.*mark = true;
    return view;
}

TEST(ProgramState, ViewModesFromTheViewState)
{
    const struct {
        const char* name;
        MapView view;
        QList<ViewMode> on; // every other mode is off
    } cases[] = {
        {"none", MapView{}, {ViewMode::InteractiveMap}},
        {"percent", viewWith(&MapView::percent), {ViewMode::Percent, ViewMode::PercentOrValue, ViewMode::AnyView}},
        {"value", viewWith(&MapView::value), {ViewMode::Value, ViewMode::PercentOrValue, ViewMode::AnyView}},
        {"graphic", viewWith(&MapView::graphic), {ViewMode::GeographicStatistic, ViewMode::AnyView}},
        {"add flag", viewWith(&MapView::addFlag), {ViewMode::AddFlag, ViewMode::AnyView}},
        // The scope is no view: the map stays interactive.
        {"main map", viewWith(&MapView::mainMap), {ViewMode::MainMap, ViewMode::InteractiveMap}},
        {"all maps", viewWith(&MapView::allMaps), {ViewMode::AllMaps, ViewMode::InteractiveMap}},
    };
    const ViewMode modes[] = {ViewMode::Percent,     ViewMode::Value,   ViewMode::PercentOrValue,
                              ViewMode::GeographicStatistic, ViewMode::AnyView, ViewMode::InteractiveMap,
                              ViewMode::AddFlag,     ViewMode::MainMap, ViewMode::AllMaps};
    for (const auto& c : cases) {
        // A new state for each case keeps marks from carrying over. Every mode is checked, also
        // those that must be off: 7 cases with 9 modes give 63 checks.
        ProgramState state;
        state.setMapView(c.view);
        for (ViewMode mode : modes)
            EXPECT_EQ(state.isViewMode(mode), c.on.contains(mode)) << c.name << " mode " << int(mode);
    }
}

TEST(ProgramState, EachKindOfChangeHasItsSignalAndNoneWithoutAChange)
{
    ProgramState state;
    // The spies are attached before the first setter runs, so each count covers the whole sequence
    // below.
    QSignalSpy view(&state, &ProgramState::mapViewChanged);
    QSignalSpy offer(&state, &ProgramState::mapViewOfferChanged);
    QSignalSpy filter(&state, &ProgramState::activeFilterChanged);
    QSignalSpy flags(&state, &ProgramState::flagsChanged);
    QSignalSpy language(&state, &ProgramState::languageChanged);

    // Each setter runs twice with an equal value, and only the first call may signal. The two
    // views here are separate objects, so the comparison has to go by content, not by identity.
    state.setMapView(viewWith(&MapView::graphic));
    state.setMapView(viewWith(&MapView::graphic));
    MapViewOffer less;
    less.flags = false;
    state.setMapViewOffer(less);
    state.setMapViewOffer(less);
    FilterTexts texts;
    // The outer blanks are deliberate: the text must come back unchanged, without trimming.
    texts.WhereSellout = " ( x ) ";
    state.setActiveFilter(texts, true);
    state.setActiveFilter(texts, true);
    state.setFlagsShown(true);
    state.setFlagsShown(true);
    // The count of 1 also requires that a new state does not start with language 3.
    state.setLanguage(3);
    state.setLanguage(3);

    EXPECT_EQ(view.count(), 1);
    EXPECT_EQ(offer.count(), 1);
    EXPECT_EQ(filter.count(), 1);
    EXPECT_EQ(flags.count(), 1);
    EXPECT_EQ(language.count(), 1);
    EXPECT_TRUE(state.isFilterActive());
    EXPECT_EQ(state.activeFilter().WhereSellout, " ( x ) ");
    EXPECT_EQ(state.language(), 3);
}

TEST(ProgramState, FlagsArePlacedRemovedAndTakeTheMapWhenShown)
{
    ProgramState state;
    QSignalSpy flags(&state, &ProgramState::flagsChanged);
    MapFlag a;
    a.X = 5;
    a.Y = 5;
    a.Name = "A";
    // The copy shares the point (5, 5), so only the order of adding decides which flag is removed
    // first.
    MapFlag b = a;
    b.Name = "B";
    state.addMapFlag(a);
    state.addMapFlag(b);
    EXPECT_TRUE(state.removeMapFlagAt(5, 5)); // the first at that point
    EXPECT_FALSE(state.removeMapFlagAt(6, 5));
    ASSERT_EQ(state.mapFlags().size(), 1);
    EXPECT_EQ(state.mapFlags()[0].Name, "B");
    // Two additions and one successful removal make 3; the attempt at (6, 5) finds nothing and
    // must not signal.
    EXPECT_EQ(flags.count(), 3);

    // Flag B is still placed here, so having flags on the map is not enough to make them active.
    EXPECT_FALSE(state.flagsActive());
    state.setFlagsShown(true);
    EXPECT_TRUE(state.flagsActive());
    // Hiding the flags first leaves the addFlag mark as the only possible reason for the last
    // result.
    state.setFlagsShown(false);
    state.setMapView(viewWith(&MapView::addFlag));
    EXPECT_TRUE(state.flagsActive());
}

TEST(ProgramState, TheLocalDatabaseIsReachedOnlyWhileOpen)
{
    ProgramState state;
    EXPECT_FALSE(state.isLocalDatabaseOpen());
    // Both outcomes are covered: a normal return reaches ADD_FAILURE, and a platform::Error must
    // carry the number for a database that is not open.
    try {
        state.localDatabase();
        ADD_FAILURE() << "a closed database must throw";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), localdb::ErrNotOpen);
    }

    // Only the file is wanted here. The fixture resets the shared instance, while this test works
    // on its own state object.
    FixtureDb fixture("IT", false);
    QSignalSpy changed(&state, &ProgramState::localDatabaseChanged);
    auto db = std::make_unique<localdb::Database>();
    db->open(fixture.dbPath());
    // Ownership of the connection moves into the state; db is empty afterwards.
    state.setLocalDatabase(std::move(db));
    ASSERT_TRUE(state.isLocalDatabaseOpen());
    EXPECT_EQ(state.localDatabase().path(), fixture.dbPath());
    state.setLocalDatabase(nullptr);
    state.setLocalDatabase(nullptr);
    EXPECT_FALSE(state.isLocalDatabaseOpen());
    // Setting the connection and the first clearing count; clearing it again changes nothing.
    EXPECT_EQ(changed.count(), 2);
}

TEST(ProgramState, TheSharedConnectionAndTheLanguageComeFromTheShell)
{
    FixtureDb fixture;
    MessageRecorder rec;
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_EQ(State().localDatabase().path(), fixture.dbPath());
    // Attached after the fixture has opened the database, so only the close is counted. The count
    // is read before the reopening adds another signal.
    QSignalSpy closed(&State(), &ProgramState::localDatabaseChanged);
    modLocalDb::OpenLocalDatabase(false);
    EXPECT_FALSE(State().isLocalDatabaseOpen());
    EXPECT_EQ(closed.count(), 1);
    modLocalDb::OpenLocalDatabase(true);

    // The value is stored as text and must arrive as the number 4. ResetProgramState does not
    // touch the language, so the single signal relies on the shared state not having 4 already.
    fixture.setStored("Language", "4");
    QSignalSpy language(&State(), &ProgramState::languageChanged);
    modParam::LoadParam("Language", QVariant(), true);
    EXPECT_EQ(State().language(), 4);
    EXPECT_EQ(language.count(), 1);
}

} // namespace
