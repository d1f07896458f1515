/*
 * Turns bytes into text and back: decodeText() tries UTF-8 and falls back to Windows-1252 on a
 * decoding error, and both Windows-1252 directions share the table kHigh.
 */
#include "platform/TextCodec.h"

#include <QStringDecoder>

namespace platform {

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes (kept as their C1 code).
const char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
} // namespace

bool isValidUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // call.
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder runs on conversion to QString, so s is needed though unread.
    const QString s = d(bytes);
    Q_UNUSED(s);
    return !d.hasError();
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        char16_t u = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80])
            u = kHigh[b - 0x80];
        *p++ = QChar(u);
    }
    return out;
}

QString decodeText(const QByteArray& bytes)
{
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = d(bytes);
    if (d.hasError())
        return decodeWindows1252(bytes);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // u is at least 0x80 here, so the zero entries of kHigh cannot match. U+20AC matches at
        // index 0 and becomes 0x80.
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == u) {
                b = char(0x80 + i);
                break;
            }
        out += b;
    }
    return out;
}

} // namespace platform
