// Coded lists: numeric and character codes in list and combo boxes.
#include "QtPrinters.h"
#include "TestState.h"
#include "modCodedLists.h"
#include "modLocalDb.h"

#include "FixtureDb.h"
#include "MessageRecorder.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace modCodedLists;

namespace {

// The fixture rebuilds tTestArea for each test, so a test may delete or replace rows without
// affecting the next one. The member rec shows whether a call reported a problem in a message or
// left it to an exception.
class CodedLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = std::make_unique<FixtureDb>();
        LocalDb().execute("CREATE TABLE tTestArea (fCode TEXT, fName TEXT, fNum INTEGER)");
        // The codes are 1, 3 and 2 characters long and the numbers 3, 7 and 12. Sorted by fCode
        // the rows come as 01, A, BBB; sorted by fNum as Alpha, Beta, North. The row indexes in
        // the tests rest on these two orders.
        LocalDb().execute("INSERT INTO tTestArea VALUES ('A', 'Alpha', 3), ('BBB', 'Beta', 7), ('01', 'North', 12)");
    }
    static localdb::Database& LocalDb() { return State().localDatabase(); }
    std::unique_ptr<FixtureDb> f;
    MessageRecorder rec;
};

} // namespace

TEST_F(CodedLists, FillListFromSqlMeasuresTheCodes)
{
    QListWidget list;
    int w = -1;
    // A width of -1 asks for measuring: the longest code read is BBB, so w comes back as 3.
    FillListFromSql(nullptr, &list, "SELECT fCode, fName FROM tTestArea WHERE fCode IN ('A', 'BBB') ORDER BY fCode", w, false);
    EXPECT_EQ(w, 3);
    ASSERT_EQ(list.count(), 2);
    // The code is padded to the width and one blank follows: A plus two blanks of padding plus the
    // separator.
    EXPECT_EQ(list.item(0)->text(), "A   Alpha");
    EXPECT_EQ(list.item(1)->text(), "BBB Beta");
    // Character codes stay in the text; ItemData holds the width negated, which tells a reader
    // where the code ends.
    EXPECT_EQ(ItemData(&list, 0), -3);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(GetListDescriptions(&list, 1, false), "Beta");
    EXPECT_EQ(GetListSqlCodes(&list, 0, false), "A");
    // Index -1 stands for the whole list and gives a quoted, bracketed SQL list, while a single
    // index gives the bare code.
    EXPECT_EQ(GetListSqlCodes(&list, -1, false), "('A', 'BBB')");
    EXPECT_EQ(GetListSqlCodes(&list, 5, false), "");
    EXPECT_EQ(GetListSqlCodes(&list, -2, false), "");
}

TEST_F(CodedLists, NumericCodesAndTheEmptyEntry)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    int w = 0;
    // Width 0 means numeric codes: the number goes into ItemData and the text is the name alone.
    // The last argument puts an empty entry with code 0 in front, so three rows make four entries.
    FillListFromSql(nullptr, &list, "SELECT fNum, fName FROM tTestArea ORDER BY fNum", w, true);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(0)->text(), "");
    EXPECT_EQ(ItemData(&list, 0), 0);
    EXPECT_EQ(list.item(1)->text(), "Alpha");
    EXPECT_EQ(ItemData(&list, 1), 3);
    // With true as last argument, -1 covers the selected entries. An empty selection gives an
    // empty string, not an empty pair of brackets.
    EXPECT_EQ(GetListSqlCodes(&list, -1, true), ""); // nothing selected
    EXPECT_EQ(GetListDescriptions(&list, -1, true), "");
    list.item(1)->setSelected(true);
    list.item(2)->setSelected(true);
    EXPECT_EQ(GetListSqlCodes(&list, -1, true), "(3, 7)");
    EXPECT_EQ(GetListDescriptions(&list, -1, true), "Alpha, Beta");
    EXPECT_EQ(GetListSqlCodes(&list, 2, false), "7");
    // Entries with a negative ItemData are no codes.
    SetItemData(&list, 3, -1);
    EXPECT_EQ(GetListSqlCodes(&list, 3, false), "");
    // Without the selection filter the empty entry counts as code 0, and North drops out because
    // of its -1.
    EXPECT_EQ(GetListSqlCodes(&list, -1, false), "(0, 3, 7)");
    // The empty entry also supplies an empty name, hence the leading comma.
    EXPECT_EQ(GetListDescriptions(&list, -1, false), ", Alpha, Beta");
}

TEST_F(CodedLists, CharacterCodesOfAFixedWidth)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    LocalDb().execute("DELETE FROM tTestArea");
    LocalDb().execute("INSERT INTO tTestArea VALUES ('01', 'North', 1), ('10', 'Centre', 2)");
    int w = 2;
    // A positive width is taken as given. With 2, the name starts after three characters.
    FillListFromSql(nullptr, &list, "SELECT fCode, fName FROM tTestArea ORDER BY fCode", w, false);
    EXPECT_EQ(list.item(0)->text(), "01 North");
    EXPECT_EQ(list.item(1)->text(), "10 Centre");
    list.item(0)->setSelected(true);
    list.item(1)->setSelected(true);
    EXPECT_EQ(GetListSqlCodes(&list, -1, true), "('01', '10')");
    EXPECT_EQ(GetListDescriptions(&list, 0, false), "North");

    int w3 = 3;
    // Filling again replaces the old entries; at width 3 the code 01 gets one blank of padding and
    // the separator.
    FillListFromSql(nullptr, &list, "SELECT fCode, fName FROM tTestArea ORDER BY fCode", w3, false);
    EXPECT_EQ(list.item(0)->text(), "01  North");
    EXPECT_EQ(GetListDescriptions(&list, 0, false), "North"); // the text after the fourth character
}

TEST_F(CodedLists, FillListFromSqlLetsErrorsThrough)
{
    QListWidget list;
    // The old entry shows that the list is emptied before the query runs: it is gone although the
    // query fails.
    list.addItem("old");
    int w = 0;
    EXPECT_THROW(FillListFromSql(nullptr, &list, "SELECT * FROM tNothing", w, false), platform::Error);
    EXPECT_EQ(list.count(), 0);
    EXPECT_THROW(FillListFromSql(nullptr, &list, "SELECT fNum FROM tTestArea", w, false), platform::Error); // no field 1
    EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(CodedLists, FillAreaCombo)
{
    QComboBox combo;
    // Width 0 works as for the lists. The last argument adds ALL AREAS in front and makes it the
    // current entry.
    FillAreaCombo(nullptr, &combo, "SELECT fNum, fName FROM tTestArea ORDER BY fNum", 0, true);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), "ALL AREAS");
    EXPECT_EQ(ItemData(&combo, 0), 0);
    EXPECT_EQ(combo.itemText(3), "North");
    EXPECT_EQ(ItemData(&combo, 3), 12);
    EXPECT_EQ(combo.currentIndex(), 0);

    FillAreaCombo(nullptr, &combo, "SELECT fCode, fName FROM tTestArea ORDER BY fCode", 3, false);
    EXPECT_EQ(combo.itemText(0), "01  North");
    EXPECT_EQ(ItemData(&combo, 0), -3);
    // Without ALL AREAS the combo is left with no current entry.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(GetListSqlCodes(&combo, 1, false), "A");

    FillAreaCombo(nullptr, &combo, "SELECT fCode FROM tTestArea ORDER BY fCode", 3, false);
    EXPECT_EQ(combo.itemText(0), "01"); // one field: the code alone

    // A code longer than the width + 1 reaches the caller.
    EXPECT_THROW(FillAreaCombo(nullptr, &combo, "SELECT fCode, fName FROM tTestArea", 1, false), platform::Error);

    // Still empty after the exception above, so the one message counted below comes from the
    // failed query.
    EXPECT_TRUE(rec.messages.isEmpty());
    // Unlike FillListFromSql, a failing query is reported here and not thrown. ALL AREAS is
    // already in the combo by then, with the negated width as its data, but it is not made
    // current.
    FillAreaCombo(nullptr, &combo, "SELECT * FROM tNothing", 2, true);
    EXPECT_EQ(rec.messages.size(), 1);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "ALL AREAS");
    EXPECT_EQ(ItemData(&combo, 0), -2);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(modCodedLists, CopyAndSelect)
{
    QListWidget a, b;
    for (const char* t : {"01 North", "  10 Centre  ", "20 South"})
        a.addItem(t);
    SetItemData(&a, 0, -2);
    SetItemData(&a, 1, -2);
    SetItemData(&a, 2, -2);
    a.setCurrentRow(2);
    // Copying carries the text with its outer blanks, the ItemData and the current row.
    CopyListItems(&a, &b);
    ASSERT_EQ(b.count(), 3);
    EXPECT_EQ(b.item(1)->text(), "  10 Centre  ");
    EXPECT_EQ(ItemData(&b, 2), -2);
    EXPECT_EQ(b.currentRow(), 2);

    QString text = "  10 Centre ";
    // The argument is trimmed in place and compared with the trimmed entry text, so differing
    // outer blanks still match. Blank or unmatched text leaves the current row as it was.
    SelectListItem(&b, text);
    EXPECT_EQ(text, "10 Centre");
    EXPECT_EQ(b.currentRow(), 1);
    QString none = "nothing";
    SelectListItem(&b, none);
    EXPECT_EQ(b.currentRow(), 1);
    QString empty = "   ";
    SelectListItem(&b, empty);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(b.currentRow(), 1);
    QString lower = "10 centre";
    SelectListItem(&b, lower); // case-sensitive
    EXPECT_EQ(b.currentRow(), 1);

    QListWidget empty2;
    EXPECT_EQ(GetListSqlCodes(&empty2, -1, false), "");
    EXPECT_EQ(GetListDescriptions(&empty2, 0, false), "");
}
