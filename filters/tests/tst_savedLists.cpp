// Saved customer lists and their comparison: ids, members, replacement, the
// three comparison sets, and the checks and messages of the two windows.
#include "FilterFixture.h"
#include "RecordsetTableModel.h"
#include "TestState.h"
#include "frmActiveFilter.h"
#include "frmSaveList.h"
#include "frmWorkOnList.h"
#include "modSavedLists.h"

#include <modLocalDb.h>
#include <modResource.h>

#include <localdb/Database.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using modResource::LoadText;
namespace sl = modSavedLists;

namespace {
// The tests count on starting without saved lists, as they expect the first id to be 1. Members
// are read straight from tListCustomer, so rows left behind by a deleted list would show up.
class SavedListsTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        RegisterFilters(); // again is harmless: the same windows
    }
    // Each member reads "id=value" and the order is by customer id, so the order of saving plays
    // no part in a comparison.
    QStringList members(int id) const
    {
        QStringList out;
        localdb::Database c = db.connect();
        localdb::Recordset rs =
            c.openRecordset("SELECT fCustomer_ID, fInvoiced FROM tListCustomer WHERE fList_ID = ? ORDER BY fCustomer_ID", {id});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + "=" + rs.value(1).toString();
        return out;
    }
    int listCount() const { return db.value("SELECT COUNT(*) FROM tList").toInt(); }
    // Two lists: first {C1 10, C2 20, GHOST 5}, second {C2 200, C3 300}.
    std::pair<int, int> twoLists()
    {
        // C2 is in both lists with different values, 20 and 200, so mixed-up sides show. GHOST has
        // no customer record.
        const int a = sl::SaveList("First", {{"C1", 10}, {"C2", 20}, {"GHOST", 5}}, 0);
        const int b = sl::SaveList("Second", {{"C2", 200}, {"C3", 300}}, 0);
        return {a, b};
    }
    static int row(QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }
    // Sets the current row and the selection, whichever of the two a window reads. The text must
    // be in the list, since currentItem() is null otherwise.
    static void pick(QListWidget* list, const QString& text)
    {
        list->setCurrentRow(row(list, text));
        list->currentItem()->setSelected(true);
    }
};
}

TEST_F(SavedListsTest, IdsAreTheHighestPlusOneAndReplacingGivesANewId)
{
    // The last argument is the id of the list to replace; 0 saves a new one.
    EXPECT_EQ(sl::SaveList("A", {{"C1", 1}}, 0), 1);
    EXPECT_EQ(sl::SaveList("B", {{"C2", 2}}, 0), 2);
    sl::DeleteList(2);
    EXPECT_EQ(sl::SaveList("C", {}, 0), 2); // the highest id is free again
    EXPECT_EQ(sl::FindListId("a"), 1);       // the database compares without case
    // The highest id is 2 at this point, so the replacement gets 3 and list 1 disappears with its
    // members. An id kept from before a replacement no longer leads to the list.
    const int replaced = sl::SaveList("A", {{"C3", 3}}, 1);
    EXPECT_EQ(replaced, 3);
    EXPECT_TRUE(members(1).isEmpty());
    EXPECT_EQ(members(3), QStringList{"C3=3"});
    EXPECT_EQ(listCount(), 2);
    // 0 stands for "not found", the same value that tells SaveList there is nothing to replace.
    EXPECT_EQ(sl::FindListId("nothing"), 0);
}

TEST_F(SavedListsTest, MembersAreStoredTrimmedWithNullAsEmptyAndZero)
{
    // Blanks are cut at both ends of the id. A Null id becomes an empty text, which sorts first,
    // and a Null or empty value becomes 0.
    const int id = sl::SaveList("L", {{" O'Brien ", 2.5}, {QVariant(), 7}, {"C9", QVariant()}, {"C8", ""}}, 0);
    EXPECT_EQ(members(id), (QStringList{"=7", "C8=0", "C9=0", "O'Brien=2.5"}));
}

TEST_F(SavedListsTest, ReadingRecordsWithoutTheValueColumnFails)
{
    EXPECT_THROW(sl::ReadMembers("SELECT fCustomer_ID FROM tCustomer", "fInvoiced"), platform::Error);
    // The query returns no rows and still fails: the column is looked for even when there is no
    // value to read.
    EXPECT_THROW(sl::ReadMembers("SELECT fCustomer_ID, 1 AS fInvoiced FROM tCustomer WHERE 0", "fInvoiced2"),
                 platform::Error);
    EXPECT_EQ(sl::ReadMembers("SELECT fCustomer_ID, 1 AS fInvoiced FROM tCustomer", "fInvoiced").size(), 4);
}

TEST_F(SavedListsTest, ComparisonSets)
{
    const auto [a, b] = twoLists();
    // ComparisonSql takes no list ids; it works on the two stored queries, which have to be
    // pointed at the lists first.
    sl::SetListQueries(a, b);
    struct Case {
        sl::Join join;
        QStringList rows; // code:first:second, by company
    } cases[] = {
        {sl::Join::Both, {"C2:20:200"}},
        {sl::Join::OnlyFirst, {"C1:10:"}}, // GHOST is no customer: never shown
        {sl::Join::OnlySecond, {"C3::300"}},
    };
    for (const Case& c : cases) {
        // The side a customer is missing from gives Null, which reads as empty text: C1 appears as
        // "C1:10:", C3 as "C3::300".
        localdb::Recordset rs = State().localDatabase().openRecordset(sl::ComparisonSql(c.join));
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.value("fCustomer_ID").toString() + ":" + rs.value("fInvoiced1").toString() + ":" +
                        rs.value("fInvoiced2").toString();
        EXPECT_EQ(rows, c.rows) << int(c.join);
    }
    // The other way round, the first set is the second.
    sl::SetListQueries(b, a);
    EXPECT_EQ(State().localDatabase().openRecordset(sl::ComparisonSql(sl::Join::OnlyFirst)).value(0).toString(), "C3");
}

TEST_F(SavedListsTest, MissingStoredQueriesAreCreated)
{
    // Without the two views SetListQueries has nothing to change and must create them. The one
    // record expected afterwards is C2.
    db.exec("DROP VIEW qListCustomer1; DROP VIEW qListCustomer2;");
    const auto [a, b] = twoLists();
    sl::SetListQueries(a, b);
    EXPECT_EQ(State().localDatabase().openRecordset(sl::ComparisonSql(sl::Join::Both)).recordCount(), 1);
}

TEST_F(SavedListsTest, NameBoxRefusesTheCharactersNamesCannotHold)
{
    for (QChar c : QString("!.[]`\r\x01"))
        EXPECT_TRUE(sl::IsRefusedNameChar(c)) << int(c.unicode());
    // Backspace passes although it is a control character, so the control characters are not
    // refused as a whole.
    for (QChar c : QString("a'- \b"))
        EXPECT_FALSE(sl::IsRefusedNameChar(c)) << int(c.unicode());
}

TEST_F(SavedListsTest, SaveWindowChecksAndMessages)
{
    // One member at the start against four in the rows to save: the member count tells an
    // untouched list from an overwritten one.
    sl::SaveList("Existing", {{"C4", 4}}, 0);
    // Carries the single value column and both comparison columns, so the same rows serve cases
    // with and without compared lists.
    const QString rows = "SELECT fCustomer_ID, 5 AS fInvoiced, 1 AS fInvoiced1, 2 AS fInvoiced2 FROM tCustomer";
    // An existing name brings a question, and only Yes goes on to the saved message. A compared
    // name, spelled exactly alike, is refused with text 815 before any question; "existing" in
    // another spelling gets the question instead.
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
        // Brings each case back to one list "Existing" with id 1. A replacement in the round
        // before has moved it to id 2, so that one is deleted and the list is saved afresh.
        db.exec("DELETE FROM tList WHERE fList_dn <> 'Existing' OR fList_ID > 1");
        db.exec("DELETE FROM tListCustomer WHERE fList_ID > 1");
        if (listCount() == 0)
            sl::SaveList("Existing", {{"C4", 4}}, 0);
        MessageRecorder messages(c.answer);
        frmSaveList frm;
        // The rows and the compared names are handed over before show(), as the window is set up
        // from them.
        frm.objRecordsetSql = rows;
        frm.strUsedListDN_1 = c.used1;
        frm.strUsedListDN_2 = c.used2;
        frm.show();
        frm.Text1()->setText(c.name);
        frm.btn_Click(frmSaveList::btnSave);
        EXPECT_EQ(messages.texts(), c.messages) << c.name.toStdString();
        EXPECT_EQ(listCount(), c.lists) << c.name.toStdString();
        const int id = sl::FindListId(c.name.trimmed());
        // The blank name finds no list and gives id 0. After the answer No the list is found but
        // still has its one member, so saved is false there too.
        EXPECT_EQ(id > 0 && members(id).size() == 4, c.saved) << c.name.toStdString();
    }
}

TEST_F(SavedListsTest, SaveFromTheComparisonTakesTheChosenValues)
{
    MessageRecorder messages;
    frmSaveList frm;
    // There is no fInvoiced column here, so the save has to read the column that belongs to the
    // chosen option.
    frm.objRecordsetSql = "SELECT 'C1' AS fCustomer_ID, 1 AS fInvoiced1, NULL AS fInvoiced2";
    frm.strUsedListDN_1 = "A";
    frm.strUsedListDN_2 = "B";
    frm.show();
    EXPECT_TRUE(frm.fraValues()->isVisible());
    EXPECT_EQ(frm.optValue(1)->text(), "B");
    // Option 1 is the second list, whose value is Null and is stored as 0. The first option would
    // have given C1=1.
    frm.optValue(1)->setChecked(true);
    frm.Text1()->setText("Result");
    frm.btn_Click(frmSaveList::btnSave);
    EXPECT_EQ(members(sl::FindListId("Result")), QStringList{"C1=0"});
}

TEST_F(SavedListsTest, AFailedSaveStoresNothingAndKeepsTheWindowOpen)
{
    MessageRecorder messages;
    frmSaveList frm;
    frm.objRecordsetSql = "SELECT fCustomer_ID FROM tCustomer"; // no value column
    frm.show();
    frm.Text1()->setText("Broken");
    frm.btn_Click(frmSaveList::btnSave);
    // Stops the test here when no message came, because first() needs a non-empty list.
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().first(), LoadText(813));
    // The members cannot be read, and no list name without members may be left behind.
    EXPECT_EQ(listCount(), 0);
    EXPECT_TRUE(frm.isVisible());
}

TEST_F(SavedListsTest, DeleteRemovesTheSelectedListUnlessItIsCompared)
{
    // Each block below has its own recorder and window, both gone before the next block starts, so
    // their messages do not mix.
    const auto [a, b] = twoLists();
    {
        MessageRecorder messages(modStandard::vbYes);
        frmSaveList frm; // from the map: no compared lists, an empty name box
        frm.show();
        frm.btn_Click(frmSaveList::btnDelete); // nothing selected
        EXPECT_TRUE(messages.texts().isEmpty());
        pick(frm.lstList1(), "First");
        // Deleting goes by the selected entry, so an empty name box must not prevent it.
        frm.Text1()->clear();
        frm.btn_Click(frmSaveList::btnDelete);
        EXPECT_EQ(messages.texts(), (QStringList{LoadText(806), LoadText(807)}));
        EXPECT_EQ(row(frm.lstList1(), "First"), -1);
        EXPECT_TRUE(members(a).isEmpty());
    }
    {
        MessageRecorder messages(modStandard::vbYes);
        frmSaveList frm;
        // The selected list matches the second compared name, which shows that this one is checked
        // as well as the first.
        frm.strUsedListDN_1 = "Other";
        frm.strUsedListDN_2 = "Second";
        frm.show();
        pick(frm.lstList1(), "Second");
        frm.Text1()->setText("Anything"); // the list removed is the selected one
        frm.btn_Click(frmSaveList::btnDelete);
        // The refusal comes instead of the question, so the prepared answer Yes is not used.
        EXPECT_EQ(messages.texts(), QStringList{LoadText(816)});
        EXPECT_EQ(members(b).size(), 2);
    }
}

TEST_F(SavedListsTest, ComparisonWindowChecksItsSelections)
{
    twoLists();
    MessageRecorder messages;
    frmWorkOnList frm;
    frm.show();
    // Each click gets one condition further: nothing picked gives 760, only the first list 761,
    // the same list on both sides 762.
    frm.btnResult_Click();
    pick(frm.lstList(0), "First");
    frm.btnResult_Click();
    pick(frm.lstList(1), "First");
    frm.btnResult_Click();
    EXPECT_EQ(messages.texts(), (QStringList{LoadText(760), LoadText(761), LoadText(762)}));
    EXPECT_TRUE(frm.Label2()->text().isEmpty());
    EXPECT_TRUE(frm.Label1()->isHidden());
}

TEST_F(SavedListsTest, ComparisonWindowShowsTheResultAndSavesItAsAList)
{
    twoLists();
    MessageRecorder messages;
    frmWorkOnList frm;
    frm.show();
    pick(frm.lstList(0), "First");
    pick(frm.lstList(1), "Second");
    // Choice 1 takes customers found only in the first list. C1 and GHOST qualify, but GHOST is no
    // customer, so the count is 1.
    frm.ribJoin(1)->setChecked(true);
    frm.btnResult_Click();
    EXPECT_EQ(frm.Label2()->text(), "1");
    EXPECT_FALSE(frm.Label1()->isHidden());
    EXPECT_EQ(frm.result()->value(0, 0).toString(), "C1");
    // Columns 10 and 11 hold the values of the first and second list. C1 is not in the second, so
    // its value there is Null.
    EXPECT_TRUE(frm.result()->value(0, 11).isNull());
    EXPECT_EQ(frm.result()->headerData(10, Qt::Horizontal).toString(), LoadText(766) + "'First'");

    // The save window opens over the result; it refuses the compared names.
    QTimer::singleShot(0, [&] {
        // Runs while btn_Click below waits for the save window, which is then the active modal
        // one. A failed ASSERT leaves just this lambda, not the test.
        auto* save = qobject_cast<frmSaveList*>(QApplication::activeModalWidget());
        ASSERT_NE(save, nullptr);
        // The refused name leaves the window open for another try; the second save succeeds and
        // closes it, which lets btn_Click return.
        save->Text1()->setText("Second");
        save->btn_Click(frmSaveList::btnSave);
        save->Text1()->setText("Only first");
        save->btn_Click(frmSaveList::btnSave);
    });
    frm.btn_Click(frmWorkOnList::btnSaveAsList);
    EXPECT_EQ(messages.texts(), (QStringList{LoadText(815), LoadText(812)}));
    // The value 10 is the one from the first list, used when no option is touched.
    EXPECT_EQ(members(sl::FindListId("Only first")), QStringList{"C1=10"});
    // Back: the new list is offered, the compared ones are left out of their own box.
    EXPECT_GE(row(frm.lstList(0), "Only first"), 0);
    EXPECT_GE(row(frm.lstList(1), "Only first"), 0);
    EXPECT_EQ(row(frm.lstList(0), "First"), -1);
    EXPECT_EQ(row(frm.lstList(1), "Second"), -1);
    // Nothing is current after the boxes are refilled, so both lists have to be picked again for
    // another comparison.
    EXPECT_EQ(frm.lstList(0)->currentRow(), -1);
}

TEST_F(SavedListsTest, AnEmptyComparisonShowsZeroAndExportsNothing)
{
    // The two lists share no customer, and the choice left as it is looks for customers in both,
    // so the result is empty.
    sl::SaveList("A", {{"C1", 1}}, 0);
    sl::SaveList("B", {{"C2", 1}}, 0);
    MessageRecorder messages;
    frmWorkOnList frm;
    frm.show();
    pick(frm.lstList(0), "A");
    pick(frm.lstList(1), "B");
    frm.btnResult_Click(); // present in both: none
    EXPECT_EQ(frm.Label2()->text(), "0");
    frm.btn_Click(frmWorkOnList::btnExport);
    frm.btn_Click(frmWorkOnList::btnSaveAsList);
    // The comparison window itself is modal, so it must still be the active one. No timer is set
    // to answer a further window here, and one that opened would hold up the test.
    EXPECT_EQ(QApplication::activeModalWidget(), &frm); // nothing opened over it
    EXPECT_TRUE(messages.texts().isEmpty());
}
