// The grid reads off the window's thread: a refresh returns at once, the rows,
// their count and the totals follow as the workers deliver them, and whatever the
// user does meanwhile (another selection, another tab, closing the window) drops
// what is no longer wanted. The workers run when the test says so.
#include "PanelFixture.h"

#include "modResource.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <future>

TEST(AreaGridLoading, ARefreshReturnsAtOnceAndTheRowsFollow)
{
    PanelFixture f;
    QSignalSpy ended(f.panel.get(), &AreaGridPanel::refreshEnded);
    f.panel->RefreshGrid(true);
    EXPECT_TRUE(f.panel->isLoading());
    EXPECT_TRUE(f.panel->refreshBusy());
    EXPECT_EQ(f.panel->model(0)->rowCount(), 0);
    EXPECT_EQ(f.workers.rows->pending(), 1);
    EXPECT_EQ(ended.count(), 0);

    ASSERT_TRUE(f.workers.rows->runNext());
    EXPECT_EQ(f.panel->model(0)->rowCount(), 0); // not before the event loop delivers it
    ManualGridWorkers::deliver();
    EXPECT_EQ(f.panel->model(0)->rowCount(), 5);
    EXPECT_FALSE(f.panel->isLoading());
    EXPECT_FALSE(f.panel->refreshBusy());
    EXPECT_EQ(ended.count(), 1);
    // All of it came in the first page: the count is known without counting.
    EXPECT_EQ(f.panel->gridCaption(0), modResource::LoadText(604) + " :  5     ");
}

TEST(AreaGridLoading, LongTabsArePagedAndCountedBeside)
{
    PanelFixture f;
    f.fx.db().exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
                   "INSERT INTO tCustomer (fCustomer_ID, fCompany, fRegion_cd, fSubRegion_cd) "
                   "SELECT printf('M%03d', i), 'Mare ' || i, '01', '001' FROM n");
    f.panel->RefreshGrid(true);
    f.workers.rows->runNext();
    ManualGridWorkers::deliver();
    AreaGridModel* m = f.panel->model(0);
    EXPECT_EQ(m->rowCount(), AreaGridModel::PageSize);
    EXPECT_TRUE(m->canFetchMore());
    EXPECT_EQ(f.panel->gridCaption(0), modResource::LoadText(604) + " :  \u2026     "); // being counted

    f.workers.figures->runNext();
    ManualGridWorkers::deliver();
    EXPECT_EQ(f.panel->gridCaption(0), modResource::LoadText(604) + " :  605     ");

    // The view asks for more as it scrolls; one page at a time is on its way.
    m->fetchMore();
    EXPECT_FALSE(m->canFetchMore());
    m->fetchMore();
    EXPECT_EQ(f.workers.rows->pending(), 1);
    f.settle();
    EXPECT_EQ(m->rowCount(), 2 * AreaGridModel::PageSize);
    EXPECT_EQ(f.column(0, "fCustomer_ID").size(), 605);
    EXPECT_FALSE(m->canFetchMore());
}

TEST(AreaGridLoading, ANewSelectionWhileATabLoadsShowsOnlyItsOwnRows)
{
    PanelFixture f;
    f.panel->RefreshGrid(true); // regions 01 and 03
    f.workers.rows->runNext();  // read, not yet delivered
    f.selection = GridFixture::nation({"01"});
    f.panel->RefreshGrid(true); // a click locks another selection meanwhile
    f.settle();
    EXPECT_EQ(f.column(0, "fCompany"), QStringList({"Alfa", "beta"}));
    EXPECT_EQ(f.panel->gridCaption(0), modResource::LoadText(604) + " :  2     ");
    EXPECT_FALSE(f.panel->refreshBusy());
}

TEST(AreaGridLoading, AnotherTabWhileOneLoadsTakesItsPlace)
{
    PanelFixture f;
    f.panel->RefreshGrid(true);
    f.settle();
    f.panel->tabGrid->setCurrentIndex(2); // products per customer start loading
    f.workers.rows->runNext();
    f.panel->tabGrid->setCurrentIndex(1); // before they arrive, the products tab
    f.settle();
    EXPECT_EQ(f.panel->model(2)->rowCount(), 0);
    EXPECT_EQ(f.column(1, "fProduct_Number"), QStringList({"P1", "P2"}));
    EXPECT_FALSE(f.panel->refreshBusy());
    // Back to the dropped tab: it is read again.
    f.panel->tabGrid->setCurrentIndex(2);
    EXPECT_TRUE(f.panel->isLoading());
    EXPECT_EQ(f.column(2, "fCustomer_ID"), QStringList({"C1", "C1", "C2", "C4", "C3", "C3"}));
}

TEST(AreaGridLoading, TheTotalsArriveOnTheirOwnAndFillThePercentages)
{
    PanelFixture f;
    f.panel->chkActiveCustomer->click();
    f.workers.rows->runNext();
    ManualGridWorkers::deliver();
    EXPECT_EQ(f.panel->model(0)->rowCount(), 3);
    EXPECT_EQ(f.panel->lblVal->text(), ""); // not added up yet
    EXPECT_EQ(f.cell(0, 0, "fInvoiced"), FormatGridValue(150.0, GridFormat::Amount));
    AreaGridModel* m = f.panel->model(0);
    EXPECT_EQ(m->data(m->index(0, modGridColumns::PercentageColumn)).toString(), "");
    f.settle();
    EXPECT_EQ(f.panel->lblVal->text(), FormatGridValue(205.0, GridFormat::Amount));
    EXPECT_EQ(m->data(m->index(0, modGridColumns::PercentageColumn)).toString(),
              FormatGridValue(150.0, GridFormat::Percentage, 205.0));
}

TEST(AreaGridLoading, AGridClosedWhileItsRowsAreOnTheirWayDropsThem)
{
    PanelFixture f;
    f.panel->RefreshGrid(true);
    f.workers.rows->runNext();
    f.workers.figures->runNext();
    f.panel.reset();
    ManualGridWorkers::deliver(); // nothing left to receive them, and nothing breaks
    f.settle();
    SUCCEED();
}

TEST(AreaGridLoading, ACancelledReadIsInterruptedOnItsThread)
{
    GridFixture fx;
    auto worker = std::make_unique<GridWorker>(std::make_unique<GridThreadQueue>(), [&fx] { return fx.db().dbPath(); });
    auto mailbox = std::make_shared<GridMailbox>(nullptr);
    GridTickets tickets;
    std::promise<void> started;
    std::promise<long> ended;
    // A statement that would run for hours unless SQLite is told to stop.
    worker->run<int>(
        tickets.next(), mailbox,
        [&](localdb::Database& db) {
            started.set_value();
            try {
                db.value("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n");
            } catch (const platform::Error& e) {
                ended.set_value(e.number());
                throw;
            }
            ended.set_value(0);
            return 0;
        },
        [](int) {}, [](const platform::Error&) {});
    started.get_future().wait();
    tickets.cancel();
    EXPECT_EQ(ended.get_future().get(), localdb::ErrCanceled);
    worker.reset(); // the job has ended: its thread stops
    EXPECT_TRUE(localdb::errors().isEmpty()); // an interruption is no error to report
}
