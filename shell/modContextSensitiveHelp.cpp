/*
 * Builds the path of the help start page from the edition and the current language, and opens it
 * on the desktop. ShowHelp first makes sure the page exists, so a missing file and a failed
 * opening are reported by different messages.
 */
#include "modContextSensitiveHelp.h"

#include "modEdition.h"
#include "modHelp.h"
#include "modMain.h"
#include "modParam.h"
#include "modShellTexts.h"
#include "modStandard.h"

#include <QFileInfo>

namespace modContextSensitiveHelp {

QString HelpLanguageCode(long language)
{
    switch (language) {
    case 1:
        return QStringLiteral("IT");
    case 3:
        return QStringLiteral("FR");
    default:
        return QStringLiteral("UK");
    }
}

QString GetHelpFilePath(int edition)
{
    QString base;
    if (edition >= 0 && edition <= 2)
        base = QStringLiteral("Orvalis_");
    else if (edition == 3 || edition == 4)
        base = QStringLiteral("OrvalisTech_");
    else
        return {};
    // AppPath is joined without a separator, so it must end in one. Edition 3 with language 3
    // gives a folder ending in "Tech_FR".
    return modMain::AppPath + QStringLiteral("HELPFILE/") + base + HelpLanguageCode(modParam::Language())
           + QStringLiteral("/index.html");
}

QString GetHelpFilePath()
{
    return GetHelpFilePath(modEdition::EditionNumber());
}

void ShowHelp(QWidget* form)
{
    Q_UNUSED(form);
    const QString path = GetHelpFilePath();
    // isFile also refuses a folder of that name. The empty path of an edition without help takes
    // the same branch, with the folder name shown in its place.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        modShellTexts::ShowShellMessage(modShellTexts::HelpFileMissing,
                                        {path.isEmpty() ? QStringLiteral("HELPFILE") : path});
        return;
    }
    // The path with the reason: without a browser the user can still open the page.
    if (const int result = modHelp::OpenWithDesktop(path); result < modHelp::kOpened)
        modStandard::ShowUserMessage(
            modShellTexts::MessageText(modShellTexts::HelpNotOpened, {path, modHelp::ShellErrorText(result)}),
            modStandard::vbCritical, QStringLiteral("Orvalis"));
}

} // namespace modContextSensitiveHelp
