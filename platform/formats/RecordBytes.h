#pragma once
// Little-endian building blocks shared by the record formats (BIFF and Lotus both
// write records of a 16-bit type, a 16-bit length and a body).
#include <QByteArray>

#include <cstring>

namespace formats::detail {

inline void putU8(QByteArray& b, unsigned v) { b.append(char(v & 0xFF)); }
inline void putU16(QByteArray& b, unsigned v)
{
    const char c[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    b.append(c, 2);
}
inline void putU32(QByteArray& b, quint32 v)
{
    const char c[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    b.append(c, 4);
}
inline void putU64(QByteArray& b, quint64 v)
{
    putU32(b, quint32(v));
    putU32(b, quint32(v >> 32));
}
inline void putF64(QByteArray& b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    putU64(b, bits);
}
inline void setU32At(QByteArray& b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A record: type, body length, body. The caller keeps bodies within the format's size.
inline void putRecord(QByteArray& out, unsigned type, const QByteArray& body)
{
    putU16(out, type);
    putU16(out, unsigned(body.size()));
    out.append(body);
}

} // namespace formats::detail
