#pragma once
// The "QK" resource file, a pack of BMP files. All numbers are
// little-endian:
//
//   offset      size    field
//   0           2       magic "QK"
//   2           2       N, number of bitmaps (unsigned)
//   4           4       A, length of the head (index and names); bitmaps start at A
//   8           4       B, length of the bitmap area; A + B is the file length
//   12          8 * N   index: size (4 bytes, length of the BMP file) and
//                       offset (4 bytes, counted from A) of bitmap i
//   12 + 8N     40 * N  names: file name without folder, at most 39 characters,
//                       zero bytes up to 40
//   A           B       the bitmaps, each a complete BMP file
//
// Names are matched without regard to letter case; of two equal names the
// first counts.
//
// Building a pack (for instance in a map generator):
//
//   QList<QuennaPack::Picture> pictures;
//   pictures.append(QuennaPack::Picture::fromImage("Prov042_01.bmp", image)); // 8-bit when it fits
//   pictures.append({"legend.bmp", bmpFileBytes});                            // or a BMP file as it is
//   QString error;
//   if (!QuennaPack::write("/path/Prov042.res", pictures, &error)) ...
#include "quenna32_export.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace QuennaPack {

constexpr int kHeaderSize = 12;
constexpr int kIndexEntrySize = 8;
constexpr int kNameSize = 40;
constexpr int kMaxEntries = 0xFFFF;

struct Head {
    quint16 count = 0;         // N
    quint32 headLength = 0;    // A
    quint32 bitmapLength = 0;  // B
};

struct Entry {
    QString name;     // as stored (not lower-cased)
    quint32 size = 0;
    quint32 offset = 0;
    // The BMP file lies inside the bitmap area and is at least a file header long.
    bool inBounds = false;
};

enum class HeadStatus { Ok, TooShort, BadMagic };
// The first 12 bytes.
QUENNA32_EXPORT HeadStatus readHead(const char* data, qsizetype length, Head& head);

// Index and names of a pack held in memory (image = the whole file). False when
// the index and names do not fit inside the head (12 + 48 N > A or A beyond the
// image): the file is not a pack.
QUENNA32_EXPORT bool readIndex(const QByteArray& image, const Head& head, QList<Entry>& entries);

// Where the packed DIB of an entry lies in the image (its BMP file without the
// 14-byte file header); false when the entry points outside the image.
QUENNA32_EXPORT bool dibRange(const QByteArray& image, quint32 headLength, quint32 size, quint32 offset,
                              qsizetype& start, qsizetype& length);

// ---- writer ----

struct QUENNA32_EXPORT Picture {
    QString name;       // file name without folder, at most 39 bytes in UTF-8
    QByteArray bmpFile; // a complete BMP file
    // bitsPerPixel as QuennaBmp::encodeBmpFile (0: 8 bits when the image has at
    // most 256 colours, else 24). An empty bmpFile means the image could not be encoded.
    static Picture fromImage(const QString& name, const QImage& image, int bitsPerPixel = 0);
};

// The bytes of a pack holding pictures in the given order. Empty, with the
// reason, when a name is empty or too long, a picture is empty, there are more
// than 65535 pictures or the pack would exceed 4 GB.
QUENNA32_EXPORT QByteArray build(const QList<Picture>& pictures, QString* error = nullptr);
// Writes the pack to path (replacing the file only when complete).
QUENNA32_EXPORT bool write(const QString& path, const QList<Picture>& pictures, QString* error = nullptr);

} // namespace QuennaPack
