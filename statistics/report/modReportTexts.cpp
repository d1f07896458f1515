/*
 * Fills the texts of the preview and of printing from numbered resources on each call and keeps no
 * copy here, so a caller gets the texts as they load at that moment.
 */
#include "modReportTexts.h"

#include <modResource.h>
#include <modStandard.h>
#include <modToolbarIcons.h>

using modResource::LoadText;

namespace modReportTexts {

printdoc::PreviewTexts PreviewTexts()
{
    printdoc::PreviewTexts t;
    t.firstPage = LoadText(71);
    t.previousPage = LoadText(72);
    t.nextPage = LoadText(70);
    t.lastPage = LoadText(69);
    t.pageOf = QStringLiteral("/ %1");
    t.zoomModes = {LoadText(508), LoadText(75), LoadText(76), LoadText(77), LoadText(78), LoadText(79)};
    return t;
}

printdoc::PrintTexts PrintTexts()
{
    // The markers %1 and %2 are left unfilled in the text handed over.
    return {modStandard::ProductTitle, LoadText(905) + QStringLiteral(" %1 / %2"), LoadText(279)};
}

QIcon PrintIcon() { return modToolbarIcons::ToolbarIcon(modToolbarIcons::Picture::Reports); }

} // namespace modReportTexts
