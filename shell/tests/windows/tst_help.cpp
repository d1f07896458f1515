/*
 * Checks what the program opens outside itself: help pages, mail and web links, and what it says
 * when that fails. Nothing reaches the real desktop in the link and help page tests, because a
 * catcher registered for the URL schemes collects the addresses, or a replaced opener refuses
 * them. Failures are read from the fixture's message recorder. The last tests cover the import
 * window chosen for an edition and the capture of window pictures.
 */
#include "QtPrinters.h"
#include "WindowsFixture.h"

#include "frmCopyright.h"
#include "frmMain.h"
#include "modCaptAndPrint.h"
#include "modContextSensitiveHelp.h"
#include "modEdition.h"
#include "modHelp.h"
#include "modMain.h"
#include "modParam.h"
#include "modFormUtility.h"
#include "modShellTexts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QUrl>

namespace {

// Receives what the desktop would have been asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // While this object lives, QDesktopServices hands these three schemes to its slot by name, so
    // open has to stay a slot. The destructor must unregister them, or Qt would keep a handler
    // whose object is gone.
    UrlCatcher()
    {
        for (const char* scheme : {"file", "mailto", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char* scheme : {"file", "mailto", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

using HelpTest = WindowsTest;

TEST_F(HelpTest, HelpFileFollowsLanguageAndEdition)
{
    // Only 1 and 3 have a help language of their own; the others, even the unknown 9, fall back to
    // UK.
    const struct {
        int language;
        const char* code;
    } languages[] = {{1, "IT"}, {2, "UK"}, {3, "FR"}, {4, "UK"}, {5, "UK"}, {9, "UK"}};
    for (const auto& l : languages)
        EXPECT_EQ(modContextSensitiveHelp::HelpLanguageCode(l.language), QLatin1String(l.code)) << l.language;

    setParam(QStringLiteral("Language"), 3);
    // The folder name joins edition and language: editions 0 and 2 use Orvalis, 4 uses
    // OrvalisTech, and 5 has no help, so its path is empty.
    EXPECT_EQ(modContextSensitiveHelp::GetHelpFilePath(0), db->folder() + QStringLiteral("HELPFILE/Orvalis_FR/index.html"));
    EXPECT_EQ(modContextSensitiveHelp::GetHelpFilePath(4),
              db->folder() + QStringLiteral("HELPFILE/OrvalisTech_FR/index.html"));
    EXPECT_TRUE(modContextSensitiveHelp::GetHelpFilePath(5).isEmpty());
    setParam(QStringLiteral("Language"), 1);
    EXPECT_EQ(modContextSensitiveHelp::GetHelpFilePath(2), db->folder() + QStringLiteral("HELPFILE/Orvalis_IT/index.html"));
}

TEST_F(HelpTest, ShowHelpOpensThePageOrSaysItIsMissing)
{
    UrlCatcher catcher;
    setParam(QStringLiteral("Language"), 2);
    // The page has not been written yet, so this call must record a message and open nothing. The
    // same call is repeated below once the file exists.
    modContextSensitiveHelp::ShowHelp(nullptr);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text,
              modShellTexts::MessageText(modShellTexts::HelpFileMissing, {modContextSensitiveHelp::GetHelpFilePath()}));
    EXPECT_TRUE(catcher.opened.isEmpty());

    const QString page = db->dir().write(QStringLiteral("HELPFILE/Orvalis_UK/index.html"), "<html></html>");
    modContextSensitiveHelp::ShowHelp(nullptr);
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0], QUrl::fromLocalFile(page));
    // Still the one message from the first call: a page that opens adds none.
    EXPECT_EQ(messages.messages.size(), 1);
}

// A desktop without a browser: nothing takes the page.
class NoBrowser {
public:
    // Returning false stands for a failed opening. The opener is shared by the whole program, so
    // the destructor takes it out again.
    NoBrowser() { modHelp::SetDesktopOpener([](const QUrl&) { return false; }); }
    ~NoBrowser() { modHelp::SetDesktopOpener({}); }
};

TEST_F(HelpTest, F1WithoutABrowserShowsThePathAndTheReasonInTheInterfaceLanguage)
{
    NoBrowser noBrowser;
    setParam(QStringLiteral("Language"), 1);
    // The page really exists here, so the message comes from the failed opening and not from a
    // missing file.
    const QString page = db->dir().write(QStringLiteral("HELPFILE/Orvalis_IT/index.html"), "<html></html>");
    frmMain* main = loadMain();
    // The key is sent to the main window, which is made the active one first.
    QApplication::setActiveWindow(main);
    QTest::keyClick(main, Qt::Key_F1);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Impossibile aprire la guida %1.\nNessuna associazione per l'estensione del file.").arg(page));
    EXPECT_EQ(messages.messages[0].style, modStandard::vbCritical);
}

TEST_F(HelpTest, ShellOpenReportsAMissingFile)
{
    UrlCatcher catcher;
    modHelp::ShellOpen(nullptr, db->folder() + QStringLiteral("nothing.html"), 1);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("File not found."));
    EXPECT_EQ(messages.messages[0].style, modStandard::vbCritical);
    // Codes with a known reason get their own text; 0 falls through to the general one.
    EXPECT_EQ(modHelp::ShellErrorText(31), QStringLiteral("No association for file extension."));
    EXPECT_EQ(modHelp::ShellErrorText(0), QStringLiteral("Unknown error."));
}

TEST_F(HelpTest, StartupInformationLinksOpenMailAndWebAndOtherClicksClose)
{
    UrlCatcher catcher;
    // Created on the heap because the click at the end unloads the window, which may delete it.
    auto* window = new frmCopyright;
    window->show();
    QTest::mouseClick(window->lblEmail[0], Qt::LeftButton);
    QTest::mouseClick(window->lblEmail[1], Qt::LeftButton);
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral("mailto:") + QString::fromUtf8(modEdition::SupportEmail())));
    EXPECT_EQ(catcher.opened[1], QUrl(QString::fromUtf8(modEdition::WebSite())));
    EXPECT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmCopyright")));
    // The second link starts exactly where the first ends, with neither gap nor overlap.
    EXPECT_EQ(window->lblEmail[1]->y(), window->lblEmail[0]->y() + window->lblEmail[0]->height());
    // Done last, since a click outside the links closes the window and its labels can no longer be
    // used.
    QTest::mouseClick(window->lblInformation, Qt::LeftButton);
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmCopyright")));
}

// Only edition 2 has an import window of its own. Numbers outside 0 to 4 give an empty name. No
// fixture is needed, as the edition is passed in.
TEST(EditionTest, ImportButtonOpensTheWindowOfTheEdition)
{
    const struct {
        int edition;
        const char* window;
    } cases[] = {{0, "frmDataImport"}, {1, "frmDataImport"}, {2, "frmImport"}, {3, "frmDataImport"},
                 {4, "frmDataImport"}, {5, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(modEdition::ImportWindowName(c.edition), QLatin1String(c.window)) << c.edition;
}

TEST_F(HelpTest, EmptyCaptureIsNotPutOnTheClipboard)
{
    // A null pixmap is refused with a message.
    EXPECT_FALSE(modCaptAndPrint::CopyPictureToClipboard(QPixmap()));
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0].text, modShellTexts::MessageText(modShellTexts::ClipboardFailed));
    QWidget w;
    w.resize(100, 80);
    // The part starts at 10, 10 and measures 50 by 40, so it lies wholly inside the 100 by 80
    // widget and nothing has to be cut off.
    const QPixmap part = modCaptAndPrint::CaptureWindow(&w, true, 10, 10, 50, 40);
    EXPECT_EQ(part.size(), QSize(50, 40));
}

} // namespace

#include "tst_help.moc"
