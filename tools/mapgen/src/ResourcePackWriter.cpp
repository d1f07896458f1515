/*
 * Lays bitmaps out as one little-endian pack in memory and saves it whole; the sizes are added up
 * first because the head states them before any bitmap follows.
 */
#include "ResourcePackWriter.h"
#include "MapgenError.h"

#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace mapgen {

QByteArray buildResourcePack(const QList<PackEntry>& entries)
{
    if (entries.size() > 0xffff)
        throw MapgenError("a pack holds at most 65535 bitmaps");
    const quint32 n = quint32(entries.size());
    const quint32 head = 12 + 8 * n + 40 * n;
    quint32 body = 0;
    for (const PackEntry& e : entries) {
        // At most 39 bytes leaves a zero byte in the 40-byte field, which is where a reader ends
        // the name.
        if (e.name.toLatin1().size() > 39 || e.name.isEmpty())
            throw MapgenError("pack entry name too long or empty: " + e.name);
        body += quint32(e.bmp.size());
    }
    QByteArray out(int(head), '\0');
    char* p = out.data();
    p[0] = 'Q';
    p[1] = 'K';
    qToLittleEndian(quint16(n), p + 2);
    qToLittleEndian(head, p + 4);
    qToLittleEndian(body, p + 8);
    quint32 offset = 0;
    for (quint32 i = 0; i < n; ++i) {
        qToLittleEndian(quint32(entries[i].bmp.size()), p + 12 + 8 * i);
        // Offsets count from the end of the head: bitmaps of 100 and 60 bytes get offsets 0 and
        // 100.
        qToLittleEndian(offset, p + 12 + 8 * i + 4);
        const QByteArray name = entries[i].name.toLatin1();
        std::memcpy(p + 12 + 8 * n + 40 * i, name.constData(), size_t(name.size()));
        offset += quint32(entries[i].bmp.size());
    }
    out.reserve(int(head + body));
    for (const PackEntry& e : entries)
        out.append(e.bmp);
    return out;
}

void writeResourcePack(const QString& path, const QList<PackEntry>& entries)
{
    // The target file is replaced only by commit, so a failed write leaves an earlier pack as it
    // was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buildResourcePack(entries)) < 0 || !file.commit())
        throw MapgenError("cannot write " + path + ": " + file.errorString());
}

} // namespace mapgen
