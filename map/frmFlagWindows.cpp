/*
 * Registers a factory for each of five map windows under its form name, so that they can be opened
 * by name. The factories build nothing until they are called, and they differ in who arranges
 * deletion on close: the two link windows get the attribute here, while frmFlagDetail and
 * frmManagerFlag set it in their constructors.
 */
#include "frmFlagWindows.h"

#include "frmAddFlag.h"
#include "frmFlagDetail.h"
#include "frmManageGeoLink.h"
#include "frmManagerFlag.h"
#include "frmModifyGeoLink.h"

#include <modFormRegistry.h>
#include <modFormUtility.h>


void RegisterFlagWindows()
{
    using modFormRegistry::FormKind;
    modFormRegistry::RegisterForm(QStringLiteral("frmManageGeoLink"), FormKind::Dialog, [] {
        auto* w = new frmManageGeoLink;
        w->setAttribute(Qt::WA_DeleteOnClose); // the next opening starts afresh
        return w;
    });
    modFormRegistry::RegisterForm(QStringLiteral("frmModifyGeoLink"), FormKind::Dialog, [] {
        // Null when no list is open. An open list also becomes the parent, so the editor cannot
        // outlive the list it points to.
        auto* list = qobject_cast<frmManageGeoLink*>(modFormUtility::FindForm(QStringLiteral("frmManageGeoLink")));
        // Opened by name: the list's current link, or a new one without a list.
        auto* w = new frmModifyGeoLink(list, !list, list);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    modFormRegistry::RegisterForm(QStringLiteral("frmAddFlag"), FormKind::Dialog, [] { return new frmAddFlag; });
    modFormRegistry::RegisterForm(QStringLiteral("frmFlagDetail"), FormKind::Dialog, [] { return new frmFlagDetail; });
    modFormRegistry::RegisterForm(QStringLiteral("frmManagerFlag"), FormKind::Dialog, [] { return new frmManagerFlag; });
}
