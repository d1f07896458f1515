// The data-import window driven offscreen as a user drives it: the main window's
// import button, a customer file and a sell-out file through the real text-import
// control's wizard (keys and clicks), a file of an unknown customer refused with
// its list printed, and one import through the real transfer wizard's engine.
#include "ImportWindowFixture.h"
#include "TableRows.h"
#include "WhenModal.h"
#include "frmDataImport.h"
#include "frmInterfaccia.h"
#include "frmMain.h"
#include "modStartup.h"
#include "modFormRegistry.h"
#include "modResource.h"

#include <cQEVWizard.h>
#include <clsConnection.h>
#include <printdoc/Document.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using modResource::LoadText;

namespace {

// Adds to the shared fixture the geography that customers are matched against, and the helpers
// that play the user in the text-import wizard.
class DataImportWindowTest : public ImportWindowFixture {
protected:
    void SetUp() override
    {
        ImportWindowFixture::SetUp();
        // These rows let a customer's country and link code be resolved: IT with MI gives
        // sub-region 015 through tCustomSubRegion, and 015 gives region 03 and fNielsen_cd 2
        // through tArea. The expected customer rows below depend on them.
        db.exec(QStringLiteral("INSERT INTO tArea (fTown_cd, fSubRegion_cd, fRegion_cd, fCountry_cd, fNielsen_cd)"
                               " VALUES ('015146', '015', '03', 'IT', '2'), ('058091', '058', '12', 'IT', '3')"));
        db.exec(QStringLiteral("INSERT INTO tCustomSubRegion (fSubRegion_cd, fCountry, fCustomSubRegion_cd)"
                               " VALUES ('015', 'IT', 'MI'), ('058', 'IT', 'RM')"));
    }
    void TearDown() override
    {
        ImportWindowFixture::TearDown();
        // Both hooks are static and tests fill them with lambdas that refer to their own local
        // variables, so they must be emptied before another test runs.
        Dravello::cQEVWizard::setWindowRunner({});
        frmDataImport::SetErrorListPrinter({});
    }

    // Gives null when the registry has no form of this name or one of another class, so callers
    // check the result before they use it.
    frmDataImport* open()
    {
        auto* w = qobject_cast<frmDataImport*>(modFormRegistry::FormInstance(QStringLiteral("frmDataImport")));
        if (w)
            w->show();
        return w;
    }

    QStringList rows(const QString& sql) const { return TableRows(db, sql); }

    // The user's way through the control's wizard: the file, delimited by ";" with
    // a header line skipped, then each field row tied to a column of the file,
    // then Import.
    static void DriveTextWizard(QWidget* modal, const QString& file, const QList<std::pair<int, int>>& links)
    {
        auto* w = qobject_cast<frmInterfaccia*>(modal);
        ASSERT_NE(w, nullptr);
        w->txtNomeFile->clear();
        QTest::keyClicks(w->txtNomeFile, file);
        w->cmbTipoFonte->setFocus();
        // One press moves to the next source type; the panel reached after the following click
        // shows whether that was the delimited one.
        QTest::keyClick(w->cmbTipoFonte, Qt::Key_Down);
        QTest::mouseClick(w->CmdAvanti, Qt::LeftButton);
        if (w->currentPanel() != QStringLiteral("pnlFase2di3Del")) {
            ADD_FAILURE() << "stage 2 not reached";
            // Rejecting closes the wizard, so the click that opened it can return and the test
            // fails instead of waiting on an open window.
            return w->reject();
        }
        // The old text is selected first so that the typed character replaces it rather than being
        // added to it.
        w->DelimCampoD->lineEdit()->selectAll();
        QTest::keyClicks(w->DelimCampoD->lineEdit(), QStringLiteral(";"));
        w->SaltaRigheD->lineEdit()->selectAll();
        QTest::keyClicks(w->SaltaRigheD->lineEdit(), QStringLiteral("1"));
        QTest::mouseClick(w->CAvantiD, Qt::LeftButton);
        if (w->currentPanel() != QStringLiteral("pnlFase3di3")) {
            ADD_FAILURE() << "stage 3 not reached";
            return w->reject();
        }
        for (const auto& [field, column] : links) {
            w->cmbNomeCampo->setFocus();
            // Entry 0 of the list stands before the fields, so field 6 is at index 7, six presses
            // on from field 0. Only Down is pressed, so the links must come in ascending field
            // order. The limit of 40 presses keeps a list that stops moving from hanging the test.
            for (int i = 0; i < 40 && w->cmbNomeCampo->currentIndex() < field + 1; ++i)
                QTest::keyClick(w->cmbNomeCampo, Qt::Key_Down);
            // A click anywhere in a column's cell ties that column to the field just selected; row
            // 0 is used because its rectangle is easy to find.
            const QRect cell = w->grdPreview->visualRect(w->grdPreview->model()->index(0, column));
            QTest::mouseClick(w->grdPreview->viewport(), Qt::LeftButton, {}, cell.center());
        }
        // The wizard asks before it starts.
        WhenModal(
            [](QWidget* question) {
                // Any other window that turns up here is closed, so that an unexpected one does
                // not block the click on the import button.
                if (auto* box = qobject_cast<QMessageBox*>(question))
                    box->button(QMessageBox::Yes)->click();
                else
                    question->close();
            },
            w);
        QTest::mouseClick(w->Command4, Qt::LeftButton);
        // A wizard still on screen after the click did not finish its import, so the failure is
        // recorded and the window closed by hand.
        if (w->isVisible()) {
            ADD_FAILURE() << "the wizard did not import";
            w->reject();
        }
    }

    // Customer rows of the control: code, company, country, link, free field 1.
    static QList<std::pair<int, int>> CustomerLinks() { return {{0, 0}, {1, 1}, {6, 2}, {10, 3}, {11, 4}}; }
    // Sell-out rows: code, month, quantity, value.
    static QList<std::pair<int, int>> SelloutLinks() { return {{0, 0}, {12, 1}, {13, 2}, {14, 3}}; }

    // Presses one of the import buttons, 0 for customers and 1 for sell-out, and goes through the
    // wizard that it opens. The links pair a field number with a column of the file, both counted
    // from 0.
    void importThroughTheControl(frmDataImport* w, int button, const QString& file,
                                 const QList<std::pair<int, int>>& links)
    {
        // The driver has to be waiting before the click, because the click does not return until
        // the wizard is done. That is also why capturing the arguments by reference works.
        WhenModal([&](QWidget* modal) { DriveTextWizard(modal, file, links); }, w);
        QTest::mouseClick(w->btnImp[size_t(button)], Qt::LeftButton);
    }

};

// The window is inspected from inside the callback, while it is open, and the findings are kept in
// local variables for the checks after the click. If no window opens, the name stays empty and the
// first of those checks fails.
TEST_F(DataImportWindowTest, TheMainWindowsImportButtonOpensIt)
{
    frmMain main;
    main.show();
    QString opened;
    QStringList frames;
    WhenModal([&](QWidget* modal) {
        opened = modal->objectName();
        if (auto* w = qobject_cast<frmDataImport*>(modal)) {
            frames << w->SSFrame1->title() << w->fraRename->title() << w->fraManageGeoLink->title()
                   << w->lblImp[4]->text();
            EXPECT_FALSE(w->isErrorView());
        }
        // Leaving through the window's own exit button ends the modal run and lets the click on
        // the main window return.
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnEsci")), Qt::LeftButton);
    });
    QTest::mouseClick(main.btn[1], Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("frmDataImport"));
    EXPECT_EQ(frames, (QStringList{LoadText(955), LoadText(677), LoadText(664), QStringLiteral("Geographic Links")}));
}

// Runs two imports in one window, since sell-out rows need the customers that the first import
// adds. Columns are tied by position, so the header names in the files play no part.
TEST_F(DataImportWindowTest, CustomersThenSelloutThroughTheTextImportControl)
{
    frmDataImport* w = open();
    ASSERT_NE(w, nullptr);
    importThroughTheControl(w, 0,
                            write(QStringLiteral("customers.txt"),
                                  "code;company;country;link;channel\r\n"
                                  "C1;Rossi Alimentari;IT;MI;Retail\r\nC2;L'Emporio;IT;RM;\r\n"),
                            CustomerLinks());
    EXPECT_EQ(messages, QStringList{LoadText(963)});
    // C1 shows the whole lookup: link MI becomes 015, then 03 and 2. C2 has nothing after its last
    // semicolon, so its free field is empty and its row ends in a bare separator.
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID, fCompany, fSubRegion_cd, fRegion_cd, fNielsen_cd, fGroup1"
                                  " FROM tCustomer ORDER BY fCustomer_ID")),
              (QStringList{"C1|Rossi Alimentari|015|03|2|Retail", "C2|L'Emporio|058|12|3|"}));
    // The import table is only a stopover and must be empty again once its rows have been moved to
    // tCustomer.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tCustomerImport")), QStringList{"0"});

    // The recorder keeps adding to its list, so without this the next check would see the messages
    // of both imports.
    messages.clear();
    importThroughTheControl(w, 1,
                            write(QStringLiteral("sellout.txt"), "code;month;qty;value\r\n"
                                                                 "C1;200310;2;100.5\r\nC2;200311;1;40\r\n"),
                            SelloutLinks());
    EXPECT_EQ(messages, QStringList{LoadText(963)});
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_id, fMonth, fQuantity, fValue FROM tSellout ORDER BY fMonth")),
              (QStringList{"C1|200310|2|100.5", "C2|200311|1|40"}));
    // Each import rebuilt the filter model; the map's summary follows the rows.
    EXPECT_EQ(filterRebuilds, 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID, fValue FROM tSelloutSummary ORDER BY fCustomer_ID")),
              (QStringList{"C1|100.5", "C2|40"}));
    EXPECT_FALSE(w->isErrorView());
}

// One unknown customer is enough to refuse the whole file: the row for C1 is valid, yet it does
// not reach tSellout either. The refusal is shown in the window's error view and not as a message,
// which is why the message list must stay empty.
TEST_F(DataImportWindowTest, AFileOfAnUnknownCustomerIsRefusedAndItsListPrinted)
{
    db.exec(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany, fCountry) VALUES ('C1', 'Rossi', 'IT')"));
    frmDataImport* w = open();
    ASSERT_NE(w, nullptr);
    importThroughTheControl(w, 1,
                            write(QStringLiteral("sellout.txt"), "code;month;qty;value\r\n"
                                                                 "C1;200310;2;100\r\nC9;200311;1;40\r\nC9;200312;1;5\r\n"),
                            SelloutLinks());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_TRUE(w->isErrorView());
    EXPECT_TRUE(w->SSFrame2->isHidden());
    EXPECT_EQ(w->lblShow->text(), LoadText(681));
    // The list has an entry for each refused row, not for each customer, so the two rows of C9
    // make two entries and the counter label shows 2.
    ASSERT_EQ(w->ListMancanti->count(), 2);
    EXPECT_EQ(w->ListMancanti->item(0)->text(), QStringLiteral("C9 ") + LoadText(682));
    EXPECT_EQ(w->lblRow->text(), LoadText(602) + QStringLiteral(" 2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tSellout")), QStringList{"0"});
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tSelloutImport")), QStringList{"0"});
    // No rows were added, so there is nothing for the filter model to pick up.
    EXPECT_EQ(filterRebuilds, 0);

    const QString pdf = db.folder() + QStringLiteral("list.pdf");
    int pages = 0;
    // The replacement printer counts the pages and writes the document to a PDF in the test's
    // folder, so no print dialog or printer is needed.
    frmDataImport::SetErrorListPrinter([&](QWidget*, const printdoc::Document& document) {
        pages = document.pageCount();
        document.writePdf(pdf);
    });
    QTest::mouseClick(w->btnPrint, Qt::LeftButton);
    EXPECT_EQ(pages, 1);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // A PDF file starts with these four characters, which shows that the document was really
    // rendered.
    EXPECT_TRUE(printed.read(4) == "%PDF");

    // The exit button only schedules the deletion. The posted deletions are therefore delivered by
    // hand, and the QPointer turns null when the window is really destroyed.
    QPointer<frmDataImport> alive(w);
    QTest::mouseClick(w->btnExit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// The second line has text where the quantity belongs, so one of the two lines is rejected and a
// question is asked. Answering yes replaces the import window with the list of errors.
TEST_F(DataImportWindowTest, RejectedLinesAreOfferedAndYesShowsThemInPlaceOfTheWindow)
{
    modStartup::RegisterShellForms();
    db.exec(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany, fCountry) VALUES ('C1', 'Rossi', 'IT')"));
    // The window is destroyed in the course of this test, so it is held by a QPointer, which turns
    // null where a plain pointer would dangle.
    QPointer<frmDataImport> w = open();
    ASSERT_NE(w, nullptr);
    // Queued before the import starts; with an empty queue the recorder would answer OK instead of
    // yes.
    answers << modStandard::vbYes;
    QString shown;
    int listed = 0;
    // The list of the rejected lines, once the question is answered and the import
    // window has made way.
    onMessage = [&] {
        // This watcher is set only when the question appears, so it cannot catch the text wizard,
        // which opens earlier. The recorder runs the hook before it returns the answer, so the
        // watcher is ready when the list opens.
        WhenModal([&](QWidget* list) {
            shown = list->objectName();
            if (auto* grid = list->findChild<QTableView*>())
                listed = grid->model()->rowCount();
            list->close();
        });
    };
    const QString file = write(QStringLiteral("sellout.txt"),
                               "code;month;qty;value\r\nC1;200310;2;100\r\nC1;200311;many;40\r\n");
    WhenModal([&](QWidget* modal) { DriveTextWizard(modal, file, SelloutLinks()); }, w);
    QTest::mouseClick(w->btnImp[1], Qt::LeftButton);
    // The three texts arrive as one message joined by line breaks, so the recorder holds a single
    // entry.
    EXPECT_EQ(messages, QStringList{LoadText(960) + u'\n' + LoadText(961) + u'\n' + LoadText(962)});
    EXPECT_EQ(shown, QStringLiteral("frmError"));
    EXPECT_EQ(listed, 1);
    // Nothing is appended after rejected lines.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tSellout")), QStringList{"0"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

// Covers the other import route, chosen by the setting written first. The runner stands in for the
// wizard's window but calls the real mapping and execution.
TEST_F(DataImportWindowTest, ASelloutFileThroughTheTransferWizard)
{
    db.writeIni("[IMPORT]\r\nCOMPONENT=WIZARD\r\n");
    db.exec(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany, fCountry) VALUES ('C1', 'Rossi', 'IT')"));
    const QString file = write(QStringLiteral("sellout.csv"), "01_Customer_ID,09_Month,10_Quantity,11_Value\r\n"
                                                              "C1,200310,2,100\r\nC1,200311,1,40\r\n");
    QString destination;
    // The wizard's window as the user goes through it: the file as the source, the
    // columns by name, the transfer run.
    Dravello::cQEVWizard::setWindowRunner([&] {
        Dravello::cQEVWizard* wizard = Dravello::CurrentWizard();
        // The table name is copied while the wizard is running, for the check after the click.
        destination = wizard->Destination()->TableName();
        auto source = std::make_shared<Dravello::clsConnection>();
        source->setProvider(Dravello::CONN_TEXTFILE);
        source->setDatabase(file);
        source->setFormatFile(Dravello::qevDelimitedFile);
        source->setRowDelimiter(Dravello::qevCRLF);
        source->setColumnDelimiter(QStringLiteral(","));
        source->setFirstRow(-1);
        wizard->setSource(source);
        // The file's headings match the destination's columns by name, so the mapping needs no
        // links like those of the text wizard.
        EXPECT_TRUE(wizard->Mapping());
        EXPECT_TRUE(wizard->Execute());
    });
    frmDataImport* w = open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->btnImp[1], Qt::LeftButton);
    // The wizard fills the import table, not tSellout; the rows found there next show that the
    // window carried them over after the transfer.
    EXPECT_EQ(destination, QStringLiteral("tSelloutImport"));
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_id, fMonth, fQuantity, fValue FROM tSellout ORDER BY fMonth")),
              (QStringList{"C1|200310|2|100", "C1|200311|1|40"}));
    // This road says nothing of its own on success.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(filterRebuilds, 1);
}

} // namespace
