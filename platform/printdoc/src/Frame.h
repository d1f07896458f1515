#pragma once
// Header and footer texts: "left|centre|right", each part with line breaks.
#include <QString>
#include <QStringList>

#include <array>

namespace printdoc::detail {

// The three parts; a "|" past the second belongs to the right part.
std::array<QString, 3> frameParts(const QString& text);
// The lines of one part with "%d" replaced by the page number.
QStringList frameLines(const QString& part, int pageNumber);
// The number of lines the tallest part takes; 0 for an empty text.
int frameLineCount(const QString& text);

} // namespace printdoc::detail
