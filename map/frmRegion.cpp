/*
 * Puts the map on the left and the grid on the right of one window and passes calls between them.
 * The map object reaches the window and the grid through the hooks set in the constructor, while
 * the grid asks back through a selection provider that reads the level state in m_map->Levels.
 * Several menu procedures end in RepaintMap with the current level and its code, once the view
 * state or the flags have changed. The controls must exist before the map object, and the map
 * object before the texts are loaded. Closing and destruction share unload(), which does its work
 * once.
 */
#include "frmRegion.h"

#include "AreaGridPanel.h"
#include "frmAddFlag.h"
#include "frmFlagDetail.h"
#include "modFlag.h"
#include "frmFlagWindows.h"
#include "frmActiveFilter.h"
#include "ProgramState.h"
#include "frmMain.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modPictures.h"
#include "modResource.h"
#include "modSlotGuard.h"
#include "modStandard.h"
#include "modToolbarIcons.h"
#include "modWinUtil.h"

#include <CQuennaCtrl.h>

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMetaObject>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace modGeoMap;

namespace {

// The same string is the object name, the key that Instance() searches for and the name given to
// the registry, so the three uses have to keep agreeing.
const QString kFormName = QStringLiteral("frmRegion");

// Texts (interface text n, geographic text geo n).
constexpr int kTextCaption = 630;
constexpr int kTextZoomGrid = 627;
constexpr int kTextExport = 628;
constexpr int kTextClose = 629;
constexpr int kTextWithFlags = 232;
constexpr int kTextWithPercentage = 87;
constexpr int kTextWithSellout = 86;
constexpr int kTextNationWithSub = 201;

// The map area of every level's map, in control pixels.
constexpr int kMapWidth = kMapAreaWidth;
constexpr int kMapHeight = kMapAreaHeight;

// The smallest window: 12300 × 7200 twips.
constexpr int kMinWidth = 820;
// At 15 twips to the pixel (1440 to the inch at 96 dpi), 12300 / 15 = 820 and 7200 / 15 = 480.
constexpr int kMinHeight = 480;

// The two sets of texts are numbered separately, so geo decides which set id belongs to: the tips
// 22 and 23 are geographic texts, 627 to 629 interface texts.
QString text(int id, bool geo = false)
{
    return modResource::LoadText(id, geo);
}

// Hints and titles of each level: lock hint, locked hint, title (geographic texts;
// 0 where the title is the description of the area zoomed into).
struct LevelTexts {
    int lockHint;
    int lockedHint;
    int title;
};
// Indexed by map level, so the rows must stay in the order of the level constants. The third and
// fourth rows have title 0, for which RefreshLanguage() leaves the level's Title as it is instead
// of overwriting the description of an area.
constexpr LevelTexts kLevelTexts[kLevelCount] = {{20, 21, 6}, {15, 16, 24}, {10, 11, 0}, {25, 26, 0}, {10, 11, 24}};

QToolButton* toolButton(QWidget* parent, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(false);
    b->setIconSize(QSize(32, 32));
    b->setMinimumSize(44, 40);
    return b;
}

// A null pixmap stands for a picture that could not be had; the toolbar icon named by fallback is
// used then.
QIcon pictureOr(int id, modToolbarIcons::Picture fallback)
{
    const QPixmap picture = modPictures::BitmapOrNone(id);
    return picture.isNull() ? modToolbarIcons::ToolbarIcon(fallback) : QIcon(picture);
}

} // namespace

frmRegion::frmRegion()
{
    setObjectName(kFormName);
    setAttribute(Qt::WA_DeleteOnClose);
    modWinUtil::ShowHourglass();
    // The map object takes a reference to qnsMap and the hooks use m_grid and lblAreaName, so all
    // the controls have to be made first.
    buildLayout();

    // The hooks capture this, which holds because the window owns m_map. Through them the map can
    // refresh the grid, show a name or open a flag window without knowing this class.
    clsRegionMap::Hooks hooks;
    hooks.refreshGrid = [this](bool onlyIfChanged) { refreshGrid(onlyIfChanged); };
    hooks.gridBusy = [this] { return m_grid->refreshBusy(); };
    hooks.showAreaName = [this](const QString& name) { lblAreaName->setText(name); };
    hooks.showViewMenu = [this](int x, int y) { showViewMenu(x, y); };
    hooks.addFlag = [this](int x, int y) { addFlag(x, y); };
    hooks.showFlag = [this](int index) { showFlag(index); };
    m_map = std::make_unique<clsRegionMap>(*qnsMap, std::move(hooks));
    m_map->ConnectControlEvents(this);

    // The selection is built from the live state at each call instead of being stored. Every
    // locked button name is turned into its area code and looked up at the current level; an area
    // that is not found still goes in, with its code and an empty description. The hover name
    // likewise stays empty when no area has the hover code.
    m_grid->setSelectionProvider([this] {
        GridSelection s;
        const clsRegionMap& map = *m_map;
        const MapLevelState& state = map.Levels[map.CurrentLevel];
        s.level = map.CurrentLevel;
        s.levelCode = state.Code;
        s.levelTitle = state.Title;
        for (const QString& name : state.LockedButtons.Names()) {
            const QString code = GetAreaCodeFromButton(name, state.Code);
            const clsGeoArea* area = state.Areas.Find(code);
            s.locked.append({code, area ? area->Descr : QString()});
        }
        s.hoverCode = map.HoverCode();
        if (const clsGeoArea* area = state.Areas.Find(s.hoverCode))
            s.hoverName = area->Descr;
        s.mainMapView = IsViewMode(8);
        s.allMapsView = IsViewMode(9);
        return s;
    });
    connect(m_grid, &AreaGridPanel::selectionDescribed, this, [this](int level, const QString& text, bool single) {
        // The level arrives with the signal and is used as an index into Levels, so one out of
        // range is dropped.
        if (!IsLevel(level))
            return;
        m_map->Levels[level].SelectionText = text;
        m_map->Levels[level].SingleSelection = single;
    });
    connect(m_grid, &AreaGridPanel::refreshEnded, this, [this] { m_map->DelayTicks = 0; });

    // The load, in its order.
    RefreshLanguage();
    modStandard::SetStatusText(QString());
    MenuInteraction(-1);
    m_grid->InitGrids(modMain::GridIniPath);
    setUpToolbar();
    // A filter window that was loaded before the map is given this window's button here; otherwise
    // that happens in the button's click handler.
    if (frmActiveFilter* filter = qobject_cast<frmActiveFilter*>(modFormUtility::FindForm(QStringLiteral("frmActiveFilter"))))
        filter->SetActiveFilterButton(btnActiveFilter);
    // Drawing the map can call back through the hooks into the grid and the name label, so the
    // texts, the grids and the toolbar are ready before the first map is shown.
    m_map->ShowMapType(LevelNation);
    initFlagArray(); // flags left from another map have no place on this one
    modWinUtil::ResetPointer();
}

// After a normal close unload() has already run and returns at once. When it does work here, m_map
// and m_grid still exist, since members and child widgets are destroyed only after this body.
frmRegion::~frmRegion()
{
    // Destroyed without being closed (with its parent): the other windows may be
    // half gone, so only the window's own part of the unload runs.
    unload(false);
}

// The cast gives null both when no such form is loaded and when a form of another class bears the
// name, so callers have to test the result.
frmRegion* frmRegion::Instance()
{
    return qobject_cast<frmRegion*>(modFormUtility::FindForm(kFormName));
}

void frmRegion::buildLayout()
{
    setMinimumSize(kMinWidth, kMinHeight);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    outer->addWidget(m_splitter);

    // The map pane: the name of the area under the pointer over the map.
    m_mapPane = new QWidget(m_splitter);
    auto* mapColumn = new QVBoxLayout(m_mapPane);
    mapColumn->setContentsMargins(0, 0, 0, 0);
    lblAreaName = new QLabel(m_mapPane);
    lblAreaName->setObjectName(QStringLiteral("lblAreaName"));
    QFont nameFont = lblAreaName->font();
    nameFont.setBold(true);
    nameFont.setPointSize(nameFont.pointSize() + 2);
    lblAreaName->setFont(nameFont);
    mapColumn->addWidget(lblAreaName);
    qnsMap = new CQuennaCtrl(m_mapPane);
    qnsMap->setObjectName(QStringLiteral("qnsMap"));
    // The control keeps one size in pixels whatever the pane does; the stretch below it takes the
    // spare height and holds the map at the top.
    qnsMap->setFixedSize(kMapWidth, kMapHeight);
    qnsMap->setErrorDialogBox(false);
    mapColumn->addWidget(qnsMap, 0, Qt::AlignHCenter);
    mapColumn->addStretch(1);

    // The toolbar strip above the grid.
    auto* right = new QWidget(m_splitter);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    pnlButton = new QFrame(right);
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    pnlButton->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout(pnlButton);
    buttons->setContentsMargins(4, 4, 4, 4);
    btnMacroArea = toolButton(pnlButton, QStringLiteral("btnMacroArea"));
    btnNation = toolButton(pnlButton, QStringLiteral("btnNation"));
    btnGrid = toolButton(pnlButton, QStringLiteral("btnGrid"));
    btnExcel = toolButton(pnlButton, QStringLiteral("btnExcel"));
    btnExit = toolButton(pnlButton, QStringLiteral("btnExit"));
    btnActiveFilter = toolButton(pnlButton, QStringLiteral("btnActiveFilter"));
    btnActiveFilter->setCheckable(true);
    btnActiveFilter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnGrid->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    btnExcel->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnExit->setIcon(modToolbarIcons::ToolbarIcon(modToolbarIcons::Picture::Exit));
    // The event filter is what shows a button's tip in the status bar. btnActiveFilter is left
    // out: RefreshLanguage() gives it no Tag, and it stands apart behind the stretch.
    for (QToolButton* b : {btnMacroArea, btnNation, btnGrid, btnExcel, btnExit}) {
        buttons->addWidget(b);
        b->installEventFilter(this);
    }
    buttons->addStretch(1);
    buttons->addWidget(btnActiveFilter);
    rightColumn->addWidget(pnlButton);

    m_grid = new AreaGridPanel(right);
    rightColumn->addWidget(m_grid, 1);
    m_grid->lblAreaSelection->installEventFilter(this);

    // With factors 0 and 1 the extra width goes to the grid pane, as the map cannot use it.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    resize(1200, 620);

    // The handlers do their work inside modSlotGuard::Reported, because Qt does not support
    // exceptions that leave a slot and pass through its event loop.
    connect(btnMacroArea, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([&] { m_map->ShowMapType(LevelNielsen); }); });
    connect(btnNation, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([&] { btnNation_Click(); }); });
    connect(btnGrid, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([&] { btnGrid_Click(); }); });
    connect(btnExcel, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([&] { m_grid->btnExcel_Click(); }); });
    // Flag mode is left and the map repainted while the window is still whole. UnloadForm comes
    // last, as nothing of the window may be used after it.
    connect(btnExit, &QToolButton::clicked, this, [this] {
        modSlotGuard::Reported([&] {
            MenuInteractiveMap();
            modFormUtility::UnloadForm(this);
        });
    });
    connect(btnActiveFilter, &QToolButton::clicked, this, [this] {
        // The filter window tells the map of a change itself.
        modSlotGuard::Reported([&] { modFormRegistry::CallForm(QStringLiteral("frmActiveFilter"), "SelectFilter"); });
        // The click has already flipped the checked state of this checkable button, so the filter
        // window, when loaded, is handed the button again after the selection.
        frmActiveFilter* filter = qobject_cast<frmActiveFilter*>(modFormUtility::FindForm(QStringLiteral("frmActiveFilter")));
        if (filter)
            filter->SetActiveFilterButton(btnActiveFilter);
    });
}

void frmRegion::setUpToolbar()
{
    lblAreaName->clear();
    lblAreaName->setVisible(true);
    pnlButton->setVisible(true);
    m_grid->setVisible(true);
    // The Nielsen level in use; some map other than the nation's reachable. A hidden
    // button leaves its place to the ones on its right.
    const QString& levels = modParam::GeographicLevel();
    const bool nielsen = modParam::FlagAt(levels, 1);
    // Flag 1 counts here as well, so the nation button is shown whenever the Nielsen button is,
    // and the toolbar offers a way back from the Nielsen map.
    const bool otherMaps = modParam::FlagAt(levels, 1) || modParam::FlagAt(levels, 3) || modParam::FlagAt(levels, 4);
    btnMacroArea->setEnabled(nielsen);
    btnMacroArea->setVisible(nielsen);
    btnNation->setEnabled(otherMaps);
    btnNation->setVisible(otherMaps);
}

// From a province map the button goes up one step to the region map; from every other level it
// goes straight to the nation.
void frmRegion::btnNation_Click()
{
    m_map->ShowMapType(m_map->CurrentLevel == LevelProvince ? LevelRegion : LevelNation);
}

// Switches between grid alone and map with grid. While the map pane is hidden both map buttons are
// disabled, so the level cannot be changed from the toolbar out of sight. A button that
// setUpToolbar() hid stays hidden, because only the enabled state changes here.
void frmRegion::btnGrid_Click()
{
    if (m_grid->isHidden())
        return;
    m_gridZoomed = !m_gridZoomed;
    m_mapPane->setVisible(!m_gridZoomed);
    btnNation->setEnabled(!m_gridZoomed);
    btnMacroArea->setEnabled(!m_gridZoomed);
}

void frmRegion::refreshGrid(bool onlyIfChanged)
{
    m_grid->RefreshGrid(onlyIfChanged);
}

// Needs m_map and m_grid, so the constructor calls it only after both are made. It can be called
// again later to replace the texts in place.
void frmRegion::RefreshLanguage()
{
    setWindowTitle(text(kTextCaption));
    m_grid->RefreshLanguage();
    const struct {
        QToolButton* button;
        int id;
        bool geo;
    } tips[] = {{btnMacroArea, 22, true}, {btnNation, 23, true}, {btnGrid, kTextZoomGrid, false},
                {btnExcel, kTextExport, false}, {btnExit, kTextClose, false}};
    for (const auto& t : tips) {
        const QString tip = text(t.id, t.geo);
        t.button->setToolTip(tip);
        // eventFilter() reads this property for the status bar, so it has to change together with
        // the tooltip.
        t.button->setProperty("Tag", tip);
    }
    btnNation->setIcon(pictureOr(modResource::PictureBase + 4, modToolbarIcons::Picture::Map));
    btnMacroArea->setIcon(pictureOr(modResource::PictureBase + 5, modToolbarIcons::Picture::Map));
    for (int level = 0; level < kLevelCount; ++level) {
        MapLevelState& state = m_map->Levels[level];
        state.LockHint = text(kLevelTexts[level].lockHint, true);
        state.LockedHint = text(kLevelTexts[level].lockedHint, true);
        if (kLevelTexts[level].title)
            state.Title = text(kLevelTexts[level].title, true);
    }
}

void frmRegion::InactiveAllButton() { m_map->InactiveAllButton(); }

void frmRegion::SaveGridFormatToFile(const QString& FileName) { m_grid->SaveGridFormatToFile(FileName); }

void frmRegion::LoadGridFormatFromFile(const QString& FileName) { m_grid->LoadGridFormatFromFile(FileName); }

// The name label is cleared because it belongs to the drawing being replaced. Passing the level's
// own code keeps the map on the area it already shows.
void frmRegion::MenuValoriGrafica()
{
    lblAreaName->clear();
    RepaintMap(m_map->CurrentLevel, m_map->Levels[m_map->CurrentLevel].Code);
}

// The argument is not used: what to draw comes from the shared view state.
void frmRegion::MenuPercentAndValue(bool)
{
    MenuValoriGrafica();
}

void frmRegion::MenuInteraction(int Index) { m_map->MenuInteraction(Index); }

void frmRegion::MenuCancSelCorr() { m_map->UnlockAllAreas(m_map->CurrentLevel); }

// The first view that applies gives both the suffix and the print kind: active flags win over view
// mode 0, and that over view mode 1. When none applies the suffix stays empty and the title is the
// level's text alone.
void frmRegion::MenuPrintGrafica()
{
    QString suffix;
    if (ProgramState::instance().flagsActive()) {
        suffix = QLatin1Char(' ') + text(kTextWithFlags);
        gPrintMapKind = 2;
    } else if (IsViewMode(0)) {
        suffix = QLatin1Char(' ') + text(kTextWithPercentage);
        gPrintMapKind = 1;
    } else if (IsViewMode(1)) {
        suffix = QLatin1Char(' ') + text(kTextWithSellout);
        gPrintMapKind = 1;
    }
    const bool graphic = IsViewMode(3);
    QString title;
    switch (m_map->CurrentLevel) {
    case LevelNielsen:
        title = text(graphic ? 3 : 6, true) + suffix;
        break;
    case LevelNation:
        title = QLatin1Char(' ') + text(graphic ? 1 : 2, true) + suffix;
        break;
    case LevelRegion:
        // Title holds the description of the area zoomed into, so for Piemonte the name follows
        // text 12 and the suffix comes last.
        title = text(12, true) + QLatin1Char(' ') + m_map->Levels[LevelRegion].Title + QLatin1Char(' ') + suffix;
        break;
    case LevelProvince:
        title = text(4, true) + QLatin1Char(' ') + m_map->Levels[LevelProvince].Title + QLatin1Char(' ') + suffix;
        break;
    default:
        title = text(kTextNationWithSub) + QLatin1Char(' ') + suffix;
        break;
    }
    modWinUtil::ShowHourglass();
    const QString preview = QStringLiteral("frmPrintPreview");
    if (QWidget* form = modFormRegistry::FormInstance(preview)) {
        // The preview is called by method name, so its class need not be known here. Qt records a
        // const QString& parameter as QString, so this signature fits either way of declaring it.
        // The title has to be handed over before the modal show, which blocks until the preview is
        // closed.
        if (form->metaObject()->indexOfMethod("TypeGraph(QString)") >= 0)
            QMetaObject::invokeMethod(form, "TypeGraph", Qt::DirectConnection, Q_ARG(QString, title));
    }
    modFormRegistry::ShowFormModal(preview);
    modWinUtil::ResetPointer();
}

void frmRegion::MenuExportList() { m_grid->MenuExportList(); }

void frmRegion::MenuWorkOnList() { m_grid->MenuWorkOnList(); }

void frmRegion::RepaintMap(int MapType, const QString& area_CD) { m_map->RepaintMap(MapType, area_CD); }

QList<QStringList> frmRegion::LoadCurrentPercent() const
{
    return AreaValues::CurrentPercentRows(m_map->Levels[m_map->CurrentLevel]);
}

void frmRegion::NotifyFilterChanged() { m_map->NotifyFilterChanged(); }

void frmRegion::MenuAddFlag(bool)
{
    RepaintMap(m_map->CurrentLevel, m_map->Levels[m_map->CurrentLevel].Code);
}

void frmRegion::initFlagArray() { modFlag::initFlagArray(); }

// The place is handed over before the window opens: the point, the button under it, the control
// form on show and the level. The repaint follows whether or not a flag was added, since the
// window's outcome is not asked for.
void frmRegion::addFlag(int x, int y)
{
    auto* window = qobject_cast<frmAddFlag*>(modFormRegistry::FormInstance(QStringLiteral("frmAddFlag")));
    if (!window)
        return;
    window->SetPlace({x, y, qnsMap->IsInsideButton(short(x), short(y)), qnsMap->GetCurrentForm(), m_map->CurrentLevel});
    modFormRegistry::ShowFormModal(QStringLiteral("frmAddFlag"));
    RepaintMap(m_map->CurrentLevel, m_map->Levels[m_map->CurrentLevel].Code);
}

// The detail window of a flag; it may ask for the flag to be removed.
void frmRegion::showFlag(int index)
{
    if (index < 0 || index >= modFlag::gMapFlags().size())
        return;
    // A copy, so the fields stay valid even if the list of flags changes while the detail window
    // is open.
    const MapFlag flag = modFlag::gMapFlags().at(index);
    auto* detail = qobject_cast<frmFlagDetail*>(modFormRegistry::FormInstance(QStringLiteral("frmFlagDetail")));
    if (!detail)
        return;
    detail->ShowFlagDetail(GetAreaDescription(flag.ButtonName), flag.Name, flag.Memo, flag.Picture, flag.Value,
                           flag.X, flag.Y);
    const FlagDetailChoice choice = detail->Choose();
    // The flag is found again by the exact point in the choice and not by index, which could be
    // out of date once the window has closed.
    if (choice.removeFlag) {
        modFlag::RemoveFlagAt(choice.x, choice.y);
        RepaintMap(m_map->CurrentLevel, m_map->Levels[m_map->CurrentLevel].Code);
    }
}

// LeaveFlags() comes first, so that the repaint already draws the map outside flag mode.
void frmRegion::MenuInteractiveMap()
{
    m_map->LeaveFlags();
    RepaintMap(m_map->CurrentLevel, m_map->Levels[m_map->CurrentLevel].Code);
}

QString frmRegion::GetAreaDescription(const QString& strButtonName) const
{
    return m_map->GetAreaDescription(strButtonName);
}

void frmRegion::MenuNatWithSub() { m_map->ShowMapType(LevelNationProvinces); }

QString frmRegion::GetWhereRangeSub(const QString& regionCode) { return m_grid->GetWhereRangeSub(regionCode); }

// Opens the main window's own view menu at the pointer, with some actions hidden for the time it
// is open. Without a main window nothing happens.
void frmRegion::showViewMenu(int x, int y)
{
    frmMain* main = frmMain::Instance();
    if (!main)
        return;
    // Preview and the two list items, with the separator above each, stay out of
    // the context menu.
    QList<QAction*> hidden;
    const QList<QAction*> items = main->mnuVisualizza->actions();
    for (QAction* item : {main->mnuPrintGrafica, main->mnuExportList, main->mnuWorkonList}) {
        hidden.append(item);
        const qsizetype at = items.indexOf(item);
        // The index is -1 for an action that is not in the menu and 0 for the first one, and
        // neither has a neighbour above. For an action at 5, the separator is looked for at 4.
        if (at > 0 && items[at - 1]->isSeparator())
            hidden.append(items[at - 1]);
    }
    QList<QAction*> shown;
    for (QAction* item : hidden) {
        // Only actions visible now are hidden and noted, so one that was hidden for another reason
        // does not appear when the menu closes. A separator listed twice is noted once.
        if (item->isVisible()) {
            item->setVisible(false);
            shown.append(item);
        }
    }
    // exec returns when the menu is closed. The actions are shared with the menu bar, so leaving
    // out the loop below would make them vanish there too.
    main->mnuVisualizza->exec(qnsMap->mapToGlobal(QPoint(x, y)));
    for (QAction* item : shown)
        item->setVisible(true);
}

// The view menu is offered only while the map is the active child, and the keyboard focus goes to
// the grid on activation.
void frmRegion::setActive(bool active)
{
    if (frmMain* main = frmMain::Instance())
        main->mnuVisualizza->menuAction()->setVisible(active);
    if (active)
        m_grid->setFocus();
}

void frmRegion::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The MDI parent is set after construction, so it is looked up on showing. Until an MDI area
    // is found each show tries again; after that this test prevents a second connection, which
    // would handle every activation twice.
    if (m_activationWatched)
        return;
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    m_activationWatched = true;
    // activated is null when no child is active, which hides the menu as well. The m_unloaded test
    // keeps a window that is already closing from showing the menu again.
    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* activated) {
        if (!m_unloaded)
            setActive(activated == sub);
    });
    // The activation may have been signalled before the connection was made, so the present state
    // is applied once by hand.
    setActive(area->activeSubWindow() == sub);
}

// Entering a tagged widget only fills the status bar, and the event goes on to the widget. A
// double click on the selection label updates the grid and is consumed by returning true.
bool frmRegion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched->property("Tag").isValid()) {
        modStandard::SetStatusText(watched->property("Tag").toString());
    } else if (watched == m_grid->lblAreaSelection && event->type() == QEvent::MouseButtonDblClick) {
        modSlotGuard::Reported([&] { m_map->UpdateGridSelection(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// With WA_DeleteOnClose an accepted close also deletes the window; the destructor then calls
// unload(false), which finds the work done.
void frmRegion::closeEvent(QCloseEvent* event)
{
    unload(true);
    event->accept();
}

void frmRegion::unload(bool closing)
{
    if (m_unloaded)
        return;
    // Set before the work, so a failure part way does not make the destructor run it a second
    // time.
    m_unloaded = true;
    // An exception that leaves a destructor ends the program, so errors are shown here and go no
    // further.
    try {
        m_map->Levels.Release();
        m_map->Values.Release();
        // This is the file InitGrids was given in the constructor, so the grid's format carries
        // over to the next opening.
        m_grid->SaveGridFormatToFile(modMain::GridIniPath);
        if (!closing)
            return;
        ProgramState& state = ProgramState::instance();
        // Four modes are cleared in a copy that is then written back whole, so the other fields of
        // the view keep their values.
        MapView view = state.mapView();
        view.percent = view.value = view.graphic = view.addFlag = false;
        state.setMapView(view);
        state.setFlagNamesShown(false);
        modFlag::initFlagArray();
        if (frmMain* main = frmMain::Instance())
            main->mnuVisualizza->menuAction()->setVisible(false);
        // With at most three windows left, this one included, the shared
        // connection is opened afresh.
        int loaded = 0;
        for (QWidget* form : modFormUtility::Forms())
            loaded += form->objectName().isEmpty() ? 0 : 1;
        // Only forms with an object name were counted. The map and two others make 3 and the
        // connection is reopened; with a fourth form it is left alone.
        if (loaded <= 3)
            modLocalDb::OpenLocalDatabase(true);
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
    }
}

// No window is built here; the registry gets a function that makes one when called. The flag
// windows are registered along with it because addFlag() and showFlag() ask the registry for them
// by name.
void RegisterMap()
{
    modFormRegistry::RegisterForm(kFormName, modFormRegistry::FormKind::Child, [] { return new frmRegion; });
    RegisterFlagWindows();
}
