#pragma once
#include <QByteArray>
#include <QImage>

namespace mapgen {

// A complete BMP file (file header, 40-byte info header, colour table, bottom-up rows).
// Eight bits with a palette of the picture's own colours keeps the packs a third of
// their 24-bit size; pictures with more than 256 colours have their rarest colours
// replaced by the nearest kept one (they are the faint steps of antialiased edges).
// With rle8 the rows are run-length encoded (BI_RLE8): the frames are mostly flat
// colour, so a pack shrinks to a fraction of its plain size.
QByteArray encodeBmp8(const QImage& image, bool rle8 = true);

// The BI_RLE8 encoding of bottom-up rows of palette indices (exposed for tests).
QByteArray encodeRle8(const QList<QByteArray>& rowsBottomUp);

} // namespace mapgen
