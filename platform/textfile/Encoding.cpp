/*
 * Decides whether bytes are UTF-8 or Windows-1252 and turns either kind into UTF-8. detectEncoding
 * streams a device through a Utf8Validator, whose state carries an unfinished sequence from one
 * piece to the next, and finish() then picks the encoding. That answer goes to toUtf8, which
 * copies UTF-8 as it stands and maps the rest through a table built on first use.
 */
#include "textfile/Encoding.h"

#include <platform/TextCodec.h>

#include <array>
#include <cstring>

namespace textfile {

bool Utf8Validator::feed(std::string_view bytes)
{
    // A failure is final: one bad byte rules out the whole input, so later pieces are refused
    // unread.
    if (!m_valid)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        if (m_pending == 0) {
            // Most text is ASCII: step over eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t word;
                // memcpy because p need not be aligned for a 64-bit read. The mask tests the top
                // bit of all eight bytes together, so byte order does not matter.
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                p += 8;
            }
            if (p == end)
                break;
            const unsigned b = *p++;
            if (b < 0x80)
                continue;
            m_lower = 0x80;
            m_upper = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                m_pending = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                m_pending = 2;
                if (b == 0xE0)
                    m_lower = 0xA0; // overlong
                else if (b == 0xED)
                    m_upper = 0x9F; // surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                m_pending = 3;
                if (b == 0xF0)
                    m_lower = 0x90; // overlong
                else if (b == 0xF4)
                    m_upper = 0x8F; // past U+10FFFF
            } else {
                m_valid = false;
                return false;
            }
        } else {
            const unsigned b = *p++;
            if (b < m_lower || b > m_upper) {
                m_valid = false;
                return false;
            }
            // The narrowed range holds for the second byte of a sequence alone. Without this reset
            // E0 A0 80 would be refused at its third byte.
            m_lower = 0x80;
            m_upper = 0xBF;
            --m_pending;
        }
    }
    return true;
}

bool isValidUtf8(std::string_view bytes)
{
    Utf8Validator v;
    v.feed(bytes);
    return v.finish();
}

Encoding detectEncoding(QIODevice& device)
{
    const qint64 start = device.pos();
    Utf8Validator v;
    QByteArray chunk;
    while (!device.atEnd()) {
        const qint64 available = device.bytesAvailable();
        chunk = device.read(device.isSequential() || available <= 0 ? qint64(1 << 20) : qMin<qint64>(available, 1 << 20));
        if (chunk.isEmpty() || !v.feed(std::string_view(chunk.constData(), size_t(chunk.size()))))
            break;
    }
    device.seek(start);
    // A sequence cut off at the end fails too: a file whose last bytes are E2 82 counts as
    // Windows-1252.
    return v.finish() ? Encoding::Utf8 : Encoding::Windows1252;
}

namespace {
// The UTF-8 form of every Windows-1252 byte, made once from the platform's table.
const std::array<std::string, 256>& cp1252Table()
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = platform::decodeWindows1252(QByteArray(1, char(b))).toStdString();
        return t;
    }();
    return table;
}
} // namespace

void toUtf8(std::string_view bytes, Encoding encoding, std::string& out)
{
    if (encoding == Encoding::Utf8) {
        out.assign(bytes);
        return;
    }
    const auto& table = cp1252Table();
    out.clear();
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        // char may be signed: without the cast a byte such as E0 would be negative and index in
        // front of the table.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else
            out += table[b];
    }
}

qsizetype characterCount(std::string_view utf8)
{
    qsizetype n = 0;
    // Continuation bytes have the form 10xxxxxx and are passed over: "Città" is six bytes in
    // UTF-8, one of them a continuation, so it counts as 5.
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace textfile
