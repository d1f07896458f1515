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
#include "modShellTexts.h"
#include "modStandard.h"
#include "modWinUtil.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <exception>

namespace modStartup {
namespace {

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

bool StartUp()
{
    RegisterShellForms();
    QApplication::setWindowIcon(modPictures::ProgramIcon());
    modWinUtil::ShowHourglass();
    modInterSetting::InitInternationalSettings();
    try {
        modMain::PrepareProgramFolder();
        modMain::CountryCode = modMain::ReadIniAndCountries();
    } catch (const std::exception& e) {
        modStandard::ShowErrors(false, e);
        modWinUtil::ResetPointer();
        return false;
    }
    if (!modMain::LoadCountrySettings(modMain::CountryCode)) {
        modShellTexts::ShowShellMessage(modShellTexts::StartDbFailed, {modMain::CountryCode, modMain::LocalDbPath});
        modWinUtil::ResetPointer();
        return false;
    }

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
        return false;
    }
    modWinUtil::ResetPointer();
    return true;
}

int SubMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalis"));
    QApplication::setOrganizationName(QStringLiteral("Orvalis"));
    QApplication::setDesktopFileName(QStringLiteral("orvalis"));
    // The main window's unload ends the program, not the last window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    modMessageBox::Install();
    if (!StartUp())
        return 1;
    return app.exec();
}

bool ChangeCountry(const QString& code)
{
    if (code == modMain::CountryCode) {
        modInterSetting::WriteIni(modMain::ConfigIniPath, QStringLiteral("COUNTRY"), QStringLiteral("CURRENT"), code);
        return false;
    }
    modWinUtil::ShowHourglass();
    const QString previous = modMain::CountryCode;
    modMain::CountryCode = code;
    if (!modMain::LoadCountrySettings(code)) {
        // The new country's database failed: back to the old one, which stays
        // recorded as the current country.
        modMain::CountryCode = previous;
        const bool restored = modMain::LoadCountrySettings(previous);
        modShellTexts::ShowShellMessage(modShellTexts::CountryDbFailed, {code, previous});
        modWinUtil::ResetPointer();
        if (!restored) {
            modShellTexts::ShowShellMessage(modShellTexts::StartDbFailed, {previous, modMain::LocalDbPath});
            QApplication::exit(1);
        }
        return false;
    }
    modInterSetting::WriteIni(modMain::ConfigIniPath, QStringLiteral("COUNTRY"), QStringLiteral("CURRENT"), code);
    modMain::LoadCommonTexts();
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
    main->Image1->setVisible(modEdition::ShowTitleLogo());
}

} // namespace modStartup
