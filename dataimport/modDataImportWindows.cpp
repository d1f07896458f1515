#include "modDataImportWindows.h"

#include "frmDataImport.h"
#include "frmExport.h"
#include "frmImport.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"

void RegisterDataImport()
{
    modFormRegistry::RegisterForm(QStringLiteral("frmExport"), modFormRegistry::FormKind::Dialog, [] {
        // Made afresh for each opening: nothing of the last export is kept. Over the
        // main window, so that messages (which belong to it) never hide it.
        auto* form = new frmExport(modFormUtility::FindForm(QStringLiteral("frmMain")));
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    });
    modFormRegistry::RegisterForm(QStringLiteral("frmDataImport"), modFormRegistry::FormKind::Dialog, [] {
        // Every opening starts in the import view.
        auto* form = new frmDataImport(modFormUtility::FindForm(QStringLiteral("frmMain")));
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    });
    // The server refresh (edition 2): afresh for each opening, over the main window,
    // which the run hides while it works.
    modFormRegistry::RegisterForm(QStringLiteral("frmImport"), modFormRegistry::FormKind::Dialog, [] {
        auto* form = new frmImport(modFormUtility::FindForm(QStringLiteral("frmMain")));
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    });
}
