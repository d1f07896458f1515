/*
 * Drives the main window through its toolbar buttons and menus and compares the result with the
 * program's state, the loaded forms and the child windows in its MDI area. Most tests set
 * parameters or rows first and load the window afterwards, because it takes its toolbar and menu
 * state from them while loading. Marks are tested in both directions, from a menu click to the
 * state and from the state to the menu. Closing the main window also closes the local database, so
 * a test that loads a second one has to open the database again.
 */
#include "TestState.h"
#include "WindowsFixture.h"

#include "frmActiveFilter.h"
#include "frmMain.h"
#include "modFormUtility.h"
#include "modMain.h"

#include <QAction>
#include <QLabel>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "modLocalDb.h"
#include "modResource.h"

namespace {

using FrmMainTest = WindowsTest;

// One row of the toolbar table: what the database and parameters hold, then which buttons must be
// enabled. The expected flags stand in the order of btn[0] to btn[4].
struct ToolbarCase {
    const char* name;
    bool customers;
    bool sellout;
    int resourceVersion;
    int reportVersion;
    // Enabled: reports, import, filter, statistics, map.
    bool reports, import, filter, statistics, map;
};

// GoogleTest finds this by its name and prints the case name on failure instead of the raw bytes
// of the struct.
void PrintTo(const ToolbarCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolbarStates : public WindowsTest, public ::testing::WithParamInterface<ToolbarCase> {};

// Import and exit stay enabled in each case. Filter and map need customers and a resource version
// other than 0, statistics needs sellout rows as well, and reports also needs a report version.
TEST_P(ToolbarStates, FollowTheDataPresent)
{
    const ToolbarCase& c = GetParam();
    if (c.customers)
        addCustomer();
    if (c.sellout)
        addSellout();
    // Both versions are written for each case, so no result depends on what the fixture database
    // holds by default.
    setParam(QStringLiteral("ResourceVersion"), c.resourceVersion);
    setParam(QStringLiteral("ReportVersion"), c.reportVersion);
    frmMain* main = loadMain();
    EXPECT_EQ(main->btn[0]->isEnabled(), c.reports);
    EXPECT_EQ(main->btn[1]->isEnabled(), c.import);
    EXPECT_EQ(main->btn[2]->isEnabled(), c.filter);
    EXPECT_EQ(main->btn[3]->isEnabled(), c.statistics);
    EXPECT_EQ(main->btn[4]->isEnabled(), c.map);
    EXPECT_TRUE(main->btn[10]->isEnabled());
}

// The case name becomes the end of the test name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CheckDataPresence, ToolbarStates,
    ::testing::Values(
        ToolbarCase{"EmptyDatabase", false, false, 1, 1, false, true, false, false, false},
        ToolbarCase{"CustomersOnly", true, false, 1, 1, false, true, true, false, true},
        ToolbarCase{"CustomersWithoutResources", true, false, 0, 1, false, true, false, false, false},
        ToolbarCase{"SelloutOnly", false, true, 1, 1, false, true, false, false, false},
        ToolbarCase{"BothWithoutReports", true, true, 1, 0, false, true, true, true, true},
        ToolbarCase{"BothWithEverything", true, true, 1, 1, true, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmMainTest, RefreshLanguageSetsTextsAndEmptiesTheStatusLine)
{
    frmMain* main = loadMain();
    // An old text is put in first; otherwise an empty status line would prove nothing.
    main->SSPanelDescrizione->setText(QStringLiteral("old"));
    main->RefreshLanguage();
    EXPECT_EQ(main->btn[10]->text(), modResource::LoadText(178));
    EXPECT_EQ(main->btn[4]->property("Tag").toString(), modResource::LoadText(177));
    EXPECT_EQ(main->mnuFile->title(), modResource::LoadText(202));
    EXPECT_TRUE(main->SSPanelDescrizione->text().isEmpty());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ORVALIS"));
}

// Modes 1 to 3 check the item one below their number, so mode 2 checks item 1. Mode 0 checks the
// last item, 4, and an unknown mode such as 7 leaves all five unchecked.
TEST_F(FrmMainTest, DelayModeChecksItsRefreshItem)
{
    const struct {
        int delayMode;
        int checkedItem; // -1: none
    } cases[] = {{0, 4}, {1, 0}, {2, 1}, {3, 2}, {7, -1}};
    for (const auto& c : cases) {
        setParam(QStringLiteral("DelayMode"), c.delayMode);
        frmMain* main = loadMain();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(main->mnuInteraction[i]->isChecked(), i == c.checkedItem) << "DelayMode " << c.delayMode;
        // The window reads DelayMode while loading, so each round needs a new one.
        UnloadAllForms();
        modLocalDb::OpenLocalDatabase(true); // the main window's unload closed it
    }
}

TEST_F(FrmMainTest, CountryMenuNeedsTwoInstalledCountries)
{
    frmMain* main = loadMain();
    EXPECT_FALSE(main->mnuCountry->isVisible());
    UnloadAllForms();
    modLocalDb::OpenLocalDatabase(true);
    // The list has to be changed before the window is loaded again, as the menu is decided then.
    // The fixture itself installs one country.
    modMain::InstalledCountries = {QStringLiteral("IT Italia"), QStringLiteral("FR France")};
    main = loadMain();
    EXPECT_TRUE(main->mnuCountry->isVisible());
    EXPECT_FALSE(main->mnuVisualizza->menuAction()->isVisible());
}

TEST_F(FrmMainTest, ExitAsksWithNoAsDefaultAndNoKeepsTheWindow)
{
    frmMain* main = loadMain();
    {
        // This recorder takes the question in place of the fixture's for the length of the block,
        // so the count of 1 covers just this exit.
        MessageRecorder no(modStandard::vbNo);
        main->btn_Click(10);
        ASSERT_EQ(no.messages.size(), 1);
        EXPECT_EQ(no.messages[0].text, modResource::LoadText(151));
        EXPECT_EQ(no.messages[0].style, 292);
        EXPECT_EQ(no.messages[0].title, QStringLiteral("Orvalis"));
    }
    EXPECT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmMain")));
    EXPECT_TRUE(main->isVisible());
    // A refused exit must leave the database open as well as the window, since the program goes on
    // working with it.
    EXPECT_TRUE(State().isLocalDatabaseOpen());

    MessageRecorder yes(modStandard::vbYes);
    // The menu item leads to the same exit as button 10; with Yes the window goes and the database
    // is closed.
    main->mnuEsci->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(!State().isLocalDatabaseOpen());
}

// The clicks build on one another, so their order matters: each check depends on the marks left by
// the clicks before it.
TEST_F(FrmMainTest, ViewMarksKeepTheirRules)
{
    frmMain* main = loadMain();
    main->mnuPercent->trigger();
    EXPECT_TRUE(main->mnuPercent->isChecked());
    main->mnuValue->trigger();
    EXPECT_TRUE(main->mnuValue->isChecked());
    EXPECT_FALSE(main->mnuPercent->isChecked()) << "percentage and value exclude each other";
    main->mnuValoriGrafica->trigger();
    EXPECT_TRUE(main->mnuValoriGrafica->isChecked());
    EXPECT_TRUE(main->mnuValue->isChecked()) << "graphic values go with either";

    // Add-flag clears value and graphic values together, and choosing percentage afterwards clears
    // add-flag again.
    main->mnuAddFlag->trigger();
    EXPECT_TRUE(main->mnuAddFlag->isChecked());
    EXPECT_FALSE(main->mnuValue->isChecked());
    EXPECT_FALSE(main->mnuValoriGrafica->isChecked());
    main->mnuPercent->trigger();
    EXPECT_FALSE(main->mnuAddFlag->isChecked());

    EXPECT_TRUE(State().mapView().percent) << "the marks change the program's state";
    EXPECT_FALSE(State().isViewMode(ViewMode::AddFlag));

    // The refresh items behave as one group: choosing item 2 must clear whichever was checked
    // before.
    main->mnuInteraction[2]->trigger();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(main->mnuInteraction[i]->isChecked(), i == 2);
}

TEST_F(FrmMainTest, TheViewMenuShowsTheProgramsState)
{
    frmMain* main = loadMain();
    // Here the state is changed without the menu, and the marks must follow by themselves.
    SetViewMark(&MapView::graphic, true);
    SetViewMark(&MapView::allMaps, true);
    EXPECT_TRUE(main->mnuValoriGrafica->isChecked());
    EXPECT_TRUE(main->mnuAllMaps->isChecked());
    MapViewOffer offer;
    // A withdrawn offer has two effects: percentage and value are grayed but stay in the menu,
    // while the nation item disappears. Graphic values are not touched.
    offer.percentAndValue = false;
    offer.nationWithProvinces = false;
    State().setMapViewOffer(offer);
    EXPECT_FALSE(main->mnuPercent->isEnabled());
    EXPECT_FALSE(main->mnuValue->isEnabled());
    EXPECT_TRUE(main->mnuValoriGrafica->isEnabled());
    EXPECT_FALSE(main->mnuNatWithSub->isVisible());
    State().setFlagNamesShown(true);
    EXPECT_TRUE(main->mnuShowToolTip->isChecked());
    // The mark was set through the state, so this click has to turn it off and carry that back to
    // the state.
    main->mnuShowToolTip->trigger();
    EXPECT_FALSE(State().flagNamesShown());
}

TEST_F(FrmMainTest, MapButtonResetsTheViewAndOpensTheMapOnce)
{
    addCustomer();
    setParam(QStringLiteral("ResourceVersion"), 1);
    frmMain* main = loadMain();
    EXPECT_FALSE(main->mnuMainMap->isChecked());
    EXPECT_FALSE(main->mnuAllMaps->isChecked());
    // Sets two marks that the map button treats differently: it clears percentage and keeps
    // add-flag.
    SetViewMark(&MapView::percent, true);
    SetViewMark(&MapView::addFlag, true);
    main->mnuCancSelCorr->trigger(); // loads the map window without showing it

    main->btn_Click(4);
    QWidget* map = modFormUtility::FindForm(QStringLiteral("frmRegion"));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    // A form placed in the MDI area has a QMdiSubWindow as its parent; a null cast would mean the
    // map stands as a window of its own.
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(map->parentWidget()), nullptr) << "a child window";
    EXPECT_EQ(map->windowTitle(), modResource::LoadText(630));
    EXPECT_FALSE(main->mnuPercent->isChecked());
    EXPECT_TRUE(main->mnuMainMap->isChecked());
    EXPECT_FALSE(main->mnuAllMaps->isChecked());
    EXPECT_TRUE(main->mnuAddFlag->isChecked()) << "the add-flag mark is left alone";

    main->mnuAllMaps->trigger();
    EXPECT_TRUE(main->mnuAllMaps->isChecked());
    EXPECT_FALSE(main->mnuMainMap->isChecked());

    // The map is already open, so the second click must find it and not add another child window.
    main->btn_Click(4);
    EXPECT_EQ(main->MDIClient->subWindowList().size(), 1);
}

TEST_F(FrmMainTest, StatisticsButtonBringsItsWindowForwardOnlyFromTheMap)
{
    addCustomer();
    addSellout();
    setParam(QStringLiteral("ResourceVersion"), 1);
    frmMain* main = loadMain();
    main->show();
    main->btn_Click(3);
    main->btn_Click(4);
    QWidget* statistics = modFormUtility::FindForm(QStringLiteral("frmStatistic"));
    QWidget* map = modFormUtility::FindForm(QStringLiteral("frmRegion"));
    ASSERT_TRUE(statistics && map);
    // Statistics was opened first and the map last. Activating the map explicitly makes the
    // starting point certain before button 3 has to bring statistics forward.
    main->MDIClient->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(map->parentWidget()));
    main->btn_Click(3);
    EXPECT_EQ(main->MDIClient->activeSubWindow()->widget(), statistics);
    main->btn_Click(3);
    EXPECT_EQ(main->MDIClient->activeSubWindow()->widget(), statistics) << "already active: nothing";
    // Four clicks on two buttons leave two child windows, so none was opened twice.
    EXPECT_EQ(main->MDIClient->subWindowList().size(), 2);
}

TEST_F(FrmMainTest, ImportButtonUnloadsOtherWindowsButTheFilterWindow)
{
    addCustomer();
    setParam(QStringLiteral("ResourceVersion"), 1);
    frmMain* main = loadMain();
    // Creates the filter window, so that there is one for the import button to spare.
    frmActiveFilter::Instance();
    main->btn_Click(4);
    ASSERT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmRegion")));
    // The import window is modal: close it as soon as it is up.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    main->btn_Click(1);
    QApplication::processEvents();
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmRegion")));
    EXPECT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmActiveFilter")));
    EXPECT_TRUE(main->isVisible());
}

TEST_F(FrmMainTest, PointerOverAButtonShowsItsHint)
{
    frmMain* main = loadMain();
    QEvent enter(QEvent::Enter);
    // The event is sent straight to the button, so the test does not depend on where the real
    // pointer is. Entering the title panel afterwards empties the hint.
    QApplication::sendEvent(main->btn[1], &enter);
    EXPECT_EQ(main->SSPanelDescrizione->text(), modResource::LoadText(171));
    QApplication::sendEvent(main->SSPanelTop, &enter);
    EXPECT_TRUE(main->SSPanelDescrizione->text().isEmpty());
}

} // namespace

TEST_F(FrmMainTest, ShrinkingStopsBeforeTheToolbarAndTheStatusLineOverlap)
{
    frmMain* main = loadMain();
    main->setWindowState(Qt::WindowNoState);
    // Asks for a small size on purpose. The window may refuse to go that far, so the checks below
    // compare the parts with each other and not with 300 by 200.
    main->resize(300, 200);
    QApplication::processEvents();
    QList<QWidget*> toolbar{main->SSPanelDescrizione};
    for (QToolButton* b : main->btn)
        if (b)
            toolbar.append(b);
    for (QWidget* w : toolbar) {
        EXPECT_TRUE(main->SSPanelDown->rect().contains(w->geometry())) << w->objectName().toStdString();
        // Compares each part with all the others; the first condition lets a part pass against
        // itself, since it would overlap its own rectangle.
        for (QWidget* other : toolbar)
            EXPECT_TRUE(w == other || !w->geometry().intersects(other->geometry()))
                << w->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
    }
    EXPECT_GE(main->SSPanelDescrizione->width(), main->btn[1]->width()) << "room for the status text";
    const QRect top = main->SSPanelTop->geometry();
    const QRect down = main->SSPanelDown->geometry();
    // QRect::bottom() is top + height - 1, so panels that just touch still pass: one covering 0 to
    // 29 has bottom 29, below a next top of 30.
    EXPECT_LT(top.bottom(), down.top());
    EXPECT_GE(main->MDIClient->height(), down.height()) << "room for a child window between title and toolbar";
    EXPECT_TRUE(main->centralWidget()->rect().contains(down));
}
