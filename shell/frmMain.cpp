/*
 * Builds the main window, with a title area, an MDI area for the child windows, a toolbar with a
 * status line and the menus, and runs the program's commands from it. Handlers for the map views
 * copy the view out of ProgramState, change the copy, store it and then call the map window by
 * name. The state's signals lead back to showMapView and showMapViewOffer, which set the marks and
 * enable the items. The constructor builds and connects everything; Load then fills in texts,
 * geometry and button states and shows the window. Closing asks first, then saves the geometry and
 * quits.
 */
#include "frmMain.h"

#include "ProgramState.h"
#include "modContextSensitiveHelp.h"
#include "modEdition.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"
#include "modStandard.h"
#include "modSlotGuard.h"
#include "modStartup.h"
#include "modToolbarIcons.h"
#include "modTwips.h"
#include "modWinUtil.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using modTwips::px;

namespace {

// Windows are found, opened and called by these names, so each must equal the object name of its
// window exactly.
const QString kCopyright = QStringLiteral("frmCopyright");
const QString kRegion = QStringLiteral("frmRegion");
const QString kStatistic = QStringLiteral("frmStatistic");
const QString kActiveFilter = QStringLiteral("frmActiveFilter");


QString text(int id)
{
    return modResource::LoadText(id);
}

// Takes position and size in twips and converts them with px. The label sits at fixed coordinates,
// since the title panel it is used on has no layout.
QLabel* makeLabel(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(px(left), px(top), px(width), px(height));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The window's own layout file in the program folder.
QString layoutFile()
{
    // The file name is appended to AppPath as it stands, so the path has to end with a separator
    // for the file to land in that folder.
    return modMain::AppPath + QStringLiteral("Layout.ini");
}

void unloadStartupInformation()
{
    modFormUtility::UnloadForm(modFormUtility::FindForm(kCopyright));
}

// The map window's public procedures are reached by name: the window belongs to
// the map library, which builds on this one.
void callMap(const char* method)
{
    modFormRegistry::CallForm(kRegion, method);
}

void callMap(const char* method, bool argument)
{
    modFormRegistry::CallForm(kRegion, method, argument);
}

ProgramState& state() { return ProgramState::instance(); }

// The name is read from the widget inside the sub-window, not from the frame around it. With no
// active child the result is empty and equals none of the window names above.
QString activeChildName(QMdiArea* area)
{
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    return sub && sub->widget() ? sub->widget()->objectName() : QString();
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("ORVALIS"));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title and toolbar panels are created without a parent; adding them to the column below
    // makes them children of central.
    buildTitleArea();
    MDIClient = new QMdiArea(central);
    MDIClient->setObjectName(QStringLiteral("MDIClient"));
    MDIClient->setBackground(palette().color(QPalette::Dark));
    buildToolbar();
    column->addWidget(SSPanelTop);
    column->addWidget(MDIClient, 1);
    column->addWidget(SSPanelDown);
    setCentralWidget(central);

    buildMenus();
    connectMenus();
    // Views can also be changed from outside this window, so the menu marks follow the state's
    // signals rather than the clicks alone.
    connect(&state(), &ProgramState::mapViewChanged, this, &frmMain::showMapView);
    connect(&state(), &ProgramState::mapViewOfferChanged, this, &frmMain::showMapViewOffer);
    connect(&state(), &ProgramState::flagsChanged, this,
            [this] { mnuShowToolTip->setChecked(state().flagNamesShown()); });
    // The signals only tell of later changes, so the present state is shown once here. The menu
    // items must exist by then.
    showMapView();
    showMapViewOffer();
    modStandard::SetStatusTextHook([this](const QString& status) { SSPanelDescrizione->setText(status); });
    // With the windows in front of it: a modal window never drops behind.
    modStandard::SetBringToFrontHook([this] {
        if (isVisible())
            modFormUtility::BringToFront(this);
    });
}

frmMain::~frmMain()
{
    // Both hooks capture this window. They are replaced by empty ones before it goes, or a later
    // status text would be written to a deleted label.
    modStandard::SetStatusTextHook({});
    modStandard::SetBringToFrontHook({});
}

// Gives null when no window of that name is found or when it is not a frmMain, so callers have to
// check the result.
frmMain* frmMain::Instance()
{
    return qobject_cast<frmMain*>(modFormUtility::FindForm(QStringLiteral("frmMain")));
}

void frmMain::buildTitleArea()
{
    SSPanelTop = new QFrame;
    SSPanelTop->setObjectName(QStringLiteral("SSPanelTop"));
    SSPanelTop->setFrameShape(QFrame::StyledPanel);
    SSPanelTop->setFrameShadow(QFrame::Raised);
    SSPanelTop->setFixedHeight(px(855));
    SSPanelTop->setAutoFillBackground(true);
    SSPanelTop->installEventFilter(this);

    // A shadowed title: the grey copy sits a little left of the blue one.
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(44);
    titleFont.setBold(true);
    // Label2 is created first and therefore lies beneath Label1. Their left edges, 180 and 240
    // twips, make the offset of the shadow.
    Label2 = makeLabel(SSPanelTop, QStringLiteral("Label2"), 180, -60, 5070, 840);
    Label1 = makeLabel(SSPanelTop, QStringLiteral("Label1"), 240, -60, 5070, 840);
    for (QLabel* title : {Label2, Label1})
        title->setFont(titleFont);
    Label2->setStyleSheet(QStringLiteral("color: #808080;"));
    Label1->setStyleSheet(QStringLiteral("color: #000080;"));

    lblVersione = makeLabel(SSPanelTop, QStringLiteral("lblVersione"), 1770, 600, 2400, 240);
    // The title stands on the release line, whatever font stands in for Arial.
    const int titleTop = lblVersione->y() - 1 - QFontMetrics(titleFont).ascent();
    // Replaces the top of -60 twips given above. The baseline comes to lie one pixel above the
    // release label: with that label at 40 and an ascent of 41, both titles move to -2.
    for (QLabel* title : {Label2, Label1})
        title->move(title->x(), titleTop);
    Label3 = makeLabel(SSPanelTop, QStringLiteral("Label3"), 5760, 540, 6000, 240);
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSize(9);
    captionFont.setBold(true);
    Label3->setFont(captionFont);
    Image1 = makeLabel(SSPanelTop, QStringLiteral("Image1"), 5775, 150, 1620, 285);
    Image1->setScaledContents(true);
}

// A button's number is its identity, not its place: btn_Click, RefreshLanguage and
// RefresButtonStatus use the same numbers, while the order on screen comes from the row filled at
// the end. Numbers 5 to 9 get no button here, so code that goes through btn must name the numbers
// it wants.
void frmMain::buildToolbar()
{
    SSPanelDown = new QFrame;
    SSPanelDown->setObjectName(QStringLiteral("SSPanelDown"));
    SSPanelDown->setFrameShape(QFrame::StyledPanel);
    SSPanelDown->setFrameShadow(QFrame::Raised);
    SSPanelDown->setFixedHeight(px(990));
    auto* row = new QHBoxLayout(SSPanelDown);
    row->setContentsMargins(px(30), px(30), px(170), px(30));
    row->setSpacing(px(30));

    using modToolbarIcons::Picture;
    const struct {
        int index;
        Picture picture;
    } buttons[] = {
        {4, Picture::Map}, {3, Picture::Statistics}, {0, Picture::Reports},
        {2, Picture::Filter}, {1, Picture::Import}, {10, Picture::Exit},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(SSPanelDown);
        button->setObjectName(QStringLiteral("btn%1").arg(b.index));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(modToolbarIcons::ToolbarIcon(b.picture));
        button->setIconSize(QSize(32, 32));
        // At least the designed width; longer captions widen their button.
        button->setFixedHeight(px(915));
        button->setMinimumWidth(px(1455));
        button->setAutoRaise(false);
        // eventFilter shows the button's "Tag" text in the status line when the pointer enters it.
        button->installEventFilter(this);
        // The number is copied into the handler, because b refers to a local table that is gone by
        // the time of a click.
        connect(button, &QToolButton::clicked, this, [this, i = b.index] { btn_Click(i); });
        btn[b.index] = button;
    }

    SSPanelDescrizione = new QLabel(SSPanelDown);
    SSPanelDescrizione->setObjectName(QStringLiteral("SSPanelDescrizione"));
    SSPanelDescrizione->setFrameShape(QFrame::Panel);
    SSPanelDescrizione->setFrameShadow(QFrame::Sunken);
    SSPanelDescrizione->setAlignment(Qt::AlignCenter);
    SSPanelDescrizione->setWordWrap(true);
    SSPanelDescrizione->setFixedHeight(px(855));

    // The status line fills the room between the import button and Exit, which
    // keeps to the right edge.
    for (int index : {4, 3, 0, 2, 1})
        row->addWidget(btn[index]);
    // The row's own spacing of 30 twips is added between the widgets, so 110 more make a gap of
    // 140.
    row->addSpacing(px(140) - px(30));
    row->addWidget(SSPanelDescrizione, 1);
    // Of 250 twips for both gaps, 140 are used on the left. The remaining 110 are 80 added here
    // and 30 from the row's spacing.
    row->addSpacing(px(250) - px(140) - px(30));
    row->addWidget(btn[10]);
}

// Apart from the fixed "&?" menu, menus and items are created without text and get it from
// RefreshLanguage. The order of the calls is the order on screen.
void frmMain::buildMenus()
{
    auto checkable = [](QAction* a) {
        a->setCheckable(true);
        return a;
    };
    mnuFile = menuBar()->addMenu(QString());
    mnuCountry = mnuFile->addAction(QString());
    mnuSetting = mnuFile->addAction(QString());
    // Standard keys follow the platform; where it defines none for this purpose, the item has no
    // shortcut.
    mnuSetting->setShortcut(QKeySequence::Preferences);
    mnuModifyProduct = mnuFile->addAction(QString());
    mnuModifyProduct->setVisible(false);
    mnuUpdCust = mnuFile->addAction(QString());
    mnuUpdCust->setVisible(false);
    mnuFile->addSeparator();
    mnuEsci = mnuFile->addAction(QString());
    mnuEsci->setShortcut(QKeySequence::Quit);

    mnuVisualizza = menuBar()->addMenu(QString());
    mnuPercent = checkable(mnuVisualizza->addAction(QString()));
    mnuValue = checkable(mnuVisualizza->addAction(QString()));
    mnuValoriGrafica = checkable(mnuVisualizza->addAction(QString()));
    mnuNatWithSub = mnuVisualizza->addAction(QString());
    mnuAllWorld = mnuVisualizza->addMenu(QString());
    mnuMainMap = checkable(mnuAllWorld->addAction(QString()));
    mnuAllMaps = checkable(mnuAllWorld->addAction(QString()));
    mnuFlag = mnuVisualizza->addMenu(QString());
    mnuAddFlag = checkable(mnuFlag->addAction(QString()));
    mnuOpenSaveConfig = mnuFlag->addAction(QString());
    mnuShowToolTip = checkable(mnuFlag->addAction(QString()));
    mnuInteractiveMap = mnuFlag->addAction(QString());
    mnuVisualizza->addSeparator();
    mnuInterazione = mnuVisualizza->addMenu(QString());
    // Place 3 is a separator, so the real entries are 0, 1, 2 and 4. Load, connectMenus and
    // RefreshLanguage all leave 3 out.
    for (int i = 0; i < 5; ++i)
        mnuInteraction[i] = i == 3 ? mnuInterazione->addSeparator() : checkable(mnuInterazione->addAction(QString()));
    mnuCancSelCorr = mnuVisualizza->addAction(QString());
    mnuVisualizza->addSeparator();
    mnuPrintGrafica = mnuVisualizza->addAction(QString());
    mnuVisualizza->addSeparator();
    mnuExportList = mnuVisualizza->addAction(QString());
    mnuWorkonList = mnuVisualizza->addAction(QString());

    mnuWindow = menuBar()->addMenu(QString());
    mnuCascade = mnuWindow->addAction(QString());
    mnuTileOrizontally = mnuWindow->addAction(QString());
    mnuTileVertically = mnuWindow->addAction(QString());
    mnuArrangeIcons = mnuWindow->addAction(QString());
    // The list of child windows is rebuilt just before the menu opens, so it need not be kept up
    // to date as windows come and go.
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::fillWindowMenu);

    mnuInfo = menuBar()->addMenu(QStringLiteral("&?"));
    mnuAbout = mnuInfo->addAction(QString());
    mnuHelp = mnuInfo->addAction(QString());
    mnuHelp->setShortcut(QKeySequence::HelpContents);
}

void frmMain::connectMenus()
{
    // Connects to triggered, which a user's choice emits but setChecked does not. Marks set from
    // the state therefore do not run the handlers again. The handler is copied into the connection
    // and runs through modSlotGuard::Reported.
    auto on = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this, [handler] { modSlotGuard::Reported(handler); });
    };

    on(mnuCountry, [this] { openUnloadingOthers(QStringLiteral("frmCountry")); });
    on(mnuSetting, [this] { openUnloadingOthers(QStringLiteral("frmSetting")); });
    on(mnuModifyProduct, [] { modFormRegistry::ShowFormModal(QStringLiteral("frmModifyProduct")); });
    on(mnuUpdCust, [] { modFormRegistry::ShowFormModal(QStringLiteral("frmShowAnag")); });
    // Takes the same way as the Exit button, so the question in closeEvent is asked here too.
    on(mnuEsci, [this] { btn_Click(10); });

    // Qt has toggled a clicked item's mark already: the handlers read the new
    // mark, change the state with it and then call the map.
    on(mnuPercent, [this] { toggleValueView(mnuPercent->isChecked(), true); });
    on(mnuValue, [this] { toggleValueView(mnuValue->isChecked(), false); });
    // Percent and value keep their setting here; only the add-flag mode is left.
    on(mnuValoriGrafica, [this] {
        MapView view = state().mapView();
        view.graphic = mnuValoriGrafica->isChecked();
        view.addFlag = false;
        state().setMapView(view);
        state().setFlagsShown(false);
        callMap("initFlagArray");
        callMap("MenuValoriGrafica");
    });
    // Taking back the offer of other areas makes showMapViewOffer disable the mnuAllWorld submenu.
    on(mnuNatWithSub, [] {
        MapView view = state().mapView();
        view.percent = view.value = false;
        state().setMapView(view);
        MapViewOffer offer = state().mapViewOffer();
        offer.otherAreas = false;
        state().setMapViewOffer(offer);
        callMap("MenuNatWithSub");
    });
    // Main map and all maps are opposites, so one of them is on after each click: unchecking
    // mnuMainMap gives mainMap false and allMaps true. The mnuAllMaps handler mirrors this.
    on(mnuMainMap, [this] {
        MapView view = state().mapView();
        view.mainMap = mnuMainMap->isChecked();
        view.allMaps = !view.mainMap;
        state().setMapView(view);
        callMap("MenuPercentAndValue", true);
    });
    on(mnuAllMaps, [this] {
        MapView view = state().mapView();
        view.allMaps = mnuAllMaps->isChecked();
        view.mainMap = !view.allMaps;
        state().setMapView(view);
        callMap("MenuPercentAndValue", true);
    });
    on(mnuAddFlag, [this] {
        MapView view = state().mapView();
        view.addFlag = mnuAddFlag->isChecked();
        // The add-flag mode leaves the value views, and their flags go.
        const bool leavesViews = view.addFlag && (view.percent || view.value || view.graphic);
        // leavesViews has to be worked out before this clearing; afterwards the three views are
        // off and it would come out false.
        if (view.addFlag)
            view.percent = view.value = view.graphic = false;
        state().setMapView(view);
        if (leavesViews)
            callMap("initFlagArray");
        callMap("MenuAddFlag", true);
    });
    on(mnuOpenSaveConfig, [] {
        modFormRegistry::ShowFormModal(QStringLiteral("frmManagerFlag"));
        // The mode is looked up after the call for frmManagerFlag. If adding flags is still on, it
        // is ended in full: its window is unloaded, the state cleared and the map told with false.
        if (state().isViewMode(ViewMode::AddFlag)) {
            modFormUtility::UnloadForm(modFormUtility::FindForm(QStringLiteral("frmAddFlag")));
            MapView view = state().mapView();
            view.addFlag = false;
            state().setMapView(view);
            callMap("MenuAddFlag", false);
        }
    });
    on(mnuShowToolTip, [this] { state().setFlagNamesShown(mnuShowToolTip->isChecked()); });
    on(mnuInteractiveMap, [] {
        // When the state reports neither a view nor shown flags, there is nothing to leave and the
        // click has no effect.
        if (state().isViewMode(ViewMode::AnyView) || state().flagsShown()) {
            MapView view = state().mapView();
            view.percent = view.value = view.graphic = false;
            state().setMapView(view);
            callMap("MenuInteractiveMap");
        }
    });
    for (int i = 0; i < 5; ++i) {
        if (i != 3)
            on(mnuInteraction[i], [this, i] { checkInteraction(i); });
    }
    on(mnuCancSelCorr, [] { callMap("MenuCancSelCorr"); });
    on(mnuPrintGrafica, [] { callMap("MenuPrintGrafica"); });
    on(mnuExportList, [] { callMap("MenuExportList"); });
    on(mnuWorkonList, [] { callMap("MenuWorkOnList"); });

    on(mnuCascade, [this] { MDIClient->cascadeSubWindows(); });
    on(mnuTileOrizontally, [this] { tileChildWindows(Qt::Horizontal); });
    on(mnuTileVertically, [this] { tileChildWindows(Qt::Vertical); });
    on(mnuArrangeIcons, [this] {
        // Minimised windows are lined up along the bottom edge.
        const QList<QMdiSubWindow*> subs = MDIClient->subWindowList();
        int x = 0;
        for (QMdiSubWindow* s : subs) {
            if (!s->isMinimized())
                continue;
            // Each window starts where the one before it ended: two minimised windows 160 pixels
            // wide get x 0 and 160. They stay in one row, even when it grows wider than the client
            // area.
            s->move(x, MDIClient->viewport()->height() - s->height());
            x += s->width();
        }
    });

    on(mnuAbout, [] { modFormRegistry::ShowFormModal(QStringLiteral("frmAbout1")); });
    on(mnuHelp, [this] { modContextSensitiveHelp::ShowHelp(this); });
}

void frmMain::tileChildWindows(Qt::Orientation orientation)
{
    // Horizontal tiling stacks the windows one above the other, each as wide as
    // the client area; vertical tiling puts them side by side.
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : MDIClient->subWindowList()) {
        // Hidden and minimised windows take no tile, so the others share the whole area.
        if (sub->isVisible() && !sub->isMinimized())
            shown.append(sub);
    }
    if (shown.isEmpty())
        return;
    const QRect area = MDIClient->viewport()->rect();
    const int n = int(shown.size());
    for (int i = 0; i < n; ++i) {
        // A maximised window has to return to its normal state first, so that the tile's geometry
        // applies to it.
        shown[i]->showNormal();
        // Multiplying before dividing keeps rounding from adding up. In a height of 200, three
        // windows start at 0, 66 and 133 and are 66 high, so no more than one pixel stays free
        // between or below them.
        if (orientation == Qt::Horizontal)
            shown[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
        else
            shown[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
    }
}

void frmMain::fillWindowMenu()
{
    // The arrange items, then one entry per open child window.
    const QList<QAction*> actions = mnuWindow->actions();
    for (QAction* action : actions) {
        if (action != mnuCascade && action != mnuTileOrizontally && action != mnuTileVertically
            && action != mnuArrangeIcons) {
            // removeAction only takes the entry out of the menu. Without deleteLater, the old
            // entries and separators would pile up each time the menu opens.
            mnuWindow->removeAction(action);
            action->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> subs = MDIClient->subWindowList();
    if (subs.isEmpty())
        return;
    mnuWindow->addSeparator();
    int n = 1;
    for (QMdiSubWindow* sub : subs) {
        // The number after the ampersand is the access key. Only its first digit counts, so the
        // tenth window, "&10", shares key 1 with the first. The title is inserted last, so a
        // percent sign in it is not taken for a place marker.
        QAction* entry = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(sub == MDIClient->activeSubWindow());
        // The entry holds a plain pointer to the sub-window, so entries must not be kept from one
        // opening of the menu to the next.
        connect(entry, &QAction::triggered, this, [this, sub] { MDIClient->setActiveSubWindow(sub); });
    }
}

void frmMain::toggleValueView(bool checked, bool percent)
{
    // Percentage and value exclude each other; either leaves the add-flag mode.
    MapView view = state().mapView();
    (percent ? view.percent : view.value) = checked;
    // Only switching one view on clears the other. With value on, checking percent leaves just
    // percent; unchecking percent then leaves both off.
    if (checked)
        (percent ? view.value : view.percent) = false;
    view.addFlag = false;
    state().setMapView(view);
    state().setFlagsShown(false);
    callMap("initFlagArray");
    // The argument says which of the two items was clicked, not whether it is on. That is found in
    // the state, which has to be stored before this call.
    callMap("MenuPercentAndValue", percent);
}

void frmMain::showMapView()
{
    const MapView& view = state().mapView();
    mnuPercent->setChecked(view.percent);
    mnuValue->setChecked(view.value);
    mnuValoriGrafica->setChecked(view.graphic);
    mnuAddFlag->setChecked(view.addFlag);
    mnuMainMap->setChecked(view.mainMap);
    mnuAllMaps->setChecked(view.allMaps);
}

void frmMain::showMapViewOffer()
{
    const MapViewOffer& offer = state().mapViewOffer();
    mnuPercent->setEnabled(offer.percentAndValue);
    mnuValue->setEnabled(offer.percentAndValue);
    mnuValoriGrafica->setEnabled(offer.graphic);
    // A submenu is switched off through its menu action, which keeps it from being opened at all.
    mnuFlag->menuAction()->setEnabled(offer.flags);
    // Unlike the other items, this one disappears when it is not on offer instead of being greyed.
    mnuNatWithSub->setVisible(offer.nationWithProvinces);
    mnuAllWorld->menuAction()->setEnabled(offer.otherAreas);
    mnuExportList->setEnabled(offer.customerList);
}

void frmMain::checkInteraction(int index)
{
    // Makes the entries behave like radio buttons. The clicked one is set again even if the click
    // has just cleared its mark, so exactly one stays checked.
    for (int i = 0; i < 5; ++i)
        mnuInteraction[i]->setChecked(i == index);
    modFormRegistry::CallForm(kRegion, "MenuInteraction", index);
}

void frmMain::openUnloadingOthers(const QString& formName)
{
    modFormUtility::UnloadOtherForms(kActiveFilter);
    modFormRegistry::ShowFormModal(formName);
}

void frmMain::Load()
{
    modWinUtil::ShowHourglass();
    restoreGeometryFromProgramFolder();
    Label1->setText(QStringLiteral("Orvalis"));
    Label2->setText(QStringLiteral("Orvalis"));
    lblVersione->setText(QStringLiteral("Release 2.4.0"));
    RefreshLanguage();
    RefresButtonStatus();

    mnuVisualizza->menuAction()->setVisible(false);
    // With fewer than two installed countries there is nothing to switch to.
    mnuCountry->setVisible(modMain::InstalledCountries.size() >= 2);

    // A stored delay outside the menu's items checks none of them.
    for (QAction* item : mnuInteraction)
        item->setChecked(false);
    // The stored delay is one more than the entry's place, with 0 standing for the last entry: 1,
    // 2 and 3 check entries 0, 1 and 2, and 0 checks entry 4. A 4 would meet the separator at
    // place 3 and checks nothing.
    const long delay = modParam::DelayMode();
    const int item = delay == 0 ? 4 : int(delay - 1);
    if (item >= 0 && item < 5 && item != 3)
        mnuInteraction[item]->setChecked(true);

    modStartup::BuildTitleSuffix();
    show();
    modFormRegistry::ShowFormModeless(kCopyright);
    // Only when there is room to win back: a compaction copies the whole file.
    modLocalDb::CompactAtStartUp();
    modWinUtil::ResetPointer();
}

void frmMain::RefresButtonStatus()
{
    // Results 1 and 3 both count as customers being present; reports and statistics need 3. With 1
    // and a resource version above 0, import, filter and map are enabled. With 0 only import is,
    // besides Exit, which is not touched here.
    const int d = modMain::CheckDataPresence();
    const bool customers = d == 1 || d == 3;
    btn[1]->setEnabled(true);
    btn[0]->setEnabled(modParam::ReportVersion() > 0 && d == 3);
    btn[2]->setEnabled(modParam::ResourceVersion() > 0 && customers);
    btn[3]->setEnabled(d == 3);
    btn[4]->setEnabled(modParam::ResourceVersion() > 0 && customers);
}

// Can be called again at any time to change the language. A new menu item needs an entry in this
// table or it stays blank. The separator has none, and the entries for child windows get their
// titles in fillWindowMenu.
void frmMain::RefreshLanguage()
{
    const struct {
        QAction* item;
        int id;
    } items[] = {
        {mnuFile->menuAction(), 202},
        {mnuCountry, 660},
        {mnuSetting, 160},
        {mnuModifyProduct, 581},
        {mnuEsci, 162},
        {mnuWindow->menuAction(), 163},
        {mnuCascade, 164},
        {mnuTileOrizontally, 165},
        {mnuTileVertically, 166},
        {mnuArrangeIcons, 167},
        {mnuVisualizza->menuAction(), 180},
        {mnuPercent, 181},
        {mnuValue, 182},
        {mnuWorkonList, 183},
        {mnuExportList, 184},
        {mnuNatWithSub, 201},
        {mnuUpdCust, 597},
        {mnuPrintGrafica, 191},
        {mnuValoriGrafica, 192},
        {mnuCancSelCorr, 193},
        {mnuInterazione->menuAction(), 632},
        {mnuInteraction[0], 633},
        {mnuInteraction[1], 634},
        {mnuInteraction[2], 635},
        {mnuInteraction[4], 636},
        {mnuFlag->menuAction(), 196},
        {mnuAddFlag, 197},
        {mnuOpenSaveConfig, 198},
        {mnuShowToolTip, 199},
        {mnuInteractiveMap, 200},
        {mnuAbout, 203},
        {mnuHelp, 204},
        {mnuAllWorld->menuAction(), 206},
        {mnuMainMap, 207},
        {mnuAllMaps, 208},
    };
    for (const auto& entry : items)
        entry.item->setText(text(entry.id));

    const struct {
        int index;
        int caption;
        int tag;
    } buttons[] = {{0, 168, 169}, {1, 170, 171}, {2, 172, 173}, {3, 174, 175}, {4, 176, 177}, {10, 178, 179}};
    for (const auto& b : buttons) {
        btn[b.index]->setText(text(b.caption));
        // Kept on the button as a property, from which eventFilter takes the status text.
        btn[b.index]->setProperty("Tag", text(b.tag));
    }

    // The map button shows the current country's icon when the resources have one.
    try {
        btn[4]->setIcon(modResource::LoadResIcon(modResource::PictureBase + 7));
    } catch (const std::exception&) {
        // The icon is set explicitly, because the button may still carry the one of the country
        // chosen before.
        btn[4]->setIcon(modToolbarIcons::ToolbarIcon(modToolbarIcons::Picture::Map));
    }
    // The status line may still hold a text in the previous language.
    SSPanelDescrizione->clear();
    // Must come after the captions, whose widths decide how wide the toolbar has to be.
    keepMinimumSize();
}

void frmMain::keepMinimumSize()
{
    // The toolbar with its captions of this language and room for the status line
    // (two buttons wide), and room for a child window between title and toolbar.
    setMinimumSize(SSPanelDown->minimumSizeHint().width() + 2 * px(1455),
                   menuBar()->sizeHint().height() + SSPanelTop->height() + SSPanelDown->height() + px(3000));
}

// Switches off the percentage, value and graphic views. The map is called only for a view that was
// on, and after the state has been stored.
void frmMain::RefreshStatisticMenu()
{
    MapView view = state().mapView();
    if (view.percent || view.value) {
        view.percent = view.value = false;
        state().setMapView(view);
        callMap("MenuPercentAndValue", false);
    }
    if (view.graphic) {
        view.graphic = false;
        state().setMapView(view);
        callMap("MenuValoriGrafica");
    }
}

void frmMain::btn_Click(int index)
{
    // An exception thrown in a case skips that case's own ResetPointer, so the handler at the end
    // takes the hourglass down. Only exceptions derived from std::exception are caught.
    try {
        switch (index) {
        case 0:
            unloadStartupInformation();
            modWinUtil::ShowHourglass();
            modFormRegistry::ShowFormModal(QStringLiteral("frmReport"));
            modWinUtil::ResetPointer();
            break;
        case 1:
            modFormUtility::UnloadOtherForms(kActiveFilter);
            // An empty name means that there is no import window for this edition, and none is
            // opened.
            if (const QString importWindow = modEdition::ImportWindowName(modEdition::EditionNumber());
                !importWindow.isEmpty())
                modFormRegistry::ShowFormModal(importWindow);
            show();
            break;
        case 2:
            unloadStartupInformation();
            modFormRegistry::CallForm(kActiveFilter, "SelectFilter");
            break;
        case 3:
        case 4: {
            // Statistics (3) and map (4) share one path with the roles swapped. If the button's
            // own window is not visible, it is opened; if it is open and the other one is the
            // active child, it is brought forward. In the remaining cases, such as a click while
            // it is already active, nothing happens.
            const QString& own = index == 3 ? kStatistic : kRegion;
            const QString& other = index == 3 ? kRegion : kStatistic;
            // A window loaded by a call but never shown counts as closed.
            if (!modFormUtility::IsFormVisible(own)) {
                unloadStartupInformation();
                modWinUtil::ShowHourglass();
                if (index == 4) {
                    // The map opens on the plain main map.
                    MapView view = state().mapView();
                    view.graphic = view.percent = view.value = false;
                    view.mainMap = true;
                    view.allMaps = false;
                    // Stored before the window opens, so the map finds these settings from its
                    // start.
                    state().setMapView(view);
                }
                modFormRegistry::ShowFormModeless(own);
                modWinUtil::ResetPointer();
            } else if (activeChildName(MDIClient) == other) {
                modFormRegistry::ActivateForm(own);
            }
            break;
        }
        case 10:
            // Only asks for closing; closeEvent puts the question and may refuse.
            close();
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // A window that fails to open simply does not appear.
        modWinUtil::ResetPointer();
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pointer's entering counts. Leaving a button does not clear its text, which stays
    // when the pointer moves on to the child windows; entering the title panel clears it. Events
    // are passed on to the base class, so the buttons still react as usual.
    if (event->type() == QEvent::Enter) {
        if (watched == SSPanelTop)
            modStandard::SetStatusText(QString());
        else if (auto* button = qobject_cast<QToolButton*>(watched))
            modStandard::SetStatusText(button->property("Tag").toString());
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // A further close event, such as one sent while the program quits, is accepted without asking
    // or saving a second time.
    if (m_unloading) {
        event->accept();
        return;
    }
    // The second button, No, is the default, so pressing Enter by reflex keeps the program open.
    const int answer = modStandard::ShowUserMessage(
        text(151), modStandard::vbYesNo | modStandard::vbQuestion | modStandard::vbDefaultButton2,
        QStringLiteral("Orvalis"));
    if (answer == modStandard::vbNo) {
        event->ignore();
        return;
    }
    // Set before the steps below, so a close event that they cause goes straight through the check
    // above.
    m_unloading = true;
    saveGeometryToProgramFolder();
    modFormUtility::UnloadOtherForms(QString());
    modLocalDb::OpenLocalDatabase(false);
    event->accept();
    QApplication::quit();
}

void frmMain::saveGeometryToProgramFolder() const
{
    // With no program folder known, the position is not saved; the restoring function makes the
    // same check and falls back to the maximised start.
    if (modMain::AppPath.isEmpty())
        return;
    QSettings layout(layoutFile(), QSettings::IniFormat);
    // The stored bytes also hold the maximised state. QSettings writes the file at the latest when
    // layout goes out of scope.
    layout.setValue(QStringLiteral("frmMain/Geometry"), saveGeometry());
}

void frmMain::restoreGeometryFromProgramFolder()
{
    // The first start (no layout yet) opens maximised.
    const QByteArray geometry = modMain::AppPath.isEmpty()
                                    ? QByteArray()
                                    : QSettings(layoutFile(), QSettings::IniFormat)
                                          .value(QStringLiteral("frmMain/Geometry"))
                                          .toByteArray();
    // Stored bytes that restoreGeometry rejects are treated like a missing layout, so a damaged
    // file still gives a usable window.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        // The whole screen also where no window manager maximises.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        // Adds the maximised flag to the present state and leaves its other flags as they are.
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}
