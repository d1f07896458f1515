// The list, record and renaming windows over the same fixtures: the item search
// window, the save-list and comparison windows, the customer list and editor,
// product and free-field renaming and the free-field choice of the reports.
#include "ListFixtures.h"
#include "RecordsetTableModel.h"
#include "frmActiveFilter.h"
#include "frmChooseFreeField.h"
#include "frmModifyAnag.h"
#include "frmModifyProduct.h"
#include "frmRenameFreeFields.h"
#include "frmSaveList.h"
#include "frmSearchItem.h"
#include "frmShowAnag.h"
#include "frmWorkOnList.h"

#include <modResource.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using modResource::LoadText;

namespace {

// The row of a list entry by its text, -1 when there is none.
int row(QListWidget* list, const QString& text)
{
    // The comparison is exact and the first match wins, which matters where two entries show the
    // same text.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

// The windows over the fixtures: the filter windows registered, the filter model
// started as the program starts it.
void StartFilterWindows()
{
    RegisterFilters(); // again is harmless: the same windows
    InitFilter(true);
}

// The base fills in the items first, so that they are in the database before the filter model
// starts.
class ItemSearchWindowTest : public ItemSearchTest {
protected:
    void SetUp() override
    {
        ItemSearchTest::SetUp();
        StartFilterWindows();
    }
};

// Only the filter windows are registered here; the filter model is not started. This SetUp does
// not call the one of the base class, so a SetUp in SavedListsTest does not run for these tests.
class SavedListsWindowTest : public SavedListsTest {
protected:
    void SetUp() override { RegisterFilters(); }
    // Makes the entry current and also selects it. The text must be in the list: for a missing one
    // the row is -1, there is no current item, and the next line would go through a null pointer.
    static void pick(QListWidget* list, const QString& text)
    {
        list->setCurrentRow(row(list, text));
        list->currentItem()->setSelected(true);
    }
};

// The derived class adds nothing but a suite name of its own; GoogleTest wants all tests of one
// suite to use the same fixture class.
class CustomerRecordsWindowTest : public CustomerRecordsTest {};

class ProductRenameWindowTest : public ProductRenameTest {};

// The free fields must be prepared by the base before the filter model starts, since the tests
// look their groups up in gColGroups.
class FreeFieldsWindowTest : public FreeFieldsTest {
protected:
    void SetUp() override
    {
        FreeFieldsTest::SetUp();
        StartFilterWindows();
    }
};

} // namespace

TEST_F(ItemSearchWindowTest, WindowListsCountsAndFillsTheFilter)
{
    MessageRecorder messages;
    frmSearchItem frm;
    frm.GroupName = "CUST";
    frm.show();
    // The group has a code and a description field, so the second search box is offered.
    EXPECT_FALSE(frm.txtSearch(1)->isHidden());
    EXPECT_EQ(frm.lblField(0)->text(), LoadText(432));
    EXPECT_EQ(frm.windowTitle(), LoadText(434) + "Customer") << "the group's description, not its code";
    // Nothing is loaded or selected yet, so saving only gives a message.
    frm.btnSave_Click();
    EXPECT_EQ(messages.texts(), QStringList{LoadText(401)});

    frm.txtSearch(0)->setText("N");
    frm.btnLoad_Click();
    EXPECT_EQ(frm.ListSearch()->count(), 1);
    EXPECT_EQ(frm.lblRow()->text(), LoadText(602) + " 1");
    frm.ListSearch()->item(0)->setSelected(true);
    frm.btnSave_Click();
    // An item without description goes in with its code.
    const TreeNode* node = frmActiveFilter::Instance().Trees().TreeView2().find("CUST.N1");
    // ASSERT ends the test here when the item did not arrive; the next line reads through the
    // pointer.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text, modFilterStartup::ItemText("CUST", "N1", "N1"));
    EXPECT_TRUE(frm.ListSearch()->item(0)->isSelected()); // the selection stays
}

TEST_F(ItemSearchWindowTest, ASingleFieldGroupOffersOneBox)
{
    frmSearchItem frm;
    frm.GroupName = "LINE";
    frm.show();
    EXPECT_TRUE(frm.txtSearch(1)->isHidden());
    EXPECT_EQ(frm.lblField(0)->text(), LoadText(21));
    // Both boxes are blank, so every item is listed, including X9, which the group's own WHERE
    // keeps out of the tree.
    frm.btnLoad_Click();
    EXPECT_EQ(frm.ListSearch()->count(), 3); // L1, L2, X9
}

TEST_F(SavedListsWindowTest, SaveWindowChecksAndMessages)
{
    sl::SaveList("Existing", {{"C4", 4}}, 0);
    // One query serves every case: fInvoiced is the value for a plain save, fInvoiced1 and
    // fInvoiced2 are those of a comparison. It gives four rows, one for each customer.
    const QString rows = "SELECT fCustomer_ID, 5 AS fInvoiced, 1 AS fInvoiced1, 2 AS fInvoiced2 FROM tCustomer";
    // used1 and used2 are the names of the compared lists, empty when the window is not opened
    // from a comparison; answer is what the recorder replies to the question about replacing. A
    // compared name is refused only in its exact spelling: "Existing" gives text 815, whereas
    // "existing" passes that check, is found by the database and leads to the question.
    struct Case {
        QString name, used1, used2;
        int answer;
        QStringList messages;
        int lists;      // lists afterwards
        bool saved;     // a list of that name holds the four customers
    } cases[] = {
        {"   ", "", "", modStandard::vbYes, {}, 1, false},
        {"New", "", "", modStandard::vbYes, {LoadText(812)}, 2, true},
        {"Existing", "", "", modStandard::vbNo, {LoadText(809) + "Existing" + LoadText(810) + "\r" + LoadText(811)}, 1, false},
        {"EXISTING", "", "", modStandard::vbYes, {LoadText(809) + "EXISTING" + LoadText(810) + "\r" + LoadText(811), LoadText(812)}, 1, true},
        {"Existing", "Existing", "Other", modStandard::vbYes, {LoadText(815)}, 1, false},
        {"existing", "Existing", "Other", modStandard::vbYes, {LoadText(809) + "existing" + LoadText(810) + "\r" + LoadText(811), LoadText(812)}, 1, true},
    };
    for (const Case& c : cases) {
        // Each case has to start with the single list Existing under id 1. A replaced list has got
        // id 2, so the condition on the id removes it although its name matches, and the list is
        // then saved anew with its one member C4.
        db.exec("DELETE FROM tList WHERE fList_dn <> 'Existing' OR fList_ID > 1");
        db.exec("DELETE FROM tListCustomer WHERE fList_ID > 1");
        if (listCount() == 0)
            sl::SaveList("Existing", {{"C4", 4}}, 0);
        // The recorder must exist before the button is clicked, since it takes the messages and
        // answers the question.
        MessageRecorder messages(c.answer);
        frmSaveList frm;
        frm.objRecordsetSql = rows;
        frm.strUsedListDN_1 = c.used1;
        frm.strUsedListDN_2 = c.used2;
        frm.show();
        frm.Text1()->setText(c.name);
        frm.btn_Click(frmSaveList::btnSave);
        EXPECT_EQ(messages.texts(), c.messages) << c.name.toStdString();
        EXPECT_EQ(listCount(), c.lists) << c.name.toStdString();
        // The window stores the name trimmed, so the lookup trims it as well. Four members mean
        // that the new rows were written; the untouched list has just one.
        const int id = sl::FindListId(c.name.trimmed());
        EXPECT_EQ(id > 0 && members(id).size() == 4, c.saved) << c.name.toStdString();
    }
}

TEST_F(SavedListsWindowTest, SaveFromTheComparisonTakesTheChosenValues)
{
    MessageRecorder messages;
    frmSaveList frm;
    // A single made-up row is enough: 1 in the first value column and Null in the second.
    frm.objRecordsetSql = "SELECT 'C1' AS fCustomer_ID, 1 AS fInvoiced1, NULL AS fInvoiced2";
    frm.strUsedListDN_1 = "A";
    frm.strUsedListDN_2 = "B";
    frm.show();
    EXPECT_TRUE(frm.fraValues()->isVisible());
    EXPECT_EQ(frm.optValue(1)->text(), "B");
    // The second option takes fInvoiced2. Its Null is stored as 0, so the result is C1=0; the
    // first option would have given C1=1.
    frm.optValue(1)->setChecked(true);
    frm.Text1()->setText("Result");
    frm.btn_Click(frmSaveList::btnSave);
    EXPECT_EQ(members(sl::FindListId("Result")), QStringList{"C1=0"});
}

TEST_F(SavedListsWindowTest, AFailedSaveStoresNothingAndKeepsTheWindowOpen)
{
    MessageRecorder messages;
    frmSaveList frm;
    // The window needs fInvoiced when no lists are compared, so reading the records fails after
    // the name has been accepted.
    frm.objRecordsetSql = "SELECT fCustomer_ID FROM tCustomer"; // no value column
    frm.show();
    frm.Text1()->setText("Broken");
    frm.btn_Click(frmSaveList::btnSave);
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().first(), LoadText(813));
    // Not even a list without members is left behind, so the same name can be used again in the
    // window that stays open.
    EXPECT_EQ(listCount(), 0);
    EXPECT_TRUE(frm.isVisible());
}

TEST_F(SavedListsWindowTest, DeleteRemovesTheSelectedListUnlessItIsCompared)
{
    const auto [a, b] = twoLists();
    {
        // Each block has its own recorder and window, so the messages of the first do not show up
        // in the second.
        MessageRecorder messages(modStandard::vbYes);
        frmSaveList frm; // from the map: no compared lists, an empty name box
        frm.show();
        frm.btn_Click(frmSaveList::btnDelete); // nothing selected
        EXPECT_TRUE(messages.texts().isEmpty());
        pick(frm.lstList1(), "First");
        // The name box is emptied after the selection to show that deleting goes by the selected
        // entry and does not need a name.
        frm.Text1()->clear();
        frm.btn_Click(frmSaveList::btnDelete);
        EXPECT_EQ(messages.texts(), (QStringList{LoadText(806), LoadText(807)}));
        EXPECT_EQ(row(frm.lstList1(), "First"), -1);
        EXPECT_TRUE(members(a).isEmpty());
    }
    {
        MessageRecorder messages(modStandard::vbYes);
        frmSaveList frm;
        frm.strUsedListDN_1 = "Other";
        // The selected list is one of the two compared ones. The recorder would answer yes, but
        // the refusal is the only message: the question is never asked and both members stay.
        frm.strUsedListDN_2 = "Second";
        frm.show();
        pick(frm.lstList1(), "Second");
        frm.Text1()->setText("Anything"); // the list removed is the selected one
        frm.btn_Click(frmSaveList::btnDelete);
        EXPECT_EQ(messages.texts(), QStringList{LoadText(816)});
        EXPECT_EQ(members(b).size(), 2);
    }
}

TEST_F(SavedListsWindowTest, ComparisonWindowChecksItsSelections)
{
    twoLists();
    MessageRecorder messages;
    frmWorkOnList frm;
    frm.show();
    // Three clicks, three messages in the order of the checks: no list chosen, only the first
    // chosen, and the same list chosen in both boxes.
    frm.btnResult_Click();
    pick(frm.lstList(0), "First");
    frm.btnResult_Click();
    pick(frm.lstList(1), "First");
    frm.btnResult_Click();
    EXPECT_EQ(messages.texts(), (QStringList{LoadText(760), LoadText(761), LoadText(762)}));
    // No comparison has run, so the count is empty and not "0", which would mean a comparison
    // without rows.
    EXPECT_TRUE(frm.Label2()->text().isEmpty());
    EXPECT_TRUE(frm.Label1()->isHidden());
}

TEST_F(SavedListsWindowTest, ComparisonWindowShowsTheResultAndSavesItAsAList)
{
    twoLists();
    MessageRecorder messages;
    frmWorkOnList frm;
    frm.show();
    pick(frm.lstList(0), "First");
    pick(frm.lstList(1), "Second");
    // Button 1 asks for the members found only in the first list, which leaves C1.
    frm.ribJoin(1)->setChecked(true);
    frm.btnResult_Click();
    EXPECT_EQ(frm.Label2()->text(), "1");
    EXPECT_FALSE(frm.Label1()->isHidden());
    EXPECT_EQ(frm.result()->value(0, 0).toString(), "C1");
    // Column 10 holds the value from the first list and column 11 that from the second, which is
    // Null because C1 is not in it.
    EXPECT_TRUE(frm.result()->value(0, 11).isNull());
    EXPECT_EQ(frm.result()->headerData(10, Qt::Horizontal).toString(), LoadText(766) + "'First'");

    // The save window opens over the result; it refuses the compared names.
    QTimer::singleShot(0, [&] {
        // The save window is modal and btn_Click does not return until it closes. This code
        // therefore has to be queued beforehand; it runs in the event loop of the open window.
        auto* save = qobject_cast<frmSaveList*>(QApplication::activeModalWidget());
        ASSERT_NE(save, nullptr);
        save->Text1()->setText("Second");
        // The compared name is refused and the window stays open, so the same window can take a
        // second name. The save that follows succeeds and closes it, which lets the waiting call
        // return.
        save->btn_Click(frmSaveList::btnSave);
        save->Text1()->setText("Only first");
        save->btn_Click(frmSaveList::btnSave);
    });
    frm.btn_Click(frmWorkOnList::btnSaveAsList);
    EXPECT_EQ(messages.texts(), (QStringList{LoadText(815), LoadText(812)}));
    // No value option was touched, so the value of the first list is stored, 10 for C1.
    EXPECT_EQ(members(sl::FindListId("Only first")), QStringList{"C1=10"});
    // Back: the new list is offered, the compared ones are left out of their own box.
    EXPECT_GE(row(frm.lstList(0), "Only first"), 0);
    EXPECT_GE(row(frm.lstList(1), "Only first"), 0);
    EXPECT_EQ(row(frm.lstList(0), "First"), -1);
    EXPECT_EQ(row(frm.lstList(1), "Second"), -1);
    // The boxes have been filled again, and no earlier choice is carried over.
    EXPECT_EQ(frm.lstList(0)->currentRow(), -1);
}

TEST_F(SavedListsWindowTest, AnEmptyComparisonShowsZeroAndExportsNothing)
{
    // The two lists share no customer, so the default join, members of both, has no rows.
    sl::SaveList("A", {{"C1", 1}}, 0);
    sl::SaveList("B", {{"C2", 1}}, 0);
    MessageRecorder messages;
    frmWorkOnList frm;
    frm.show();
    pick(frm.lstList(0), "A");
    pick(frm.lstList(1), "B");
    frm.btnResult_Click(); // present in both: none
    // "0" tells an empty result from one that was never asked for.
    EXPECT_EQ(frm.Label2()->text(), "0");
    frm.btn_Click(frmWorkOnList::btnExport);
    frm.btn_Click(frmWorkOnList::btnSaveAsList);
    EXPECT_EQ(QApplication::activeModalWidget(), &frm); // nothing opened over it
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(CustomerRecordsWindowTest, ListWindowSortsAndDeletesAfterTheQuestion)
{
    MessageRecorder yes(modStandard::vbYes);
    frmShowAnag frm;
    frm.show();
    EXPECT_EQ(frm.model()->rowCount(), 5);
    EXPECT_EQ(frm.model()->headerData(20, Qt::Horizontal).toString(), modMain::CommonTexts[20]);
    // The first click on the company column sorts upwards and puts Alpha on top; the second turns
    // the order round, so Gamma comes first, Epsilon second and Alpha last. The rows 4 and 1
    // selected below depend on this order.
    frm.SortByColumn(1);
    EXPECT_EQ(frm.model()->value(0, 1).toString(), "Alpha");
    frm.SortByColumn(1);
    EXPECT_EQ(frm.model()->value(0, 1).toString(), "Gamma");
    // The last row (C5 Epsilon sorts... by company descending: Alpha is last); with sales it stays.
    frm.TDBCustomer()->selectRow(4);
    frm.btn_Click(frmShowAnag::btnDelete);
    EXPECT_EQ(yes.texts().size(), 2); // the question, then why the customer stays
    EXPECT_EQ(frm.model()->rowCount(), 5);
    // Epsilon has no sales: removed; the row before becomes current.
    frm.TDBCustomer()->selectRow(1);
    frm.btn_Click(frmShowAnag::btnDelete);
    EXPECT_EQ(frm.model()->rowCount(), 4);
    // The deleted row stood at position 1, so the record before it is at 0.
    EXPECT_EQ(frm.Data1().absolutePosition(), 0);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(CustomerRecordsWindowTest, ListWindowDeleteAnsweredNoAndAnEmptyList)
{
    {
        MessageRecorder no(modStandard::vbNo);
        frmShowAnag frm;
        frm.TDBCustomer()->selectRow(4);
        frm.btn_Click(frmShowAnag::btnDelete);
        // Just the question was shown; with the answer no, neither the check for sales nor a
        // deletion follows.
        EXPECT_EQ(no.texts(), QStringList{LoadText(596)});
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer").toInt(), 5);
    }
    db.exec("DELETE FROM tCustomer");
    MessageRecorder messages;
    frmShowAnag frm;
    // With no current record both buttons do nothing: no message, no question and no editor.
    frm.btn_Click(frmShowAnag::btnModify);
    frm.btn_Click(frmShowAnag::btnDelete);
    EXPECT_TRUE(messages.texts().isEmpty());
    // This window was never shown, so any modal window found here would be one opened by the
    // buttons.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CustomerRecordsWindowTest, EditorOpensOnTheCurrentRecordAndSavesIt)
{
    MessageRecorder messages;
    frmShowAnag list;
    list.show();
    list.SortByColumn(1); // Alpha (C1, an unlisted sub-region) first
    list.TDBCustomer()->selectRow(0);
    // Queued before the click on Modify, because that call blocks while the editor is open.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<frmModifyAnag*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->txtCustomer(0)->text(), "C1");
        // X99 is not among the entries, so none is selected. This is what lets the save keep the
        // three stored codes, checked at the end as X99/OLD/9.
        EXPECT_EQ(editor->cmbSubRegion()->currentIndex(), -1);
        // Blanks count as no company: the first save gives text 592 and leaves the editor open,
        // the second gives 593.
        editor->txtCustomer(1)->setText("   ");
        editor->BtnSalva_Click(); // refused, the window stays
        editor->txtCustomer(1)->setText("Alpha changed");
        editor->BtnSalva_Click();
    });
    list.btn_Click(frmShowAnag::btnModify);
    EXPECT_EQ(messages.texts(), (QStringList{LoadText(592), LoadText(593)}));
    // The list shows the new name once the editor has closed, without being opened again.
    EXPECT_EQ(list.model()->value(0, 1).toString(), "Alpha changed");
    EXPECT_EQ(geo("C1"), "X99/OLD/9");
}

TEST_F(CustomerRecordsWindowTest, EditorInsertsANewCustomerWithTheFirstSubRegion)
{
    MessageRecorder messages;
    // Without a record the editor starts a new customer, and the first sub-region is already
    // chosen.
    frmModifyAnag editor(nullptr);
    EXPECT_EQ(editor.windowTitle(), "Orvalis - " + LoadText(591));
    EXPECT_EQ(editor.cmbSubRegion()->currentText(), "MI  |  Milano");
    EXPECT_EQ(editor.txtCustomer(0)->maxLength(), 20);
    // 32767 is the length QLineEdit has by default, so no limit was set for this box.
    EXPECT_EQ(editor.txtCustomer(8)->maxLength(), 32767); // the fax has no limit
    // C2 is already in use. The refusal keeps the typed values, so changing the code alone is
    // enough for the second save.
    editor.txtCustomer(0)->setText("C2");
    editor.txtCustomer(1)->setText("Dup");
    editor.BtnSalva_Click();
    editor.txtCustomer(0)->setText("NEW");
    editor.BtnSalva_Click();
    EXPECT_EQ(messages.texts(), (QStringList{"Il Cliente esiste gia' in anagrafica", LoadText(594)}));
    // The sub-region was never touched; the preselected MI supplies region and Nielsen code.
    EXPECT_EQ(geo("NEW"), "MI/LOM/1");
}

TEST_F(ProductRenameWindowTest, WindowReplacesAndReportsWhenNothingChanged)
{
    MessageRecorder messages;
    frmModifyProduct frm;
    frm.show();
    frm.chkProduct_Click(1);
    EXPECT_EQ(frm.lstProduct()->count(), 4);
    // This box is for the description of a product number and is enabled only at level 4; the
    // limit of the other box comes from the column of the level.
    EXPECT_FALSE(frm.txtProduct()->isEnabled());
    EXPECT_EQ(frm.txtProductDescription()->maxLength(), 50);

    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace); // no new value: nothing
    frm.lstProduct()->setCurrentRow(row(frm.lstProduct(), "AB"));
    // Setting the current row is not a click, so the handler that copies the entry into the text
    // box is called by hand.
    frm.lstProduct_Click();
    EXPECT_EQ(frm.txtProductDescription()->text(), "AB");
    frm.txtProductDescription()->setText("CD");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    // The entry takes the new text and stays current, so a further change can follow at once.
    EXPECT_EQ(frm.lstProduct()->currentItem()->text(), "CD");
    EXPECT_TRUE(messages.texts().isEmpty());
    // The rows changed meanwhile: the replacement finds none and says so.
    db.exec("UPDATE tSellout SET fProduct_Line = 'ZZ' WHERE fProduct_Line = 'O''K'");
    frm.lstProduct()->setCurrentRow(row(frm.lstProduct(), "O'K"));
    // The list still shows O'K, but its row now holds ZZ. The replacement changes 0 rows, gives
    // one message and leaves the entry as it was.
    frm.txtProductDescription()->setText("New");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(frm.lstProduct()->currentItem()->text(), "O'K");
}

TEST_F(ProductRenameWindowTest, WindowAtTheProductNumberNeedsADescription)
{
    MessageRecorder messages;
    frmModifyProduct frm;
    frm.show();
    frm.chkProduct_Click(4);
    EXPECT_TRUE(frm.txtProduct()->isEnabled());
    frm.lstProduct()->setCurrentRow(row(frm.lstProduct(), "P3"));
    frm.lstProduct_Click();
    EXPECT_EQ(frm.txtProduct()->text(), "Ink");
    // At this level the new number goes into txtProductDescription and the description into
    // txtProduct. With a blank description the replacement is not carried out, and the last row
    // keeps P3.
    frm.txtProduct()->setText("  ");
    frm.txtProductDescription()->setText("P4");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    EXPECT_EQ(column("fProduct_Number").last(), "P3");
    frm.txtProduct()->setText("Ink 2");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    // Number and description are written together, P4 and Ink 2.
    EXPECT_EQ(column("fProduct_Number || fProduct_Description").last(), "P4Ink 2");
}

TEST_F(FreeFieldsWindowTest, WithoutFieldsTheWindowOnlyShowsItsNote)
{
    frmRenameFreeFields frm;
    frm.show();
    EXPECT_TRUE(frm.TDBGrid1()->isHidden());
    EXPECT_EQ(frm.lblNote()->text(), LoadText(330));
    frm.btnClose_Click();
    // Closing without a renamed field leaves DataReplaced true; the next test shows it false after
    // a renaming.
    EXPECT_TRUE(ff::DataReplaced);
}

TEST_F(FreeFieldsWindowTest, RenamedFieldsReachTheFilterModelWhenTheWindowCloses)
{
    // The window takes its rows from this global query, so it is set before the window is built.
    // It selects the one customer field Group2.
    ff::gFreeFieldQuery = "SELECT tGroup.fGroupCode,tGroup.fGroupDescr,tGroup.fFieldName From tGroup "
                          " WHERE tGroup.fGroupCode In ('Group2') AND tGroup.fTableName='tCustomer'";
    frmRenameFreeFields frm;
    frm.show();
    ASSERT_EQ(frm.TDBGrid1()->rowCount(), 1);
    // The group code identifies the row and cannot be edited. The third column, the column name,
    // is hidden and follows the name typed in the second.
    EXPECT_FALSE(frm.TDBGrid1()->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(frm.TDBGrid1()->isColumnHidden(2));
    frm.TDBGrid1()->item(0, 1)->setText("Channel 2");
    EXPECT_EQ(frm.TDBGrid1()->item(0, 2)->text(), "fGroup2");
    // The change is in the grid, but the filter model still has the old description; closing the
    // window is what brings it there.
    EXPECT_EQ(modGroups::gColGroups.item("Group2")->Description(), "Group2");
    frm.btnClose_Click();
    EXPECT_FALSE(ff::DataReplaced);
    EXPECT_EQ(modGroups::gColGroups.item("Group2")->Description(), "Channel 2");
}

TEST_F(FreeFieldsWindowTest, ReportChoiceWritesThePairOfItsReport)
{
    QCheckBox box;
    box.setChecked(true);
    {
        frmChooseFreeField frm;
        // Choose waits until the window closes, so the answer is queued first. Passing &frm as
        // context drops the call if the window is gone before it runs.
        QTimer::singleShot(0, &frm, [&] {
            EXPECT_EQ(frm.cmbChoose()->currentText(), "Wholesaler");
            frm.cmbChoose()->setCurrentIndex(1);
            frm.btnOk_Click();
        });
        const std::optional<ff::SourceField> chosen = frm.Choose(2, &box);
        ASSERT_TRUE(chosen.has_value());
        // The second entry is field number 3: the number belongs to the field and is not its place
        // in the box.
        EXPECT_EQ(chosen->number, 3);
    }
    EXPECT_EQ(ff::ReportSourceField[2].number, 3);
    EXPECT_EQ(ff::ReportSourceField[2].description, "Agent");
    // Report 2 was asked for, so the pair of report 0 keeps its number 0.
    EXPECT_EQ(ff::ReportSourceField[0].number, 0);
    EXPECT_EQ(box.text(), LoadText(912) + "agent");
    {
        frmChooseFreeField frm;
        QTimer::singleShot(0, &frm, [&] { frm.btnUndo_Click(); });
        // Undo gives no value and clears the check box, so the report is not left marked without a
        // choice made for it.
        EXPECT_FALSE(frm.Choose(2, &box).has_value());
    }
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(ff::ReportSourceField[2].description, "Agent"); // the earlier pair stays
}
