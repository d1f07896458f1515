// The map on the control, over the maps the build generates: building each level,
// locking and unlocking by clicks, zooming by double clicks, the delayed grid
// update, and the value views' colouring.
#include "MapClicks.h"
#include "MapFixture.h"
#include "MessageRecorder.h"
#include "TestState.h"
#include "clsRegionMap.h"
#include "modFlag.h"
#include "modInterSetting.h"
#include "modLabelLayout.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"
#include "modStandard.h"

#include <CQuennaCtrl.h>
#include <QuennaCore.h>
#include <QuennaView.h>
#include <TempDir.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPoint>

#include <algorithm>
#include <memory>

namespace {

// Drives the map as a user would, through mouse messages to the control, and records what it asks
// of the main window. The hooks write into the lists below, so a test can check both how often and
// with what argument each was called.
class RegionMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This stands first so that nothing is built when the generated maps are not there.
        ORVALIS_NEEDS_GENERATED_MAPS();
        fixture = std::make_unique<MapFixture>();
        control = std::make_unique<CQuennaCtrl>();
        // The size matters: the tests use fixed points such as (480, 420), and the labels are
        // checked against these edges.
        control->resize(495, 429);
        clsRegionMap::Hooks hooks;
        // The argument is kept, not just the call: true asks for a refresh only if something
        // changed, false for a rebuild in any case.
        hooks.refreshGrid = [this](bool onlyIfChanged) { gridRefreshes << onlyIfChanged; };
        hooks.gridBusy = [this] { return gridBusy; };
        hooks.showAreaName = [this](const QString& name) { areaName = name; };
        hooks.addFlag = [this](int x, int y) { flagsAdded << QPoint(x, y); };
        hooks.showFlag = [this](int index) { flagsShown << index; };
        map = std::make_unique<clsRegionMap>(*control, hooks);
        map->ConnectControlEvents(control.get());
    }
    void TearDown() override
    {
        // The map works on the control and must go before it, and both go before the fixture.
        // Resetting an empty pointer does nothing, so this also holds after a SetUp that ended
        // early.
        map.reset();
        control.reset();
        fixture.reset();
    }

    QuennaView& view() { return control->core().view(); }

    // A point of the control inside the named area button.
    QPoint inside(const QString& button)
    {
        // The point depends on the map now loaded, so it must be looked up again after a change of
        // level.
        const std::optional<QPoint> p = MapClicks::PointInside(*control, button);
        // The failure is recorded and the test goes on with (0, 0), instead of reading an empty
        // optional.
        if (!p)
            ADD_FAILURE() << "no point inside " << button.toStdString();
        return p.value_or(QPoint());
    }
    void click(const QString& button) { click(inside(button)); }
    void click(const QPoint& p) { MapClicks::Click(*control, p); }
    void doubleClick(const QString& button) { MapClicks::DoubleClick(*control, inside(button)); }
    // Some work is left to the paint: areas become inactive, the pending grid refresh runs and
    // part of the view menu is settled. Tests that check these must call this first.
    void paint() { view().repaintWindow(); }

    std::unique_ptr<MapFixture> fixture;
    std::unique_ptr<CQuennaCtrl> control;
    std::unique_ptr<clsRegionMap> map;
    QList<bool> gridRefreshes;
    bool gridBusy = false;
    QString areaName;
    QList<QPoint> flagsAdded;
    QList<int> flagsShown;
};

} // namespace

TEST_F(RegionMapTest, InAddFlagModeARightClickPlacesAFlagAndAClickOnOneOpensIt)
{
    // A mark alone does not redraw anything; it is set before RepaintMap so that the map is built
    // for this mode.
    SetViewMark(&MapView::addFlag, true);
    MapFlag flag;
    flag.X = 100;
    flag.Y = 120;
    State().setMapFlags({flag});
    map->RepaintMap(1, QString());
    paint(); // the areas become inactive, still found under the pointer
    // State 1 is the inactive look. The area no longer reacts, but its name can still be found
    // from a point, which placing a flag needs.
    EXPECT_EQ(control->GetButtonState("Nazione.05"), 1);

    click(QPoint(300, 40)); // no flag there
    // Four right of and three below the flag's own position, still within the flag. The click
    // before it hit none, so the list holds index 0 alone.
    click(QPoint(104, 123));
    EXPECT_EQ(flagsShown, QList<int>({0}));
    // The flag takes the click, so the area beneath it must not be locked as well.
    EXPECT_FALSE(map->IsAreaLocked(1, control->IsInsideButton(104, 123)));

    const QPoint sea(480, 420), land = inside("Nazione.05");
    for (const QPoint& p : {sea, land})
        MapClicks::RightClick(*control, p);
    // Both points were clicked, but the one at sea lies on no area and is ignored.
    EXPECT_EQ(flagsAdded, QList<QPoint>({land})); // flags stand on areas only

    SetViewMark(&MapView::addFlag, false);
    click(QPoint(104, 123)); // flags are off: the click is the map's again
    EXPECT_EQ(flagsShown.size(), 1);
    // The flags are program state and would otherwise show up in the next test.
    modFlag::initFlagArray();
}

TEST_F(RegionMapTest, PointingAtAFlagNamesItOnlyWhenItStandsOnAnArea)
{
    QString status;
    // The hook keeps a reference to the local status, so it has to be removed before this function
    // returns.
    modStandard::SetStatusTextHook([&status](const QString& text) { status = text; });
    State().setFlagsShown(true);
    State().setFlagNamesShown(true);
    MapFlag onArea, loose;
    onArea.X = 100;
    onArea.Y = 120;
    onArea.ButtonName = QStringLiteral("Nazione.05");
    onArea.Name = QStringLiteral("Red");
    loose.X = 300;
    loose.Y = 300;
    loose.Name = QStringLiteral("Star"); // a loaded set may hold flags off every area
    // The position in this list is the index passed to showFlag: onArea is 0 and loose is 1.
    State().setMapFlags({onArea, loose});
    map->RepaintMap(1, QString());
    paint();

    view().mouseMessage(QuennaView::Mouse::Move, 0, 102, 122);
    auto* tip = control->findChild<QLabel*>("txtToolTip");
    ASSERT_TRUE(tip);
    // isHidden tells the label's own state, so it is meaningful even when the control itself is
    // not on screen.
    EXPECT_FALSE(tip->isHidden());
    EXPECT_EQ(tip->text(), "Red");
    EXPECT_EQ(status, modResource::LoadText(556));

    // Leaving the first flag for one without a button name must clear the old name and status
    // text, not just refrain from showing new ones.
    view().mouseMessage(QuennaView::Mouse::Move, 0, 302, 302);
    EXPECT_TRUE(tip->isHidden());
    EXPECT_EQ(status, "");
    // It still opens on a click.
    view().mouseMessage(QuennaView::Mouse::LeftDown, 1, 302, 302);
    // The press alone opens the flag; no release was sent.
    EXPECT_EQ(flagsShown, QList<int>({1}));

    modStandard::SetStatusTextHook({});
    modFlag::initFlagArray();
}

TEST_F(RegionMapTest, EachLevelIsBuiltFromItsScriptAndPack)
{
    map->RepaintMap(1, QString());
    EXPECT_EQ(control->GetCurrentForm(), "Nazione");
    EXPECT_EQ(control->GetButtonStatusbar("Nazione.05"), "Veneto");
    EXPECT_EQ(map->CurrentLevel, 1);
    EXPECT_TRUE(map->PlainView);
    // The nation map sits at the nation's offsets.
    EXPECT_EQ(control->GetButtonX("Nazione.Anchor"), 10);

    // ShowMapType is given the level only and takes the area from here, so the code has to be set
    // before the call.
    map->Levels[2].Code = "01";
    map->ShowMapType(2);
    EXPECT_EQ(control->GetCurrentForm(), "Regione");
    EXPECT_EQ(control->GetButtonStatusbar("Regione.001"), "Torino");
    // The grid is not refreshed while the map is being built. The request waits for the first
    // paint, which carries it out and clears the mark.
    EXPECT_TRUE(map->GridRefreshPending);
    paint();
    EXPECT_FALSE(map->GridRefreshPending);
    ASSERT_FALSE(gridRefreshes.isEmpty());
    EXPECT_FALSE(gridRefreshes.last()); // the pending refresh always rebuilds

    // ShowAreaName needs this code too: a town button holds only 272, and with 001 in front it
    // becomes 001272. An unknown town gives an empty name.
    map->Levels[3].Code = "001";
    map->RepaintMap(3, "001");
    EXPECT_EQ(control->GetCurrentForm(), "Provincia");
    EXPECT_EQ(map->ShowAreaName("Provincia.272"), "Torino");
    EXPECT_EQ(map->ShowAreaName("Provincia.999"), "");
}

TEST_F(RegionMapTest, AClickLocksAndASecondUnlocks)
{
    map->RepaintMap(1, QString());
    click("Nazione.05");
    EXPECT_TRUE(map->IsAreaLocked(1, "Nazione.05"));
    // State 2 is the locked look and 0 the normal one. The lock list and the button must agree
    // after each click.
    EXPECT_EQ(control->GetButtonState("Nazione.05"), 2);
    EXPECT_EQ(gridRefreshes, QList<bool>({true}));

    click("Nazione.05");
    EXPECT_FALSE(map->IsAreaLocked(1, "Nazione.05"));
    EXPECT_EQ(control->GetButtonState("Nazione.05"), 0);
    // The pointer still rests on the area after the second click, yet the button must not stay
    // lit.
    EXPECT_EQ(control->GetButtonOn("Nazione.05"), 0);
    EXPECT_EQ(gridRefreshes, QList<bool>({true, true}));

    // Locks of a level come back with its map; unlocking all empties them.
    click("Nazione.01");
    click("Nazione.03");
    // Showing another level discards the buttons but not the lock lists, so coming back has to
    // draw the locks again from Levels[1].
    map->RepaintMap(0, QString());
    map->RepaintMap(1, QString());
    EXPECT_EQ(control->GetButtonState("Nazione.03"), 2);
    EXPECT_EQ(map->Levels[1].LockedButtons.Names(), QStringList({"Nazione.01", "Nazione.03"}));
    // Unlocking must reach the buttons on the control as well as the list.
    map->UnlockAllAreas(1);
    EXPECT_TRUE(map->Levels[1].LockedButtons.IsEmpty());
    EXPECT_EQ(control->GetButtonState("Nazione.03"), 0);
}

TEST_F(RegionMapTest, DoubleClicksZoomIntoARegionAndAProvince)
{
    map->RepaintMap(1, QString());
    click("Nazione.03"); // locked before the double click: it stays locked
    // A double click begins with an ordinary click, which locks the area. Zooming takes that lock
    // back, so only the earlier one on Nazione.03 is left below.
    doubleClick("Nazione.01");
    ASSERT_EQ(map->CurrentLevel, 2);
    EXPECT_EQ(control->GetCurrentForm(), "Regione");
    EXPECT_EQ(map->Levels[2].Code, "01");
    EXPECT_EQ(map->Levels[2].Title, "Piemonte");
    EXPECT_EQ(modGeoMap::gZoomAreaCode, "01");
    EXPECT_EQ(map->Levels[1].LockedButtons.Names(), QStringList({"Nazione.03"}));
    // The rest of the double click must not fall through to the new map and lock whatever lies
    // under the pointer there.
    EXPECT_TRUE(map->Levels[2].LockedButtons.IsEmpty());

    doubleClick("Regione.001");
    ASSERT_EQ(map->CurrentLevel, 3);
    EXPECT_EQ(control->GetCurrentForm(), "Provincia");
    EXPECT_EQ(map->Levels[3].Title, "Torino");
    EXPECT_TRUE(map->Levels[2].LockedButtons.IsEmpty());

    // The province map is the deepest.
    MessageRecorder messages;
    // There is no map below a town, so the level stays and message 557 says so.
    doubleClick("Provincia.272");
    EXPECT_EQ(map->CurrentLevel, 3);
    EXPECT_EQ(messages.texts(), QStringList({modResource::LoadText(557)}));
}

TEST_F(RegionMapTest, NoZoomWithoutItsMapOnTheNielsenMapOrWhereTheLevelIsOff)
{
    map->RepaintMap(1, QString());
    TempDir empty;
    // With an empty folder as map path, the file for region 05 cannot be found and the zoom is
    // refused with a message.
    modMain::ResourcePath07 = empty.path();
    MessageRecorder messages;
    doubleClick("Nazione.05");
    EXPECT_EQ(map->CurrentLevel, 1);
    EXPECT_EQ(messages.texts(), QStringList({modResource::LoadText(557)}));
    EXPECT_FALSE(map->IsAreaLocked(1, "Nazione.05")); // the first click is undone
    EXPECT_EQ(control->GetButtonState("Nazione.05"), 0);
    // The path is put back so that the next refusal can come only from the level setting.
    modMain::ResourcePath07 = MapFixture::appDir() + "/Res07IT";

    modParam::LoadParam(QStringLiteral("GeographicLevel"), "01011", true); // no region maps
    doubleClick("Nazione.05");
    EXPECT_EQ(map->CurrentLevel, 1);

    map->RepaintMap(0, QString());
    doubleClick("Nielsen.01");
    EXPECT_EQ(map->CurrentLevel, 0);
    // Still the one message from before: a level that is switched off and the Nielsen map both
    // refuse without a word.
    EXPECT_EQ(messages.messages.size(), 1);
}

TEST_F(RegionMapTest, TheGridFollowsARestingPointerAfterTheDelay)
{
    map->RepaintMap(1, QString());
    // The delay is counted in calls of Timer: at 2 the first call only counts and the second
    // refreshes the grid.
    map->WindowDelayMode = 2;
    const QPoint p = inside("Nazione.05");
    view().mouseMessage(QuennaView::Mouse::Move, 0, p.x(), p.y());
    // The name is compared in lower case because its letters may differ from those used in the
    // test.
    EXPECT_EQ(map->HoverButton.toLower(), "nazione.05");
    EXPECT_EQ(areaName, "Veneto ");
    // Refreshes from building the map are dropped, so that the counts below belong to the timer
    // and the right click.
    gridRefreshes.clear();
    map->Timer();
    EXPECT_TRUE(gridRefreshes.isEmpty());
    map->Timer();
    EXPECT_EQ(gridRefreshes, QList<bool>({true}));
    EXPECT_EQ(map->HoverCode(), "05");

    gridBusy = true; // a refresh under way holds the count
    map->Timer();
    map->Timer();
    EXPECT_EQ(gridRefreshes.size(), 1);
    gridBusy = false;

    // At 0 the timer never triggers a refresh, however long the pointer rests; the right click
    // does so at once.
    map->WindowDelayMode = 0; // on request: a right click on an area
    map->Timer();
    map->Timer();
    EXPECT_EQ(gridRefreshes.size(), 1);
    view().mouseMessage(QuennaView::Mouse::RightDown, 2, p.x(), p.y());
    EXPECT_EQ(gridRefreshes.size(), 2);
}

TEST_F(RegionMapTest, TheGraphicViewColoursByClassAndSetsAreasWithoutSalesApart)
{
    // Classes are numbered from 1 and shares are divided by the class width. With width 4, 36.2 /
    // 4 = 9.05 falls in class 10, 4.2 / 4 = 1.05 in class 2 and 23.5 / 4 = 5.875 in class 6; the
    // button's frame is the class.
    SetViewMark(&MapView::graphic, true);
    map->RepaintMap(1, QString());
    EXPECT_FALSE(map->PlainView);
    EXPECT_EQ(control->BitmapPath(), modMain::ResourcePath10);
    // All maps: Piemonte 36.2 % (width 4), Lombardia 4.2 %, Veneto 23.5 %, Lazio none.
    EXPECT_EQ(map->Levels[1].ClassWidth, 4);
    EXPECT_EQ(control->GetButtonFrame("Nazione.01"), 10);
    EXPECT_EQ(control->GetButtonFrame("Nazione.03"), 2);
    EXPECT_EQ(control->GetButtonFrame("Nazione.05"), 6);
    // Lazio has no sales and so no class: it gets the inactive state instead of a frame.
    EXPECT_EQ(control->GetButtonState("Nazione.12"), 1);

    // After the paint: areas do not react, the ones without class keep their look.
    const QPoint veneto = inside("Nazione.05");
    paint();
    EXPECT_EQ(control->GetButtonState("Nazione.05"), 5);
    EXPECT_EQ(control->GetButtonState("Nazione.12"), 1);
    click(veneto);
    EXPECT_TRUE(map->Levels[1].LockedButtons.IsEmpty());

    // Under a filter the classes follow the filtered sales.
    SetWhereSellout(" ( ( tCustomer.fGroup1 IN ( 'Bar' ) ) ) ");
    // The filter changes the shares, so the width is worked out anew. Width 8 and frame 10 put
    // Veneto between 72 and 80 %, and Lombardia, now without sales, loses its class.
    map->NotifyFilterChanged();
    EXPECT_EQ(map->Levels[1].ClassWidth, 8);
    EXPECT_EQ(control->GetButtonFrame("Nazione.05"), 10);
    EXPECT_EQ(control->GetButtonState("Nazione.03"), 1);
    // A new filter changes the grid's figures even where the area is the same, so the refresh is
    // unconditional.
    EXPECT_FALSE(gridRefreshes.last());
}

TEST_F(RegionMapTest, ValueViewsLeaveLocksAloneAndRestoreThemOnTheInteractiveMap)
{
    map->RepaintMap(1, QString());
    click("Nazione.05");
    // Looked up on the interactive map, for a click after the areas have stopped reacting.
    const QPoint piemonte = inside("Nazione.01");
    SetViewMark(&MapView::percent, true);
    map->RepaintMap(1, QString());
    paint();
    EXPECT_EQ(control->GetButtonState("Nazione.05"), 5); // drawn up, still locked for the grid
    EXPECT_TRUE(map->IsAreaLocked(1, "Nazione.05"));
    // Building a value view also fills in the shares of the level's areas.
    EXPECT_GT(map->Levels[1].Areas.Find("05")->Percent, 0);
    click(piemonte);
    EXPECT_FALSE(map->IsAreaLocked(1, "Nazione.01"));

    SetViewMark(&MapView::percent, false);
    map->RepaintMap(1, QString());
    // No click came in between: the locked look is restored from the list, which the value view
    // left untouched.
    EXPECT_EQ(control->GetButtonState("Nazione.05"), 2);
}

// Every region of the generated nation map with the label geometry and the sales
// of the demo country, so that the labels crowd as they do there.
void giveEveryRegionSales(FixtureDb& db)
{
    // The line and text gaps are 10 and 2 for labels to the right of their area. Regions 17 and 18
    // have -10 and -52, so their labels go to the left.
    const struct {
        const char* code;
        int gapX, gapY, lineX, textGapX;
        double value;
    } regions[] = {
        {"01", -5, 9, 10, 2, 34423888},    {"02", -4, 0, 10, 2, 1477907},   {"03", -6, -2, 10, 2, 85012704},
        {"04", -5, -1, 10, 2, 8556408},    {"05", -6, 9, 10, 2, 35749145},  {"06", -5, -4, 10, 2, 8446081},
        {"07", -26, 9, 10, 2, 13553783},   {"08", 0, -4, 10, 2, 31485335},  {"09", 5, -1, 10, 2, 20136763},
        {"10", -5, 1, 10, 2, 4324569},     {"11", 6, 2, 10, 2, 7550640},    {"12", -5, 0, 10, 2, 34696422},
        {"13", -2, 2, 10, 2, 4918521},     {"14", 2, 3, 10, 2, 1613698},    {"15", 0, -11, 10, 2, 20861764},
        {"16", -34, -25, 10, 2, 14955770}, {"17", 1, 2, -10, -52, 1910070}, {"18", 3, -9, -10, -52, 9525604},
        {"19", 17, -14, 10, 2, 15891902},  {"20", 1, -16, 10, 2, 7675030},
    };
    // The fixture's own sales would change the shares, so the total must come from the rows below
    // alone.
    db.exec("DELETE FROM tSellout");
    // Europa, a continent: not on the nation map.
    db.exec("INSERT INTO tSellout (fCustomer_ID, fYear, fQuantity, fValue) VALUES ('C5', '2024', 1, 5000000)");
    for (const auto& r : regions) {
        // Some of these regions are already in the fixture, hence REPLACE. The vertical parts of
        // the line and the text gap, -10 and -8, are the same for every region.
        db.exec(QStringLiteral("INSERT OR REPLACE INTO tRegion (fRegion_cd, fRegion_dn, fMapGap_X, fMapGap_Y, fLine_X, "
                               "fLine_Y, fTextGap_X, fTextGap_Y) VALUES ('%1', 'Region %1', %2, %3, %4, -10, %5, -8)")
                    .arg(r.code)
                    .arg(r.gapX)
                    .arg(r.gapY)
                    .arg(r.lineX)
                    .arg(r.textGapX));
        db.exec(QStringLiteral("INSERT OR REPLACE INTO tCustomer (fCustomer_ID, fRegion_cd) VALUES ('R%1', '%1')")
                    .arg(r.code));
        // Each value is written with two fixed decimals, so a large one cannot reach the SQL in
        // exponent form.
        db.exec(QStringLiteral(
                    "INSERT INTO tSellout (fCustomer_ID, fYear, fQuantity, fValue) VALUES ('R%1', '2024', 1, %2)")
                    .arg(r.code)
                    .arg(r.value, 0, 'f', 2));
    }
}

TEST_F(RegionMapTest, EveryRegionsLabelCanBeReadInBothViews)
{
    giveEveryRegionSales(fixture->db());
    // Under the separators of an Italian user.
    const QString decimal = modInterSetting::DecimalSeparator, thousand = modInterSetting::ThousandSeparator;
    modInterSetting::SetSeparators(",", ".");
    const QRect bounds(0, 0, control->width(), control->height());
    // The pointer to member lets one loop switch each view on, check its labels and switch it off
    // again.
    for (bool MapView::*view : {&MapView::percent, &MapView::value}) {
        SetViewMark(view, true);
        map->RepaintMap(1, QString());
        paint();
        const QList<MapDecorations::DrawnLabel>& labels = map->LabelsDrawn();
        // Twenty regions and twenty labels: here none may be left out for lack of room.
        EXPECT_EQ(labels.size(), 20) << "the continent, not on this map, has none";
        for (const MapDecorations::DrawnLabel& a : labels) {
            EXPECT_TRUE(bounds.contains(a.box)) << a.code.toStdString();
            for (const MapDecorations::DrawnLabel& b : labels) {
                // A label overlaps itself, so it is skipped by address. Every other pair is met in
                // both orders, which tests each line against each other label.
                if (&a == &b)
                    continue;
                EXPECT_FALSE(a.box.intersects(b.box)) << a.code.toStdString() << " over " << b.code.toStdString();
                EXPECT_FALSE(modLabelLayout::SegmentTouches(b.lineStart, b.lineEnd, a.box))
                    << "the line of " << b.code.toStdString() << " crosses " << a.code.toStdString();
            }
        }
        // The 20 regions sum to 362,766,004, and Europa brings the total to 367,766,004.
        // Lombardia's 85,012,704 is 23.12 % of that; without Europa it would be 23.43 %.
        auto lombardia = std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.code == "03"; });
        ASSERT_NE(lombardia, labels.end());
        // Its share of all maps, Europa included.
        EXPECT_EQ(lombardia->text, view == &MapView::value ? "85.012.704,00" : "23,12%");
        // Switched off before the next pass, so that the two views are never on together.
        SetViewMark(view, false);
    }
    modInterSetting::SetSeparators(decimal, thousand);
}

TEST_F(RegionMapTest, WhatTheViewMenuOffersFollowsTheLevelSettings)
{
    // A reference to the program's own record: each RepaintMap below changes what it shows,
    // without fetching it again.
    const MapViewOffer& offer = State().mapViewOffer();
    modParam::LoadParam(QStringLiteral("StatisticLevel"), "11110", true);
    map->RepaintMap(3, "001");
    EXPECT_FALSE(offer.percentAndValue);
    // The graphic view has its own rule and stays on offer where percent and value are not.
    EXPECT_TRUE(offer.graphic);
    modParam::LoadParam(QStringLiteral("GeographLevelFlag"), "0100", true);
    map->RepaintMap(2, "01");
    EXPECT_TRUE(offer.percentAndValue);
    EXPECT_FALSE(offer.flags);
    map->RepaintMap(1, QString());
    // Under this setting flags are offered on the nation map but not at levels 2 and 4, so the
    // offer must be worked out again at each change of level.
    EXPECT_TRUE(offer.flags);
    map->RepaintMap(4, QString());
    EXPECT_FALSE(offer.flags);

    // After the paint: the nation with provinces by its level digit, the other
    // areas not on the nation-with-provinces map.
    modParam::LoadParam(QStringLiteral("GeographicLevel"), "11110", true);
    // The two entries checked next are settled by the paint, not by loading the setting.
    paint();
    EXPECT_FALSE(offer.nationWithProvinces);
    EXPECT_FALSE(offer.otherAreas);
}
