/*
 * Measures strings by adding up cached per-character advances and breaks text greedily into lines
 * no wider than asked. metrics() hands out one FontMetrics per style, and its width() fills two
 * caches as it meets new characters. breakLines() splits the text at its line breaks and gives
 * each piece to breakParagraph(), which asks width() for every run of blanks and every word it
 * tries to place. The caches change inside const methods without a lock, so all calls must come
 * from one thread.
 */
#include "TextMetrics.h"

#include <cmath>
#include <limits>
#include <memory>

namespace printdoc::detail {

QFont makeFont(const FontStyle& style)
{
    QFont f(style.name);
    // Qt refuses a pixel size of zero or less, so tiny sizes are raised to 1: size 10 gives 200,
    // size 0.01 rounds to 0 and becomes 1.
    f.setPixelSize(qMax(1, qRound(style.size * 20.0)));
    f.setBold(style.bold);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

FontMetrics::FontMetrics(const FontStyle& style)
    : m_font(makeFont(style)), m_metrics(m_font), m_ascent(m_metrics.ascent()), m_lineSpacing(m_metrics.lineSpacing())
{
    // NaN means not measured yet. Zero could not serve, because it is a possible advance.
    m_advance.fill(std::numeric_limits<float>::quiet_NaN());
}

double FontMetrics::width(QStringView text) const
{
    double w = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < m_advance.size()) {
            float& a = m_advance[c];
            if (std::isnan(a))
                a = float(m_metrics.horizontalAdvance(QChar(c)));
            w += a;
            continue;
        }
        char32_t code = c;
        qsizetype units = 1;
        // A surrogate pair is measured as one character and both units are skipped. A lone
        // surrogate counts as one unit and is measured by itself.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            units = 2;
        }
        auto it = m_other.find(code);
        if (it == m_other.end())
            it = m_other.insert(code, float(m_metrics.horizontalAdvance(text.mid(i, units).toString())));
        w += *it;
        i += units - 1;
    }
    return w;
}

const FontMetrics& metrics(const FontStyle& style)
{
    // The hash holds pointers, so when it grows only the pointers move. References returned
    // earlier stay valid, and entries are never removed.
    static QHash<FontStyle, std::shared_ptr<FontMetrics>> cache;
    auto it = cache.constFind(style);
    if (it == cache.constEnd())
        it = cache.insert(style, std::make_shared<FontMetrics>(style));
    return **it;
}

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView trimmedRight(QStringView v)
{
    qsizetype n = v.size();
    while (n > 0 && isBlank(v[n - 1]))
        --n;
    return v.first(n);
}

// Greedy breaking of one paragraph (no line breaks inside).
void breakParagraph(const FontMetrics& fm, QStringView v, double width, QStringList& out)
{
    // This width includes trailing blanks. A paragraph that is too wide only because of them goes
    // through the loop below, which drops them.
    if (fm.width(v) <= width) {
        out << trimmedRight(v).toString();
        return;
    }
    const qsizetype n = v.size();
    qsizetype lineStart = 0;
    qsizetype lineEnd = -1; // end of the last word on the line; -1 while the line is empty
    double lineWidth = 0;
    bool firstLine = true;
    qsizetype i = 0;
    // Each pass looks at the blanks [i, j) and the word [j, k) after them. With width 10, words of
    // 4 and blanks of 1, the second word fits (4 + 1 + 4 = 9) and the third does not (14), so the
    // line is written and the next pass meets the third word again with an empty line.
    while (i < n) {
        qsizetype j = i;
        while (j < n && isBlank(v[j]))
            ++j;
        qsizetype k = j;
        while (k < n && !isBlank(v[k]))
            ++k;
        if (k == j)
            break; // blanks at the end
        const double blanks = fm.width(v.sliced(i, j - i));
        const double word = fm.width(v.sliced(j, k - j));
        if (lineEnd >= 0) {
            if (lineWidth + blanks + word <= width) {
                lineEnd = k;
                lineWidth += blanks + word;
                i = k;
            } else {
                out << v.sliced(lineStart, lineEnd - lineStart).toString();
                lineEnd = -1;
                firstLine = false;
                i = j; // the word starts the next line, without the blanks
            }
            continue;
        }
        // The line is empty: the paragraph's own leading blanks stay on its first line.
        const qsizetype start = (firstLine && i == 0) ? i : j;
        const double lead = (start == i) ? blanks : 0;
        if (lead + word <= width) {
            lineStart = start;
            lineEnd = k;
            lineWidth = lead + word;
            i = k;
            continue;
        }
        // Longer than a line: cut between characters, at least one on each line.
        qsizetype segStart = start;
        double segWidth = 0;
        for (qsizetype c = start; c < k;) {
            const qsizetype units = (v[c].isHighSurrogate() && c + 1 < k) ? 2 : 1;
            const double w = fm.width(v.sliced(c, units));
            // The test on c lets a character wider than the whole line through, otherwise the loop
            // would write empty lines forever. With width 10 and seven characters of 4, the pieces
            // hold 2, 2, 2 and 1.
            if (segWidth + w > width && c > segStart) {
                out << v.sliced(segStart, c - segStart).toString();
                firstLine = false;
                segStart = c;
                segWidth = 0;
            }
            segWidth += w;
            c += units;
        }
        // The last piece is not written yet: it stays open as the current line, so the next word
        // can still join it.
        lineStart = segStart;
        lineEnd = k;
        lineWidth = segWidth;
        i = k;
    }
    // A paragraph of blanks wider than the line leaves the loop with nothing placed, and still
    // counts as one empty line.
    if (lineEnd >= 0)
        out << v.sliced(lineStart, lineEnd - lineStart).toString();
    else if (firstLine)
        out << QString();
}

} // namespace

bool fitsOneLine(const FontMetrics& font, const QString& text, double width)
{
    // Line breaks are looked for first, since width() would measure them like other characters.
    for (QChar c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return false;
    return font.width(text) <= width;
}

QStringList breakLines(const FontMetrics& font, const QString& text, double width)
{
    QStringList out;
    const QStringView v(text);
    qsizetype start = 0;
    const qsizetype n = v.size();
    // Running to i == n closes the last paragraph too, so empty text gives one line and "a\n"
    // gives "a" and an empty line.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && v[i] != QLatin1Char('\n') && v[i] != QLatin1Char('\r'))
            continue;
        breakParagraph(font, v.sliced(start, i - start), width, out);
        if (i + 1 < n && v[i] == QLatin1Char('\r') && v[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return out;
}

} // namespace printdoc::detail
