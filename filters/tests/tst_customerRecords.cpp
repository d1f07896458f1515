// Customer records: the editor's checks, the sub-region and its derived
// codes, and that a change of code or a removal leaves no row without its
// customer. Then the list and editor windows over them.
#include "FilterFixture.h"
#include "RecordsetTableModel.h"
#include "TestState.h"
#include "frmModifyAnag.h"
#include "frmShowAnag.h"
#include "modCustomerRecords.h"

#include <modLocalDb.h>
#include <modMain.h>
#include <modResource.h>

#include <localdb/Database.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using modResource::LoadText;
namespace rec = modCustomerRecords;

namespace {
class CustomerRecordsTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        // With C5 there are five customers, the base for the counts below. C1 has sales, a
        // keyword, a list entry and the unlisted sub-region X99; C5 has the same kinds of rows
        // except sales. AO has no tArea row, so its derived codes are null.
        db.exec("INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_dn) VALUES ('MI', 'Milano'), ('RM', 'Roma'), "
                "('AO', 'Zeta');"
                "INSERT INTO tArea (fTown_cd, fSubRegion_cd, fRegion_cd, fNielsen_cd) VALUES "
                "('T1', 'MI', 'LOM', '1'), ('T2', 'RM', 'LAZ', '3');"
                "UPDATE tCustomer SET fSubRegion_cd = 'X99', fRegion_cd = 'OLD', fNielsen_cd = '9' WHERE fCustomer_ID = 'C1';"
                "INSERT INTO tCustomer (fCustomer_ID, fCompany) VALUES ('C5', 'Epsilon');"
                "INSERT INTO tList (fList_ID, fList_dn) VALUES (1, 'L');"
                "INSERT INTO tListCustomer (fList_ID, fCustomer_ID, fInvoiced) VALUES (1, 'C1', 1), (1, 'C5', 5);"
                "INSERT INTO tCustomerKeyword (fCustomer_ID, fKeywordCode) VALUES ('C5', 'K2');");
        modMain::CountryCode = "IT";
    }
    // Fills box 0 with the code and box 1 with the company, and leaves the rest at their default.
    static rec::Values values(const QString& code, const QString& company)
    {
        rec::Values v;
        v[0] = code;
        v[1] = company;
        return v;
    }
    // Rows of the tables beside tCustomer whose code has no customer.
    int orphans() const
    {
        // Sums over the three tables, so a single row left behind under an old or deleted code
        // makes the result differ from 0. Null codes do not count, as NOT IN yields null for them.
        int n = 0;
        for (const char* t : {"tSellout", "tCustomerKeyword", "tListCustomer"})
            n += db.value(QString("SELECT COUNT(*) FROM %1 WHERE fCustomer_ID NOT IN (SELECT fCustomer_ID FROM tCustomer)")
                              .arg(t))
                     .toInt();
        return n;
    }
    // Reads through db.connect() and not through the recordset under test, so it shows what was
    // really written. Null codes appear as empty parts.
    QString geo(const QString& code) const
    {
        localdb::Database c = db.connect();
        localdb::Recordset rs = c.openRecordset(
            "SELECT fSubRegion_cd, fRegion_cd, fNielsen_cd FROM tCustomer WHERE fCustomer_ID = ?", {code});
        return rs.value(0).toString() + "/" + rs.value(1).toString() + "/" + rs.value(2).toString();
    }
    // The filter is applied when the recordset opens. A test keeps using the same object after it
    // has changed the code, as the rename test does.
    localdb::TableRecordset customer(const QString& code)
    {
        return State().localDatabase().openTable("tCustomer", "fCustomer_ID = ?", {code});
    }
    localdb::Database& local() { return State().localDatabase(); }
};
}

// InvalidBox returns the index of the first blank box, 0 for the code and 1 for the company, or -1
// when both hold text. Blanks alone count as empty, and the code is tested first, so a row with
// both blank gives 0. InsertCustomer makes the same check itself, and the count stays at five.
TEST_F(CustomerRecordsTest, CodeAndCompanyMustNotBeBlank)
{
    struct Case {
        const char* code;
        const char* company;
        int box;
    } cases[] = {{"", "X", 0}, {"   ", "", 0}, {"C", "  ", 1}, {" C ", "X", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(rec::InvalidBox(values(c.code, c.company)), c.box) << c.code << "|" << c.company;
    EXPECT_EQ(rec::InsertCustomer(local(), values(" ", "X"), "MI", "IT"), rec::SaveResult::BlankCode);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer").toInt(), 5);
}

// The entries follow the names Milano, Roma, Zeta; by code AO would come first. EntryCode takes
// the part before the bar. AO gives null for want of a tArea row, and O'X shows that an apostrophe
// in a code leads to null and not to a broken statement.
TEST_F(CustomerRecordsTest, SubRegionEntriesAndDerivedCodes)
{
    const QStringList entries = rec::SubRegionEntries(local());
    EXPECT_EQ(entries, (QStringList{"MI  |  Milano", "RM  |  Roma", "AO  |  Zeta"}));
    EXPECT_EQ(rec::EntryCode(entries[1]), "RM");
    EXPECT_EQ(rec::FindSubRegion(entries, "RM"), 1);
    EXPECT_EQ(rec::FindSubRegion(entries, "rm"), -1); // exact
    EXPECT_EQ(rec::getRegionCD(local(), "MI").toString(), "LOM");
    EXPECT_EQ(rec::getNielsenCD(local(), "RM").toString(), "3");
    EXPECT_TRUE(rec::getRegionCD(local(), "AO").isNull());
    EXPECT_TRUE(rec::getNielsenCD(local(), "O'X").isNull());
}

// The code is trimmed but the company keeps its blanks. MI brings LOM and 1 from tArea, while AO
// leaves both derived codes empty and the insert still succeeds. N1 and N2 raise the count from
// five to seven, and n1 is refused because codes are compared without regard to case.
TEST_F(CustomerRecordsTest, InsertTrimsTheCodeAndFillsTheCountry)
{
    rec::Values v = values("  N1 ", " Name ");
    EXPECT_EQ(rec::InsertCustomer(local(), v, "MI", "IT"), rec::SaveResult::Saved);
    EXPECT_EQ(db.value("SELECT fCompany || '|' || fCountry FROM tCustomer WHERE fCustomer_ID = 'N1'").toString(),
              " Name |IT");
    EXPECT_EQ(geo("N1"), "MI/LOM/1");
    EXPECT_EQ(rec::InsertCustomer(local(), values("N2", "X"), "AO", "IT"), rec::SaveResult::Saved);
    EXPECT_EQ(geo("N2"), "AO//");
    // A code that exists (in another case too) is refused and nothing is written.
    EXPECT_EQ(rec::InsertCustomer(local(), values("n1", "Other"), "RM", "IT"), rec::SaveResult::Duplicate);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer").toInt(), 7);
}

// An empty sub-region means that none was chosen, so X99, OLD and 9 all stay; writing blanks would
// lose a code that the list can't show. Choosing RM replaces the three together. Unlike an insert,
// a change does not fill in the country.
TEST_F(CustomerRecordsTest, ModifyWritesAsTypedAndKeepsAnUnlistedSubRegion)
{
    localdb::TableRecordset rs = customer("C1");
    rec::Values v = rec::RecordValues(rs);
    EXPECT_EQ(v[1], "Alpha");
    EXPECT_EQ(v[2], ""); // Null as an empty box
    v[1] = " Alpha 2 ";
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Saved);
    EXPECT_EQ(db.value("SELECT fCompany FROM tCustomer WHERE fCustomer_ID = 'C1'").toString(), " Alpha 2 ");
    EXPECT_EQ(geo("C1"), "X99/OLD/9");
    EXPECT_TRUE(db.value("SELECT fCountry FROM tCustomer WHERE fCustomer_ID = 'C1'").toString().isEmpty());
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, "RM"), rec::SaveResult::Saved);
    EXPECT_EQ(geo("C1"), "RM/LAZ/3");
}

// C1 starts with two sales, one keyword and one list entry, and the counts under the new code must
// match these. orphans() then proves that no row stayed behind under C1.
TEST_F(CustomerRecordsTest, AChangedCodeIsCarriedIntoEveryRowOfTheCustomer)
{
    localdb::TableRecordset rs = customer("C1");
    rec::Values v = rec::RecordValues(rs);
    v[0] = "C1-NEW";
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Saved);
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tSellout WHERE fCustomer_ID = 'C1-NEW'").toInt(), 2);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomerKeyword WHERE fCustomer_ID = 'C1-NEW'").toInt(), 1);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tListCustomer WHERE fCustomer_ID = 'C1-NEW'").toInt(), 1);

    // A code already used: refused, nothing of the customer or its rows changes.
    v[0] = "C2";
    // C2 keeps its single sale; had the rows been moved before the refusal, it would have three.
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Duplicate);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tSellout WHERE fCustomer_ID = 'C1-NEW'").toInt(), 2);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tSellout WHERE fCustomer_ID = 'C2'").toInt(), 1);
    EXPECT_EQ(orphans(), 0);
    // And the record can still be saved afterwards.
    v[0] = "C1";
    // The same recordset must still be usable after the refusal. C1 is free again, since the first
    // save renamed it.
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Saved);
    EXPECT_EQ(orphans(), 0);
}

// Sales are checked before anything is removed, which is why the list entry of C1 is still there
// after the refusal. For C5 the keyword and the list entry go along with the customer.
TEST_F(CustomerRecordsTest, ACustomerWithSalesIsKeptOthersGoWithTheirRows)
{
    localdb::TableRecordset withSales = customer("C1");
    EXPECT_FALSE(rec::DeleteCustomer(local(), withSales));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tListCustomer WHERE fCustomer_ID = 'C1'").toInt(), 1);
    localdb::TableRecordset without = customer("C5");
    EXPECT_TRUE(rec::DeleteCustomer(local(), without));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer WHERE fCustomer_ID = 'C5'").toInt(), 0);
    EXPECT_EQ(orphans(), 0);
}

// A click on another column starts ascending, and a repeated click on the same one reverses the
// direction. The first click is on column 0, which equals the initial last, yet it gives ascending
// because no direction has been set so far.
TEST_F(CustomerRecordsTest, SortDirectionOfColumnHeadClicks)
{
    struct Click {
        int column;
        const char* direction;
    } clicks[] = {{0, " ASC"}, {1, " ASC"}, {1, " DESC"}, {1, " ASC"}, {2, " ASC"}, {2, " DESC"}, {0, " ASC"}};
    int last = 0;
    QString direction;
    for (const Click& c : clicks) {
        direction = rec::NextSortDirection(last, direction, c.column);
        last = c.column;
        EXPECT_EQ(direction, c.direction) << c.column;
    }
}

TEST_F(CustomerRecordsTest, ListWindowSortsAndDeletesAfterTheQuestion)
{
    // Answers each question with Yes, so the deletes go ahead without anyone at the screen.
    MessageRecorder yes(modStandard::vbYes);
    frmShowAnag frm;
    frm.show();
    EXPECT_EQ(frm.model()->rowCount(), 5);
    EXPECT_EQ(frm.model()->headerData(20, Qt::Horizontal).toString(), modMain::CommonTexts[20]);
    frm.SortByColumn(1);
    EXPECT_EQ(frm.model()->value(0, 1).toString(), "Alpha");
    // Descending by company the rows are Gamma, Epsilon, Delta, Beta, Alpha, so row 4 below is C1
    // and row 1 is C5.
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
    // Epsilon was row 1, so the current record is now Gamma at position 0.
    EXPECT_EQ(frm.Data1().absolutePosition(), 0);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(CustomerRecordsTest, ListWindowDeleteAnsweredNoAndAnEmptyList)
{
    {
        // The block ends this recorder and its window before the next pair is created, so the two
        // sets of messages stay apart.
        MessageRecorder no(modStandard::vbNo);
        frmShowAnag frm;
        frm.TDBCustomer()->selectRow(4);
        frm.btn_Click(frmShowAnag::btnDelete);
        EXPECT_EQ(no.texts(), QStringList{LoadText(596)});
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer").toInt(), 5);
    }
    // Without a current record neither button has anything to act on: no editor opens, no question
    // is asked and no message appears.
    db.exec("DELETE FROM tCustomer");
    MessageRecorder messages;
    frmShowAnag frm;
    frm.btn_Click(frmShowAnag::btnModify);
    frm.btn_Click(frmShowAnag::btnDelete);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CustomerRecordsTest, EditorOpensOnTheCurrentRecordAndSavesIt)
{
    MessageRecorder messages;
    frmShowAnag list;
    list.show();
    list.SortByColumn(1); // Alpha (C1, an unlisted sub-region) first
    list.TDBCustomer()->selectRow(0);
    // btn_Click does not return until the modal editor closes, so the steps inside it are queued
    // beforehand and run from the editor's own event loop.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<frmModifyAnag*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->txtCustomer(0)->text(), "C1");
        // X99 is not among the entries, so nothing is selected. Saving in that state leaves the
        // three codes alone, as the last check confirms.
        EXPECT_EQ(editor->cmbSubRegion()->currentIndex(), -1);
        editor->txtCustomer(1)->setText("   ");
        editor->BtnSalva_Click(); // refused, the window stays
        editor->txtCustomer(1)->setText("Alpha changed");
        editor->BtnSalva_Click();
    });
    list.btn_Click(frmShowAnag::btnModify);
    // One message for the refused blank company and one for the save that closes the window. The
    // list behind it then shows the new name without being opened again.
    EXPECT_EQ(messages.texts(), (QStringList{LoadText(592), LoadText(593)}));
    EXPECT_EQ(list.model()->value(0, 1).toString(), "Alpha changed");
    EXPECT_EQ(geo("C1"), "X99/OLD/9");
}

TEST_F(CustomerRecordsTest, EditorInsertsANewCustomerWithTheFirstSubRegion)
{
    MessageRecorder messages;
    // Without a record the editor inserts a new customer, and the first sub-region is selected
    // from the start.
    frmModifyAnag editor(nullptr);
    EXPECT_EQ(editor.windowTitle(), "Orvalis - " + LoadText(591));
    EXPECT_EQ(editor.cmbSubRegion()->currentText(), "MI  |  Milano");
    EXPECT_EQ(editor.txtCustomer(0)->maxLength(), 20);
    // 32767 is the default maximum of a QLineEdit.
    EXPECT_EQ(editor.txtCustomer(8)->maxLength(), 32767); // the fax has no limit
    editor.txtCustomer(0)->setText("C2");
    editor.txtCustomer(1)->setText("Dup");
    editor.BtnSalva_Click();
    // The refused save keeps what was typed, so a new code is enough and the company Dup is saved
    // with it. The region and Nielsen codes come from the preselected MI.
    editor.txtCustomer(0)->setText("NEW");
    editor.BtnSalva_Click();
    EXPECT_EQ(messages.texts(), (QStringList{"Il Cliente esiste gia' in anagrafica", LoadText(594)}));
    EXPECT_EQ(geo("NEW"), "MI/LOM/1");
}
