#pragma once
// BMP files and packed DIBs: our own reader, strict about every
// length a header claims, and the BMP writer of SaveBitmap and of the pack
// writer. Pixels come out as QImage::Format_RGB32.
#include "quenna32_export.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

namespace QuennaBmp {

// Largest picture the reader accepts (pixels); a header asking for more is a lie
// as far as this control is concerned.
constexpr qint64 kMaxPixels = 16 * 1024 * 1024;
constexpr int kMaxSide = 32768;

struct Dib {
    QImage image;             // Format_RGB32
    QVector<QRgb> colorTable; // the DIB's colour table (used-colour count when set)
    int bitCount = 0;
};

// A packed DIB: BITMAPINFOHEADER (or core / V4 / V5 header), colour table and
// bits right after it. The bits offset of a file header is not used.
QUENNA32_EXPORT bool decodePackedDib(const char* data, qsizetype length, Dib& out, QString* error = nullptr);
// A whole BMP file: "BM", the 14-byte file header, then a packed DIB.
QUENNA32_EXPORT bool decodeBmpFile(const QByteArray& file, Dib& out, QString* error = nullptr);

// Writes image as a BMP file with a 40-byte BITMAPINFOHEADER, bottom-up, no
// compression, bitsPerPixel 1, 4, 8, 16 (5-5-5) or 24. For 1, 4 and 8 bits the
// colour table is palette (cut or padded to 2^bits entries) or, when empty,
// standardPalette(bits); pixels take the nearest entry. bitsPerPixel 0 picks 8
// bits with the image's own colours when it has at most 256, else 24.
// Returns an empty array (and the reason) for other bit counts or a null image.
QUENNA32_EXPORT QByteArray encodeBmpFile(const QImage& image, int bitsPerPixel,
                                         const QVector<QRgb>& palette = {}, QString* error = nullptr);

// Black and white; the 16 colours of the VGA palette; those 16, a 6x6x6 colour
// cube and 24 greys. Stand-ins for the system's default palette.
QUENNA32_EXPORT QVector<QRgb> standardPalette(int bits);

// Size in bytes of the pixel rows: ((width * bits + 31) / 32) * 4 * height.
QUENNA32_EXPORT qint64 imageSize(int width, int height, int bits);

} // namespace QuennaBmp
