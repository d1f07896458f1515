// The map window opened from the main window's toolbar: its load, the toolbar by
// the level settings, the menu procedures, the print title and the filter change.
#include "AreaGridPanel.h"
#include "MapClicks.h"
#include "MapFixture.h"
#include "MessageRecorder.h"
#include "TestState.h"
#include "frmActiveFilter.h"
#include "frmAddFlag.h"
#include "frmMain.h"
#include "frmRegion.h"
#include "modFlag.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"

#include <CQuennaCtrl.h>
#include <localdb/Database.h>
#include <QuennaCore.h>
#include <QuennaView.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Stands in for the print preview: keeps the title and closes at once.
class FakePreview : public QDialog {
    Q_OBJECT
public:
    FakePreview() { setObjectName(QStringLiteral("frmPrintPreview")); }
    Q_INVOKABLE void TypeGraph(const QString& title) { lastTitle = title; }
    int exec() override
    {
        QTimer::singleShot(0, this, &QDialog::reject);
        return QDialog::exec();
    }
    static inline QString lastTitle;
};

// Chooses an item of the main window's menu bar as a user does: a click on the
// menu, the arrow keys down to each submenu along the path and into it, and a
// click on the item. (The pointer would open a submenu only after the style's
// delay, and only once it has moved off where the menu opened.)
void ChooseFromMenuBar(frmMain* main, const QList<QAction*>& path)
{
    QMenuBar* bar = main->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(path.first()).center());
    QMenu* menu = path.first()->menu();
    for (qsizetype i = 1; i < path.size(); ++i) {
        ASSERT_TRUE(menu && menu->isVisible()) << "menu " << i << " did not open";
        if (!path[i]->menu()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(path[i]).center());
            return;
        }
        for (qsizetype n = 0; n < menu->actions().size() && menu->activeAction() != path[i]; ++n)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), path[i]) << "item " << i << " cannot be reached";
        QTest::keyClick(menu, Qt::Key_Right);
        menu = path[i]->menu();
    }
}

// The right mouse button pressed and released at p of the control, as Qt sends it.
void RightClickAt(QWidget* control, const QPoint& p)
{
    QTest::mouseMove(control, p);
    QTest::mousePress(control, Qt::RightButton, {}, p);
    QTest::mouseRelease(control, Qt::RightButton, {}, p);
}

// Handles the next modal window, once it is up: checked at every turn of the
// event loop for as long as the object lives.
class OnNextModal {
public:
    explicit OnNextModal(std::function<void(QWidget*)> handle)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, handle] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_timer.stop();
                opened = modal->objectName();
                handle(modal);
            }
        });
        m_timer.start(0);
    }
    QString opened; // the object name of the window handled

private:
    QTimer m_timer;
};

class FrmRegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVALIS_NEEDS_GENERATED_MAPS();
        fixture = std::make_unique<MapFixture>();
        modParam::LoadParam(QString(), QVariant(), false);
        fixture->applyGlobals(); // the fixture's parameters over the defaults
        modMain::LoadCommonTexts();
        RegisterFilters();
        RegisterMap();
        modFormRegistry::RegisterForm("frmPrintPreview", modFormRegistry::FormKind::Dialog, [] { return new FakePreview; });
        main = new frmMain;
        main->show();
    }
    void TearDown() override
    {
        modFormUtility::UnloadOtherForms(QString());
        delete main;
        fixture.reset();
    }
    // The window's pending events, its paint among them; then the map's paint,
    // in case the platform held it back.
    static void paintMap(frmRegion* w)
    {
        QApplication::processEvents();
        w->qnsMap->repaint();
    }
    frmRegion* open()
    {
        main->btn_Click(4);
        return frmRegion::Instance();
    }

    std::unique_ptr<MapFixture> fixture;
    frmMain* main = nullptr;
};

} // namespace

TEST_F(FrmRegionTest, TheToolbarButtonOpensTheNationMap)
{
    SetViewMark(&MapView::percent, true);
    frmRegion* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), modResource::LoadText(630));
    EXPECT_EQ(w->qnsMap->GetCurrentForm(), "Nazione");
    EXPECT_FALSE(State().mapView().percent);
    EXPECT_TRUE(State().mapView().mainMap);
    EXPECT_EQ(w->map().Levels[1].Title, modResource::LoadText(24, true));
    EXPECT_EQ(w->btnNation->toolTip(), modResource::LoadText(23, true));
    EXPECT_EQ(w->btnExit->property("Tag").toString(), modResource::LoadText(629));
    // The second click leaves it as it is.
    main->btn_Click(4);
    EXPECT_EQ(frmRegion::Instance(), w);

    // Closing it clears the view marks it leaves behind.
    SetViewMark(&MapView::graphic, true);
    State().setFlagNamesShown(true);
    modFormUtility::UnloadForm(w);
    EXPECT_FALSE(State().mapView().graphic);
    EXPECT_FALSE(State().flagNamesShown());
    EXPECT_TRUE(State().mapView().mainMap) << "the scope stays";
    EXPECT_FALSE(modFormUtility::IsFormLoaded("frmRegion"));
}

TEST_F(FrmRegionTest, LevelButtonsFollowTheLevelsInUse)
{
    modParam::LoadParam(QStringLiteral("GeographicLevel"), "01000", true);
    frmRegion* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->btnMacroArea->isHidden());
    EXPECT_TRUE(w->btnNation->isHidden());
    EXPECT_FALSE(w->btnGrid->isHidden());
    modFormUtility::UnloadForm(w);

    modParam::LoadParam(QStringLiteral("GeographicLevel"), "01100", true);
    w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->btnMacroArea->isHidden());
    EXPECT_FALSE(w->btnNation->isHidden());
}

TEST_F(FrmRegionTest, InteractionModesAreStoredWhenTheyChange)
{
    fixture->db().setStored("DelayMode", "2");
    modParam::LoadParam("DelayMode", QVariant(), true);
    frmRegion* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->map().WindowDelayMode, 2);
    w->MenuInteraction(-1);
    EXPECT_EQ(fixture->db().value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'DelayMode'"), "2");
    w->MenuInteraction(4);
    EXPECT_EQ(w->map().WindowDelayMode, 0);
    EXPECT_EQ(fixture->db().value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'DelayMode'"), "0");
    main->mnuInteraction[0]->trigger();
    EXPECT_EQ(w->map().WindowDelayMode, 1);
}

TEST_F(FrmRegionTest, ViewMenusRedrawTheMapAndThePrintTitleNamesTheView)
{
    frmRegion* w = open();
    ASSERT_TRUE(w);
    main->mnuValoriGrafica->trigger();
    EXPECT_EQ(w->qnsMap->BitmapPath(), modMain::ResourcePath10);
    EXPECT_GT(w->map().Levels[1].ClassWidth, 0);
    main->mnuValoriGrafica->trigger();
    EXPECT_EQ(w->qnsMap->BitmapPath(), modMain::ResourcePath07);

    w->map().ShowMapType(0);
    main->mnuValue->trigger();
    w->MenuPrintGrafica();
    EXPECT_EQ(FakePreview::lastTitle, modResource::LoadText(6, true) + " " + modResource::LoadText(86));
    EXPECT_EQ(modGeoMap::gPrintMapKind, 1);

    main->mnuNatWithSub->trigger();
    EXPECT_EQ(w->qnsMap->GetCurrentForm(), "Nazioneconprovince");
    EXPECT_EQ(w->LoadCurrentPercent().size(), 1); // no value view: nothing computed for level 4
}

TEST_F(FrmRegionTest, AFilterChangeRecolours)
{
    frmRegion* w = open();
    ASSERT_TRUE(w);
    main->mnuValoriGrafica->trigger();
    EXPECT_EQ(w->map().Levels[1].ClassWidth, 6); // main map: Piemonte 56.6 %
    SetWhereSellout(" ( ( tCustomer.fGroup1 IN ( 'Bar' ) ) ) ");
    w->NotifyFilterChanged();
    EXPECT_EQ(w->map().Levels[1].ClassWidth, 8); // Veneto 73.5 %
    EXPECT_EQ(w->qnsMap->GetButtonState("Nazione.03"), 1); // no Bar in Lombardia
    SetWhereSellout(QString());
    w->NotifyFilterChanged();
    EXPECT_NE(w->qnsMap->GetButtonState("Nazione.03"), 1);
}

TEST_F(FrmRegionTest, AddFlagsFromTheViewMenuThenARightClickOnAnAreaPlacesAFlagThatOpensOnAClick)
{
    fixture->db().exec("INSERT INTO tFlag VALUES (1, 'Red', 'Point', 'FlagRed.bmp')");
    QImage red(12, 12, QImage::Format_RGB32);
    red.fill(Qt::red);
    QDir().mkpath(modMain::AppPath + modParam::FlagFolder());
    ASSERT_TRUE(red.save(modFlag::FlagPicturePath("FlagRed.bmp"), "BMP"));
    frmRegion* w = open();
    ASSERT_TRUE(w);
    const std::optional<QPoint> veneto = MapClicks::PointInside(*w->qnsMap, "Nazione.05");
    ASSERT_TRUE(veneto);
    QApplication::setActiveWindow(main);
    ChooseFromMenuBar(main, {main->mnuVisualizza->menuAction(), main->mnuFlag->menuAction(), main->mnuAddFlag});
    ASSERT_TRUE(main->mnuAddFlag->isChecked());
    paintMap(w); // the paint the menu's redraw asks for
    // The areas do not react any more: no lock, no highlight.
    EXPECT_EQ(w->qnsMap->GetButtonState("Nazione.05"), 1);

    MessageRecorder messages;
    OnNextModal addFlag([](QWidget* modal) {
        auto* add = qobject_cast<frmAddFlag*>(modal);
        if (!add) {
            modal->close();
            return;
        }
        QListWidget* list = add->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        add->valueBox()->setText("7");
        for (QPushButton* b : add->findChildren<QPushButton*>())
            if (b->text() == modResource::LoadText(211))
                b->click();
    });
    RightClickAt(w->qnsMap, *veneto);
    EXPECT_EQ(addFlag.opened, "frmAddFlag");
    EXPECT_TRUE(messages.messages.isEmpty());
    ASSERT_EQ(State().mapFlags().size(), 1);
    EXPECT_EQ(State().mapFlags()[0].ButtonName.toLower(), "nazione.05");
    EXPECT_EQ(State().mapFlags()[0].Value, 7);
    EXPECT_TRUE(w->map().Levels[1].LockedButtons.IsEmpty());

    // The flag stays in sight while the pointer crosses its area, which the map
    // control draws again as the pointer enters and leaves it.
    paintMap(w);
    const MapFlag placed = State().mapFlags()[0];
    const QPoint onFlag(placed.X + 3, placed.Y + 3);
    const QRgb flagColour = w->qnsMap->grab().toImage().pixel(onFlag);
    EXPECT_EQ(flagColour, qRgb(255, 0, 0));
    for (const QPoint& p : {*veneto + QPoint(1, 1), QPoint(2, 2)})
        w->qnsMap->core().view().mouseMessage(QuennaView::Mouse::Move, 0, p.x(), p.y());
    QApplication::processEvents();
    EXPECT_EQ(w->qnsMap->grab().toImage().pixel(onFlag), flagColour);

    // A click on the flag opens its detail.
    OnNextModal detail([](QWidget* modal) { modal->close(); });
    const QPoint flag(State().mapFlags()[0].X + 2, State().mapFlags()[0].Y + 2);
    QTest::mouseClick(w->qnsMap, Qt::LeftButton, {}, flag);
    EXPECT_EQ(detail.opened, "frmFlagDetail");
    EXPECT_TRUE(w->map().Levels[1].LockedButtons.IsEmpty());
}

TEST_F(FrmRegionTest, ShownFlagsKeepTheAreasOfThePlainMapInert)
{
    frmRegion* w = open();
    ASSERT_TRUE(w);
    MapFlag flag;
    flag.X = 10;
    flag.Y = 10;
    State().setMapFlags({flag});
    State().setFlagsShown(true);
    w->RepaintMap(1, QString());
    paintMap(w);
    ASSERT_TRUE(w->map().PlainView);
    EXPECT_EQ(w->qnsMap->GetButtonState("Nazione.05"), 1);
    const std::optional<QPoint> veneto = MapClicks::PointInside(*w->qnsMap, "Nazione.05");
    ASSERT_TRUE(veneto);
    QTest::mouseClick(w->qnsMap, Qt::LeftButton, {}, *veneto);
    EXPECT_TRUE(w->map().Levels[1].LockedButtons.IsEmpty());
    // Nor does the grid follow the pointer over them.
    for (const QPoint& p : {QPoint(2, 2), *veneto})
        w->qnsMap->core().view().mouseMessage(QuennaView::Mouse::Move, 0, p.x(), p.y());
    EXPECT_TRUE(w->map().HoverButton.isEmpty());
}

TEST_F(FrmRegionTest, FlagsGoWithTheMapTheyWerePlacedOn)
{
    MapFlag flag;
    flag.FormName = QStringLiteral("Nazione");
    State().setMapFlags({flag}); // left over from before the window
    frmRegion* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(State().mapFlags().isEmpty()) << "the load starts without flags";

    // Each way of leaving the flags: the toolbar's levels, the interactive map.
    const std::function<void()> leave[] = {
        [&] { w->btnMacroArea->click(); },
        [&] { w->btnNation->click(); },
        [&] { main->mnuInteractiveMap->trigger(); },
    };
    for (size_t i = 0; i < std::size(leave); ++i) {
        main->mnuAddFlag->trigger();
        ASSERT_TRUE(State().mapView().addFlag);
        State().setMapFlags({flag});
        State().setFlagsShown(true);
        leave[i]();
        EXPECT_TRUE(State().mapFlags().isEmpty()) << "way " << i;
        EXPECT_FALSE(State().flagsShown()) << "way " << i;
        EXPECT_FALSE(State().mapView().addFlag) << "way " << i;
    }

    State().setMapFlags({flag});
    modFormUtility::UnloadForm(w);
    EXPECT_TRUE(State().mapFlags().isEmpty()) << "closing the window";
}

#include "tst_frmRegion.moc"

TEST_F(FrmRegionTest, ADatabaseErrorMetWhilePaintingIsShownAfterThePaint)
{
    frmRegion* w = open();
    ASSERT_TRUE(w);
    QList<bool> duringPaint;
    MessageRecorder messages;
    modStandard::SetMessageSink([&](const QString& text, int style, const QString& title) {
        duringPaint << w->qnsMap->isPainting();
        messages.messages.append({text, style, title});
        return modStandard::vbOK;
    });
    // The grid's first filling, at the end of the map's first paint, meets a
    // table that is gone.
    State().localDatabase().execute("DROP TABLE tCustomer");
    ASSERT_TRUE(w->map().GridRefreshPending);
    paintMap(w);
    QApplication::processEvents(); // the paint is over: the error is told now
    // The grid reads on threads of its own: its failure arrives as an event (each
    // delivery is one, so this never spins).
    while (w->grid()->isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    EXPECT_FALSE(w->map().GridRefreshPending);
    EXPECT_FALSE(duringPaint.isEmpty());
    EXPECT_FALSE(duringPaint.contains(true));
    EXPECT_TRUE(messages.texts().join("\n").contains("tCustomer")) << messages.texts().join("\n").toStdString();
}

TEST_F(FrmRegionTest, AMapScriptCannotWriteOverTheDatabase)
{
    // The nation's script of the program folder, with a line that saves the
    // buttons over the database.
    const QString resources = fixture->db().folder() + "Res07IT";
    ASSERT_TRUE(QDir().mkpath(resources));
    for (const char* name : {"Nazione.qns", "Nazione.res"})
        ASSERT_TRUE(QFile::copy(modMain::ResourcePath07 + "/" + name, resources + "/" + name));
    {
        QFile script(resources + "/Nazione.qns");
        ASSERT_TRUE(script.open(QIODevice::Append));
        script.write(("\r\nSaveButtons \"" + fixture->db().dbPath() + "\"\r\n").toUtf8());
    }
    modMain::ResourcePath07 = resources;
    const QVariant customers = fixture->db().value("SELECT COUNT(*) FROM tCustomer");

    frmRegion* w = open();
    ASSERT_TRUE(w);
    paintMap(w);
    ASSERT_EQ(frmRegion::Instance(), w); // still running, on the nation
    EXPECT_EQ(w->qnsMap->GetCurrentForm(), "Nazione");
    EXPECT_TRUE(localdb::Database::quickCheck(fixture->db().dbPath()).ok);
    EXPECT_EQ(fixture->db().value("SELECT COUNT(*) FROM tCustomer"), customers);
    EXPECT_EQ(State().localDatabase().value("SELECT COUNT(*) FROM tCustomer"), customers);
}
