#pragma once
// Opening a document, web address or "mailto:" address with the desktop's program
// for it.
#include <QString>

#include <functional>

class QUrl;
class QWidget;

namespace modHelp {

// The shell's result of a successful open; smaller values are failure codes.
constexpr int kOpened = 33;

// The message for a failure code of the shell's open (below 33), in the
// interface language.
QString ShellErrorText(int code);

// What hands a URL to the desktop (QDesktopServices by default); true when the
// desktop took it. Tests install their own; an empty function goes back to the
// default. Returns the previous one.
using DesktopOpener = std::function<bool(const QUrl&)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// Asks the desktop to open the target (a file path, a web address or a "mailto:"
// address): kOpened, or the failure code (2 for a missing file, 31 when nothing
// on the desktop opens it).
int OpenWithDesktop(const QString& target);

// Opens the target; a failure is reported to the user. showCmd is kept for the
// callers' sake: the desktop decides how the program's window opens.
void ShellOpen(QWidget* owner, const QString& target, int showCmd);

}
