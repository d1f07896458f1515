// The wizard window offscreen, driven the way a user drives it: keys and
// clicks through the stages, a saved layout, the progress bar's
// Cancel, and the window closed by its title bar.
#include "LumendaTestSupport.h"
#include "LumendaText.h"
#include "WizImp.h"
#include "frmInterfaccia.h"
#include "frmMessage.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using LumendaTest::rows;
using LumendaText::text;

// Gives each test its own folder, database and message collector, and drives the window's widgets
// by key and mouse events.
class Window : public testing::Test {
protected:
    Window() : db(LumendaTest::makeDatabase(dir))
    {
        // Set before a test body creates its window. The destructor body runs before the members
        // are destroyed, so the variable is gone before the folder is.
        qputenv("ORVALIS_HOME", dir.path().toLocal8Bit());
        LumendaTest::pointAt(db, {"code", "name", "qty"});
    }
    ~Window() override { qunsetenv("ORVALIS_HOME"); }

    // Leaves stage one by the Next button. The type is picked with type + 1 presses of Down, so
    // from an empty selection one press lands on entry 0 and two on entry 1.
    void chooseFile(frmInterfaccia& w, const QByteArray& content, int type)
    {
        // Typed keys are added to the text already in the box, so it has to be emptied first.
        w.txtNomeFile->clear();
        QTest::keyClicks(w.txtNomeFile, dir.write(QStringLiteral("customers.txt"), content));
        w.cmbTipoFonte->setFocus();
        for (int i = 0; i <= type; ++i)
            QTest::keyClick(w.cmbTipoFonte, Qt::Key_Down);
        QTest::mouseClick(w.CmdAvanti, Qt::LeftButton);
    }
    // Selecting everything makes the typed text replace the old one. The combo must be editable,
    // since otherwise it has no line edit.
    static void typeInto(QComboBox* c, const QString& t)
    {
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), t);
    }
    // The cell's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the grid itself. Row 0 must exist.
    static void clickColumn(QTableWidget* grid, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(0, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Moves only downwards, so entry must exist and not lie above the current one.
    static void chooseField(frmInterfaccia& w, int entry)
    {
        w.cmbNomeCampo->setFocus();
        while (w.cmbNomeCampo->currentIndex() < entry)
            QTest::keyClick(w.cmbNomeCampo, Qt::Key_Down);
    }

    // Declared before db, because the constructor builds db from it and members are initialised in
    // declaration order.
    TempDir dir;
    QString db;
    LumendaTest::Site site;
};

// The file has a header, a good row whose quoted text contains the delimiter, and a row whose qty
// is not a number.
TEST_F(Window, DelimitedFileThroughAllStages)
{
    frmInterfaccia w(nullptr, &site);
    w.show();
    EXPECT_EQ(w.windowTitle(), text(15));
    EXPECT_EQ(w.CmdAvanti->text(), text(0));
    chooseFile(w, "code;address;qty\r\nC1;\"Via Roma 1; int. 2\";5\r\nC2;\"Corso Italia\";x\r\n", 0);
    ASSERT_EQ(w.currentPanel(), QStringLiteral("pnlFase2di3Del"));
    EXPECT_EQ(w.List1->count(), 3);

    typeInto(w.DelimCampoD, QStringLiteral(";"));
    w.DelimTestoD->setCurrentIndex(1); // the double quote
    typeInto(w.SaltaRigheD, QStringLiteral("1"));
    QTest::mouseClick(w.CAvantiD, Qt::LeftButton);
    // On failure the collected messages are printed, which tell why the stage was refused.
    ASSERT_EQ(w.currentPanel(), QStringLiteral("pnlFase3di3")) << site.messages.join(u'\n').toStdString();
    EXPECT_EQ(w.grdPreview->columnCount(), 3);
    EXPECT_EQ(w.grdPreview->item(0, 1)->text(), QStringLiteral("Via Roma 1; int. 2"));

    // Grid columns count from 0, while the field entries and the number shown count from 1: field
    // 0 picks entry 1, clicks column 0 and shows 1.
    for (int field = 0; field < 3; ++field) {
        chooseField(w, field + 1);
        clickColumn(w.grdPreview, field);
        EXPECT_EQ(w.txtColAssociata->text(), QString::number(field + 1));
    }
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // One bad row does not stop the import: the dialog is accepted, the good row is stored and the
    // result still reports errors.
    EXPECT_EQ(LumendaState::instance().importResult(), Lumenda::SError);
    EXPECT_EQ(rows(db, "SELECT code, name, qty FROM tImport"), QStringList{"C1|Via Roma 1; int. 2|5"});
    EXPECT_EQ(rows(db, "SELECT NumRiga, CodErr FROM tImportError"), QStringList{"3|3421"});
}

// In the sample lines the code fills positions 1 to 4, the name 5 to 14 and the quantity 15 to 16.
TEST_F(Window, FixedWidthColumnsTypedIntoTheGridAndSaved)
{
    frmInterfaccia w(nullptr, &site);
    w.show();
    chooseFile(w, "A001Rossi     12\nA002Bianchi    7\n", 1);
    ASSERT_EQ(w.currentPanel(), QStringLiteral("pnlFase2di3Fisso"));
    // The preview opens with a ruler; eight blanks put the 0 of "10" over position 10.
    EXPECT_TRUE(w.txtPreView->toPlainText().startsWith(QString(8, u' ') + QStringLiteral("10")));
    w.grdInfoFldFix->setFocus();
    w.grdInfoFldFix->setCurrentCell(0, 1);
    // Return moves from a start to its end and then to the next row's start, so the six numbers
    // become the pairs 1-4, 5-14 and 15-16.
    QTest::keyClicks(w.grdInfoFldFix, QStringLiteral("1\r4\r5\r14\r15\r16\r"));
    EXPECT_EQ(w.columnLimits().columnCount(), 3);
    EXPECT_EQ(w.grdInfoFldFix->item(1, 2)->text(), QStringLiteral("14"));

    // Save the layout through the saved layout dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<frmMessage*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->txtVariant, QStringLiteral("Fixed"));
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdSalvImpFisso, Qt::LeftButton);
    EXPECT_EQ(w.LabNomeImpF->text(), text(211) + QStringLiteral("\nFixed"));
    ASSERT_EQ(SavedLayoutStore::shared().fixed().size(), 1);
    // The saved ends count from 0, so index 1 is the second column; columnLimits().end below
    // counts from 1.
    EXPECT_EQ(SavedLayoutStore::shared().fixed()[0].ends[1], QStringLiteral("14"));

    QTest::mouseClick(w.ComAvanti, Qt::LeftButton);
    ASSERT_EQ(w.currentPanel(), QStringLiteral("pnlFase3di3")) << site.messages.join(u'\n').toStdString();
    EXPECT_EQ(w.grdPreview->item(1, 1)->text(), QStringLiteral("Bianchi"));
    QTest::mouseClick(w.Command2, Qt::LeftButton); // Back keeps the panel as it was
    EXPECT_EQ(w.currentPanel(), QStringLiteral("pnlFase2di3Fisso"));
    EXPECT_EQ(w.columnLimits().end(3), QStringLiteral("16"));
}

// The button is clicked between two progress calls: the first returns true, the next one false,
// which is how the import learns that it must stop.
TEST_F(Window, ProgressCancelIsSeenByTheImport)
{
    frmInterfaccia w;
    w.show();
    w.workStarted();
    ASSERT_NE(w.progressDialog(), nullptr);
    EXPECT_TRUE(w.progress(1, 10));
    auto* cancel = w.progressDialog()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(w.progress(2, 10));
    w.workEnded();
}

// Action 0 blocks until the window closes, so the close is queued beforehand.
TEST_F(Window, ClosedByTheTitleBarReportsCancelled)
{
    WizImp control;
    // Must follow the control's construction, which resets the shared values.
    LumendaTest::pointAt(db, {"code", "name"});
    // Starting from Success shows that Abort comes from closing the window and is not left over.
    LumendaState::instance().setImportResult(Lumenda::Success);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    control.setProperty("Action", 0);
    EXPECT_EQ(control.property("ImportResult").toInt(), Lumenda::Abort);
}

// A missing file gives exactly one message, puts the pattern back in the name box and keeps stage
// one open; Cancel then reports Abort.
TEST_F(Window, StageOneRefusalsResetTheName)
{
    frmInterfaccia w(nullptr, &site);
    w.show();
    w.cmbTipoFonte->setCurrentIndex(0);
    w.txtNomeFile->setText(dir.file(QStringLiteral("missing.txt")));
    QTest::mouseClick(w.CmdAvanti, Qt::LeftButton);
    EXPECT_EQ(site.messages, QStringList{text(107)});
    EXPECT_EQ(w.txtNomeFile->text(), QStringLiteral("*.txt"));
    EXPECT_EQ(w.currentPanel(), QStringLiteral("pnlFase1di3"));
    QTest::mouseClick(w.cmdAnnulla, Qt::LeftButton);
    EXPECT_EQ(LumendaState::instance().importResult(), Lumenda::Abort);
}

} // namespace
