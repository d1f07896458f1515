// The grid set-up dialog over a grid of the map's kind: its list, moving entries,
// the refusal of no column, and what Continue and Undo leave in the grid.
#include "frmSetupGrid.h"

#include <AreaGridModel.h>
#include <MessageRecorder.h>
#include <QtPrinters.h>
#include <modResource.h>

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Each test starts from a view whose display order differs from its column order, with one column
// hidden and one not offered, so a mix-up of visual and logical indexes shows in the result.
class FrmSetupGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GridColumns columns;
        const QStringList captions{"Customer", "Company", "Group 1", "Town", "Invoiced"};
        for (int i = 0; i < captions.size(); ++i) {
            GridColumn c;
            c.field = QStringLiteral("f%1").arg(i);
            c.caption = captions[i];
            c.offered = i != 2; // the map keeps group 1 out of this mode
            columns << c;
        }
        model.setColumns(columns);
        // The model goes in before the header is touched: without it the header has no sections to
        // hide or move.
        view.setModel(&model);
        view.horizontalHeader()->setSectionHidden(3, true);
        // moveSection takes visual positions while setSectionHidden takes a logical index. The
        // display order becomes 1, 0, 2, 3, 4.
        view.horizontalHeader()->moveSection(1, 0); // Company first
        dialog = new frmSetupGrid;
        dialog->setProperty("TDBGridX", QVariant::fromValue<QObject*>(&view));
        dialog->setProperty("GridName", QStringLiteral("Customers"));
        dialog->show();
    }
    // The QPointer turns null when the dialog deletes itself, as after Undo, and deleting null
    // does nothing. The dialog goes here, before the view it was given.
    void TearDown() override { delete dialog.data(); }

    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < dialog->lstColumns->count(); ++i) {
            const QListWidgetItem* item = dialog->lstColumns->item(i);
            // Caption and tick in one string, so that one comparison covers order and state: a
            // hidden Town reads "Town-".
            out << item->text() + (item->checkState() == Qt::Checked ? QStringLiteral("+") : QStringLiteral("-"));
        }
        return out;
    }
    // The header's columns in display order, hidden ones in brackets.
    QStringList shown() const
    {
        QStringList out;
        const QHeaderView* h = view.horizontalHeader();
        for (int visual = 0; visual < h->count(); ++visual) {
            // Caption and hidden state belong to the logical index. After the move in SetUp,
            // visual 0 gives logical 1, "Company".
            const int logical = h->logicalIndex(visual);
            const QString caption = model.headerData(logical, Qt::Horizontal).toString();
            out << (h->isSectionHidden(logical) ? QLatin1Char('[') + caption + QLatin1Char(']') : caption);
        }
        return out;
    }
    // The row is the entry's present place in the list, not the column's number: Town is column 3
    // but starts at row 2.
    void check(int row, bool on)
    {
        dialog->lstColumns->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    AreaGridModel model;
    QTableView view;
    QPointer<frmSetupGrid> dialog;
};

} // namespace

TEST_F(FrmSetupGridTest, ListsTheOfferedColumnsOfTheGrid)
{
    EXPECT_EQ(dialog->windowTitle(), modResource::LoadText(253));
    EXPECT_EQ(dialog->Label1->text(), QStringLiteral("Customers  "));
    EXPECT_EQ(listed(), (QStringList{"Company+", "Customer+", "Town-", "Invoiced+"}));
    EXPECT_EQ(dialog->lstColumns->currentRow(), 0);
    EXPECT_EQ(dialog->Switch[0]->toolTip(), modResource::LoadText(254));
}

TEST_F(FrmSetupGridTest, NothingCheckedIsRefusedWithMessage256)
{
    for (int i = 0; i < dialog->lstColumns->count(); ++i)
        check(i, false);
    {
        // The recorder lives only in this block, so the second click on Continue runs without it.
        MessageRecorder refused;
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        ASSERT_EQ(refused.messages.size(), 1);
        EXPECT_EQ(refused.messages[0].text, modResource::LoadText(256));
        EXPECT_EQ(refused.messages[0].style, 48);
        EXPECT_EQ(refused.messages[0].title, QStringLiteral("Orvalis"));
    }
    // The pointer is tested first, because a dialog already deleted would leave it null.
    EXPECT_TRUE(dialog && dialog->isVisible()) << "the dialog stays";
    // Same as after SetUp, though every entry is unticked: the refused Continue wrote nothing to
    // the grid.
    EXPECT_EQ(shown(), (QStringList{"Company", "Customer", "Group 1", "[Town]", "Invoiced"}));

    check(2, true);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dialog && dialog->isVisible());
    // Group 1 was not in the list, so it keeps its visibility and is pushed behind the four listed
    // columns.
    EXPECT_EQ(shown(), (QStringList{"[Company]", "[Customer]", "Town", "[Invoiced]", "Group 1"}))
        << "listed columns take positions 0, 1, 2 ...";
}

TEST_F(FrmSetupGridTest, MovedEntriesGiveTheOrderOnContinue)
{
    // Town starts at row 2, so two clicks bring it to the top and the third finds it there.
    dialog->lstColumns->setCurrentRow(2);
    QTest::mouseClick(dialog->Switch[0], Qt::LeftButton);
    QTest::mouseClick(dialog->Switch[0], Qt::LeftButton);
    QTest::mouseClick(dialog->Switch[0], Qt::LeftButton);
    EXPECT_EQ(listed(), (QStringList{"Town-", "Company+", "Customer+", "Invoiced+"})) << "up on the first does nothing";
    check(0, true);
    dialog->lstColumns->setCurrentRow(1);
    QTest::mouseClick(dialog->Switch[1], Qt::LeftButton);
    // The selection follows the moved entry: Company goes from row 1 to row 2, and a further click
    // would move the same entry.
    EXPECT_EQ(dialog->lstColumns->currentRow(), 2);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_EQ(shown(), (QStringList{"Town", "Customer", "Company", "Invoiced", "Group 1"}));
}

TEST_F(FrmSetupGridTest, UndoLeavesTheGridAsItWas)
{
    dialog->lstColumns->setCurrentRow(3);
    QTest::mouseClick(dialog->Switch[0], Qt::LeftButton);
    check(0, false);
    QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    // The deferred deletion is carried out only when its event is delivered, so it is sent here
    // before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog) << "unloaded";
    // Invoiced was moved up and Company unticked in the list, yet neither change reached the
    // header.
    EXPECT_EQ(shown(), (QStringList{"Company", "Customer", "Group 1", "[Town]", "Invoiced"}));
}
