// The user's path: the map window opened from the main window, its View menu's
// print command opening the real print preview over the generated maps, the map
// document with two placed flags and their pictures printed to a PDF file, saved and
// opened again, the data document of the grid, and the grid's double click opening
// the column set-up whose layout the map saves.
#include "MapClicks.h"
#include "MapFixture.h"
#include "PdfText.h"
#include "PreviewFixture.h"
#include "PreviewSettingsPanel.h"
#include "frmActiveFilter.h"
#include "frmMain.h"
#include "frmPrintPreview.h"
#include "frmRegion.h"
#include "frmSetupGrid.h"

#include <AreaGridModel.h>
#include <CQuennaCtrl.h>
#include <AreaGridPanel.h>
#include <modFormRegistry.h>
#include <modFormUtility.h>
#include <modMain.h>
#include <modParam.h>
#include <modResource.h>
#include <printdoc/DocumentPrinter.h>
#include <printdoc/PreviewView.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>

using modResource::LoadText;

namespace {

// Runs the real windows together. The preview and the column set-up open modally from inside a
// command, so each test queues its script with a timer first and the script has to close the
// window.
class PreviewFromTheMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVALIS_NEEDS_GENERATED_MAPS();
        ResetProgramState();
        fixture = std::make_unique<MapFixture>();
        modParam::LoadParam(QString(), QVariant(), false);
        fixture->applyGlobals();
        modMain::LoadCommonTexts();
        // The forms are registered before the main window is made, since its commands have to open
        // the real windows and the tests look them up by form name.
        RegisterFilters();
        RegisterMap();
        RegisterPreview();
        main = new frmMain;
        main->show();
        main->btn_Click(4);
        region = frmRegion::Instance();
        ASSERT_TRUE(region);
    }
    // Runs even when SetUp stopped early; main and fixture are then still null and both deletions
    // do nothing. The windows go before the fixture whose globals they were opened with.
    void TearDown() override
    {
        modFormUtility::UnloadOtherForms(QString());
        delete main;
        fixture.reset();
        ResetProgramState();
    }

    // The View menu's print command; drive runs in the modal preview, which it closes.
    void printFromTheViewMenu(const std::function<void(frmPrintPreview&, ScriptedDialogs&)>& drive)
    {
        bool driven = false;
        // Queued before the command, because trigger() does not return while the preview is modal;
        // the timer fires inside the preview's own event loop. The captured locals stay valid as
        // this method is still waiting.
        QTimer::singleShot(0, main, [&] {
            auto* w = qobject_cast<frmPrintPreview*>(modFormUtility::FindForm(QStringLiteral("frmPrintPreview")));
            ASSERT_TRUE(w) << "the real preview is registered";
            ScriptedDialogs dialogs;
            dialogs.install(w->dialogs());
            driven = true;
            drive(*w, dialogs);
            // Closing the preview lets trigger() return. A failed ASSERT inside drive leaves only
            // drive, so this click still happens.
            QTest::mouseClick(w->btnEsci, Qt::LeftButton);
        });
        main->mnuPrintGrafica->trigger();
        // Catches a script that never ran or did not find the preview; otherwise its missing
        // checks would pass unnoticed.
        EXPECT_TRUE(driven);
        // No event loop is running here to carry out a deferred deletion, so it is forced before
        // the form is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmPrintPreview"))) << "closed and unloaded";
    }

    // Two flags as the add-flag window places them, with pictures in the flag folder.
    void placeTwoFlags()
    {
        const QString folder = modMain::AppPath + modParam::FlagFolder();
        // QFile::copy does not create directories, so the folder has to exist first.
        QDir().mkpath(folder);
        for (const char* name : {"FlagRed.bmp", "FlagBlue.bmp"})
            QFile::copy(MapFixture::appDir() + QStringLiteral("/Flag/") + QLatin1String(name),
                        folder + QLatin1Char('/') + QLatin1String(name));
        main->mnuAddFlag->trigger();
        MapFlag depot;
        depot.ButtonName = QStringLiteral("Nazione.05");
        depot.Name = QStringLiteral("Deposito Mestre");
        depot.Picture = QStringLiteral("FlagRed.bmp");
        depot.Value = 3;
        // Copied from depot, then the four fields set above are replaced; other fields stay equal.
        MapFlag agency = depot;
        agency.ButtonName = QStringLiteral("Nazione.01");
        agency.Name = QStringLiteral("Agenzia Torino");
        agency.Picture = QStringLiteral("FlagBlue.bmp");
        agency.Value = 12;
        // Nazione.05 is stored before Nazione.01 so that a table ordered by area can be told from
        // one in stored order.
        State().setMapFlags({depot, agency});
    }

    // Locks the areas with a click on each: the grid lists their customers.
    void lock(const QStringList& buttons)
    {
        for (const QString& button : buttons) {
            const std::optional<QPoint> p = MapClicks::PointInside(*region->qnsMap, button);
            // A failed ASSERT here leaves only this helper; the calling test goes on, so it checks
            // for itself that the grid has rows.
            ASSERT_TRUE(p) << button.toStdString();
            MapClicks::Click(*region->qnsMap, *p);
        }
        // The grid reads on threads of its own: the event loop runs until its rows
        // are delivered (each delivery is an event, so this never spins).
        while (region->grid()->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::unique_ptr<MapFixture> fixture;
    // Stays null until SetUp creates the window, which keeps TearDown's delete harmless.
    frmMain* main = nullptr;
    frmRegion* region = nullptr;
    TempDir files;
};

// Prints through the printer path of the window, into a PDF file.
bool printToPdf(const printdoc::Document& doc, const printdoc::PrintTexts& texts, const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return printdoc::DocumentPrinter::printWithProgress(printer, doc, nullptr, texts);
}

} // namespace

TEST_F(PreviewFromTheMapTest, TheMapWithTwoFlagsPrintedSavedAndOpenedAgain)
{
    placeTwoFlags();
    const QString pdfFile = files.file(QStringLiteral("grafica.pdf"));
    const QString saved = files.file(QStringLiteral("grafica.orv"));
    // Taken from the first preview, then compared with the PDF file and with the document opened
    // again.
    int pages = 0;
    printFromTheViewMenu([&](frmPrintPreview& w, ScriptedDialogs& dialogs) {
        EXPECT_TRUE(w.title().endsWith(LoadText(232))) << w.title().toStdString();
        PreviewSettingsPanel* s = w.settingsPanel();
        // An ASSERT, because a click on a disabled box would change nothing and the table checks
        // below would fail for that reason.
        ASSERT_TRUE(s->SSCkDatiGenerali->isEnabled()) << "flags are placed and shown";
        EXPECT_EQ(s->ComboOrder->count(), 3);
        // The table is asked for before the change of tab, and the document is read only after it.
        clickBox(s->SSCkDatiGenerali);
        clickTab(w.tabPrev, 1);
        const printdoc::Document& doc = w.document();
        ASSERT_EQ(doc.documentName(), QStringLiteral("Grafica"));
        ASSERT_EQ(doc.data().tables.size(), 1);
        const printdoc::TableModel& t = doc.data().tables.front();
        // Row 0 is the heading and the two flags follow, hence the loop from 1 to 2.
        ASSERT_EQ(t.rowCount(), 3);
        for (int row = 1; row <= 2; ++row) {
            // Row 1 is Nazione.01 although it was stored second.
            EXPECT_EQ(t.cell(row, 0).text, region->GetAreaDescription(row == 1 ? "Nazione.01" : "Nazione.05"))
                << "ordered by area: Piemonte before Veneto";
            // A cell names its format by index, and the format names its picture by index; a
            // negative index means no picture.
            EXPECT_GE(t.formats[t.cell(row, 1).format].picture, 0) << "the flag's picture in its cell";
        }
        EXPECT_FALSE(doc.data().pictures.front().isNull()) << "the map";

        QTest::mouseClick(w.BtnAvanti, Qt::LeftButton);
        QTest::mouseClick(w.BtnFirst, Qt::LeftButton);
        w.cmbZoomMode->setCurrentIndex(int(printdoc::ZoomMode::PageWidth));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // signal is emitted by hand.
        emit w.cmbZoomMode->activated(int(printdoc::ZoomMode::PageWidth));
        QTest::mouseClick(w.BtnAnteprima, Qt::LeftButton);
        // The first click has to leave the page width chosen above and show 100 percent.
        EXPECT_EQ(w.vp->zoomPercent(), 100);
        QTest::mouseClick(w.BtnAnteprima, Qt::LeftButton);

        // Set before the print button is clicked, so that the click ends in the PDF file instead
        // of waiting for a user.
        dialogs.print = [&](const printdoc::Document& d, const printdoc::PrintTexts& texts) {
            return printToPdf(d, texts, pdfFile);
        };
        QTest::mouseClick(w.BtnStampa, Qt::LeftButton);
        dialogs.fileName = saved;
        // Created after printing, so the list holds only what saving reports; comparing the whole
        // list also fails on a second message.
        MessageRecorder message;
        QTest::mouseClick(w.BtnSaveDoc, Qt::LeftButton);
        EXPECT_EQ(message.texts(), QStringList{QStringLiteral("DOCUMENTO SALVATO")});
        pages = doc.pageCount();
    });

    ASSERT_TRUE(QFile::exists(pdfFile));
    EXPECT_EQ(pdf::pageCount(pdfFile), pages);
    const QString text = pdf::text(pdfFile);
    // The title, both flag names and a column heading: the PDF has to hold the flags table as well
    // as the map's page.
    for (const QString& part : {LoadText(232), QStringLiteral("Deposito Mestre"), QStringLiteral("Agenzia Torino"),
                                QStringLiteral("Flag Name")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in:\n" << text.toStdString();

    // Opened again from the file, in a new preview.
    printFromTheViewMenu([&](frmPrintPreview& w, ScriptedDialogs& dialogs) {
        clickTab(w.tabPrev, 1);
        dialogs.fileName = saved;
        QTest::mouseClick(w.BtnLoadDoc, Qt::LeftButton);
        EXPECT_EQ(w.document().pageCount(), pages);
        // An ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(w.document().data().tables.size(), 1) << "the flags table came back";
        // Row 2 is the second area in order, Nazione.05, and column 2 holds the flag's name.
        EXPECT_EQ(w.document().data().tables.front().cell(2, 2).text, QStringLiteral("Deposito Mestre"));
    });
}

TEST_F(PreviewFromTheMapTest, TheDataDocumentOfTheGrid)
{
    lock({QStringLiteral("Nazione.01"), QStringLiteral("Nazione.05")});
    AreaGridPanel* grid = region->grid();
    const int customers = grid->tabState(0).recordCount;
    // With no customers the last row asked for below would be -1.
    ASSERT_GT(customers, 0);
    const QString pdfFile = files.file(QStringLiteral("dati.pdf"));
    printFromTheViewMenu([&](frmPrintPreview& w, ScriptedDialogs& dialogs) {
        // No flags are placed in this test, unlike the one above.
        EXPECT_FALSE(w.settingsPanel()->SSCkDatiGenerali->isEnabled()) << "the plain map has no table to print";
        clickBox(w.settingsPanel()->Opt[1]);
        clickTab(w.tabPrev, 1);
        const printdoc::Document& doc = w.document();
        ASSERT_EQ(doc.documentName(), QStringLiteral("Dati"));
        const printdoc::TableModel& t = doc.data().tables.front();
        // One heading row above the customers: 12 customers give 13 rows.
        EXPECT_EQ(t.rowCount(), customers + 1);
        EXPECT_EQ(t.cell(0, 0).text, grid->gridColumns(0).front().caption);
        // The header carries the record count at the start of a line: 12 customers give "12||"
        // after the line break.
        EXPECT_TRUE(doc.page(1).frame.header.contains(QStringLiteral("\n%1||").arg(customers)));
        dialogs.print = [&](const printdoc::Document& d, const printdoc::PrintTexts& texts) {
            return printToPdf(d, texts, pdfFile);
        };
        QTest::mouseClick(w.BtnStampa, Qt::LeftButton);
    });
    // Pages count from 1, so the page count is also the number of the last page. Finding the last
    // customer there shows that the table was not cut short.
    const QString last = pdf::text(pdfFile, pdf::pageCount(pdfFile));
    const QVariant lastCustomer = grid->model(0)->value(customers - 1, 0);
    EXPECT_TRUE(last.contains(lastCustomer.toString())) << last.toStdString();
}

TEST_F(PreviewFromTheMapTest, TheGridsDoubleClickSetsUpItsColumns)
{
    lock({QStringLiteral("Nazione.01")});
    QTableView* view = region->grid()->TDBGrid1[0];
    ASSERT_GT(view->model()->rowCount(), 0);
    const QString firstCaption = view->model()->headerData(0, Qt::Horizontal).toString();
    bool driven = false;
    // Queued before the double click, which returns only after the modal dialog has closed.
    QTimer::singleShot(0, main, [&] {
        auto* d = qobject_cast<frmSetupGrid*>(modFormUtility::FindForm(QStringLiteral("frmSetupGrid")));
        ASSERT_TRUE(d) << "the real dialog is registered";
        driven = true;
        EXPECT_EQ(d->Label1->text(), region->grid()->tabGrid->tabText(0) + QStringLiteral("  "));
        // The entry about to be unticked must be logical column 0, because the checks after the
        // dialog look at that column.
        ASSERT_EQ(d->lstColumns->item(0)->text(), firstCaption);
        d->lstColumns->item(0)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    });
    // Column 1 is clicked, as column 0 is the one to be hidden.
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    // As a mouse does it: a click, and the double click that follows it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(driven);
    EXPECT_TRUE(view->horizontalHeader()->isSectionHidden(0));
    EXPECT_NE(view->currentIndex().column(), 0) << "on the first shown column";
    // The panel keeps its own column list, which has to agree with the header.
    EXPECT_FALSE(region->grid()->gridColumns(0).front().visible);

    // The layout file is read only after the map is unloaded, since unloading is part of the path
    // that saves it. TearDown does not use region, so the pointer is not needed again.
    modFormUtility::UnloadForm(region);
    QFile ini(modMain::GridIniPath);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << "the map saves the layout";
    const QString layout = QString::fromUtf8(ini.readAll());
    const qsizetype at = layout.indexOf(QStringLiteral("CAPTION = ") + firstCaption);
    ASSERT_GE(at, 0) << layout.toStdString();
    // Only 80 characters from the caption are searched, so a VISIBLE = 0 much further down, for
    // another column, does not count.
    EXPECT_TRUE(layout.mid(at, 80).contains(QStringLiteral("VISIBLE = 0"))) << layout.mid(at, 80).toStdString();
}
