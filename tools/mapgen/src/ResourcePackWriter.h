#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace mapgen {

struct PackEntry {
    QString name;    // file name without folder, at most 39 characters
    QByteArray bmp;  // a complete BMP file
};

// A bitmap pack: "QK", the count, the head and body lengths, an index of sizes and
// offsets, forty-byte names, then the BMP files one after the other.
QByteArray buildResourcePack(const QList<PackEntry>& entries);
void writeResourcePack(const QString& path, const QList<PackEntry>& entries);

} // namespace mapgen
