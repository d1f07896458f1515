/*
 * Turns a title and a list of entries into one finished document, a paragraph for each entry.
 */
#include "ErrorListPrint.h"

#include <printdoc/Document.h>

#include <QFontDatabase>
#include <QFontInfo>

namespace ErrorListPrint {

QString FixedPitchFamily()
{
    // QFontInfo describes the font the system really matched, not the one asked for, so a
    // proportional substitute for Courier is noticed and replaced.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    const QFontInfo found(courier);
    return found.fixedPitch() ? found.family() : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void Compose(printdoc::Document& document, const QString& title, const QStringList& entries)
{
    document.setFontName(FixedPitchFamily());
    document.startDoc();
    document.paragraph(title);
    document.paragraph(QStringLiteral(" "));
    document.paragraph(QStringLiteral(" "));
    for (const QString& entry : entries)
        document.paragraph(entry);
    document.endDoc();
}

} // namespace ErrorListPrint
