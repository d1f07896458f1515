#include "modDataImportWindows.h"

#include "frmExport.h"
#include "modFormRegistry.h"

void RegisterDataImport()
{
    modFormRegistry::RegisterForm(QStringLiteral("frmExport"), modFormRegistry::FormKind::Dialog, [] {
        // Made afresh for each opening: nothing of the last export is kept.
        auto* form = new frmExport;
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    });
}
