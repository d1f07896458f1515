// The map window opened from the main window's toolbar: its load, the toolbar by
// the level settings, the menu procedures, the print title and the filter change.
#include "MapFixture.h"
#include "TestState.h"
#include "frmActiveFilter.h"
#include "frmMain.h"
#include "frmRegion.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"

#include <CQuennaCtrl.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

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

#include "tst_frmRegion.moc"
