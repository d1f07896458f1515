/*
 * Puts test doubles in place of the message boxes, the filter rebuild and the wizard's site before
 * a test, then unloads the forms and flushes deferred deletions before taking them away again.
 */
#include "ImportWindowFixture.h"

#include "ProgramState.h"
#include "modDataImportWindows.h"
#include "modFilterLink.h"
#include "modFormUtility.h"
#include "modResource.h"

#include <QCoreApplication>

int ImportWindowFixture::filterRebuilds = 0;

void ImportWindowFixture::SetUp()
{
    modResource::UITextBase = 1000; // English
    ProgramState::instance().setLanguage(2);
    filterRebuilds = 0;
    modFilterLink::SetInitFilter([](bool) { ++filterRebuilds; });
    RegisterDataImport();
    previousSink = modStandard::SetMessageSink([this](const QString& text, int, const QString&) {
        messages << text;
        // The hook is emptied before it runs, so a message shown from inside it cannot start it
        // again.
        if (onMessage)
            std::exchange(onMessage, {})();
        return answers.isEmpty() ? int(modStandard::vbOK) : answers.takeFirst();
    });
    Dravello::setSite(&wizardSite);
}

void ImportWindowFixture::TearDown()
{
    modFormUtility::UnloadOtherForms(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modStandard::SetMessageSink(previousSink);
    modFilterLink::SetInitFilter(nullptr);
    Dravello::setSite(nullptr);
}
