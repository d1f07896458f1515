/*
 * Helpers for attribute texts, numbers, byte decoding and colours. An attribute text holds items
 * framed by "@@::" marks, and an item's value is cut further into fields numbered from 1. The
 * functions keep no state between calls; a missing item or field comes back as empty text, and
 * setField returns its input unchanged when the field does not exist.
 */
#include "QuennaText.h"

#include <QStringDecoder>

#include <limits>

namespace QuennaText {

// Strips plain spaces but leaves tabs and line breaks, unlike QString::trimmed.
QString trim(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    if (b == 0 && e == text.size())
        return text;
    return text.mid(b, e - b);
}

// Returns the text between the first start and the next end, and what follows that end: "a<b>c"
// with "<" and ">" gives "b" and "c". An empty start means from the beginning, an empty end means
// up to the end; a mark that is not found gives two empty parts.
SplitResult split(const QString& text, const QString& start, const QString& end)
{
    if (text.isEmpty())
        return {};
    qsizetype from = 0;
    if (!start.isEmpty()) {
        const qsizetype s = text.indexOf(start);
        if (s < 0)
            return {};
        from = s + start.size();
    }
    if (end.isEmpty())
        return {text.mid(from), QString()};
    const qsizetype e = text.indexOf(end, from);
    if (e < 0)
        return {};
    return {text.mid(from, e - from), text.mid(e + end.size())};
}

QString field(const QString& text, int n, const QString& separator)
{
    if (n < 1 || separator.isEmpty())
        return {};
    // Walk the separators instead of building the whole split: attribute
    // texts are read field by field many times.
    qsizetype from = 0;
    const qsizetype len = text.size();
    for (int i = 1;; ++i) {
        // A text that ends in a separator still has an empty last field, since from then equals
        // len; one step further there are no more fields.
        if (from > len)
            return {};
        qsizetype e = text.indexOf(separator, from);
        if (e < 0)
            e = len; // the appended separator
        if (i == n)
            return text.mid(from, e - from);
        from = e + separator.size();
    }
}

int fieldCount(const QString& text, const QString& separator)
{
    if (separator.isEmpty())
        return 1;
    return int(text.count(separator)) + 1;
}

QString setField(const QString& text, int n, const QString& separator, const QString& value)
{
    // No fields are added: "a,b" with n = 3 comes back as it was.
    if (n < 1 || separator.isEmpty() || fieldCount(text, separator) < n)
        return text;
    QStringList parts = text.split(separator);
    parts[n - 1] = value;
    return parts.join(separator);
}

// Parses like C's atoi: white space, one sign, then digits up to the first other character, so
// "12px" gives 12 and text without digits gives 0. Values out of range stop at the limits of
// qint32.
qint32 atoi(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isCSpace = [](QChar c) {
        const char16_t u = c.unicode();
        return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
    };
    while (i < n && isCSpace(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    bool overflow = false;
    for (; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < '0' || u > '9')
            break;
        if (!overflow) {
            v = v * 10 + (u - '0');
            // One above the maximum is let through because -2147483648 needs it. Past that v stops
            // growing, so long digit runs cannot overflow the 64 bits.
            if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
                overflow = true;
        }
    }
    if (negative)
        v = -v;
    if (overflow || v > std::numeric_limits<qint32>::max())
        return negative ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    if (v < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(v);
}

qint16 toShort(const QString& text)
{
    // Keeps the low 16 bits, so larger numbers wrap: "40000" gives -25536.
    return qint16(quint16(quint32(atoi(text)) & 0xFFFFu));
}

QString num(qint64 value)
{
    return QString::number(value);
}

QString decodeWindows1252(const QByteArray& bytes)
{
    // 0x80-0x9F of Windows-1252; the five undefined bytes keep their code.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        d[i] = (c >= 0x80 && c < 0xA0) ? QChar(high[c - 0x80]) : QChar(char16_t(c));
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    // UTF-8 goes first because its errors can be detected, while the Windows-1252 fallback accepts
    // every byte. Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return decodeWindows1252(bytes);
}

QString makeItem(const QString& name, const QString& value)
{
    return QStringLiteral("@@::") + name + value + QStringLiteral("@@::");
}

QString item(const QString& attributeText, const QString& name)
{
    // The value follows the name directly: "@@::Slider1,2@@::" gives "1,2" for the name Slider.
    return split(attributeText, QStringLiteral("@@::") + name, QStringLiteral("@@::")).between;
}

quint32 rgb(int r, int g, int b)
{
    // Red goes into the low byte and blue into the third, the reverse of QRgb.
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}

quint32 plainRgb(quint32 oleColor)
{
    // A top byte of 0x80 marks a system colour with its index in the low byte; an index past the
    // table gives black.
    const quint32 kind = oleColor >> 24;
    if (kind == 0x80) {
        // The system colours of the classic Windows scheme, by COLOR_ index.
        static const quint32 system[31] = {
            0xC8D0D4, 0x984E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000,
            0x000000, 0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A,
            0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF,
            0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6,
            0xC0C0C0, 0xD77800, 0xC8D0D4};
        const quint32 index = oleColor & 0xFF;
        return index < 31 ? system[index] : 0;
    }
    return oleColor & 0x00FFFFFFu;
}

QColor toQColor(quint32 oleColor)
{
    const quint32 c = plainRgb(oleColor);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

quint32 fromQColor(const QColor& colour)
{
    return rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace QuennaText
