// The grid in the map window: a click that locks an area fills it at once, and the
// window's unload keeps the layout for the next start.
#include "AreaGridModel.h"
#include "AreaGridPanel.h"
#include "MapClicks.h"
#include "MapFixture.h"
#include "frmActiveFilter.h"
#include "frmMain.h"
#include "frmRegion.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modParam.h"

#include <CQuennaCtrl.h>

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GridOnTheMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVALIS_NEEDS_GENERATED_MAPS();
        fixture = std::make_unique<MapFixture>();
        modParam::LoadParam(QString(), QVariant(), false);
        fixture->applyGlobals();
        modMain::LoadCommonTexts();
        RegisterFilters();
        RegisterMap();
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
    // A left click inside the named area button of the map control.
    static void click(CQuennaCtrl* map, const QString& button)
    {
        const std::optional<QPoint> p = MapClicks::PointInside(*map, button);
        if (!p) {
            ADD_FAILURE() << "no point inside " << button.toStdString();
            return;
        }
        MapClicks::Click(*map, *p);
    }
    static QStringList companies(AreaGridPanel* grid)
    {
        // The window's grid reads on threads of its own: the event loop runs until
        // their rows are delivered (each delivery is an event, so this never spins).
        while (grid->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        AreaGridModel* m = grid->model(0);
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, 1)).toString();
        return out;
    }

    std::unique_ptr<MapFixture> fixture;
    frmMain* main = nullptr;
};

} // namespace

TEST_F(GridOnTheMap, LockingAnAreaFillsTheGridAtOnce)
{
    frmRegion* w = open();
    ASSERT_NE(w, nullptr);
    AreaGridPanel* grid = w->grid();
    click(w->qnsMap, "Nazione.01");
    EXPECT_EQ(companies(grid), QStringList({"Bar Torino", "Hotel Vercelli"}));
    EXPECT_TRUE(grid->gridCaption(0).contains(" :  2"));
    click(w->qnsMap, "Nazione.05");
    EXPECT_EQ(companies(grid), QStringList({"Bar Torino", "Bar Venezia", "Hotel Vercelli"}));
    click(w->qnsMap, "Nazione.01"); // unlocked again
    EXPECT_EQ(companies(grid), QStringList({"Bar Venezia"}));
}

TEST_F(GridOnTheMap, TheLayoutIsKeptFromOneOpeningToTheNext)
{
    frmRegion* w = open();
    ASSERT_NE(w, nullptr);
    QHeaderView* header = w->grid()->TDBGrid1[0]->horizontalHeader();
    header->setSectionHidden(2, true);
    header->resizeSection(1, 222);
    modFormUtility::UnloadOtherForms(QString());
    ASSERT_TRUE(QFile::exists(modMain::GridIniPath));

    w = open();
    ASSERT_NE(w, nullptr);
    header = w->grid()->TDBGrid1[0]->horizontalHeader();
    EXPECT_TRUE(header->isSectionHidden(2));
    EXPECT_EQ(header->sectionSize(1), 222);
}
