/*
 * Runs the interactive area map: it loads a level into the control, turns the control's events
 * into locked areas, flags and zooming, and tells the window through hooks. RepaintMap builds the
 * map and caches the view mode, and PaintAfter then adds what lies on top: values, legend and
 * flags. Levels holds the areas and locked buttons of each level, and CurrentLevel says which one
 * is shown. Clicks are judged by comparing the button state saved in ButtonDown with the one found
 * in ButtonPress. Grid refreshes come from clicks, the timer or, after a change of map, the end of
 * the paint.
 */
#include "clsRegionMap.h"

#include "MapDecorations.h"
#include "ProgramState.h"
#include "modLocalDb.h"
#include "modFlag.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"
#include "modSlotGuard.h"
#include "modStandard.h"
#include "modUtility.h"
#include "modWinUtil.h"

#include <CQuennaCtrl.h>

#include <QLabel>
#include <QTimer>

#include <cmath>

using namespace modGeoMap;

namespace {

// Button states of the map (the control's states).
constexpr short kStateNormal = 0;
constexpr short kStateInactive = 1;
constexpr short kStateDown = 2;
constexpr short kStateInert = 5;

// Control events by type (MouseEvent).
constexpr int kPointerMoved = 0;
constexpr int kLeftDown = 1;
constexpr int kRightDown = 2;
constexpr int kLeftDoubleClick = 5;

constexpr int kTextZoomNotEnabled = 557;
constexpr int kTextFlagDetail = 556;    // "Click to show Flag detail"
constexpr int kTextFlagPlacing = 558;   // left button: detail, right button: draw

const QString kRefreshTimer = QStringLiteral("RefrashData");

// The flag's tool tip stands this far right of and below its picture's corner.
constexpr int kToolTipGap = 20;

// Colours are 0x00BBGGRR.
constexpr quint32 rgb(int r, int g, int b)
{
    // Red goes into the lowest byte: rgb(255, 255, 0) gives 0x00FFFF, which is yellow in this
    // order.
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}

ProgramState& state() { return ProgramState::instance(); }

bool flagsActive() { return state().flagsActive(); }

} // namespace

// The control is kept by reference and must outlive this object. Hooks may be left unset; each is
// tested before it is called.
clsRegionMap::clsRegionMap(CQuennaCtrl& qnsMap, Hooks hooks) : m_map(qnsMap), m_hooks(std::move(hooks)) {}

// The context bounds the life of the connections: Qt drops them when it is destroyed. The handlers
// use this object, so it must exist as long as they are connected. Each handler runs inside
// modSlotGuard::Reported.
void clsRegionMap::ConnectControlEvents(QObject* context)
{
    auto guarded = [](auto work) { modSlotGuard::Reported(work); };
    QObject::connect(&m_map, &CQuennaCtrl::ButtonDown, context,
                     [=, this](const QString& name, const QString&) { guarded([&] { ButtonDown(name); }); });
    QObject::connect(&m_map, &CQuennaCtrl::ButtonPress, context,
                     [=, this](const QString& name, const QString&) { guarded([&] { ButtonPress(name); }); });
    QObject::connect(&m_map, &CQuennaCtrl::ButtonMouseMove, context,
                     [=, this](const QString& name, const QString&, short) { guarded([&] { ButtonMouseMove(name); }); });
    QObject::connect(&m_map, &CQuennaCtrl::ButtonLostFocus, context,
                     [=, this](const QString& name, const QString&) { guarded([&] { ButtonLostFocus(name); }); });
    QObject::connect(&m_map, &CQuennaCtrl::Timer, context, [=, this](const QString&) { guarded([&] { Timer(); }); });
    QObject::connect(&m_map, &CQuennaCtrl::MouseEvent, context,
                     [=, this](short type, short, qint32 x, qint32 y) { guarded([&] { MouseEvent(type, x, y); }); });
    // PaintAfter comes from inside the control's paint: a message box there would
    // run an event loop in the paint, so what it reports (the grid's database
    // errors too) is shown once the paint is over.
    QObject::connect(&m_map, &CQuennaCtrl::PaintAfter, context, [=, this] {
        const modStandard::MessageDeferral afterThePaint(m_map.isPainting());
        guarded([&] { PaintAfter(); });
    });
}

// ---- map building ----

void clsRegionMap::PrepareMapControl(int level)
{
    // Set before anything else, because the handlers and PaintAfter look up areas and locks
    // through CurrentLevel.
    CurrentLevel = level;
    MapViewOffer offer = state().mapViewOffer();
    // The level flags are read at position level + 1, so level 2 reads position 3. The offer is
    // read, changed and stored back, which keeps its other fields as they were.
    const bool statistic = modParam::FlagAt(modParam::StatisticLevel(), level + 1);
    offer.percentAndValue = level < LevelProvince && statistic;
    offer.graphic = statistic;
    offer.flags = modParam::FlagAt(modParam::GeographLevelFlag(), level + 1);
    state().setMapViewOffer(offer);
    m_map.ResetControl();
    m_map.setFullBackground(true);
    m_map.SetTimer(kRefreshTimer, 1000);
    m_map.setLabelFontSize(24);
    m_map.setLabelFontBold(true);
    m_map.setLabelShadow(true);
    m_map.setLabelForeColor(rgb(255, 255, 0));
    m_map.setLabelShadowColor(rgb(0, 0, 0));
    // The control's own status bar is kept out of sight: the window names the area.
    m_map.setStatusbarX(0);
    m_map.setStatusbarY(-10);
    m_map.setStatusbarW(0);
    m_map.setStatusbarH(0);
    m_map.setStatusbarForeColor(0xC0C0C0);
}

// The order counts: the level is prepared and its areas loaded before the form is opened, and
// ColourAreas needs both the areas and the open form's buttons. PlainView and m_graphicMap are
// fixed here and describe the map as built until the next call.
void clsRegionMap::RepaintMap(int MapType, const QString& area_CD)
{
    modWinUtil::ShowHourglass();
    PrepareMapControl(MapType);
    PlainView = IsViewMode(5);
    Levels.LoadLevelAreas(MapType, area_CD);
    const bool graphic = IsViewMode(3);
    m_graphicMap = graphic;

    int x = modParam::NationMapGapX();
    int y = modParam::NationMapGapY();
    GetSubMapOffset(MapType, area_CD, x, y);

    const QString levelName = GetLevelName(MapType);
    const QString base = MapBaseName(MapType, area_CD, graphic);
    m_map.setBitmapPath(graphic ? modMain::ResourcePath10 : modMain::ResourcePath07);
    m_map.setBitmapResource(base + QStringLiteral(".res"));
    m_map.StartForm(levelName);
    // The object text is the file name followed by the offset, so offsets 10 and 20 give a text
    // ending in ".qns,10,20".
    m_map.AddObject(levelName, base + QStringLiteral(".qns,") + modUtility::TrimNumStr(x) + QLatin1Char(',') +
                                   modUtility::TrimNumStr(y));
    m_map.EndForm();
    m_map.OpenForm(levelName);
    if (graphic)
        ColourAreas(MapType, levelName);
    PointerX = 0;
    PointerY = 0;
    // The label positions belong to the previous map; DrawAreaValues fills the list again after
    // the paint.
    m_labels.clear();
    ShowFlagToolTip(false, 0, 0, QString()); // until the pointer finds a flag again
    // The newly opened form does not know the locks kept in Levels, so their look is restored. In
    // the other views PaintAfter shows the locked areas as released instead.
    if (PlainView)
        RelockAreas(MapType);
    modWinUtil::ResetPointer();
}

void clsRegionMap::LeaveFlags()
{
    MapView view = state().mapView();
    view.addFlag = false;
    state().setMapView(view);
    state().setFlagsShown(false);
    modFlag::initFlagArray();
}

void clsRegionMap::ShowMapType(int level)
{
    if (flagsActive())
        LeaveFlags(); // flags belong to the map they were placed on
    ShowAreaName(QString());
    // PlainView gets its new value inside RepaintMap, so it can only be tested afterwards. The
    // grid is not refreshed here but at the end of PaintAfter, once the new map is painted.
    RepaintMap(level, Levels[level].Code);
    if (PlainView)
        GridRefreshPending = true;
}

void clsRegionMap::InactiveAllButton()
{
    // This local name hides the helper state() within the method.
    const MapLevelState& state = Levels[CurrentLevel];
    for (const clsGeoArea& area : state.Areas) {
        const QString name = GetAreaButtonName(CurrentLevel, area.Code);
        m_map.SetButtonState(name, kStateNormal, true);
        m_map.SetButtonState(name, kStateInactive, true);
    }
}

// Fills the areas of the level with the sales values of the active filter. Callers read Value,
// Range and ClassWidth from Levels[level] afterwards, so this has to run first.
bool clsRegionMap::LoadAreaValues(int level)
{
    modAreaValues::SalesQuery query;
    query.level = level;
    query.levelCode = Levels[level].Code;
    query.whereSellout = state().activeFilter().WhereSellout;
    query.mainMapOnly = IsViewMode(8);
    // The instance is fetched by its full name because the new variable hides the helper state().
    // The summary is asked about only while the local database is open; otherwise useSummary keeps
    // its default.
    if (const ProgramState& state = ProgramState::instance(); state.isLocalDatabaseOpen())
        query.useSummary = modAreaValues::HasSalesSummary(state.localDatabase());
    modWinUtil::ShowHourglass();
    const bool ok = Values.LoadAreaValues(level, Levels[level], query);
    modWinUtil::ResetPointer();
    return ok;
}

bool clsRegionMap::AreasReact() const
{
    // The control still reports the pointer over inactive areas, which stand
    // under the flags while those are shown.
    return PlainView && !flagsActive();
}

bool clsRegionMap::ShownWithoutClass(const clsGeoArea& area) const
{
    // Uses the mode stored when the map was built, not the current view mode, so the answer
    // matches the colours ColourAreas gave.
    return m_graphicMap && area.Range == 0;
}

void clsRegionMap::ColourAreas(int level, const QString& levelName)
{
    LoadAreaValues(level);
    for (const clsGeoArea& area : Levels[level].Areas) {
        // The button name is the form's name, a point and the key of the area. An area of class 3
        // gets frame 3, while one of class 0 is set inactive.
        const QString name = levelName + QLatin1Char('.') + GetButtonKey(level, area.Code);
        if (ShownWithoutClass(area))
            m_map.SetButtonState(name, kStateInactive, true); // no sales: not the first class's colour
        else
            m_map.SetButtonFrame(name, short(area.Range), 1);
    }
}

// ---- selection ----

bool clsRegionMap::IsAreaLocked(int level, const QString& buttonName) const
{
    return Levels[level].LockedButtons.Contains(buttonName);
}

// Only records the lock and does not change the button's look: after a click the control already
// shows it down, and other callers must set the state themselves. The hint is updated only if the
// set changed.
void clsRegionMap::LockArea(int level, const QString& buttonName)
{
    if (Levels[level].LockedButtons.Add(buttonName))
        ShowLevelHint();
}

// Unlike LockArea, this also resets the look of the button. A name that was not locked changes
// nothing.
void clsRegionMap::UnlockArea(int level, const QString& buttonName)
{
    if (!Levels[level].LockedButtons.Remove(buttonName))
        return;
    m_map.SetButtonState(buttonName, kStateNormal, true);
    ShowLevelHint();
}

void clsRegionMap::RelockAreas(int level)
{
    for (const QString& name : Levels[level].LockedButtons.Names())
        m_map.SetButtonState(name, kStateDown, true);
}

// Changes only the look; the names stay in LockedButtons, so RelockAreas can show them again when
// the plain view returns. Areas without a class are skipped to keep the inactive look they got
// from ColourAreas.
void clsRegionMap::ReleaseLockedButtons(int level)
{
    for (const QString& name : Levels[level].LockedButtons.Names()) {
        const clsGeoArea* area = Levels[level].Areas.Find(GetAreaCodeFromButton(name, Levels[level].Code));
        if (area && ShownWithoutClass(*area))
            continue;
        m_map.SetButtonState(name, kStateNormal, true);
    }
}

// Empties the lock set as well as resetting the look. The grid is told once after the loop, when
// the set is already empty, and not once per area.
void clsRegionMap::UnlockAllAreas(int level)
{
    for (const QString& name : Levels[level].LockedButtons.Names()) {
        m_map.SetButtonState(name, kStateNormal, true);
        m_map.SetButtonOn(name, m_map.GetButtonState(name) == kStateDown ? 1 : 0);
    }
    Levels[level].LockedButtons.Clear();
    HoverButton.clear();
    if (m_hooks.refreshGrid)
        m_hooks.refreshGrid(true);
}

void clsRegionMap::SetAreaButtonsInert(int level)
{
    // Areas without a class stay inactive, so that the inert state does not replace the look that
    // marks them as having no sales.
    for (const clsGeoArea& area : Levels[level].Areas) {
        if (!ShownWithoutClass(area))
            m_map.SetButtonState(GetAreaButtonName(level, area.Code), kStateInert, false);
    }
}

void clsRegionMap::ShowLevelHint()
{
    const MapLevelState& state = Levels[CurrentLevel];
    modStandard::SetStatusText(state.LockedButtons.IsEmpty() ? state.LockHint : state.LockedHint);
}

QString clsRegionMap::ShowAreaName(const QString& buttonName)
{
    QString descr;
    if (!buttonName.isEmpty()) {
        const clsGeoArea* area =
            Levels[CurrentLevel].Areas.Find(GetAreaCodeFromButton(buttonName, Levels[CurrentLevel].Code));
        if (area)
            descr = area->Descr;
    }
    // The hook gets a trailing blank even when there is no name, so its text is never empty. The
    // returned description has no such blank.
    if (m_hooks.showAreaName)
        m_hooks.showAreaName(descr + QLatin1Char(' '));
    return descr;
}

// The hovered area is forgotten only if nothing is locked and the last known pointer position lies
// off every area. The hook's true asks for a refresh only if the selection changed, which makes
// repeated calls from the timer cheap.
void clsRegionMap::UpdateGridSelection()
{
    if (Levels[CurrentLevel].LockedButtons.IsEmpty() && m_map.IsInsideButton(short(PointerX), short(PointerY)).isEmpty())
        HoverButton.clear();
    if (m_hooks.refreshGrid)
        m_hooks.refreshGrid(true);
}

QString clsRegionMap::HoverCode() const
{
    return GetAreaCodeFromButton(HoverButton, Levels[CurrentLevel].Code);
}

// Reads the text the control holds for the button, without a lookup in Levels.
QString clsRegionMap::GetAreaDescription(const QString& buttonName) const
{
    return m_map.GetButtonStatusbar(buttonName);
}

// ---- the control's events ----

void clsRegionMap::ButtonDown(const QString& buttonName)
{
    if (!AreasReact())
        return;
    // Keeps the state before the click takes effect; ButtonPress and Zoom both rely on it.
    DownButton = buttonName;
    DownState = m_map.GetButtonState(buttonName);
}

void clsRegionMap::ButtonPress(const QString& buttonName)
{
    if (!AreasReact())
        return;
    PressedButton = buttonName;
    PressedState = m_map.GetButtonState(buttonName);
    // Going from normal (0) to down (2) is a new lock. Any other pair counts as a release, for
    // example a click on an area that was already down, and then the control's own switch is
    // turned off too.
    if (DownState == kStateNormal && PressedState == kStateDown) {
        LockArea(CurrentLevel, DownButton);
    } else {
        m_map.SetButtonOn(buttonName, 0);
        UnlockArea(CurrentLevel, DownButton);
    }
    if (m_hooks.refreshGrid)
        m_hooks.refreshGrid(true);
}

// Only notes the area and shows its name. The grid follows later, through the timer or, with delay
// mode 0, a right click.
void clsRegionMap::ButtonMouseMove(const QString& buttonName)
{
    if (!AreasReact())
        return;
    HoverButton = buttonName;
    ShowAreaName(buttonName);
    ShowLevelHint();
    modWinUtil::ResetPointer();
}

void clsRegionMap::ButtonLostFocus(const QString& buttonName)
{
    if (!AreasReact())
        return;
    ShowAreaName(QString());
    HoverButton.clear();
    // Leaving an area restarts the delay, so a refresh comes only after the full number of ticks.
    DelayTicks = 0;
    modWinUtil::ResetPointer();
}

// With delay mode 2 the first tick counts to 1 and the second refreshes and starts again at 0.
// Mode 0 switches timed refreshes off, and a busy grid holds the count at 0 until it has finished.
void clsRegionMap::Timer()
{
    const bool busy = m_hooks.gridBusy && m_hooks.gridBusy();
    if (WindowDelayMode < 1 || busy) {
        DelayTicks = 0;
        return;
    }
    if (++DelayTicks >= WindowDelayMode) {
        DelayTicks = 0;
        if (PlainView)
            UpdateGridSelection();
    }
}

void clsRegionMap::MouseEvent(int eventType, int x, int y)
{
    // Right after this event the control draws the area under the pointer again
    // for its new look, over the flags on it: they are drawn again once it has.
    if (flagsActive() && !modFlag::IsFlagArrayEmpty() && !m_flagRedrawPending) {
        // The pending mark merges a run of mouse events into one redraw. The zero timer fires once
        // control returns to the event loop, and flagsActive is tested again because flags may
        // have been left by then. The member context cancels the call if this object is destroyed
        // first.
        m_flagRedrawPending = true;
        QTimer::singleShot(0, &m_timerContext, [this] {
            m_flagRedrawPending = false;
            if (flagsActive())
                DrawFlags();
        });
    }
    switch (eventType) {
    case kPointerMoved:
        PointerX = x;
        PointerY = y;
        if (flagsActive())
            PointAtFlags(x, y);
        break;
    case kLeftDown:
        if (flagsActive()) {
            const int index = modFlag::FlagAt(x, y);
            if (index >= 0 && m_hooks.showFlag)
                m_hooks.showFlag(index);
        }
        break;
    case kRightDown: {
        const bool onArea = !m_map.IsInsideButton(short(x), short(y)).isEmpty();
        // While flags are placed, the right button never opens the view menu: it adds a flag on an
        // area and does nothing beside one.
        if (IsViewMode(7)) {
            if (!onArea)
                break; // flags stand on areas
            if (m_hooks.addFlag)
                m_hooks.addFlag(x, y);
            break;
        }
        if (!onArea) {
            if (m_hooks.showViewMenu)
                m_hooks.showViewMenu(x, y);
        } else if (WindowDelayMode == 0) {
            UpdateGridSelection();
        }
        break;
    }
    case kLeftDoubleClick:
        Zoom(x, y);
        break;
    default:
        break;
    }
}

void clsRegionMap::Zoom(int x, int y)
{
    const QString name = m_map.IsInsideButton(short(x), short(y));
    if (name.isEmpty())
        return;
    // Stored before the tests below, so the code is kept even when no zoom follows.
    gZoomAreaCode = GetAreaCodeFromButton(name, Levels[CurrentLevel].Code);
    if (flagsActive())
        return;
    const int next = CurrentLevel + 1;
    // Level 0 has no zoom. From level 1 the next level is 2, and its permission stands at position
    // 3.
    if (CurrentLevel <= 0 || !modParam::FlagAt(modParam::GeographicLevel(), next + 1))
        return;

    // The first click of the double click changed the lock of the area: undo it,
    // look included.
    if (DownState != kStateNormal) {
        LockArea(CurrentLevel, PressedButton);
        // LockArea leaves the look alone, so the down state is set here; UnlockArea in the other
        // branch does this itself.
        m_map.SetButtonState(PressedButton, kStateDown, true);
    } else {
        UnlockArea(CurrentLevel, PressedButton);
    }

    const QString code = GetAreaCodeFromButton(PressedButton, Levels[CurrentLevel].Code);
    const clsGeoArea* area = Levels[CurrentLevel].Areas.Find(code);
    if (!MapFileExists(modMain::ResourcePath07, code, CurrentLevel)) {
        modStandard::ShowUserMessage(modResource::LoadText(kTextZoomNotEnabled), modStandard::vbInformation);
        // The lock was changed back above, so the grid has to follow although the map stays.
        if (m_hooks.refreshGrid)
            m_hooks.refreshGrid(true);
        return;
    }
    MapLevelState& target = Levels[next];
    target.Title = area ? area->Descr : QString();
    target.Code = code;
    // Old locks of the next level belong to the area shown there before. They are cleared ahead of
    // RepaintMap, which would otherwise show them as locked in the plain view.
    target.LockedButtons.Clear();
    RepaintMap(next, code);
    ShowAreaName(QString());
    HoverButton = GetAreaCodeFromButton(m_map.IsInsideButton(short(PointerX), short(PointerY)), Levels[next].Code);
    UpdateGridSelection();
}

// Later drawings cover earlier ones: area states first, then labels, legend and flags. Moving a
// step up would let the areas or the legend hide what belongs above them.
void clsRegionMap::PaintAfter()
{
    ShowLevelHint();
    if (!PlainView) {
        ReleaseLockedButtons(CurrentLevel);
        SetAreaButtonsInert(CurrentLevel);
        if (IsViewMode(2))
            DrawAreaValues(CurrentLevel);
        if (IsViewMode(3))
            DrawLegend();
    }
    // While flags are placed or shown the areas are inactive, so that they do not
    // react; inactive, unlike inert, they still answer the hit test that places a
    // flag on an area.
    if (flagsActive()) {
        InactiveAllButton();
        DrawFlags();
    }
    MapViewOffer offer = state().mapViewOffer();
    offer.nationWithProvinces = modParam::FlagAt(modParam::GeographicLevel(), 5);
    // Other areas are offered on all levels except the region and the nation with provinces, and
    // only if GeographicWorld allows it.
    const bool nationWide = CurrentLevel != LevelRegion && CurrentLevel != LevelNationProvinces;
    offer.otherAreas = nationWide && modParam::GeographicWorld();
    state().setMapViewOffer(offer);
    if (GridRefreshPending) {
        // Cleared before the call, so that a paint set off by the refresh does not start it again.
        GridRefreshPending = false;
        if (m_hooks.refreshGrid)
            m_hooks.refreshGrid(false);
    }
}

// The flag under the pointer is named in a tool tip (when tool tips are on) and
// the status line says what a click does.
void clsRegionMap::PointAtFlags(int x, int y)
{
    const int index = modFlag::FlagAt(x, y);
    QString status;
    // A flag that stands on no area (a loaded set may hold one) is not named.
    const MapFlag* flag = index >= 0 ? &modFlag::gMapFlags().at(index) : nullptr;
    if (flag && !flag->ButtonName.isEmpty()) {
        // A flag at (100, 60) gets its tip at (120, 80). The status text appears even when tool
        // tips are switched off.
        ShowFlagToolTip(state().flagNamesShown(), flag->X + kToolTipGap, flag->Y + kToolTipGap, flag->Name);
        status = modResource::LoadText(kTextFlagDetail);
    } else {
        ShowFlagToolTip(false, 0, 0, QString());
    }
    // Comes last on purpose: while flags are placed, the text about placing replaces the detail
    // text on any area.
    if (IsViewMode(7) && !m_map.IsInsideButton(short(x), short(y)).isEmpty())
        status = modResource::LoadText(kTextFlagPlacing);
    modStandard::SetStatusText(status);
}

// The label is created at the first real need and belongs to the map widget, which deletes it.
void clsRegionMap::ShowFlagToolTip(bool show, int x, int y, const QString& text)
{
    if (!m_toolTip) {
        if (!show)
            return;
        m_toolTip = new QLabel(&m_map);
        m_toolTip->setObjectName(QStringLiteral("txtToolTip"));
        m_toolTip->setForegroundRole(QPalette::ToolTipText);
        m_toolTip->setBackgroundRole(QPalette::ToolTipBase);
        m_toolTip->setAutoFillBackground(true);
        m_toolTip->setFrameShape(QFrame::Box);
        m_toolTip->setMargin(2);
        // Without this the tip would take the mouse events itself, and the map would lose the
        // pointer beneath it.
        m_toolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (show) {
        m_toolTip->setText(text);
        m_toolTip->adjustSize();
        // Kept on the map: moved left or up when it would leave it.
        const int w = m_toolTip->width(), h = m_toolTip->height();
        // For a map 400 wide, a tip 60 wide at x 380 would end at 440, so it moves left by 90 to
        // 290. The size is valid only after adjustSize.
        if (m_map.width() < x + w)
            x -= w * 3 / 2;
        if (m_map.height() < y + h)
            y -= 2 * h;
        m_toolTip->move(x, y);
        m_toolTip->raise();
    }
    m_toolTip->setVisible(show);
}

// Flags are drawn after every paint, over the areas and the legend.
void clsRegionMap::DrawFlags()
{
    // A flag whose picture has no path is skipped and stays in the list.
    for (const MapFlag& flag : modFlag::gMapFlags()) {
        const QString path = modFlag::FlagPicturePath(flag.Picture);
        if (!path.isEmpty())
            m_map.DrawPicture(path, flag.X, flag.Y);
    }
}

void clsRegionMap::DrawAreaValues(int level)
{
    if (!IsViewMode(2))
        return;
    // Must precede the loop, which keeps pointers to the areas of this level until the labels are
    // drawn.
    LoadAreaValues(level);
    const MapLevelState& state = Levels[level];
    QList<MapDecorations::AreaAt> areas;
    for (const clsGeoArea& area : state.Areas) {
        if (area.Value <= 0)
            continue;
        const QString name = GetAreaButtonName(level, area.Code);
        if (m_map.GetButtonState(name) < 0)
            continue; // not on this map (a continent on the nation's)
        // The centre is rounded to whole pixels: a button at 10 with a width of 25 gives 22.5 and
        // so 23.
        const int x = int(std::lround(m_map.GetButtonX(name) + m_map.GetButtonWidth(name) / 2.0));
        const int y = int(std::lround(m_map.GetButtonY(name) + m_map.GetButtonHeight(name) / 2.0));
        areas.append({&area, QPoint(x, y)});
    }
    // The legend, drawn after the labels, is kept clear of them.
    QList<QRect> obstacles;
    if (IsViewMode(3) && state.ClassWidth > 0)
        obstacles.append(MapDecorations::LegendRect(m_map));
    // The limit of 30 counts all areas of the level, including those skipped above, so 31 areas
    // with only five labels still get the smaller type.
    m_labels = MapDecorations::DrawAreaLabels(m_map, areas, IsViewMode(0), state.Areas.Count() > 30, obstacles);
}

void clsRegionMap::DrawLegend()
{
    // The legend picture comes from ResourcePath07 even though the graphic map itself is read from
    // ResourcePath10.
    MapDecorations::DrawLegend(m_map, Levels[CurrentLevel].ClassWidth, modMain::ResourcePath07);
}

void clsRegionMap::NotifyFilterChanged()
{
    if (IsViewMode(4))
        RepaintMap(CurrentLevel, Levels[CurrentLevel].Code);
    // The hook's false forces the refresh: a new filter changes the rows while the selection stays
    // the same.
    if (m_hooks.refreshGrid)
        m_hooks.refreshGrid(false);
}

// Entries 0, 1 and 2 set delays of 1, 2 and 3 ticks, and entry 4 sets 0. Any other index returns
// to the stored setting, so nothing is written for it.
void clsRegionMap::MenuInteraction(int index)
{
    if (index >= 0 && index <= 2)
        WindowDelayMode = index + 1;
    else if (index == 4)
        WindowDelayMode = 0;
    else
        WindowDelayMode = modParam::DelayMode();
    if (WindowDelayMode != modParam::DelayMode())
        modParam::SetParam(QStringLiteral("DelayMode"), modUtility::TrimNumStr(WindowDelayMode));
}
