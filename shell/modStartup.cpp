/*
 * Starts the program and switches its country. SubMain creates the application, installs the
 * message box and calls StartUp, whose result decides between the event loop and an exit code.
 * StartUp takes the folder's lock before it prepares the folder, then checks and loads the
 * country's database and only then builds the windows. ChangeCountry repeats the database part in
 * the running program and goes back to the previous country when the load fails. Both work on the
 * shared modMain::CountryCode.
 */
#include "modStartup.h"

#include "frmAbout1.h"
#include "frmCopyright.h"
#include "frmCountry.h"
#include "frmError.h"
#include "frmMain.h"
#include "frmSetting.h"
#include "frmSplash.h"
#include "modEdition.h"
#include "modFilterLink.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modInterSetting.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modMessageBox.h"
#include "modPictures.h"
#include "modQtTexts.h"
#include "modResource.h"
#include "modShellTexts.h"
#include "modStandard.h"
#include "modWinUtil.h"
#include "ProgramInstanceLock.h"

#include <localdb/Database.h>
#include <profile/PrivateProfile.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>

#include <exception>
#include <memory>

namespace modStartup {
namespace {

// The program folder's lock, held from the start to the end of the program.
std::unique_ptr<ProgramInstanceLock>& instanceLock()
{
    // A function static: created at first use, and outliving the QApplication in SubMain unless it
    // is reset there.
    static std::unique_ptr<ProgramInstanceLock> lock;
    return lock;
}

void comeToFront()
{
    frmMain* main = frmMain::Instance();
    if (!main)
        return; // still starting: the main window comes up in front anyway
    // Only the minimised bit is cleared, so a window that was maximised before comes back
    // maximised.
    if (main->isMinimized())
        main->setWindowState(main->windowState() & ~Qt::WindowMinimized);
    modStandard::BringMainToFront();
}

// The interface language stored in the folder's database, read without changing
// anything there; the parameter's default when it cannot be read.
long storedLanguage()
{
    try {
        // Orvalis.ini as the start-up reads it, without its messages.
        modMain::AppPath = modMain::ProgramFolder();
        // The file name is appended without a separator, so ProgramFolder has to end in one. A
        // missing or blank code leads to IT, a longer one is cut to two letters.
        const QString code = profile::Profile::read(modMain::AppPath + QStringLiteral("Orvalis.ini"))
                                 .getString(QStringLiteral("COUNTRY"), QStringLiteral("CURRENT"), QStringLiteral("IT"), 80)
                                 .trimmed()
                                 .left(2);
        localdb::Database db;
        localdb::OpenOptions readOnly;
        readOnly.readOnly = true;
        db.open(modMain::CountryDatabasePath(code.isEmpty() ? QStringLiteral("IT") : code), modLocalDb::LocalDbPassword(),
                readOnly);
        const QVariant v = db.value(QStringLiteral("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = ?"),
                                     {QStringLiteral("Language")});
        bool ok = false;
        // An empty or non-numeric value leaves ok false and, like an exception, ends at the 2
        // below.
        const long language = v.toString().trimmed().toLong(&ok);
        if (ok)
            return language;
    } catch (const std::exception&) {
    }
    return 2;
}

// Takes the program folder's lock, or hands over to the program that runs on it.
StartResult takeProgramFolder()
{
    const QString folder = modMain::ProgramFolder();
    // A start-up run again on the same folder (the tests do) keeps the lock it holds.
    if (instanceLock() && instanceLock()->folder() == QDir::cleanPath(folder))
        return StartResult::Started;
    instanceLock() = std::make_unique<ProgramInstanceLock>(folder);
    // Only First keeps the lock object; the other outcomes drop it, so that a later start-up does
    // not take it for a lock it holds.
    switch (instanceLock()->acquire()) {
    case ProgramInstanceLock::Outcome::First:
        QObject::connect(instanceLock().get(), &ProgramInstanceLock::activationRequested, &comeToFront);
        return StartResult::Started;
    case ProgramInstanceLock::Outcome::HandedOver:
        instanceLock().reset();
        return StartResult::HandedOver;
    case ProgramInstanceLock::Outcome::NotReachable:
        break;
    }
    instanceLock().reset();
    // The country's settings are not loaded yet at this point, so the text base is set from the
    // stored language before the message is looked up. The hourglass from StartUp goes before the
    // message is shown.
    modResource::UITextBase = modResource::GetUITextBase(storedLanguage());
    modWinUtil::ResetPointer();
    modShellTexts::ShowShellMessage(modShellTexts::ProgramNotAnswering, {folder});
    return StartResult::Failed;
}

template <class Form>
void registerDialog(const char* name)
{
    modFormRegistry::RegisterForm(QLatin1String(name), modFormRegistry::FormKind::Dialog, [] { return new Form; });
}

} // namespace

void RegisterShellForms()
{
    registerDialog<frmSetting>("frmSetting");
    registerDialog<frmCountry>("frmCountry");
    registerDialog<frmAbout1>("frmAbout1");
    registerDialog<frmError>("frmError");
    modFormRegistry::RegisterForm(QStringLiteral("frmCopyright"), modFormRegistry::FormKind::Child,
                                  [] { return new frmCopyright; });
}

StartResult StartUp()
{
    RegisterShellForms();
    QApplication::setWindowIcon(modPictures::ProgramIcon());
    modWinUtil::ShowHourglass();
    modInterSetting::InitInternationalSettings();
    try {
        // HandedOver and Failed are passed through unchanged; SubMain exits with 0 for the first
        // and 1 for the second. PrepareProgramFolder has not run by then.
        if (const StartResult held = takeProgramFolder(); held != StartResult::Started) {
            modWinUtil::ResetPointer();
            return held;
        }
        modMain::PrepareProgramFolder();
        modMain::CountryCode = modMain::ReadIniAndCountries();
    } catch (const std::exception& e) {
        modStandard::ShowErrors(false, e);
        modWinUtil::ResetPointer();
        return StartResult::Failed;
    }
    // A damaged file has given its one message; nothing may write to it.
    if (!modLocalDb::CheckLocalDatabase(modMain::CountryDatabasePath(modMain::CountryCode))) {
        modWinUtil::ResetPointer();
        return StartResult::Failed;
    }
    if (!modMain::LoadCountrySettings(modMain::CountryCode)) {
        modShellTexts::ShowShellMessage(modShellTexts::StartDbFailed, {modMain::CountryCode, modMain::LocalDbPath});
        modWinUtil::ResetPointer();
        return StartResult::Failed;
    }
    modQtTexts::FollowInterfaceLanguage();

    // A QPointer turns null by itself when the splash is destroyed, so neither the close below nor
    // the delete in the handler touches a dead window.
    QPointer<frmSplash> splash = new frmSplash;
    try {
        splash->Load();
        modMain::LoadCommonTexts();
        modFilterLink::InitFilter(true);
        modWinUtil::ShowHourglass();
        auto* main = new frmMain;
        main->Load();
        if (splash)
            splash->close();
        main->show();
    } catch (const std::exception& e) {
        delete splash.data();
        modWinUtil::ResetPointer();
        modStandard::ShowErrors(false, e);
        return StartResult::Failed;
    }
    modWinUtil::ResetPointer();
    return StartResult::Started;
}

int SubMain(int argc, char** argv)
{
    // Comes first: the message box asks Qt for the platform name, which is empty without an
    // application, and messages would then be answered without a screen.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalis"));
    QApplication::setOrganizationName(QStringLiteral("Orvalis"));
    QApplication::setDesktopFileName(QStringLiteral("orvalis"));
    // The main window's unload ends the program, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    modMessageBox::Install();
    switch (StartUp()) {
    case StartResult::Started: {
        // Returns the code given to QApplication::exit, such as the 1 from ChangeCountry.
        const int code = app.exec();
        instanceLock().reset(); // the lock file goes with the program
        return code;
    }
    case StartResult::HandedOver:
        return 0;
    case StartResult::Failed:
        break;
    }
    return 1;
}

bool ChangeCountry(const QString& code)
{
    // Choosing the current country only writes it to the ini again; false here means that nothing
    // was switched, not that something failed.
    if (code == modMain::CountryCode) {
        modInterSetting::WriteIni(modMain::ConfigIniPath, QStringLiteral("COUNTRY"), QStringLiteral("CURRENT"), code);
        return false;
    }
    modWinUtil::ShowHourglass();
    if (!modLocalDb::CheckLocalDatabase(modMain::CountryDatabasePath(code))) {
        // Damaged: said so; the program stays with the country it has.
        modWinUtil::ResetPointer();
        return false;
    }
    const QString previous = modMain::CountryCode;
    modMain::CountryCode = code;
    if (!modMain::LoadCountrySettings(code)) {
        // The new country's database failed: back to the old one, which stays
        // recorded as the current country.
        modMain::CountryCode = previous;
        const bool restored = modMain::LoadCountrySettings(previous);
        modShellTexts::ShowShellMessage(modShellTexts::CountryDbFailed, {code, previous});
        modWinUtil::ResetPointer();
        // Loading the old country again can fail too, and then neither is loaded. exit(1) only
        // ends the event loop once control is back there, so the function still returns false.
        if (!restored) {
            modShellTexts::ShowShellMessage(modShellTexts::StartDbFailed, {previous, modMain::LocalDbPath});
            QApplication::exit(1);
        }
        return false;
    }
    // Written only after the load succeeded, so a failed switch leaves the recorded country as it
    // was.
    modInterSetting::WriteIni(modMain::ConfigIniPath, QStringLiteral("COUNTRY"), QStringLiteral("CURRENT"), code);
    modMain::LoadCommonTexts();
    // Null while no main window exists; the texts and the filter are renewed all the same.
    if (frmMain* main = frmMain::Instance()) {
        main->RefreshLanguage();
        main->RefresButtonStatus();
    }
    modFilterLink::InitFilter(true);
    modWinUtil::ResetPointer();
    return true;
}

void BuildTitleSuffix()
{
    frmMain* main = frmMain::Instance();
    if (!main)
        return;
    main->Label3->setText(modShellTexts::MessageText(modShellTexts::TitleSuffix));
    if (modEdition::ShowTitleLogo())
        main->Image1->setPixmap(modPictures::ProgramLogo());
    // Set in both cases, so a logo shown earlier disappears when ShowTitleLogo turns false.
    main->Image1->setVisible(modEdition::ShowTitleLogo());
}

} // namespace modStartup
