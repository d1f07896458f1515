// The report dialog as a user reaches it, offscreen: the main window's report button,
// the fiscal years and the outputs they allow, the free-field choice of the
// wholesaler reports, a run to report windows, to a printer file and to the export
// window, a template at fault, and the filter in force left as it was.
#include "ReportTestFixture.h"
#include "frmReport.h"
#include "frmReportWindow.h"

#include <frmActiveFilter.h>
#include <frmChooseFreeField.h>
#include <frmExport.h>
#include <frmMain.h>
#include <modDataImportWindows.h>
#include <modFormRegistry.h>
#include <modFormUtility.h>
#include <modFreeFields.h>
#include <modMain.h>
#include <modParam.h>
#include <printdoc/PreviewWidget.h>

#include <ProgramState.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// What the report dialog hands each opening of the export window, read from the
// window itself; every opening is left with Exit.
struct ExportOpenings {
    // Holds copies of what the window showed, because the window is left before the test looks at
    // them.
    struct Handed {
        QString tableName;
        QString frameTitle;
        bool frameShown = false;
        QString report;
        QStringList headers;
        int rows = 0;
    };
    QList<Handed> handed;
    QTimer watch;

    ExportOpenings()
    {
        // A timer of interval 0 fires on each pass of the event loop, also in the nested loop of a
        // modal window. That lets the watcher act while the click that started the run is still
        // waiting.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            // Other modal windows, such as the free-field choice, fail the cast and are left
            // alone, so the watcher can run during the whole test.
            auto* w = qobject_cast<frmExport*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            // Headers and rows start empty and are filled below only if the window has an item
            // model; otherwise they stay empty and 0.
            Handed h{w->property("strTableName").toString(), w->frmExpRep->title(), !w->frmExpRep->isHidden(),
                     w->lblDescReport->text(), {}, 0};
            if (auto* model = qobject_cast<QAbstractItemModel*>(w->objRowModel())) {
                for (int c = 0; c < model->columnCount(); ++c)
                    h.headers << model->headerData(c, Qt::Horizontal).toString();
                h.rows = model->rowCount();
            }
            handed << h;
            // The window is left only after its contents are recorded. Leaving it lets the run go
            // on to the next report, which the next tick then picks up.
            w->cmdExit_Click();
        });
        watch.start();
    }
};

// GoogleTest builds a new object of this class for each test, so each one starts from its own
// database, message list and output folder. The database fixture is declared first and therefore
// destroyed last, after the members that follow it.
class ReportDialogTest : public ::testing::Test {
protected:
    ReportTestFixture fx;
    MessageRecorder messages;
    TempDir out;
    // Becomes null by itself when the dialog is deleted, so TearDown can delete it even if a test
    // has already done so.
    QPointer<frmReport> dialog;

    // The free-field choices are global and would carry over from an earlier test, so they are
    // cleared before a dialog can read them.
    void SetUp() override
    {
        RegisterFilters();
        RegisterReports();
        InitFilter(true);
        modFreeFields::ReportSourceField = {};
    }
    // The dialog goes first, while the fixture's database still exists. The registry entry for
    // frmExport is then overwritten with a null last argument, so that nothing a test registered
    // under that name stays in force.
    void TearDown() override
    {
        delete dialog.data();
        modFreeFields::ReportSourceField = {};
        modFormRegistry::RegisterForm(QStringLiteral("frmExport"), modFormRegistry::FormKind::Dialog, nullptr);
    }
    // Uses show, which returns at once, so the test drives the dialog directly. A test that opens
    // a second dialog deletes the first beforehand, because the pointer is simply overwritten.
    frmReport& Open()
    {
        dialog = new frmReport;
        dialog->show();
        return *dialog;
    }
    void ChooseYear(const QString& year) { dialog->CMBFiscalYear()->setCurrentText(year); }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Ticks a wholesaler report; the free-field choice that opens is confirmed or cancelled.
    void TickWholesaler(int index, bool confirm)
    {
        QTimer::singleShot(0, [confirm] {
            auto* chooser = qobject_cast<frmChooseFreeField*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr) << "the free-field choice is shown";
            confirm ? chooser->btnOk_Click() : chooser->btnUndo_Click();
        });
        Click(dialog->chkReport(index));
    }
    QString PdfOf(const printdoc::Document& doc, const QString& name)
    {
        const QString path = out.file(name);
        doc.writePdf(path);
        return PdfText(path);
    }
};

} // namespace

TEST_F(ReportDialogTest, TheMainWindowsReportButtonOpensTheDialog)
{
    fx.setStored(QStringLiteral("ReportVersion"), 1);
    modParam::LoadParam(QString(), QVariant(), true);
    auto* main = new frmMain;
    main->Load();
    modFormUtility::UnloadForm(modFormUtility::FindForm(QStringLiteral("frmCopyright")));
    QString title;
    QStringList years;
    // Runs while the click on the main window's button is still blocked by the modal dialog. Title
    // and years are copied out because the dialog is closed at the end of this function.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<frmReport*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        title = shown->windowTitle();
        for (int i = 0; i < shown->CMBFiscalYear()->count(); ++i)
            years << shown->CMBFiscalYear()->itemText(i);
        Click(shown->btnClose());
    });
    ASSERT_TRUE(main->btn[0]->isEnabled());
    Click(main->btn[0]);
    EXPECT_EQ(title, QStringLiteral("REPORTS"));
    EXPECT_EQ(years, (QStringList{"2023", "2024", "ALL"}));
    // A deferred delete waits for an event loop, which the test does not run here, so the pending
    // deletions are delivered by hand before asking whether the form is still loaded.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmReport"))) << "a fresh dialog at every opening";
    delete main;
}

TEST_F(ReportDialogTest, AllYearsCanOnlyBeExported)
{
    frmReport& frm = Open();
    EXPECT_EQ(frm.CMBFiscalYear()->currentText(), QStringLiteral("2023")) << "the first year to begin with";
    EXPECT_TRUE(frm.optWindow()->isChecked());
    // Choosing ALL moves the output from window to export. Going back to a single year below
    // enables the other outputs again but does not bring the earlier choice back.
    ChooseYear(QStringLiteral("ALL"));
    EXPECT_FALSE(frm.optWindow()->isEnabled());
    EXPECT_FALSE(frm.optPrinter()->isEnabled());
    EXPECT_TRUE(frm.optExport()->isChecked());
    ChooseYear(QStringLiteral("2024"));
    EXPECT_TRUE(frm.optWindow()->isEnabled());
    EXPECT_TRUE(frm.optPrinter()->isEnabled());
    EXPECT_TRUE(frm.optExport()->isChecked()) << "the choice stays";
}

TEST_F(ReportDialogTest, WholesalerReportsNeedASelloutFreeFieldWithData)
{
    EXPECT_TRUE(Open().chkReport(0)->isEnabled());
    EXPECT_TRUE(dialog->chkReport(2)->isEnabled());
    // The state of the boxes is checked on a second dialog, opened after the data has changed, so
    // the first one has to go.
    delete dialog.data();
    // As after an import that filled no sell-out free field: no data, no name.
    fx.exec(QStringLiteral("UPDATE tSellout SET fSelloutGroup1 = NULL"));
    fx.exec(QStringLiteral("UPDATE tGroup SET fGroupDescr = NULL WHERE fGroupCode = 'SelloutGroup1'"));
    InitFilter(false);
    frmReport& frm = Open();
    EXPECT_FALSE(frm.chkReport(0)->isEnabled());
    EXPECT_FALSE(frm.chkReport(2)->isEnabled());
    // Report 1 uses no free field and serves as the control: it stays enabled while 0 and 2 are
    // not.
    EXPECT_TRUE(frm.chkReport(1)->isEnabled());
}

TEST_F(ReportDialogTest, TickingAWholesalerReportAsksForItsFreeField)
{
    frmReport& frm = Open();
    const QString generic = frm.chkReport(2)->text();
    EXPECT_EQ(generic, QStringLiteral("Sales in Value by Customer by personalized free field"));
    // Cancelling must undo the tick itself as well as leave the caption alone, since a ticked box
    // without a field would have nothing to report by.
    TickWholesaler(2, false);
    EXPECT_FALSE(frm.chkReport(2)->isChecked());
    EXPECT_EQ(frm.chkReport(2)->text(), generic);

    TickWholesaler(2, true);
    EXPECT_TRUE(frm.chkReport(2)->isChecked());
    // The caption shows the name with a small first letter, while the stored description keeps
    // "Partner's; channel" as it is in the database.
    EXPECT_EQ(frm.chkReport(2)->text(), QStringLiteral("Sales in Value by Customer by partner's; channel"));
    // SelloutGroup1 is the one sell-out field with a name and data in the fixture, so confirming
    // the choice yields number 1.
    EXPECT_EQ(modFreeFields::ReportSourceField[2].number, 1);
    EXPECT_EQ(modFreeFields::ReportSourceField[2].description, fx.FreeFieldName);
    EXPECT_EQ(modFreeFields::ReportSourceField[0].number, 0) << "report 0 keeps its own choice";

    Click(frm.chkReport(2)); // cleared: the generic caption again, the choice kept
    EXPECT_EQ(frm.chkReport(2)->text(), generic);
    EXPECT_EQ(modFreeFields::ReportSourceField[2].number, 1);
}

TEST_F(ReportDialogTest, OutputToWindowOpensAWindowPerReportTitledWithTheYear)
{
    frmReport& frm = Open();
    ChooseYear(QStringLiteral("2024"));
    for (int index : {1, 3, 8})
        Click(frm.chkReport(index));
    Click(frm.btnPrint());
    // The windows come in the order of the report numbers 1, 3 and 8, which the titles below rely
    // on.
    const QList<frmReportWindow*> windows = frm.reportWindows();
    ASSERT_EQ(windows.size(), 3);
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("Sales in Value by Customer - 2024"));
    EXPECT_EQ(windows[1]->windowTitle(), QStringLiteral("Sales in Value by Customer by Product Line - 2024"));
    EXPECT_EQ(windows[2]->windowTitle(), QStringLiteral("Sales in Units by Customer by Product SubFamily - 2024"));
    for (frmReportWindow* w : windows) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_GE(w->preview()->view()->pageCount(), 1);
        EXPECT_EQ(w->preview()->view()->currentPage(), 1);
    }
    const QString text = PdfOf(windows[1]->document(), QStringLiteral("line.pdf"));
    // The expected total comes from a separate query on the tables, so the report's own adding up
    // is checked and not compared with itself.
    EXPECT_EQ(LastFigure(text, QStringLiteral("GRAND TOTAL")), fx.shown(fx.sum("fValue", fx.Year), false));
    EXPECT_TRUE(messages.messages.isEmpty());

    Click(windows[0]->btnClose());
    // The window deletes itself on closing, but only by a posted event. Once that is delivered,
    // the dialog's list must have dropped it, leaving 2 of 3.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frm.reportWindows().size(), 2);
}

TEST_F(ReportDialogTest, OutputToPrinterPrintsOnThePrinterChosen)
{
    frmReport& frm = Open();
    const QString file = out.file(QStringLiteral("printed.pdf"));
    // PDF output to a file replaces a real printer. It is set on the dialog's own printer object
    // before the run, so the test also shows that the run uses that object.
    frm.printer().printer().setOutputFormat(QPrinter::PdfFormat);
    frm.printer().printer().setOutputFileName(file);
    ChooseYear(QStringLiteral("2024"));
    Click(frm.optPrinter());
    Click(frm.chkReport(4));
    Click(frm.btnPrint());
    EXPECT_TRUE(frm.reportWindows().isEmpty());
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Sales in Units by Customer by Product Line"))) << text.toStdString();
    // Report 4 counts units, so the total is compared as a whole number and not in thousands.
    EXPECT_EQ(LastFigure(text, QStringLiteral("GRAND TOTAL")), fx.shown(fx.sum("fQuantity", fx.Year), true));
}

TEST_F(ReportDialogTest, OutputToExportHandsEachReportsRowsToTheExportWindow)
{
    RegisterDataImport();
    // Must exist before the run starts, because each export window blocks the run until the
    // watcher leaves it.
    ExportOpenings exports;
    frmReport& frm = Open();
    TickWholesaler(0, true);
    Click(frm.chkReport(6));
    // ALL selects the export output by itself, so the export button needs no click here.
    ChooseYear(QStringLiteral("ALL"));
    Click(frm.btnPrint());
    ASSERT_EQ(exports.handed.size(), 2);
    const ExportOpenings::Handed& byField = exports.handed[0];
    EXPECT_EQ(byField.tableName, QStringLiteral("EXPORT"));
    EXPECT_TRUE(byField.frameShown);
    EXPECT_EQ(byField.frameTitle, QStringLiteral("Report:"));
    EXPECT_EQ(byField.report, QStringLiteral("Sales in Value by partner's; channel"));
    EXPECT_EQ(byField.headers, (QStringList{fx.FreeFieldName, "Month", "Value"}));
    // One row for each pair of channel and month. The fixture gives 33 pairs in fiscal year 2024
    // (36 less the three empty months of "x|y") and one in 2023, so 34.
    EXPECT_EQ(byField.rows,
              fx.value("SELECT COUNT(*) FROM (SELECT DISTINCT fSelloutGroup1, fMonth FROM tSellout)").toInt());
    EXPECT_EQ(exports.handed[1].headers,
              (QStringList{"Customer ID", "Company", "Product Group", "Month", "Quantity"}));
    EXPECT_TRUE(frm.isVisible()) << "the dialog stays open";
    EXPECT_TRUE(messages.messages.isEmpty()) << "nothing exported, nothing said";
}

TEST_F(ReportDialogTest, TheExportWindowWritesAReportsRowsUnderItsCaptions)
{
    RegisterDataImport();
    const QString file = out.file(QStringLiteral("report0.csv"));
    // A fixed path stands in for the file dialog, which would otherwise wait for a user. The
    // function refers to a local variable, so the earlier chooser is put back before the test
    // ends.
    const frmExport::SaveFileChooser before =
        frmExport::SetSaveFileChooser([&](QWidget*, const ExportFileTypeInfo&) { return file; });
    frmReport& frm = Open();
    TickWholesaler(0, true);
    ChooseYear(QStringLiteral("2024"));
    Click(frm.optExport());
    // Queued before the run because the export window is modal. The file type is set before the
    // export, and the exit at the end lets the blocked click return.
    QTimer::singleShot(0, [] {
        auto* exporter = qobject_cast<frmExport*>(QApplication::activeModalWidget());
        ASSERT_NE(exporter, nullptr);
        exporter->optTypeFile_Click(int(ExportFileType::TextCsv));
        exporter->cmdExport_Click();
        exporter->cmdExit_Click();
    });
    Click(frm.btnPrint());
    frmExport::SetSaveFileChooser(before);

    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].contains(fx.FreeFieldName)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Month,Value"))) << lines[0].toStdString();
    // The first line holds the captions and is not counted. For 2024 that leaves 33 rows of 34
    // lines.
    EXPECT_EQ(lines.size() - 1,
              fx.value("SELECT COUNT(*) FROM (SELECT DISTINCT fSelloutGroup1, fMonth FROM tSellout WHERE fYear = ?)",
                       {fx.Year})
                  .toInt());
    EXPECT_EQ(messages.texts(), QStringList{"Data has been Exported !"});
}

TEST_F(ReportDialogTest, ATemplateAtFaultGivesOneMessageAndStopsTheRun)
{
    // Overwrites the template used by report 3. Report 1 has then already opened its window when
    // the run fails, and report 5 must not start, which is why one window and one message are
    // expected.
    fx.writeTemplate(QStringLiteral("NoNv_Line_Value.rpt"), "orvalis-report 1\nsums = yes\n");
    frmReport& frm = Open();
    ChooseYear(QStringLiteral("2024"));
    for (int index : {1, 3, 5})
        Click(frm.chkReport(index));
    Click(frm.btnPrint());
    ASSERT_EQ(messages.messages.size(), 1) << messages.texts().join("\n").toStdString();
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("NoNv_Line_Value.rpt")));
    EXPECT_EQ(messages.messages[0].style, modStandard::vbCritical);
    EXPECT_EQ(frm.reportWindows().size(), 1) << "report 1 only";
    EXPECT_TRUE(frm.isVisible());
    // The run must give back the normal cursor on the failing path too; a null here means that no
    // override is left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportDialogTest, ARunLeavesTheFilterInForceAndPrintsItsLine)
{
    frmActiveFilter& filter = frmActiveFilter::Instance();
    QString key = QStringLiteral("Group1.") + fx.CustomerGroup;
    filter.Trees().Editor().AddNode(key);
    filter.BuildSQLWhere(false);
    // Taken as a copy before the run, so that it can be compared with the state afterwards.
    const FilterTexts before = ProgramState::instance().activeFilter();
    ASSERT_TRUE(before.WhereSellout.contains(QStringLiteral("fYear"))) << "the default filter's year";

    frmReport& frm = Open();
    EXPECT_TRUE(frm.btnActiveFilter()->isChecked()) << "the button shows an active filter";
    // With a year other than the filter's, a run that wrote its own year into the filter in force
    // would show up in the comparison.
    ChooseYear(QStringLiteral("2023")); // not the year of the filter in force
    Click(frm.chkReport(1));
    Click(frm.btnPrint());

    const FilterTexts after = ProgramState::instance().activeFilter();
    EXPECT_EQ(after.WhereSellout, before.WhereSellout);
    EXPECT_EQ(after.FilterDescription, before.FilterDescription);
    EXPECT_EQ(after.FilterSubtitle, before.FilterSubtitle);
    EXPECT_EQ(after.WhereSelloutNoFY, after.WhereCustomer) << "the customer group alone";
    ASSERT_EQ(frm.reportWindows().size(), 1);
    const QString text = PdfOf(frm.reportWindows()[0]->document(), QStringLiteral("filtered.pdf"));
    // The group holds C001 and C003, each with one 2023 row of 99999, so the sum is 199998 and the
    // report shows "200.00".
    EXPECT_EQ(LastFigure(text, QStringLiteral("GRAND TOTAL")),
              fx.shown(fx.sum("fValue", "2023", "tCustomer.fGroup1 = ?", {fx.CustomerGroup}), false));
    // The printed line joins the filter's customer part with the year of the run, not with the
    // year of the filter in force.
    EXPECT_TRUE(text.contains(QStringLiteral("Selected filter :Channel : IN (<Buyer's; group>) * PERIOD: 2023")))
        << text.toStdString();
}
