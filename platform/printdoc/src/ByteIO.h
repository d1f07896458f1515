#pragma once
// Little-endian reading and writing for the .orv file. The reader checks every read
// against the bytes that are left and throws Malformed instead of reading past them.
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QtEndian>

#include <cstring>

namespace printdoc::detail {

struct Malformed {
    QString reason;
};

class ByteWriter {
public:
    QByteArray bytes;

    template <typename T>
    void put(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        bytes.append(b, sizeof(T));
    }
    void u8(quint8 v) { bytes.append(char(v)); }
    void u16(quint16 v) { put(v); }
    void u32(quint32 v) { put(v); }
    void i32(qint32 v) { put(v); }
    void f32(float v)
    {
        quint32 u;
        std::memcpy(&u, &v, 4);
        put(u);
    }
    void f64(double v)
    {
        quint64 u;
        std::memcpy(&u, &v, 8);
        put(u);
    }
    void str(const QString& s)
    {
        const QByteArray utf8 = s.toUtf8();
        u32(quint32(utf8.size()));
        bytes.append(utf8);
    }
    void rect(const QRectF& r)
    {
        f64(r.x());
        f64(r.y());
        f64(r.width());
        f64(r.height());
    }
    // A block with its length in front: begin returns where the length goes.
    qsizetype begin()
    {
        const qsizetype at = bytes.size();
        u32(0);
        return at;
    }
    void end(qsizetype at) { qToLittleEndian(quint32(bytes.size() - at - 4), bytes.data() + at); }
};

class ByteReader {
public:
    ByteReader(const char* data, qsizetype size) : m_p(data), m_end(data + size) {}

    qsizetype left() const { return m_end - m_p; }
    bool atEnd() const { return m_p == m_end; }

    const char* take(qsizetype n)
    {
        if (n < 0 || n > left())
            throw Malformed{QStringLiteral("it ends early")};
        const char* at = m_p;
        m_p += n;
        return at;
    }
    template <typename T>
    T get()
    {
        return qFromLittleEndian<T>(take(sizeof(T)));
    }
    quint8 u8() { return quint8(*take(1)); }
    quint16 u16() { return get<quint16>(); }
    quint32 u32() { return get<quint32>(); }
    qint32 i32() { return get<qint32>(); }
    float f32()
    {
        const quint32 u = get<quint32>();
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    double f64()
    {
        const quint64 u = get<quint64>();
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    QString str()
    {
        const quint32 n = u32();
        return QString::fromUtf8(take(qsizetype(n)), qsizetype(n));
    }
    // A count of elements each at least minBytes long: more than the bytes left can
    // hold is damage, found before anything is allocated for them.
    quint32 count(qsizetype minBytes)
    {
        const quint32 n = u32();
        if (qint64(n) * minBytes > left())
            throw Malformed{QStringLiteral("a count is larger than the file")};
        return n;
    }
    // A block written by ByteWriter::begin/end.
    ByteReader block()
    {
        const quint32 n = u32();
        return ByteReader(take(qsizetype(n)), qsizetype(n));
    }

private:
    const char* m_p;
    const char* m_end;
};

} // namespace printdoc::detail
