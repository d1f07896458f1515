#include "modHelp.h"

#include "modStandard.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace modHelp {
namespace {

// The shell's failure codes this program can meet.
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

QUrl urlOf(const QString& target)
{
    const QUrl url(target);
    if (url.isValid() && url.scheme().size() > 1) // one letter would be a drive
        return url;
    return QUrl::fromLocalFile(target);
}

} // namespace

QString ShellErrorText(int code)
{
    switch (code) {
    case 2:
        return QStringLiteral("File not found.");
    case 3:
        return QStringLiteral("Path not found.");
    case 5:
        return QStringLiteral("Access denied.");
    case 8:
        return QStringLiteral("Out of memory.");
    case 11:
        return QStringLiteral("Invalid EXE file or error in EXE image.");
    case 26:
        return QStringLiteral("A sharing violation occurred.");
    case 27:
        return QStringLiteral("Incomplete or invalid file association.");
    case 28:
        return QStringLiteral("DDE Time out.");
    case 29:
        return QStringLiteral("DDE transaction failed.");
    case 30:
        return QStringLiteral("DDE busy.");
    case 31:
        return QStringLiteral("No association for file extension.");
    case 32:
        return QStringLiteral("DLL not found.");
    default:
        return QStringLiteral("Unknown error.");
    }
}

void ShellOpen(QWidget* owner, const QString& target, int showCmd)
{
    Q_UNUSED(owner);
    Q_UNUSED(showCmd);
    const QUrl url = urlOf(target);
    int failure = 0;
    if (target.isEmpty() || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())))
        failure = kFileNotFound;
    else if (!QDesktopServices::openUrl(url))
        failure = kNoAssociation;
    if (failure != 0)
        modStandard::ShowUserMessage(ShellErrorText(failure), modStandard::vbCritical, QStringLiteral("Orvalis"));
}

} // namespace modHelp
