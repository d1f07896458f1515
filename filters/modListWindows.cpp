#include "modListWindows.h"

#include "frmChooseFreeField.h"
#include "frmModifyProduct.h"
#include "frmRenameFreeFields.h"
#include "frmSaveList.h"
#include "frmSearchItem.h"
#include "frmShowAnag.h"
#include "frmWorkOnList.h"

#include <modFormRegistry.h>

namespace {
// fresh: the window is deleted when it closes, so the next opening starts anew.
template <class Form>
void dialog(const char* name, bool fresh = true)
{
    modFormRegistry::RegisterForm(QLatin1String(name), modFormRegistry::FormKind::Dialog, [fresh] {
        auto* form = new Form;
        form->setAttribute(Qt::WA_DeleteOnClose, fresh);
        return form;
    });
}
}

namespace modListWindows {

void RegisterListWindows()
{
    // The item search keeps its instance between openings.
    dialog<frmSearchItem>("frmSearchItem", false);
    dialog<frmSaveList>("frmSaveList");
    dialog<frmWorkOnList>("frmWorkOnList");
    dialog<frmShowAnag>("frmShowAnag");
    dialog<frmModifyProduct>("frmModifyProduct");
    dialog<frmRenameFreeFields>("frmRenameFreeFields");
    dialog<frmChooseFreeField>("frmChooseFreeField");
}

} // namespace modListWindows
