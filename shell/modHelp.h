#pragma once
// Opening a document, web address or "mailto:" address with the desktop's program
// for it.
#include <QString>

class QWidget;

namespace modHelp {

// The message for a failure code of the shell's open (below 33).
QString ShellErrorText(int code);

// Opens the target (a file path, a web address or a "mailto:" address); a
// failure is reported to the user. showCmd is kept for the callers' sake: the
// desktop decides how the program's window opens.
void ShellOpen(QWidget* owner, const QString& target, int showCmd);

}
