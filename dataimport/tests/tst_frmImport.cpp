// The server refresh as a user of edition 2 reaches it: the main window's import
// button, the options, Start, the login, the choice dialog, the steps, the result and
// OK; a stop through Undo or the title bar; the login and choice dialogs' own cases.
// Against the central test server.
#include "MessageRecorder.h"
#include "ProgramState.h"
#include "RefreshFixture.h"
#include "frmActiveFilter.h"
#include "frmImport.h"
#include "frmImportParam.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "modDataImportWindows.h"
#include "modEdition.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modStartup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace refresh;

namespace {

// Runs step once the modal window of that name is in front.
void WhenWindow(const QString& name, std::function<void(QWidget*)> step)
{
    // Arms a poll and returns at once. It must be called before the action that opens the window,
    // since a modal window blocks its caller and only timers still run. Interval 0 fires whenever
    // the event loop has nothing else to do.
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, step] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer keeps running until the right window is in front. Several waits can thus be
        // armed together, each ignoring the windows meant for the others.
        if (!modal || modal->objectName() != name)
            return;
        // Stopped before the step runs, because a step may open further modal windows. Their event
        // loops would fire this timer again and repeat the step.
        timer->stop();
        // The timer cannot be deleted inside its own signal. Qt delays the deletion until control
        // is back in the loop that asked for it, so the step survives nested dialogs.
        timer->deleteLater();
        step(modal);
    });
    timer->start();
}

// A check box or option button as a user clicks it: on its box, not in the middle of
// the widget (which may lie beyond its text).
void ClickBox(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// Records the messages, answers with a fixed button, and notes whether the main
// window was visible when each came.
class Messages {
public:
    // The handler holds this object, so it is in force only for the object's lifetime, and the
    // destructor puts the earlier one back. Nested recorders must end in reverse order, as scopes
    // do.
    explicit Messages(int answer)
    {
        m_previous = modStandard::SetMessageSink([this, answer](const QString& text, int style, const QString&) {
            texts << text;
            styles << style;
            // Looked up at each message, since the main window may not exist: a test that opens
            // frmImport directly records false.
            QWidget* main = modFormUtility::FindForm(QStringLiteral("frmMain"));
            mainVisible << (main && main->isVisible());
            return answer;
        });
    }
    ~Messages() { modStandard::SetMessageSink(m_previous); }
    QStringList texts;
    QList<int> styles;
    QList<bool> mainVisible;

private:
    modStandard::MessageSink m_previous;
};

class RefreshWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When a test is skipped here its body does not run, but TearDown still does. It therefore
        // has to cope with main being null.
        SKIP_WITHOUT_CENTRAL(fx.server());
        fx.fillLocal();
        fx.fillServerFolders();
        RegisterFilters();
        modStartup::RegisterShellForms();
        RegisterDataImport();
        // Edition 2 is what makes the main window's import button lead to the refresh. The
        // override is global, and TearDown takes it back with -1.
        modEdition::OverrideEditionNumber(2);
        // The tests expect this source name in the import window's title and preselected in the
        // login dialog.
        modMain::ServerDSN = fx.server()->dsn();
        modMain::ServerDatabase.clear();
        const QStringList folders = fx.localFolders();
        modMain::ResourcePath07 = folders[0];
        modMain::ResourcePath10 = folders[1];
        // Unlike the two resource paths, the reports path is given with a closing slash.
        modMain::ReportsPath = folders[2] + QLatin1Char('/');
        // The ini file and InstalledCountries must name the same country, or the installation
        // would contradict itself.
        fx.local().writeIni("[COUNTRY]\nCURRENT=IT\nCOUNTRY1=IT Italia\n");
        modMain::InstalledCountries = {QStringLiteral("IT Italia")};
        modMain::LoadCommonTexts();
    }
    void TearDown() override
    {
        modEdition::OverrideEditionNumber(-1);
        // Installed before the forms are unloaded, so that a question raised by closing one is
        // answered and does not wait for a user.
        MessageRecorder yes(modStandard::vbYes);
        modFormUtility::UnloadOtherForms(QString());
        // The pointer is null when the test never loaded the main window or it is already gone,
        // and deleting null does nothing.
        delete main.data();
        QApplication::processEvents();
    }
    // Loads the main window and keeps it in the fixture for TearDown to delete. frmCopyright is
    // unloaded so that the test starts with the main window free for clicks.
    frmMain* loadMain()
    {
        main = new frmMain;
        main->Load();
        modFormUtility::UnloadForm(modFormUtility::FindForm(QStringLiteral("frmCopyright")));
        QApplication::processEvents();
        return main;
    }
    // The login as the user types it.
    void logInWhenAsked(const QString& password)
    {
        // Only arms the login; nothing is typed until the dialog appears. Call it before the click
        // on Start, which blocks until the whole run is over.
        WhenWindow(QStringLiteral("frmLogin"), [this, password](QWidget* w) {
            // The cast is unchecked and relies on the object name that WhenWindow has just
            // compared.
            auto* login = static_cast<frmLogin*>(w);
            EXPECT_EQ(login->cmbDSN->currentText(), fx.server()->dsn());
            QTest::keyClicks(login->txtUserName, fx.server()->user());
            QTest::keyClicks(login->txtPassword, password);
            QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        });
    }
    QVariant local(const QString& sql) { return fx.local().value(sql); }

    RefreshFixture fx;
    QPointer<frmMain> main;
};

} // namespace

TEST_F(RefreshWindowTest, ImportButtonRunsTheRefreshForEditionTwo)
{
    Messages messages(modStandard::vbOK);
    loadMain();
    // The checks inside the step run only if the window appears. Without this flag a button that
    // opens nothing would skip them unnoticed.
    bool seen = false;
    WhenWindow(QStringLiteral("frmImport"), [&](QWidget* w) {
        auto* form = static_cast<frmImport*>(w);
        seen = true;
        EXPECT_EQ(form->windowTitle(), QStringLiteral("IMPORT FROM ") + fx.server()->dsn());
        EXPECT_EQ(form->SSTab1->currentIndex(), 0);
        EXPECT_TRUE(form->OptDetail[3]->isChecked()); // ProductDetail 3
        EXPECT_EQ(form->cmbCurrency->currentIndex(), 1);
        EXPECT_TRUE(form->cmbCurrency->isEnabled());
        EXPECT_FALSE(form->cmdOK->isVisible());
        // Moves the detail from 3 to 4. The same 4 must be found in tGlobalVariable at the end,
        // which shows that the choice was stored.
        ClickBox(form->OptDetail[4]);
        form->cmbCurrency->setCurrentIndex(0);
        form->cmbPeriod->setCurrentIndex(1);
        // The login and the choice dialog both open inside the click on Start below, so their
        // steps are armed first. The two waits look for different names and do not disturb each
        // other.
        logInWhenAsked(fx.server()->password());
        WhenWindow(QStringLiteral("frmImportParam"), [](QWidget* d) {
            auto* choice = static_cast<frmImportParam*>(d);
            EXPECT_TRUE(choice->chkImportResource->isChecked());
            EXPECT_TRUE(choice->chkImportReport->isChecked());
            EXPECT_TRUE(choice->chkImportTables->isChecked());
            QTest::mouseClick(choice->cmdConfirm, Qt::LeftButton);
        });
        // Returns only when the run has ended, so the checks that follow see the final state.
        QTest::mouseClick(form->cmdStartImport, Qt::LeftButton);
        // The run has ended: only OK is left, every step done.
        EXPECT_EQ(form->lastResult(), Succeeded);
        EXPECT_EQ(form->SSTab1->currentIndex(), 1);
        EXPECT_TRUE(form->cmdOK->isVisible());
        EXPECT_FALSE(form->cmdUndo->isVisible());
        EXPECT_FALSE(form->cmdStartImport->isVisible());
        for (int slot = 0; slot < StepCount; ++slot)
            EXPECT_FALSE(form->imgStep[slot]->pixmap().isNull()) << slot;
        // Closing the window ends its modal loop, which lets the click on the main window's button
        // return.
        QTest::mouseClick(form->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(main->btn[1], Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(messages.texts, QStringList{QStringLiteral("Import Succeded !")});
    EXPECT_EQ(messages.styles[0], 64);
    EXPECT_FALSE(messages.mainVisible[0]); // hidden from slot 1 until the window closed
    EXPECT_EQ(local(QStringLiteral("SELECT COUNT(*) FROM tSellout")).toInt(), 13); // product code, every year
    // The count alone would not notice wrong amounts; the sum does. The comparison allows for
    // rounding in the last digits.
    EXPECT_DOUBLE_EQ(local(QStringLiteral("SELECT SUM(fValue) FROM tSellout")).toDouble(), 704);
    EXPECT_EQ(local(QStringLiteral("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'ProductDetail'"))
                  .toString(),
              QStringLiteral("4"));
}

TEST_F(RefreshWindowTest, UndoDuringTheRunStopsItAndNothingChanges)
{
    // 500 more rows on the server keep the sell-out copy busy long enough for its bar to be seen
    // above zero. The series number g fills the three amounts.
    fx.server()->exec(QStringLiteral(
        "INSERT INTO tSelloutData SELECT 'S003', 'AGENT', 'P9', 'Extra', 'X', 'X', 'X', 'X', '202403', '202401', '2024', "
        "g, g, g FROM generate_series(1, 500) AS g"));
    // Both snapshots are taken before the main window loads, so they also cover anything that
    // loading it might change.
    const QString before = fx.databaseSnapshot();
    const QString folders = fx.folderSnapshot();
    Messages messages(modStandard::vbYes); // yes to the stop question
    loadMain();
    WhenWindow(QStringLiteral("frmImport"), [&](QWidget* w) {
        auto* form = static_cast<frmImport*>(w);
        form->chkInteractive->setChecked(true);
        logInWhenAsked(fx.server()->password());
        WhenWindow(QStringLiteral("frmImportParam"), [form](QWidget* d) {
            // Undo once the sell-out copy shows its progress.
            auto* timer = new QTimer(form);
            QObject::connect(timer, &QTimer::timeout, form, [form, timer] {
                // All three conditions together place the Undo in the middle of a copy, when data
                // has already moved and there is something to take back.
                if (form->isRunning() && form->prgStep->isVisible() && form->prgStep->value() > 0) {
                    // Stopped before the click, because the stop question and its events could let
                    // the timer fire again and press Undo twice.
                    timer->stop();
                    QTest::mouseClick(form->cmdUndo, Qt::LeftButton);
                }
            });
            // Started before Confirm is pressed, because the run follows that click and would
            // leave no later moment to arm it.
            timer->start(0);
            QTest::mouseClick(static_cast<frmImportParam*>(d)->cmdConfirm, Qt::LeftButton);
        });
        QTest::mouseClick(form->cmdStartImport, Qt::LeftButton);
        EXPECT_EQ(form->lastResult(), Stopped);
        EXPECT_TRUE(form->cmdOK->isVisible());
        QTest::mouseClick(form->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(main->btn[1], Qt::LeftButton);
    // The question and then the result, and nothing else. Asserted because the entries are read by
    // index below.
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Stop Import Routine ?")));
    EXPECT_EQ(messages.styles[0], 292);
    EXPECT_EQ(messages.texts[1], ResultMessage(Stopped));
    // Equal snapshots show that the rows copied before the stop were taken back.
    EXPECT_EQ(fx.databaseSnapshot(), before);
    EXPECT_EQ(fx.folderSnapshot(), folders);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(RefreshWindowTest, ClosingByTheTitleBarDuringTheRunIsAStop)
{
    const QString before = fx.databaseSnapshot();
    Messages messages(modStandard::vbOK);
    // Opened directly, without the main window, so the test deletes the form itself. Closing it
    // only hides it, and its result can still be read afterwards.
    QPointer<frmImport> form = new frmImport;
    form->show();
    logInWhenAsked(fx.server()->password());
    WhenWindow(QStringLiteral("frmImportParam"), [&form](QWidget* d) {
        // Queued before Confirm, so the close request arrives when the run next handles events.
        // The form is the context, which drops the call if it has been destroyed.
        QTimer::singleShot(0, form, [&form] { form->close(); });
        QTest::mouseClick(static_cast<frmImportParam*>(d)->cmdConfirm, Qt::LeftButton);
    });
    QTest::mouseClick(form->cmdStartImport, Qt::LeftButton);
    EXPECT_EQ(form->lastResult(), Stopped);
    EXPECT_FALSE(form->isVisible()); // closed once the run had ended
    // Only the result is reported. Unlike Undo, closing by the title bar asks no question first.
    EXPECT_EQ(messages.texts, QStringList{ResultMessage(Stopped)});
    EXPECT_EQ(fx.databaseSnapshot(), before);
    delete form.data();
}

TEST_F(RefreshWindowTest, UndoBeforeARunClosesWithoutAQuestion)
{
    // The answer is never used here; the recorder is there to prove that no question came.
    Messages messages(modStandard::vbYes);
    frmImport form;
    form.show();
    QTest::mouseClick(form.cmdUndo, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.texts.isEmpty());
}

TEST_F(RefreshWindowTest, LoginDialogCases)
{
    Messages messages(modStandard::vbOK);
    // One session serves both dialogs: the first opens it, and the second must leave it as it is.
    modNV::ServerSession session;
    frmLogin login(session);
    login.show();
    EXPECT_EQ(login.windowTitle(), QStringLiteral("Orvalis"));
    EXPECT_EQ(login.Label1->text(), fx.server()->dsn() + QStringLiteral(" Server"));
    EXPECT_EQ(login.txtPassword->echoMode(), QLineEdit::Password);
    // Only the sources of the server drivers, the configured one chosen.
    EXPECT_GE(login.cmbDSN->findText(fx.server()->dsn()), 0);
    EXPECT_EQ(login.cmbDSN->currentText(), fx.server()->dsn());

    // Three blanks must count as no name. The message appears and the dialog stays open.
    QTest::keyClicks(login.txtUserName, QStringLiteral("   "));
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    EXPECT_EQ(messages.texts, QStringList{modNV::EmptyNameText});
    EXPECT_TRUE(login.isVisible());

    // setText replaces the blanks typed above, where keyClicks would have added the name behind
    // them.
    login.txtUserName->setText(fx.server()->user());
    QTest::keyClicks(login.txtPassword, QStringLiteral("not the password"));
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(login.isVisible());
    EXPECT_TRUE(login.txtPassword->text().isEmpty()); // cleared for the next try
    EXPECT_FALSE(login.LoginSucceeded());
    // The empty-name message plus at least one for the refused login. The exact number is left
    // open.
    EXPECT_GE(messages.texts.size(), 2);

    // This works only because the field was cleared after the failed try; the keys would otherwise
    // be added to the wrong password.
    QTest::keyClicks(login.txtPassword, fx.server()->password());
    QTest::mouseClick(login.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(login.LoginSucceeded());
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(session.isOpen());

    // Administrator mode asks for the administrative account of the session's source and
    // connects nothing: the user's session stays as it was.
    frmLogin admin(session, nullptr, frmLogin::Mode::Administrator);
    admin.show();
    EXPECT_EQ(admin.Label2->text(), QStringLiteral("Please provide a valid Administrative Account to complete the Operation"));
    // A single source, and disabled: the account asked for belongs to the server the session
    // already uses, so the user cannot pick another.
    EXPECT_EQ(admin.cmbDSN->count(), 1);
    EXPECT_EQ(admin.cmbDSN->currentText(), fx.server()->dsn());
    EXPECT_FALSE(admin.cmbDSN->isEnabled());
    EXPECT_EQ(admin.txtUserName->text(), QStringLiteral("sa"));
    EXPECT_FALSE(admin.txtUserName->isEnabled());
    // A semicolon and a closing brace have a meaning in an ODBC connection string. The dialog must
    // hand them back unchanged.
    QTest::keyClicks(admin.txtPassword, QStringLiteral("p;w}d"));
    // Counted before the click, so that the comparison below shows the administrator login raised
    // no message, although this password was made up.
    const int before = messages.texts.size();
    QTest::mouseClick(admin.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(admin.LoginSucceeded());
    EXPECT_EQ(admin.LoginName(), QStringLiteral("sa"));
    EXPECT_EQ(admin.Password(), QStringLiteral("p;w}d"));
    EXPECT_FALSE(admin.isVisible());
    EXPECT_EQ(messages.texts.size(), before);
    EXPECT_TRUE(session.isOpen());
    // The session still carries the user's own name, not the administrative one.
    EXPECT_EQ(session.connectionInfo().UID, fx.server()->user());
}

TEST_F(RefreshWindowTest, ChoiceDialogCases)
{
    // A PartChoice holds two sets of flags: the parts ticked at the start, and the parts whose box
    // is locked. Their order is tables, resources, reports, while the arrays here follow the
    // boxes: resources, reports, tables. In the second case {true, true, false} ticks tables and
    // resources, and {false, true, false} locks resources, giving checked true, false, true and
    // enabled false, true, true.
    struct Case {
        PartChoice choice;
        bool checked[3]; // resources, reports, tables
        bool enabled[3];
    } cases[] = {
        {{{false, false, false}, {}}, {false, false, false}, {true, true, true}},
        {{{true, true, false}, {false, true, false}}, {true, false, true}, {false, true, true}},
        {{{true, false, true}, {true, false, true}}, {false, true, true}, {true, false, false}},
    };
    for (const Case& c : cases) {
        frmImportParam d(c.choice);
        // Listed in the order of the expected arrays, which is not the order of the flags. A
        // failure prints the index into this list.
        QCheckBox* boxes[] = {d.chkImportResource, d.chkImportReport, d.chkImportTables};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(boxes[i]->isChecked(), c.checked[i]) << i;
            EXPECT_EQ(boxes[i]->isEnabled(), c.enabled[i]) << i;
        }
    }
    EXPECT_EQ(QString(frmImportParam(PartChoice{}).chkImportTables->text()),
              QStringLiteral(" IMPORT GENERAL, PROFILES AND SELLOUT TABLES"));

    {
        // Nothing chosen: the message, the dialog stays; Undo then No stays; Continue works.
        Messages no(modStandard::vbNo);
        frmImportParam d(PartChoice{});
        d.show();
        QTest::mouseClick(d.cmdConfirm, Qt::LeftButton);
        EXPECT_EQ(no.texts, QStringList{NoChoiceText});
        EXPECT_EQ(no.styles[0], 48);
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.cmdUndo, Qt::LeftButton);
        EXPECT_EQ(no.texts.last(), StopChoiceText);
        EXPECT_EQ(no.styles.last(), 324);
        EXPECT_TRUE(d.isVisible());
        // The earlier refusals must leave the dialog usable: ticking one box is enough for Confirm
        // to accept.
        ClickBox(d.chkImportReport);
        QTest::mouseClick(d.cmdConfirm, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.CancelImport());
        // Reports is the third flag, so ticking only its box gives false, false, true.
        EXPECT_EQ(d.choice(), (PartFlags{false, false, true}));
    }
    {
        // Undo then Yes: abandoned, whatever the boxes say.
        Messages yes(modStandard::vbYes);
        // Opens with only tables ticked, the first flag.
        frmImportParam d(PartChoice{{true, false, false}, {}});
        d.show();
        ClickBox(d.chkImportReport);
        // Escape has to take the same way as the Undo button, question included, and the recorder
        // answers Yes.
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.CancelImport());
        // The result is the choice the dialog was opened with, tables alone. The tick on reports
        // is dropped, so a caller never sees a half-made choice.
        EXPECT_EQ(d.choice(), (PartFlags{true, false, false}));
    }
}
