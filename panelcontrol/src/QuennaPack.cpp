/*
 * Reads and builds packs of BMP files held in one block of bytes: a header, a table of sizes and
 * offsets, a table of fixed-length names, then the files end to end. For reading, readHead() comes
 * first, as its count and lengths are what readIndex() needs to list the entries; dibRange() then
 * locates one picture's data. build() produces the same layout and write() saves it. Offsets count
 * from the end of the head, not from the start of the pack.
 */
#include "QuennaPack.h"

#include "QuennaBmp.h"
#include "QuennaBytes.h"
#include "QuennaText.h"

#include <QSaveFile>

namespace QuennaPack {
using namespace QuennaBytes;

HeadStatus readHead(const char* data, qsizetype length, Head& head)
{
    if (!data || length < kHeaderSize)
        return HeadStatus::TooShort;
    // The numbers are read before the letters are tested, so head is filled even for BadMagic; for
    // TooShort it is left untouched.
    head.count = u16(data + 2);
    head.headLength = u32(data + 4);
    head.bitmapLength = u32(data + 8);
    if (data[0] != 'Q' || data[1] != 'K')
        return HeadStatus::BadMagic;
    return HeadStatus::Ok;
}

bool readIndex(const QByteArray& image, const Head& head, QList<Entry>& entries)
{
    entries.clear();
    const qint64 n = head.count;
    const qint64 need = kHeaderSize + n * (kIndexEntrySize + kNameSize);
    // Both tables must fit in the head, and the head in the image, before any entry is read. On
    // failure the list stays empty.
    if (need > qint64(head.headLength) || qint64(head.headLength) > image.size())
        return false;
    const char* d = image.constData();
    const qint64 areaLength = image.size() - qint64(head.headLength);
    entries.reserve(int(n));
    for (qint64 i = 0; i < n; ++i) {
        Entry e;
        e.size = u32(d + kHeaderSize + kIndexEntrySize * i);
        e.offset = u32(d + kHeaderSize + kIndexEntrySize * i + 4);
        const char* nm = d + kHeaderSize + kIndexEntrySize * n + kNameSize * i;
        int len = 0;
        // A name may fill its whole slot without a closing zero, so the length limit is needed as
        // well.
        while (len < kNameSize && nm[len] != '\0')
            ++len;
        e.name = QuennaText::decode(QByteArray(nm, len));
        // A picture outside the data does not fail the index; its entry is just marked. The sum is
        // taken in 64 bits so that two large 32-bit numbers cannot wrap round and appear to fit.
        e.inBounds = e.size >= 14 && qint64(e.offset) + qint64(e.size) <= areaLength;
        entries.append(e);
    }
    return true;
}

// Gives the range behind the 14-byte BMP file header. Head length 100, offset 50 and size 70 give
// start 164 and length 56, and need an image of at least 220 bytes. On failure start and length
// are unchanged.
bool dibRange(const QByteArray& image, quint32 headLength, quint32 size, quint32 offset, qsizetype& start,
              qsizetype& length)
{
    const qint64 begin = qint64(headLength) + qint64(offset);
    if (size < 14 || begin + qint64(size) > image.size())
        return false;
    start = qsizetype(begin + 14);
    length = qsizetype(size) - 14;
    return true;
}

Picture Picture::fromImage(const QString& name, const QImage& image, int bitsPerPixel)
{
    return {name, QuennaBmp::encodeBmpFile(image, bitsPerPixel)};
}

// Checks and measures all pictures before writing a byte. An empty result means failure, since
// even a pack without pictures has a header.
QByteArray build(const QList<Picture>& pictures, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (pictures.size() > kMaxEntries)
        return fail(QStringLiteral("a pack holds at most 65535 bitmaps"));
    const qint64 n = pictures.size();
    const qint64 a = kHeaderSize + n * (kIndexEntrySize + kNameSize);
    qint64 b = 0;
    QList<QByteArray> names;
    for (const Picture& p : pictures) {
        const QByteArray nm = p.name.toUtf8();
        // The limit is in UTF-8 bytes, not letters, and leaves room for one closing zero.
        if (nm.isEmpty() || nm.size() > kNameSize - 1)
            return fail(QStringLiteral("bitmap name empty or longer than 39 bytes: ") + p.name);
        if (nm.contains('\\') || nm.contains('/'))
            return fail(QStringLiteral("bitmap name must not name a folder: ") + p.name);
        if (p.bmpFile.size() < 14 + 12)
            return fail(QStringLiteral("bitmap is empty: ") + p.name);
        names << nm;
        b += p.bmpFile.size();
    }
    // Keeps each length and offset within 32 bits, so the casts below lose nothing.
    if (a + b > 0xFFFFFFFFLL)
        return fail(QStringLiteral("pack larger than 4 GB"));
    QByteArray out;
    out.reserve(qsizetype(a + b));
    out.append("QK", 2);
    put16(out, quint16(n));
    put32(out, quint32(a));
    put32(out, quint32(b));
    quint32 offset = 0;
    for (const Picture& p : pictures) {
        put32(out, quint32(p.bmpFile.size()));
        put32(out, offset);
        // Pictures of 100 and 60 bytes get offsets 0 and 100; the files must therefore be appended
        // in this same order.
        offset += quint32(p.bmpFile.size());
    }
    for (const QByteArray& nm : names) {
        out.append(nm);
        // Zeros fill each slot to its full length, because readIndex() finds names by multiplying.
        out.append(QByteArray(kNameSize - nm.size(), '\0'));
    }
    for (const Picture& p : pictures)
        out.append(p.bmpFile);
    return out;
}

bool write(const QString& path, const QList<Picture>& pictures, QString* error)
{
    const QByteArray bytes = build(pictures, error);
    if (bytes.isEmpty())
        return false;
    // QSaveFile replaces the target at commit(), so an existing pack survives a failed write.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("cannot write ") + path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

} // namespace QuennaPack
