#pragma once
// The error list as it is printed: the list's title on one line, two lines of
// one blank, then every entry as the list shows it, in the list's fixed-pitch
// font so that its second column lines up on paper too.
#include <QString>
#include <QStringList>

namespace printdoc {
class Document;
}

namespace ErrorListPrint {

// The family of the list's fixed-pitch font ("Courier" where the system has it).
QString FixedPitchFamily();

// Fills the document anew with the title and the entries.
void Compose(printdoc::Document& document, const QString& title, const QStringList& entries);

} // namespace ErrorListPrint
