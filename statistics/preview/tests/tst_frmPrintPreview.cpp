// The print preview driven as the user drives it, over a map the test describes:
// the tabs and the question before a new document, the settings tab, the page and
// zoom controls, page set-up, printing, saving and loading documents and the map's
// picture, and the part styles through their dialogs.
#include "PreviewFixture.h"
#include "PreviewSettingsPanel.h"
#include "frmPrintPreview.h"

#include <modGeoMap.h>
#include <modResource.h>
#include <modStandard.h>
#include <printdoc/PreviewView.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using modResource::LoadText;

namespace {

// Drives the print preview window through clicks and key strokes, with scripted dialogs in place
// of real ones and message boxes caught by a recorder. The tests go back and forth between the
// settings tab and the preview tab. Entering the preview builds the chosen document, after a
// question if there is one already, and the tests then read the document, the widgets and the
// messages. Recorders mostly sit in a block of their own, so that each sees just the messages of
// one step.
class FrmPrintPreviewTest : public ::testing::Test {
protected:
    // The global state is cleared first, then the map kind and the value mark are set, so that the
    // window finds them when it is created. The map is handed over to the window and cannot be
    // changed here afterwards. The scripted dialogs go in before the window is shown.
    void SetUp() override
    {
        ResetProgramState();
        modGeoMap::gPrintMapKind = 1;
        SetViewMark(&MapView::value, true);
        auto map = std::make_unique<FakeMap>();
        map->picture = QImage(495, 429, QImage::Format_RGB32);
        map->picture.fill(Qt::darkCyan);
        map->values = {{"Veneto", "650", "36,72"}, {"Piemonte", "1000", "56,50"}};
        map->tab = customerTab(db, 120);
        window = std::make_unique<frmPrintPreview>(std::move(map));
        window->TypeGraph(QStringLiteral(" Italia with Sellout"));
        dialogs.install(window->dialogs());
        window->show();
    }
    // The window goes first, while the database, the dialogs and the program state it may use are
    // still there; only then is the state cleared.
    void TearDown() override
    {
        window.reset();
        ResetProgramState();
    }
    PreviewSettingsPanel* settings() const { return window->settingsPanel(); }
    // Opt[1] chooses the data document, Opt[0] the map document.
    void chooseData() { clickBox(settings()->Opt[1]); }
    void showPreview() { clickTab(window->tabPrev, 1); }
    void showSettings() { clickTab(window->tabPrev, 0); }

    // Members are destroyed in reverse order, so the database outlives the window. The dialogs are
    // declared after the window and would go before it, which is why TearDown resets the window by
    // hand.
    FixtureDb db;
    std::unique_ptr<frmPrintPreview> window;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(FrmPrintPreviewTest, TheFirstVisitBuildsAndLaterOnesAsk)
{
    // An empty name means that nothing has been built yet, and the save button is hidden until
    // then.
    EXPECT_TRUE(window->document().documentName().isEmpty());
    EXPECT_TRUE(window->BtnSaveDoc->isHidden());
    {
        MessageRecorder noQuestion;
        showPreview();
        EXPECT_TRUE(noQuestion.messages.isEmpty());
    }
    EXPECT_EQ(window->document().documentName(), QStringLiteral("Grafica"));
    EXPECT_FALSE(window->BtnSaveDoc->isHidden());
    EXPECT_FALSE(window->BtnFirst->isEnabled());
    // Enabled although this map document has one page: the starting state of the buttons does not
    // look at the page count.
    EXPECT_TRUE(window->BtnAvanti->isEnabled());

    showSettings();
    EXPECT_TRUE(window->BtnStampa->isHidden());
    chooseData();
    {
        // The argument is the answer the recorder gives to the question.
        MessageRecorder no(modStandard::vbNo);
        showPreview();
        ASSERT_EQ(no.messages.size(), 1);
        EXPECT_EQ(no.messages[0].text, LoadText(90));
        EXPECT_EQ(no.messages[0].style, modStandard::vbYesNo | modStandard::vbQuestion);
        EXPECT_EQ(no.messages[0].title, QStringLiteral("Orvalis"));
    }
    EXPECT_EQ(window->document().documentName(), QStringLiteral("Grafica")) << "No keeps the document";
    {
        MessageRecorder noQuestion;
        // Answering No still left the preview tab in front, so this click changes no tab and asks
        // nothing.
        showPreview();
        EXPECT_TRUE(noQuestion.messages.isEmpty()) << "the tab shown already does nothing";
    }
    // Only a return from the settings tab counts as a new visit and brings the question again.
    showSettings();
    {
        MessageRecorder yes(modStandard::vbYes);
        showPreview();
        EXPECT_EQ(yes.messages.size(), 1);
    }
    EXPECT_EQ(window->document().documentName(), QStringLiteral("Dati"));
    // The caption is the one given to TypeGraph in SetUp, and 120 is the number of customers in
    // the tab.
    EXPECT_EQ(window->document().page(1).frame.header,
              QStringLiteral("Source:Orvalis\r\n Italia with Sellout\n120||") + LoadText(89) + QStringLiteral("\n%d"));
}

TEST_F(FrmPrintPreviewTest, TheSettingsTabShowsTheOptionsOfEachDocument)
{
    PreviewSettingsPanel* s = settings();
    EXPECT_TRUE(s->Opt[0]->isChecked());
    // ASSERT, because the click below would do nothing on a disabled box and the checks after it
    // would mislead.
    ASSERT_TRUE(s->SSCkDatiGenerali->isEnabled()) << "the map shows values";
    EXPECT_TRUE(s->SSFrameOrder->isHidden());
    clickBox(s->SSCkDatiGenerali);
    EXPECT_FALSE(s->SSFrameOrder->isHidden());
    EXPECT_TRUE(s->OptOrd[0]->isChecked());
    // A map with values offers two keys, area and value; the flag name is missing.
    EXPECT_EQ(s->ComboOrder->count(), 2);
    EXPECT_FALSE(s->btnDParts[0]->isEnabled());

    chooseData();
    EXPECT_FALSE(s->SSCkDatiGenerali->isChecked());
    EXPECT_FALSE(s->SSCkDatiGenerali->isEnabled());
    EXPECT_TRUE(s->SSFrameOrder->isHidden());
    EXPECT_TRUE(s->btnDParts[0]->isEnabled());
    EXPECT_FALSE(window->BtnSavePic->isEnabled());

    clickBox(s->chkComment);
    // Key strokes reach the box only when it is enabled, so this has to hold before the typing.
    EXPECT_TRUE(s->TxtComment->isEnabled());
    QTest::keyClicks(s->TxtComment, QStringLiteral("Primavera"));
    EXPECT_EQ(s->settings().comment(), QStringLiteral("Primavera"));
    clickBox(s->chkComment);
    EXPECT_TRUE(s->TxtComment->toPlainText().isEmpty()) << "unticking discards the comment";

    showPreview();
    EXPECT_EQ(window->document().page(1).size.width() > window->document().page(1).size.height(), true)
        << "the data document is landscape";
}

TEST_F(FrmPrintPreviewTest, PagesAndZoom)
{
    chooseData();
    showPreview();
    printdoc::PreviewView* vp = window->vp;
    const int pages = vp->pageCount();
    // With more than two pages, page 2 is neither the first nor the last, and each button's move
    // can be told apart.
    ASSERT_GT(pages, 2);
    EXPECT_EQ(vp->zoomMode(), printdoc::ZoomMode::WholePage);
    EXPECT_FALSE(window->cmbPercent->isEnabled());

    // BtnLast goes one page forward and BtnAvanti jumps to the last page. Going back, BtnIndietro
    // moves one page and BtnFirst returns to page 1.
    QTest::mouseClick(window->BtnLast, Qt::LeftButton);
    EXPECT_EQ(vp->currentPage(), 2);
    EXPECT_TRUE(window->BtnFirst->isEnabled());
    QTest::mouseClick(window->BtnAvanti, Qt::LeftButton);
    EXPECT_EQ(vp->currentPage(), pages);
    EXPECT_FALSE(window->BtnLast->isEnabled());
    EXPECT_FALSE(window->BtnAvanti->isEnabled());
    QTest::mouseClick(window->BtnIndietro, Qt::LeftButton);
    EXPECT_EQ(vp->currentPage(), pages - 1);
    QTest::mouseClick(window->BtnFirst, Qt::LeftButton);
    EXPECT_EQ(vp->currentPage(), 1);
    EXPECT_FALSE(window->BtnIndietro->isEnabled());

    // Setting the index from code does not make a QComboBox emit activated, which Qt keeps for
    // choices by the user. The test therefore emits it by hand.
    window->cmbZoomMode->setCurrentIndex(int(printdoc::ZoomMode::Thumbnail));
    emit window->cmbZoomMode->activated(int(printdoc::ZoomMode::Thumbnail));
    EXPECT_EQ(vp->zoomMode(), printdoc::ZoomMode::Thumbnail);
    // No activated signal follows here, so 150 only waits in the box until the percentage mode,
    // index 0, is chosen.
    window->cmbPercent->setCurrentIndex(window->cmbPercent->findData(150));
    window->cmbZoomMode->setCurrentIndex(0);
    emit window->cmbZoomMode->activated(0);
    EXPECT_EQ(vp->zoomMode(), printdoc::ZoomMode::Percentage);
    EXPECT_EQ(vp->zoomPercent(), 150) << "the percentage shown applies again";
    EXPECT_TRUE(window->cmbPercent->isEnabled());

    // The button switches between two states: 100% in a maximised window, then 25% in a normal
    // one.
    QTest::mouseClick(window->BtnAnteprima, Qt::LeftButton);
    EXPECT_EQ(vp->zoomPercent(), 100);
    EXPECT_TRUE(window->isMaximized());
    // Another zoom mode is set in between to show that the button goes back to percentage mode
    // from there too.
    window->cmbZoomMode->setCurrentIndex(int(printdoc::ZoomMode::TwoPages));
    emit window->cmbZoomMode->activated(int(printdoc::ZoomMode::TwoPages));
    QTest::mouseClick(window->BtnAnteprima, Qt::LeftButton);
    EXPECT_EQ(vp->zoomPercent(), 25) << "whatever mode was chosen";
    EXPECT_EQ(vp->zoomMode(), printdoc::ZoomMode::Percentage);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->cmbPercent->currentText(), QStringLiteral("25%"));
}

TEST_F(FrmPrintPreviewTest, SavingLoadingAndPageSetup)
{
    TempDir dir;
    QTest::mouseClick(window->BtnSaveDoc, Qt::LeftButton);
    EXPECT_EQ(dialogs.fileQuestions, 0) << "no document, nothing to save";

    chooseData();
    showPreview();
    const int dataPages = window->document().pageCount();
    // Given without an extension, which saving has to add.
    dialogs.fileName = dir.file(QStringLiteral("clienti"));
    {
        MessageRecorder saved;
        QTest::mouseClick(window->BtnSaveDoc, Qt::LeftButton);
        ASSERT_EQ(saved.messages.size(), 1);
        EXPECT_EQ(saved.messages[0].text, QStringLiteral("DOCUMENTO SALVATO"));
        EXPECT_EQ(saved.messages[0].style, modStandard::vbInformation);
    }
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("clienti.orv")))) << "the extension of the filter";

    // A document built afresh, then the saved one loaded in its place.
    showSettings();
    // The map document becomes the chosen one, so the data document loaded later differs from the
    // choice. The page set-up step below relies on that difference.
    clickBox(settings()->Opt[0]);
    {
        MessageRecorder yes(modStandard::vbYes);
        showPreview();
    }
    ASSERT_EQ(window->document().documentName(), QStringLiteral("Grafica"));
    // These few bytes cannot be read as a document. The one on show must survive the failure, so
    // loading may replace it only after the reading has succeeded.
    dialogs.fileName = dir.write(QStringLiteral("broken.orv"), "ORVDOC\r\n\x01");
    {
        MessageRecorder failed;
        QTest::mouseClick(window->BtnLoadDoc, Qt::LeftButton);
        ASSERT_EQ(failed.messages.size(), 1) << "a file that cannot be read is told";
        EXPECT_TRUE(failed.messages[0].text.startsWith(QStringLiteral("321:"))) << failed.messages[0].text.toStdString();
        EXPECT_EQ(failed.messages[0].style, modStandard::vbCritical);
    }
    EXPECT_EQ(window->document().documentName(), QStringLiteral("Grafica")) << "and the document stays";
    dialogs.fileName = dir.file(QStringLiteral("clienti.orv"));
    QTest::mouseClick(window->BtnLoadDoc, Qt::LeftButton);
    EXPECT_EQ(window->document().documentName(), QStringLiteral("Dati"));
    EXPECT_EQ(window->vp->pageCount(), dataPages);

    // Page set-up: cancelled changes nothing, accepted builds the chosen document again.
    dialogs.acceptPageSetup = false;
    QTest::mouseClick(window->BtnPageSetup, Qt::LeftButton);
    EXPECT_EQ(window->document().documentName(), QStringLiteral("Dati"));
    // Accepting rebuilds from the settings, where the map document is still chosen, and not from
    // the loaded file.
    dialogs.acceptPageSetup = true;
    QTest::mouseClick(window->BtnPageSetup, Qt::LeftButton);
    EXPECT_EQ(window->document().documentName(), QStringLiteral("Grafica")) << "the loaded document is gone";
    // The map document is portrait by default, so a sheet wider than it is high shows that the
    // accepted set-up was applied to the new build.
    EXPECT_GT(window->document().page(1).size.width(), window->document().page(1).size.height());

    // An empty file name is how the scripted dialog reports that the user cancelled.
    dialogs.fileName.clear();
    MessageRecorder none;
    QTest::mouseClick(window->BtnSaveDoc, Qt::LeftButton);
    EXPECT_TRUE(none.messages.isEmpty()) << "a cancelled dialog saves nothing and says nothing";
}

TEST_F(FrmPrintPreviewTest, TheMapPictureOnlyFromTheMapDocument)
{
    TempDir dir;
    dialogs.fileName = dir.file(QStringLiteral("italia"));
    chooseData();
    showPreview();
    QTest::mouseClick(window->BtnSavePic, Qt::LeftButton);
    // The dialog counts how often it was asked; zero shows that the click stopped before reaching
    // it.
    EXPECT_EQ(dialogs.fileQuestions, 0) << "the data document has no picture";

    showSettings();
    clickBox(settings()->Opt[0]);
    {
        MessageRecorder yes(modStandard::vbYes);
        showPreview();
    }
    {
        MessageRecorder none;
        QTest::mouseClick(window->BtnSavePic, Qt::LeftButton);
        EXPECT_TRUE(none.messages.isEmpty()) << "no message confirms it";
    }
    // The size and the colour are those of the map's own picture from SetUp, so the file holds
    // that picture and not a drawing of the page.
    const QImage saved(dir.file(QStringLiteral("italia.bmp")), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(495, 429));
    EXPECT_EQ(saved.pixel(10, 10), QColor(Qt::darkCyan).rgb());

    // The folder does not exist, so writing the file fails.
    dialogs.fileName = dir.file(QStringLiteral("no/such/folder/italia.bmp"));
    MessageRecorder failed;
    QTest::mouseClick(window->BtnSavePic, Qt::LeftButton);
    ASSERT_EQ(failed.messages.size(), 1) << "a failed save is told";
    EXPECT_EQ(failed.messages[0].style, modStandard::vbCritical);
}

TEST_F(FrmPrintPreviewTest, PrintingWithTheProgressTexts)
{
    printdoc::PrintTexts passed;
    int printed = 0;
    // Stands in for the print dialog. The texts are copied because the reference is only certain
    // to be valid during the call, and the captured variables must outlive the click below.
    dialogs.print = [&](const printdoc::Document& doc, const printdoc::PrintTexts& texts) {
        passed = texts;
        printed = doc.pageCount();
        return true;
    };
    showPreview();
    QTest::mouseClick(window->BtnStampa, Qt::LeftButton);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(passed.title, QStringLiteral("Orvalis"));
    // The resource text carries an ampersand as a keyboard mark, which the progress label must not
    // show.
    EXPECT_TRUE(passed.label.startsWith(LoadText(191).remove(QLatin1Char('&'))));
    EXPECT_EQ(passed.cancel, LoadText(279));
}

TEST_F(FrmPrintPreviewTest, PartStylesThroughTheirDialogs)
{
    PreviewSettingsPanel* s = settings();
    chooseData();
    // Button 1 belongs to the rows; 2 and 3, used further down, belong to the titles and the
    // comments.
    QTest::mouseClick(s->btnDParts[1], Qt::LeftButton);
    ASSERT_FALSE(s->pnlFeature->isHidden());
    EXPECT_TRUE(s->chkAlternate->isEnabled());
    dialogs.colour = QColor(Qt::blue);
    QTest::mouseClick(s->btnColor[1], Qt::LeftButton);
    EXPECT_TRUE(s->pnlFeature->isHidden());
    // Blue sits in the high byte of the stored code, so pure blue is 0xff0000, or 16711680 as
    // text.
    EXPECT_EQ(s->settings().styles()[DocumentPart::Rows].textColor, QString::number(0xff0000));
    EXPECT_EQ(s->LblEsempio[1]->palette().color(QPalette::WindowText), QColor(Qt::blue));

    // Cancelled: nothing changes.
    QTest::mouseClick(s->btnDParts[1], Qt::LeftButton);
    // An empty optional plays the cancelled colour dialog. The panel closes all the same, but the
    // stored background keeps its value, 16777215, which is white.
    dialogs.colour.reset();
    QTest::mouseClick(s->btnColor[0], Qt::LeftButton);
    EXPECT_TRUE(s->pnlFeature->isHidden());
    EXPECT_EQ(s->settings().styles()[DocumentPart::Rows].backColor, QStringLiteral("16777215"));

    // A font chosen while the map document is shown leaves the titles at Arial 10.
    clickBox(s->Opt[0]);
    // The visit builds the map document, so the font choice below is made while that document is
    // the one shown.
    showPreview();
    showSettings();
    QTest::mouseClick(s->btnDParts[2], Qt::LeftButton);
    EXPECT_FALSE(s->btnColor[0]->isEnabled()) << "the titles keep their background";
    dialogs.font = FontChoice{QStringLiteral("Courier New"), 14, true};
    QTest::mouseClick(s->btnFonts, Qt::LeftButton);
    EXPECT_EQ(s->settings().styles()[DocumentPart::Titles].fontName, QStringLiteral("Arial"));
    // The bold flag is shared by all parts, so it is taken over even though the titles refuse the
    // font's name and size.
    EXPECT_TRUE(s->settings().styles().bold);
    EXPECT_EQ(s->LblEsempio[2]->font().family(), QFont(QStringLiteral("Courier New")).family());

    QTest::mouseClick(s->btnDParts[3], Qt::LeftButton);
    dialogs.font = FontChoice{QStringLiteral("Courier New"), 12, false};
    QTest::mouseClick(s->btnFonts, Qt::LeftButton);
    EXPECT_EQ(s->TxtComment->font().pointSizeF(), 12) << "the comment box takes the comments' font";
}

TEST_F(FrmPrintPreviewTest, AFailureWhileBuildingIsToldOnce)
{
    // The statement names a table that does not exist, so the failure comes when the data document
    // is built and not when the window is created.
    auto map = std::make_unique<FakeMap>();
    map->tab = customerTab(db, 0);
    map->tab.sql = QStringLiteral("SELECT fNoSuchField FROM tNoSuchTable");
    // The assignment destroys the window made in SetUp. The scripted dialogs were installed on
    // that one and not on this.
    window = std::make_unique<frmPrintPreview>(std::move(map));
    window->show();
    clickBox(window->settingsPanel()->Opt[1]);
    MessageRecorder failed;
    showPreview();
    EXPECT_EQ(failed.messages.size(), 1);
    // value(0) returns a default entry when the list is empty, so the line stays valid even if no
    // message came.
    EXPECT_EQ(failed.messages.value(0).style, modStandard::vbCritical);
    showSettings();
    EXPECT_TRUE(window->isVisible()) << "the window goes on";
}
