#pragma once
// Little-endian fields of the Windows file formats the control reads and
// writes (BMP, the bitmap pack, cursor files). Readers take a pointer the
// caller has checked to hold enough bytes.
#include <QByteArray>
#include <QtGlobal>

namespace QuennaBytes {

inline quint16 u16(const char* p)
{
    return quint16(quint8(p[0]) | (quint16(quint8(p[1])) << 8));
}

inline quint32 u32(const char* p)
{
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16) |
           (quint32(quint8(p[3])) << 24);
}

inline void put16(QByteArray& a, quint16 v)
{
    a.append(char(v & 0xFF));
    a.append(char(v >> 8));
}

inline void put32(QByteArray& a, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace QuennaBytes
