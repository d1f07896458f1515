// Product renaming (exact matches, the entry for values without text, what a
// replacement changed), free-field renaming and the free-field choice of the
// reports.
#include "FilterFixture.h"
#include "TestState.h"
#include "frmActiveFilter.h"
#include "frmChooseFreeField.h"
#include "frmModifyProduct.h"
#include "frmRenameFreeFields.h"
#include "modFreeFields.h"
#include "modGroups.h"
#include "modProductRename.h"

#include <modLocalDb.h>
#include <modResource.h>

#include <localdb/Database.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using modResource::LoadText;
namespace pr = modProductRename;
namespace ff = modFreeFields;

namespace {
// The five rows put the awkward cases into fProduct_Line: AB twice, a value with a quote, Null and
// two blanks. Expected counts in the tests follow from these rows, so a changed or added row
// shifts them.
class ProductRenameTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        // Rows already in the table go first, because the tests compare whole columns in insertion
        // order.
        db.exec("DELETE FROM tSellout;"
                "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fProduct_Line, fProduct_Number, fProduct_Description, fYear) VALUES "
                "('C1', 'G1', 'AB', 'P1', 'Pen', '2023'), ('C2', 'G1', 'AB', 'P1', 'Pen old', '2023'),"
                "('C3', 'G2', 'O''K', 'P2', NULL, '2023'), ('C4', 'G2', NULL, 'P3', 'Ink', '2023'),"
                "('C4', 'G3', '  ', 'P3', 'Ink', '2023')");
    }
    localdb::Database& local() { return State().localDatabase(); }
    // The argument is pasted into the SELECT, so it may be an expression such as a concatenation
    // as well as a column name. Null becomes "<null>" to keep it apart from empty or blank text.
    QStringList column(const QString& col) const
    {
        QStringList out;
        localdb::Database c = db.connect();
        localdb::Recordset rs = c.openRecordset(QString("SELECT %1 FROM tSellout ORDER BY rowid").arg(col));
        for (; !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QString("<null>") : rs.value(0).toString());
        return out;
    }
    // Gives -1 for a missing text; setCurrentRow(-1) then leaves the list without a current item.
    static int row(QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }
};
}

TEST_F(ProductRenameTest, LevelValuesKeepTheStoredValue)
{
    // Level 1 reads fProduct_Line. Five rows give four values, since the two AB rows fall
    // together.
    const QList<pr::Value> values = pr::LevelValues(local(), 1);
    QStringList texts;
    int nullEntries = 0;
    for (const auto& v : values) {
        texts << v.text;
        nullEntries += v.text == pr::kNullEntry;
    }
    EXPECT_EQ(values.size(), 4);
    EXPECT_EQ(nullEntries, 2); // Null and blank, each its own entry
    EXPECT_TRUE(texts.contains("O'K"));
    // The sizes limit what can be typed as a new value: 50 for the product line, 30 for the
    // product number at level 4.
    EXPECT_EQ(pr::LevelColumnSize(local(), 1), 50);
    EXPECT_EQ(pr::LevelColumnSize(local(), 4), 30);
}

TEST_F(ProductRenameTest, ReplaceChangesExactlyTheRowsOfTheValue)
{
    // The result is the number of rows changed, here those of C1 and C2. The last argument is the
    // new description, which matters at level 4.
    EXPECT_EQ(pr::Replace(local(), 1, "AB", "CD", QString()), 2);
    EXPECT_EQ(column("fProduct_Line"), (QStringList{"CD", "CD", "O'K", "<null>", "  "}));
    EXPECT_EQ(column("fProduct_Group"), (QStringList{"G1", "G1", "G2", "G2", "G3"})); // only that level
    // The quote belongs to the value searched for and must not end the SQL text early.
    EXPECT_EQ(pr::Replace(local(), 1, "O'K", "OK", QString()), 1);
    // An invalid QVariant addresses the Null row alone. The blank row stays for the next call, so
    // both calls return 1.
    EXPECT_EQ(pr::Replace(local(), 1, QVariant(), "N", QString()), 1);
    EXPECT_EQ(pr::Replace(local(), 1, "  ", "B", QString()), 1);
    EXPECT_EQ(column("fProduct_Line"), (QStringList{"CD", "CD", "OK", "N", "B"}));
    EXPECT_EQ(pr::Replace(local(), 1, "gone", "X", QString()), 0);
}

TEST_F(ProductRenameTest, ProductNumberLevelAlsoReplacesTheDescription)
{
    // P1 has the descriptions "Pen" and "Pen old"; the one from the earlier row is returned.
    EXPECT_EQ(pr::FirstDescription(local(), "P1"), "Pen");
    EXPECT_EQ(pr::FirstDescription(local(), "P2"), ""); // no description: an empty box
    // Both P1 rows get the same new description, so the difference between "Pen" and "Pen old" is
    // lost.
    EXPECT_EQ(pr::Replace(local(), 4, "P1", "P9", "Pencil"), 2);
    EXPECT_EQ(column("fProduct_Number || ':' || fProduct_Description").mid(0, 2), (QStringList{"P9:Pencil", "P9:Pencil"}));
}

TEST_F(ProductRenameTest, WindowReplacesAndReportsWhenNothingChanged)
{
    MessageRecorder messages;
    frmModifyProduct frm;
    frm.show();
    // The slots are called directly, as no real click happens. The boxes read crosswise:
    // txtProductDescription takes the new value of the level, txtProduct the description that
    // belongs to a product number.
    frm.chkProduct_Click(1);
    EXPECT_EQ(frm.lstProduct()->count(), 4);
    EXPECT_FALSE(frm.txtProduct()->isEnabled());
    EXPECT_EQ(frm.txtProductDescription()->maxLength(), 50);

    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace); // no new value: nothing
    frm.lstProduct()->setCurrentRow(row(frm.lstProduct(), "AB"));
    frm.lstProduct_Click();
    EXPECT_EQ(frm.txtProductDescription()->text(), "AB");
    frm.txtProductDescription()->setText("CD");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    // After a successful replacement the list entry carries the new text and stays current,
    // without a message.
    EXPECT_EQ(frm.lstProduct()->currentItem()->text(), "CD");
    EXPECT_TRUE(messages.texts().isEmpty());
    // The rows changed meanwhile: the replacement finds none and says so.
    db.exec("UPDATE tSellout SET fProduct_Line = 'ZZ' WHERE fProduct_Line = 'O''K'");
    // lstProduct_Click is left out here: the old value comes from the current list entry, the new
    // one from the box.
    frm.lstProduct()->setCurrentRow(row(frm.lstProduct(), "O'K"));
    frm.txtProductDescription()->setText("New");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    EXPECT_EQ(messages.texts().size(), 1);
    // With no row changed the entry keeps its old text, so the list does not show a replacement
    // that never took place.
    EXPECT_EQ(frm.lstProduct()->currentItem()->text(), "O'K");
}

TEST_F(ProductRenameTest, WindowAtTheProductNumberNeedsADescription)
{
    MessageRecorder messages;
    frmModifyProduct frm;
    frm.show();
    // At level 4 a second box opens for the description, filled from the rows of the selected
    // number.
    frm.chkProduct_Click(4);
    EXPECT_TRUE(frm.txtProduct()->isEnabled());
    frm.lstProduct()->setCurrentRow(row(frm.lstProduct(), "P3"));
    frm.lstProduct_Click();
    EXPECT_EQ(frm.txtProduct()->text(), "Ink");
    // A description of blanks counts as missing, so the number stays P3 although a new one was
    // entered.
    frm.txtProduct()->setText("  ");
    frm.txtProductDescription()->setText("P4");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    EXPECT_EQ(column("fProduct_Number").last(), "P3");
    // The new number P4 is still in its box from the first attempt; filling in the description is
    // enough for the second.
    frm.txtProduct()->setText("Ink 2");
    frm.cmdActionModify_Click(frmModifyProduct::cmdReplace);
    EXPECT_EQ(column("fProduct_Number || fProduct_Description").last(), "P4Ink 2");
}

namespace {
// Sets up one named customer field and three product fields, of which number 2 has neither name
// nor data. The module's global variables outlive a single test, so they are set back here.
class FreeFieldsTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        db.exec("INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fFieldName, fTableName, fOrder) VALUES "
                "('Group2', 'CUSTOMER', 'Group2', 'fGroup2', 'tCustomer', 10),"
                "('SELLOUTGROUP1', 'PRODUCT', 'Wholesaler', 'fSelloutGroup1', 'tSellout', 11),"
                "('SELLOUTGROUP2', 'PRODUCT', NULL, NULL, 'tSellout', 12)," // no data: not named
                "('SELLOUTGROUP3', 'PRODUCT', 'Agent', 'fSelloutGroup3', 'tSellout', 13);"
                "UPDATE tCustomer SET fGroup2 = 'x';"
                "UPDATE tSellout SET fSelloutGroup1 = 'W1', fSelloutGroup3 = 'A1';");
        RegisterFilters(); // again is harmless: the same windows
        // Must follow the inserts, because the tests expect the groups in gColGroups to carry the
        // names and items just stored.
        InitFilter(true);
        ff::gFreeFieldQuery.clear();
        // Starts as true so that a test can tell whether closing the window has set it to false.
        ff::DataReplaced = true;
        ff::ReportSourceField = {};
    }
    void TearDown() override { ff::gFreeFieldQuery.clear(); }
};
}

TEST_F(FreeFieldsTest, ColumnNameFollowsTheName)
{
    // The column is "f" plus the group code, whatever the name is. The name merely decides whether
    // there is a column at all: "Channel" gives fGroup2, an empty name gives nothing.
    EXPECT_EQ(ff::FieldNameFor("Group2", "Channel"), "fGroup2");
    EXPECT_EQ(ff::FieldNameFor("Group2", ""), "");
    ff::RenameFreeField(State().localDatabase(), "Group2", "");
    // Removing the name stores Null as the column name, not an empty text.
    EXPECT_TRUE(db.value("SELECT fFieldName FROM tGroup WHERE fGroupCode = 'Group2'").isNull());
    ff::RenameFreeField(State().localDatabase(), "Group2", "Chan'nel");
    EXPECT_EQ(db.value("SELECT fGroupDescr || fFieldName FROM tGroup WHERE fGroupCode = 'Group2'").toString(),
              "Chan'nelfGroup2");
}

TEST_F(FreeFieldsTest, WithoutFieldsTheWindowOnlyShowsItsNote)
{
    // SetUp has emptied gFreeFieldQuery, and without a query the window has no fields to list.
    frmRenameFreeFields frm;
    frm.show();
    EXPECT_TRUE(frm.TDBGrid1()->isHidden());
    EXPECT_EQ(frm.lblNote()->text(), LoadText(330));
    frm.btnClose_Click();
    EXPECT_TRUE(ff::DataReplaced);
}

TEST_F(FreeFieldsTest, RenamedFieldsReachTheFilterModelWhenTheWindowCloses)
{
    // Has to be set before the window is shown. Its three columns become grid columns 0 to 2:
    // code, name and column name.
    ff::gFreeFieldQuery = "SELECT tGroup.fGroupCode,tGroup.fGroupDescr,tGroup.fFieldName From tGroup "
                          " WHERE tGroup.fGroupCode In ('Group2') AND tGroup.fTableName='tCustomer'";
    frmRenameFreeFields frm;
    frm.show();
    ASSERT_EQ(frm.TDBGrid1()->rowCount(), 1);
    // The code identifies the row and is locked; the column name is derived and therefore hidden.
    EXPECT_FALSE(frm.TDBGrid1()->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(frm.TDBGrid1()->isColumnHidden(2));
    frm.TDBGrid1()->item(0, 1)->setText("Channel 2");
    EXPECT_EQ(frm.TDBGrid1()->item(0, 2)->text(), "fGroup2");
    // The filter model keeps the old name while the window is open; closing it brings the new one
    // over.
    EXPECT_EQ(modGroups::gColGroups.item("Group2")->Description(), "Group2");
    frm.btnClose_Click();
    EXPECT_FALSE(ff::DataReplaced);
    EXPECT_EQ(modGroups::gColGroups.item("Group2")->Description(), "Channel 2");
}

TEST_F(FreeFieldsTest, ReportChoiceOffersFieldsWithItemsAndWritesThePairOfItsReport)
{
    // Of the three product fields number 2 drops out. The field number is not the list position:
    // Agent is second in the list but has number 3.
    const QList<ff::SourceField> offered = ff::OfferedFields(modGroups::gColGroups);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].number, 1);
    EXPECT_EQ(offered[1].description, "Agent");
    // The caption is the report's own text plus the name in lower case. Report 1 has no such text
    // and gets an empty caption.
    EXPECT_EQ(ff::ReportCaption(0, "Wholesaler"), LoadText(910) + "wholesaler");
    EXPECT_EQ(ff::ReportCaption(1, "Wholesaler"), "");

    QCheckBox box;
    box.setChecked(true);
    {
        frmChooseFreeField frm;
        // Choose does not return until the window is answered, so the answer is queued beforehand
        // and runs once the window processes events.
        QTimer::singleShot(0, &frm, [&] {
            EXPECT_EQ(frm.cmbChoose()->currentText(), "Wholesaler");
            frm.cmbChoose()->setCurrentIndex(1);
            frm.btnOk_Click();
        });
        const std::optional<ff::SourceField> chosen = frm.Choose(2, &box);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->number, 3);
    }
    // The choice goes to the entry of report 2; report 0 keeps the zero from SetUp.
    EXPECT_EQ(ff::ReportSourceField[2].number, 3);
    EXPECT_EQ(ff::ReportSourceField[2].description, "Agent");
    EXPECT_EQ(ff::ReportSourceField[0].number, 0);
    EXPECT_EQ(box.text(), LoadText(912) + "agent");
    {
        frmChooseFreeField frm;
        QTimer::singleShot(0, &frm, [&] { frm.btnUndo_Click(); });
        EXPECT_FALSE(frm.Choose(2, &box).has_value());
    }
    // Undo clears the check mark, so the report is no longer set to use a free field, while text
    // and pair are left as they were.
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(ff::ReportSourceField[2].description, "Agent"); // the earlier pair stays
}
