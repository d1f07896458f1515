// The filter window's protocol: Continue stores, rebuilds and tells exactly
// the windows that have the procedure or the button; Undo restores. And the
// named-filter window's checks.
#include "FilterFixture.h"
#include "TestState.h"
#include "TreeNodesView.h"
#include "frmActiveFilter.h"
#include "frmManageFilter.h"
#include "modListWindows.h"
#include "modStoredFilter.h"

#include <WhenModal.h>
#include <frmMain.h>

#include <modMain.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// A loaded window that follows the filter, like the map.
class FollowingWindow : public QWidget {
    Q_OBJECT
public:
    explicit FollowingWindow(const QString& name, bool withButton)
    {
        // The object name is what tells the windows apart; the two instances below differ in it
        // and in having the button.
        setObjectName(name);
        if (withButton)
            (new QPushButton(this))->setObjectName("btnActiveFilter");
    }
    // Invokable, so it can be called by name through Qt's meta-object system without knowing this
    // class. The counter shows how often that happened.
    Q_INVOKABLE void NotifyFilterChanged() { ++notified; }
    // Empty both when there is no button and when its text was never set.
    QString caption() const
    {
        auto* b = findChild<QPushButton*>("btnActiveFilter");
        return b ? b->text() : QString();
    }
    int notified = 0;
};

// A window with the button only, like the report dialog.
class ButtonWindow : public QWidget {
public:
    ButtonWindow()
    {
        setObjectName("frmReport");
        (new QPushButton(this))->setObjectName("btnActiveFilter");
    }
    // No null check is needed, as the constructor makes the button in each instance.
    QString caption() const { return findChild<QPushButton*>("btnActiveFilter")->text(); }
};

// The filter window is a single instance that outlives each test, while the database and the other
// windows are new every time. SetUp therefore loads again, which also drops what an earlier test
// selected.
class ActiveFilterWindowTest : public ::testing::Test {
protected:
    FilterFixture db;
    MessageRecorder messages;
    FollowingWindow map{"frmRegion", true};
    FollowingWindow quiet{"frmOther", false};
    ButtonWindow report;

    void SetUp() override
    {
        RegisterFilters(); // again is harmless: the same windows
        InitFilter(true);
    }
    frmActiveFilter& frm() { return frmActiveFilter::Instance(); }
    // Opens the window, does what the user does, leaves with the given button.
    bool Session(const std::function<void()>& edit, int button)
    {
        // The timer fires only once an event loop runs, and that is the one SelectFilter starts,
        // so it must be queued before the call. Capturing by reference holds because SelectFilter
        // returns only after the lambda has closed the window.
        QTimer::singleShot(0, [&] {
            edit();
            frm().cmdFilter_Click(button);
        });
        // True when the filter was touched during the session, even if Undo then took the change
        // back; false when nothing was edited.
        return frm().SelectFilter();
    }
    // Changes the filter tree only. Nothing is stored and no condition text is rebuilt until
    // Continue.
    void Select(const QString& key)
    {
        QString k = key;
        frm().Trees().Editor().AddNode(k);
    }
    // Id 2 is the active filter. Groups and items have rows, roots have none.
    int StoredRows() const { return db.value("SELECT COUNT(*) FROM tFilterItems WHERE fFilter_ID = 2").toInt(); }
};
}

TEST_F(ActiveFilterWindowTest, StartUpGivesTheDefaultFilterTexts)
{
    EXPECT_EQ(State().activeFilter().WhereSellout, " ( ( tSellout.fYear IN ( '2023' ) ) ) ");
    EXPECT_EQ(State().activeFilter().WhereCustomer, "");
    EXPECT_EQ(State().activeFilter().FilterDescription, "Selected filter :\r\nYear : IN (<2023>)\r\n");
    EXPECT_TRUE(QFile::exists(db.cachePath()));
}

TEST_F(ActiveFilterWindowTest, DataChangeFormRebuildsFromTheDatabase)
{
    Select("GROUP1.North");
    db.exec("INSERT INTO tSellout (fCustomer_ID, fProduct_Line, fYear, fMonth) VALUES ('C1', 'L1', '2024', '202401')");
    // Replaces the unsaved selection with the default filter. The new sales row is in the
    // database, but the item tree comes from the file.
    InitFilter(true); // start-up form: the cache still holds the old years
    EXPECT_FALSE(frm().Trees().TreeView1().contains("YEAR.2024"));
    EXPECT_FALSE(frm().Trees().TreeView2().contains("GROUP1.North"));
    // Reads the database, so 2024 is now the latest year and becomes the default, and the file is
    // rewritten with it.
    InitFilter(false);
    EXPECT_TRUE(frm().Trees().TreeView1().contains("YEAR.2024"));
    EXPECT_EQ(State().activeFilter().WhereSellout, " ( ( tSellout.fYear IN ( '2024' ) ) ) ");
    QFile cache(db.cachePath());
    ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cache.readAll().contains("YEAR.2024#!#2024"));
    EXPECT_EQ(map.notified, 0); // open windows are not told
}

TEST_F(ActiveFilterWindowTest, ContinueAfterAChangeStoresRebuildsAndNotifies)
{
    EXPECT_TRUE(Session([&] { Select("GROUP1.North"); }, frmActiveFilter::cmdContinue));
    EXPECT_EQ(State().activeFilter().WhereCustomer, " ( ( tCustomer.fGroup1 IN ( 'North' ) ) ) ");
    // YEAR and YEAR.2023 from the default filter, plus GROUP1 and GROUP1.North.
    EXPECT_EQ(StoredRows(), 4);
    EXPECT_EQ(map.notified, 1);
    // Text 16 is shown while a filter is active, text 17 when it is empty, as the delete test
    // checks.
    EXPECT_EQ(map.caption(), modMain::CommonTexts[16]);
    EXPECT_EQ(report.caption(), modMain::CommonTexts[16]);
    EXPECT_EQ(quiet.notified, 1); // it has the procedure: told, and no button to set
    EXPECT_FALSE(frm().isVisible());
}

TEST_F(ActiveFilterWindowTest, ContinueWithoutAChangeTellsNobody)
{
    EXPECT_FALSE(Session([] {}, frmActiveFilter::cmdContinue));
    EXPECT_EQ(map.notified, 0);
    // The button was created without a text, so an empty caption means that nobody set it.
    EXPECT_EQ(report.caption(), "");
}

TEST_F(ActiveFilterWindowTest, UndoBringsBackTheStoredFilter)
{
    // Copied before the session, because the state is a live object that the session may rebuild.
    const QString sellout = State().activeFilter().WhereSellout;
    EXPECT_TRUE(Session([&] { Select("YEAR.2022"); Select("GROUP1.South"); }, frmActiveFilter::cmdUndo));
    // Back to the default filter: PERIOD, YEAR and YEAR.2023.
    EXPECT_EQ(frm().Trees().TreeView2().count(), 3);
    EXPECT_FALSE(frm().Trees().TreeView2().contains("YEAR.2022"));
    EXPECT_EQ(State().activeFilter().WhereSellout, sellout);
    EXPECT_EQ(map.notified, 0);
}

TEST_F(ActiveFilterWindowTest, CloseBoxActsAsUndo)
{
    // Not done through Session, since that helper always leaves by a button; here the window is
    // closed by its own close event.
    QTimer::singleShot(0, [&] {
        Select("GROUP1.South");
        frm().close();
    });
    EXPECT_TRUE(frm().SelectFilter());
    EXPECT_FALSE(frm().Trees().TreeView2().contains("GROUP1.South"));
    EXPECT_EQ(map.notified, 0);
}

TEST_F(ActiveFilterWindowTest, DeleteSelectionEmptiesEverything)
{
    // Deleting the selection does not end the session, so the Continue click that follows is what
    // stores the empty filter and tells the windows.
    EXPECT_TRUE(Session([&] { frm().cmdFilter_Click(frmActiveFilter::cmdDeleteSelection); },
                        frmActiveFilter::cmdContinue));
    EXPECT_TRUE(frm().ActiveFilterEmpty());
    EXPECT_EQ(State().activeFilter().WhereSellout, "");
    EXPECT_EQ(State().activeFilter().WhereCustomer, "");
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(map.caption(), modMain::CommonTexts[17]);
    EXPECT_EQ(report.caption(), modMain::CommonTexts[17]);
}

TEST_F(ActiveFilterWindowTest, DoubleClickAndDeleteKeyMoveNodes)
{
    TreeNodesView* items = frm().TreeView1();
    TreeNodesView* filter = frm().TreeView2();
    // The items have a place on screen only once the view is shown; visualItemRect below depends
    // on it.
    frm().show();
    QTreeWidgetItem* south = items->itemOfKey("GROUP1.South");
    ASSERT_NE(south, nullptr);
    items->scrollToItem(south);
    // Item views receive mouse events on their viewport, and the rectangle is in viewport
    // coordinates. The scroll before it brings the item into the visible area.
    QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(south).center());
    EXPECT_NE(filter->itemOfKey("GROUP1.South"), nullptr);
    // The selection is set on the tree and the key goes to the view, so this also covers that the
    // view follows the tree.
    frm().Trees().TreeView2().setSelected("GROUP1.South");
    QTest::keyClick(filter, Qt::Key_Delete);
    EXPECT_EQ(filter->itemOfKey("GROUP1.South"), nullptr);
    // South was the group's only item, and the group goes with its last item.
    EXPECT_EQ(filter->itemOfKey("GROUP1"), nullptr);
    // The instance is shared with the other tests, so it must not stay visible.
    frm().hide();
}

TEST_F(ActiveFilterWindowTest, TheFilterWindowStaysInFrontWhenTheItemSearchOrSaveFilterCloses)
{
    frmMain main;
    main.show();
    QApplication::setActiveWindow(&main);
    modListWindows::RegisterListWindows();
    QWindow* filterOwner = nullptr;
    QWindow* searchOwner = nullptr;
    QWidget* activeAfterSearch = nullptr;
    QWidget* activeAfterSave = nullptr;
    // Registered before the click on Select Groups, because that click returns only after the
    // filter window has closed. The results are kept in locals and checked afterwards.
    WhenModal([&](QWidget* filter) {
        // The transient parent is the window this one stays in front of. It is read while the
        // window is open.
        filterOwner = filter->windowHandle()->transientParent();
        // The item search of a searchable group, by a double click; Escape closes it.
        WhenModal(
            [&](QWidget* search) {
                searchOwner = search->windowHandle()->transientParent();
                QTest::keyClick(search, Qt::Key_Escape);
            },
            filter);
        TreeNodesView* items = frm().TreeView1();
        QTreeWidgetItem* customer = items->itemOfKey("CUST");
        items->scrollToItem(customer);
        QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(customer).center());
        QApplication::processEvents(); // the window system's activation
        activeAfterSearch = QApplication::activeWindow();
        // Load/Save filters, left with Escape.
        WhenModal([](QWidget* manage) { QTest::keyClick(manage, Qt::Key_Escape); }, filter);
        // Blocks until the Load/Save window is left, so its Escape had to be arranged beforehand.
        // The active window is then read with only the filter window still open.
        frm().cmdFilter(frmActiveFilter::cmdLoadSave)->click();
        QApplication::processEvents();
        activeAfterSave = QApplication::activeWindow();
        // Ends the filter window, and with it the click that opened it.
        QTest::keyClick(filter, Qt::Key_Escape);
    });
    main.btn[2]->click(); // Select Groups
    EXPECT_EQ(filterOwner, main.windowHandle());
    // The item search belongs to the filter window and not to the main window, which is why the
    // filter window comes to the front when the search closes.
    EXPECT_EQ(searchOwner, frm().windowHandle());
    EXPECT_EQ(activeAfterSearch, &frm()) << "the filter window, not the main window, is in front";
    EXPECT_EQ(activeAfterSave, &frm());
    EXPECT_FALSE(frm().isVisible());
}

TEST_F(ActiveFilterWindowTest, NamedFilterWindowChecksAndSaves)
{
    clsFilterTrees& trees = frm().Trees();
    {
        // Each block makes a new window, so its list of names is filled from what is stored at
        // that moment.
        frmManageFilter manage(trees);
        // The name of the active filter's own row is reserved: saving under it counts as no name,
        // and the box is emptied.
        manage.txtFilterName()->setText("__ACTIVE_FILTER__");
        manage.cmdFilterAction_Click(frmManageFilter::cmdSave);
        EXPECT_EQ(messages.texts().value(0), "Please put a filter name");
        EXPECT_EQ(manage.txtFilterName()->text(), "");
        manage.cmdFilterAction_Click(frmManageFilter::cmdLoad);
        EXPECT_EQ(messages.texts().value(1), "No filter is selected");

        // Typed keys are filtered one by one, leaving "Itsx". setText does not pass through the
        // keyboard, so the apostrophe in the next name arrives whole and tests the storing of it.
        QTest::keyClicks(manage.txtFilterName(), "Its.[x]!`");
        EXPECT_EQ(manage.txtFilterName()->text(), "Itsx");
        manage.txtFilterName()->setText("North's best");
        manage.cmdFilterAction_Click(frmManageFilter::cmdSave);
        EXPECT_EQ(messages.texts().value(2), "Filter saved !");
    }
    {
        trees.ClearTree(false);
        frmManageFilter manage(trees);
        manage.cmdFilterAction_Click(frmManageFilter::cmdSave);
        // The indexes run on through all blocks, since the outer recorder lives for the whole
        // test.
        EXPECT_EQ(messages.texts().value(3), "No current filter !");
        ASSERT_EQ(manage.lstFilter()->count(), 1);
        manage.lstFilter()->setCurrentRow(0);
        manage.cmdFilterAction_Click(frmManageFilter::cmdLoad);
        EXPECT_EQ(trees.TreeView2().count(), 3); // the default filter that was saved
        EXPECT_TRUE(trees.Changed());
    }
    {
        // Saving over the selected filter asks first; Yes replaces it.
        MessageRecorder yes(modStandard::vbYes);
        // Changes the tree so that the saved copy must differ from the old one: one named filter
        // still, but now with GROUP1.South.
        Select("GROUP1.South");
        frmManageFilter manage(trees);
        manage.lstFilter()->setCurrentRow(0);
        manage.cmdFilterAction_Click(frmManageFilter::cmdSave);
        EXPECT_EQ(yes.texts(), (QStringList{"Filter already present ! Would you like to overwrite ?", "Filter saved !"}));
        // Ids above 2 leave the active filter out, so 1 means that the filter was replaced and not
        // added a second time.
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM tFilter WHERE fFilter_ID > 2").toInt(), 1);
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM tFilterItems WHERE fItemKey = 'GROUP1.South' AND fFilter_ID > 2").toInt(), 1);
    }
    {
        frmManageFilter manage(trees);
        manage.lstFilter()->setCurrentRow(0);
        manage.cmdFilterAction_Click(frmManageFilter::cmdDelete);
        // Index 4 follows directly on the earlier 3, because the two messages of the overwrite
        // block went to its own recorder. Deleting reports its result without asking first.
        EXPECT_EQ(messages.texts().value(4), "Filter deleted !");
        EXPECT_EQ(manage.lstFilter()->count(), 0);
        EXPECT_FALSE(modStoredFilter::FindFilterId("North's best", true));
    }
}

#include "tst_frmActiveFilter.moc"
