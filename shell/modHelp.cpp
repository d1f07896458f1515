/*
 * Turns a target into a URL, hands it to a replaceable opener and expresses the outcome as a
 * shell-style code. ShellOpen calls OpenWithDesktop and turns a code below kOpened into a message
 * through ShellErrorText. The opener lives in one static shared by the whole program, so a
 * replacement stays in force until SetDesktopOpener is called again.
 */
#include "modHelp.h"

#include "modResource.h"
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
    // A plain name such as "readme.txt" parses as a valid URL too, but with an empty scheme, so it
    // becomes a local file.
    const QUrl url(target);
    if (url.isValid() && url.scheme().size() > 1) // one letter would be a drive
        return url;
    return QUrl::fromLocalFile(target);
}

DesktopOpener& opener()
{
    static DesktopOpener current;
    return current;
}

} // namespace

QString ShellErrorText(int code)
{
    // The text id of each code, with its English wording should the table lack it.
    struct Reason {
        int code;
        int textId;
        const char* english;
    };
    static const Reason reasons[] = {
        {2, 980, "File not found."},
        {3, 981, "Path not found."},
        {5, 982, "Access denied."},
        {8, 983, "Out of memory."},
        {11, 984, "Invalid EXE file or error in EXE image."},
        {26, 985, "A sharing violation occurred."},
        {27, 986, "Incomplete or invalid file association."},
        {28, 987, "DDE Time out."},
        {29, 988, "DDE transaction failed."},
        {30, 989, "DDE busy."},
        {31, 990, "No association for file extension."},
        {32, 991, "DLL not found."},
    };
    const Reason unknown{0, 992, "Unknown error."};
    // Starts at the fallback, so a code outside the table, 4 for example, yields text 992 or
    // "Unknown error."
    const Reason* reason = &unknown;
    for (const Reason& r : reasons)
        if (r.code == code)
            reason = &r;
    const QString text = modResource::LoadText(reason->textId);
    return text.isEmpty() ? QString::fromLatin1(reason->english) : text;
}

DesktopOpener SetDesktopOpener(DesktopOpener next)
{
    DesktopOpener previous = std::move(opener());
    opener() = std::move(next);
    return previous;
}

int OpenWithDesktop(const QString& target)
{
    const QUrl url = urlOf(target);
    // Only local files can be checked in advance; a web or mail address goes straight to the
    // opener, whose refusal becomes 31.
    if (target.isEmpty() || (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())))
        return kFileNotFound;
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    return opened ? kOpened : kNoAssociation;
}

void ShellOpen(QWidget* owner, const QString& target, int showCmd)
{
    Q_UNUSED(owner);
    Q_UNUSED(showCmd);
    const int result = OpenWithDesktop(target);
    if (result < kOpened)
        modStandard::ShowUserMessage(ShellErrorText(result), modStandard::vbCritical, QStringLiteral("Orvalis"));
}

} // namespace modHelp
