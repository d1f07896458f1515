/*
 * Prepares a program state for a window test and clears it away afterwards. The constructor writes
 * a database and an ini file, then loads parameters and common texts from them, so the database
 * comes first. The destructor unloads windows in its body, while the database and the recorder,
 * both members, still exist for code that runs as windows close.
 */
#include "WindowsFixture.h"

#include "frmActiveFilter.h"
#include "frmMain.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modParam.h"
#include "modStartup.h"

#include <QApplication>
#include <QPointer>

WindowsTest::WindowsTest()
{
    RegisterFilters();
    modStartup::RegisterShellForms();
    db = std::make_unique<FixtureDb>();
    db->writeIni("[COUNTRY]\nCURRENT=IT\nCOUNTRY1=IT Italia\n");
    modMain::InstalledCountries = {QStringLiteral("IT Italia")};
    modParam::LoadParam(QString(), QVariant(), false);
    modMain::LoadCommonTexts();
}

WindowsTest::~WindowsTest()
{
    UnloadAllForms();
}

void WindowsTest::setParam(const QString& name, const QVariant& value)
{
    db->setStored(name, value);
    modParam::LoadParam(QString(), QVariant(), false);
}

void WindowsTest::addCustomer()
{
    db->exec(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID) VALUES ('C1')"));
}

void WindowsTest::addSellout()
{
    db->exec(QStringLiteral("INSERT INTO tSellout (fCustomer_ID) VALUES ('C1')"));
}

frmMain* WindowsTest::loadMain()
{
    auto* main = new frmMain;
    main->Load();
    modFormUtility::UnloadForm(modFormUtility::FindForm(QStringLiteral("frmCopyright")));
    QApplication::processEvents();
    return main;
}

void UnloadAllForms()
{
    // Closing the main window asks a question; the recorder answers Yes, so the unload goes
    // through.
    MessageRecorder yes(modStandard::vbYes);
    modFormUtility::UnloadOtherForms(QString());
    if (QWidget* main = modFormUtility::FindForm(QStringLiteral("frmMain"))) {
        main->close();
        delete main;
    }
    // Deleting one window may delete others it owns: hold them by guarded pointers.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget>& w : windows) {
        // An unnamed top-level widget is left to whoever created it.
        if (w && !w->objectName().isEmpty())
            delete w.data();
    }
    QApplication::processEvents();
}

