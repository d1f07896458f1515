/*
 * Measures the preview lines, cuts them to the shown columns, and checks and converts the
 * fixed-width layout. The constructor builds ruler and tens once, to the length of the longest
 * line; after that scrolling moves only m_first, and cut applies it alike to lines, ruler and
 * tens, so they stay aligned. The layout functions keep no state: layoutText joins rows into comma
 * lists and storedLayout splits such lists back into rows.
 */
#include "TextPreview.h"

#include "QevGlobals.h"
#include "QevHelpers.h"

#include <platform/Error.h>

namespace Dravello {

QString rulerText(int length)
{
    const QString digits = QStringLiteral("1234567890");
    QString out;
    for (int i = 0; i < length / 10; ++i)
        out += digits;
    // For 23 the loop adds two full runs and this adds "123".
    return out + digits.left(length % 10);
}

QString tensText(int length)
{
    QString out;
    for (int i = 1; i <= length / 10; ++i) {
        // Both branches give ten characters, so the final 0 stands in column i * 10: eight points
        // before "90", seven before "100".
        if (i < 10)
            out += QString(8, QLatin1Char('.')) + QString::number(i) + QLatin1Char('0');
        else if (i < 100)
            out += QString(7, QLatin1Char('.')) + QString::number(i) + QLatin1Char('0');
    }
    return out;
}

TextPreview::TextPreview() : TextPreview(globals().PreviewLines) {}

TextPreview::TextPreview(const std::array<QString, 5>& lines) : m_lines(lines)
{
    m_longest = GetMaxIndex(GetLengthLabel());
    m_maximum = int(m_lines[size_t(m_longest)].size());
    m_ruler = rulerText(m_maximum);
    m_tens = tensText(m_maximum);
}

QList<int> TextPreview::GetLengthLabel() const
{
    QList<int> out;
    for (const QString& l : m_lines)
        out << int(l.size());
    return out;
}

// Scrolling back can take m_first below 1; it then counts as 1. A start past the end of a shorter
// line gives an empty text.
QString TextPreview::cut(const QString& text) const { return text.mid(std::max(m_first, 1) - 1, m_maximum); }

QString TextPreview::shownLine(int k) const { return k >= 0 && k < 5 ? cut(m_lines[size_t(k)]) : QString(); }
QString TextPreview::shownRuler() const { return cut(m_ruler); }
QString TextPreview::shownTens() const { return cut(m_tens); }

int& TextPreview::lastScrollValue()
{
    static int value = 0;
    return value;
}

void TextPreview::scrollChange(int value)
{
    m_first += value > lastScrollValue() ? 1 : -1;
    lastScrollValue() = value;
}

void TextPreview::scrollDrag(int value)
{
    m_first = value;
    // Kept so that the next scrollChange takes its direction from where the drag ended.
    lastScrollValue() = value;
}

int checkLayout(const QList<LayoutRow>& rows)
{
    if (rows.isEmpty())
        return 521;
    // Comes before the "0" test, so an empty length gives 519 and not 527.
    for (const LayoutRow& r : rows)
        if (r.name.isEmpty() || r.length.isEmpty())
            return 519;
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j)
            if (rows[i].name.toUpper() == rows[j].name.toUpper())
                return 520;
    for (const LayoutRow& r : rows)
        if (r.length == QLatin1String("0"))
            return 527;
    return 0;
}

FixedLayout layoutText(const QList<LayoutRow>& rows)
{
    FixedLayout f;
    QStringList names, lengths;
    for (const LayoutRow& r : rows) {
        names << r.name;
        lengths << r.length;
    }
    f.names = names.join(QLatin1Char(',')).trimmed();
    f.lengths = lengths.join(QLatin1Char(',')).trimmed();
    f.count = int(rows.size());
    return f;
}

QList<LayoutRow> storedLayout(long count, const QString& names, const QString& lengths)
{
    const QStringList n = names.split(QLatin1Char(','));
    const QStringList l = lengths.split(QLatin1Char(','));
    // Surplus entries are ignored; a count of 3 with the names "a,b" throws.
    if (n.size() < count || l.size() < count)
        throw platform::Error(9, QStringLiteral("Subscript out of range"), QStringLiteral("Dravello"));
    QList<LayoutRow> rows;
    for (long i = 0; i < count; ++i)
        rows.append({n[i], l[i]});
    return rows;
}

} // namespace Dravello
