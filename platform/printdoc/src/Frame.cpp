/*
 * Splits header and footer texts into their three parts and counts the lines these take, from
 * which the document works out how much room to leave on a page.
 */
#include "Frame.h"

#include <QRegularExpression>

namespace printdoc::detail {

std::array<QString, 3> frameParts(const QString& text)
{
    std::array<QString, 3> parts;
    const qsizetype a = text.indexOf(QLatin1Char('|'));
    if (a < 0) {
        parts[0] = text;
        return parts;
    }
    parts[0] = text.left(a);
    const qsizetype b = text.indexOf(QLatin1Char('|'), a + 1);
    if (b < 0) {
        parts[1] = text.mid(a + 1);
        return parts;
    }
    parts[1] = text.mid(a + 1, b - a - 1);
    parts[2] = text.mid(b + 1);
    return parts;
}

QStringList frameLines(const QString& part, int pageNumber)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString t = part;
    t.replace(QLatin1String("%d"), QString::number(pageNumber));
    return t.split(lineBreak);
}

// Parts stand side by side, so the tallest counts and not the sum: two lines on the left and one
// on the right give 2. Page number 1 will do, as a number adds no line break.
int frameLineCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    int n = 0;
    for (const QString& part : frameParts(text))
        if (!part.isEmpty())
            n = qMax(n, int(frameLines(part, 1).size()));
    return n;
}

} // namespace printdoc::detail
