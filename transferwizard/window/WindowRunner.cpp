// How ActivateWizard shows the wizard window: modally, a new window every time.
#include "cQEVWizard.h"
#include "frmMain.h"

#include <QApplication>
#include <platform/Error.h>

namespace Dravello {
namespace {

void runWizardWindow()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw platform::Error(QEV_E_NOSIDE, QStringLiteral("The wizard window needs a widget application."),
                              QStringLiteral("Dravello"));
    frmMain window;
    window.exec();
}

const bool registered = [] {
    cQEVWizard::setWindowRunner(runWizardWindow);
    return true;
}();

} // namespace
} // namespace Dravello
