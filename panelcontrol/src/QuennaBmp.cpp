/*
 * Reads and writes Windows bitmaps through QImage. Reading goes from decodeBmpFile, which drops
 * the file header, to decodePackedDib, which checks the sizes, loads masks and colour table, then
 * unpacks plain rows itself or hands run-length data to decodeRle. The result is a 32-bit image,
 * with rows flipped where the data starts at the bottom. Writing is done by encodeBmpFile, which
 * picks or completes a palette, maps pixels to it through nearest and emits uncompressed bottom-up
 * rows. No state is kept between calls; failures show in the return value, with an optional text
 * set through fail.
 */
#include "QuennaBmp.h"

#include "QuennaBytes.h"

#include <QHash>

#include <climits>
#include <cstring>

namespace QuennaBmp {
using namespace QuennaBytes;
namespace {

// Returns false in every case so that a decoder can report and leave in one statement; error may
// be null when the caller wants no text.
bool fail(QString* error, const char* text)
{
    if (error)
        *error = QString::fromLatin1(text);
    return false;
}

// One channel of a bit-field pixel scaled to 8 bits.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;
    // Finds the lowest set bit and the length of the run of ones above it. For 0x03E0 that gives
    // shift 5 and bits 5. A zero mask returns early, since the search for a set bit would never
    // end.
    void set(quint32 m)
    {
        mask = m;
        shift = 0;
        bits = 0;
        if (!m)
            return;
        while (!((m >> shift) & 1u))
            ++shift;
        // The test against 32 comes first because shifting a 32-bit value by 32 is undefined,
        // which a mask reaching the top bit would otherwise cause.
        while (shift + bits < 32 && ((m >> (shift + bits)) & 1u))
            ++bits;
    }
    int get(quint32 px) const
    {
        if (!mask || bits == 0)
            return 0;
        const quint32 v = (px & mask) >> shift;
        // Wide channels keep their top 8 bits.
        if (bits >= 8)
            return int(v >> (bits - 8));
        const quint32 max = (1u << bits) - 1u;
        // Adding max / 2 rounds to the nearest value. With 5 bits, 31 becomes 255 and 16 becomes
        // (4080 + 15) / 31 = 132.
        return int((v * 255u + max / 2) / max);
    }
};

// Walks the data as byte pairs: a non-zero first byte repeats the second, a zero one makes the
// second an escape code or a literal run length. Pixels outside the image are counted but not
// drawn, so x can pass width without wrapping to the next row. Returns false only when a delta or
// literal run is cut off.
bool decodeRle(const char* p, qsizetype n, bool four, const QVector<QRgb>& table, QImage& img, int width,
               int height, QString* error)
{
    // A full 256-entry table lets any byte serve as an index, even when the file's colour table is
    // shorter.
    QRgb lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = i < table.size() ? table[i] : qRgb(0, 0, 0);
    auto colour = [&lut](int i) { return lut[i & 0xFF]; };
    // Rows count from the bottom; one detach, not one per pixel.
    uchar* const base = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    // Does no bounds check itself; callers test x and row first.
    auto putRow = [&](int row, int x, QRgb c) { reinterpret_cast<QRgb*>(base + bpl * (height - 1 - row))[x] = c; };
    int x = 0;
    int row = 0; // rows counted from the bottom
    qsizetype i = 0;
    while (i + 1 < n) {
        const int count = quint8(p[i]);
        const int value = quint8(p[i + 1]);
        i += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k) {
                if (x < width && row < height) {
                    // In 4-bit data the two nibbles alternate, high one first: the bytes 05 12
                    // draw 1, 2, 1, 2, 1.
                    const int idx = four ? ((k & 1) ? (value & 0x0F) : (value >> 4)) : value;
                    putRow(row, x, colour(idx));
                }
                ++x;
            }
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // delta
            // A delta needs two more bytes, the steps right and up. The pixels it jumps over keep
            // the fill colour set by the caller.
            if (i + 1 >= n)
                return fail(error, "RLE delta past the end of the data");
            x += quint8(p[i]);
            row += quint8(p[i + 1]);
            i += 2;
        } else { // absolute run of value pixels
            const qsizetype bytes = four ? (value + 1) / 2 : value;
            // Literal runs are padded to an even length. Five 4-bit pixels take 3 bytes and are
            // stored in 4.
            const qsizetype padded = (bytes + 1) & ~qsizetype(1);
            if (i + bytes > n)
                return fail(error, "RLE run past the end of the data");
            for (int k = 0; k < value; ++k) {
                int idx;
                if (four) {
                    const int b = quint8(p[i + k / 2]);
                    idx = (k & 1) ? (b & 0x0F) : (b >> 4);
                } else {
                    idx = quint8(p[i + k]);
                }
                if (x < width && row < height)
                    putRow(row, x, colour(idx));
                ++x;
            }
            // The pad byte may be missing at the very end, so the step is capped at the bytes
            // left.
            i += qMin(padded, n - i);
        }
        // Rows only move upwards, so once past the top nothing more can be drawn.
        if (row >= height)
            return true;
    }
    return true; // data ended without an end marker: keep what was drawn
}

} // namespace

// Bytes of pixel data with each row rounded up to 4 bytes. A 10 by 2 picture at 24 bits needs 30
// bytes a row, stored as 32, so 64 in all. The 64-bit arithmetic keeps large sizes from
// overflowing an int.
qint64 imageSize(int width, int height, int bits)
{
    return ((qint64(width) * bits + 31) / 32) * 4 * qint64(height);
}

// Expects header, optional masks, colour table and pixels back to back in data. The image and bit
// count are set only at the end, so a failed call can leave the colour table filled but no
// picture.
bool decodePackedDib(const char* data, qsizetype length, Dib& out, QString* error)
{
    out = Dib();
    if (!data || length < 12)
        return fail(error, "bitmap header is incomplete");
    const quint32 headerSize = u32(data);
    // Sizes 13 to 15 are refused because the longer header form has its bit count at bytes 14 and
    // 15. Since the size is also at most length, the field reads below stay inside the data.
    if (headerSize < 12 || headerSize > quint32(length) || (headerSize > 12 && headerSize < 16) || headerSize > 1024)
        return fail(error, "bitmap header size is invalid");
    const bool core = headerSize == 12;
    qint64 width, height;
    int bits;
    quint32 compression = 0;
    quint32 clrUsed = 0;
    if (core) {
        width = u16(data + 4);
        height = u16(data + 6);
        bits = u16(data + 10);
    } else {
        width = qint32(u32(data + 4));
        height = qint32(u32(data + 8));
        bits = u16(data + 14);
        // Shorter headers lack these fields; the zeros set above then mean uncompressed and a
        // default-sized colour table.
        if (headerSize >= 20)
            compression = u32(data + 16);
        if (headerSize >= 36)
            clrUsed = u32(data + 32);
    }
    bool topDown = false;
    // A negative height marks rows stored from the top down. Negating in 64 bits is exact even for
    // the lowest 32-bit value.
    if (height < 0) {
        topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
        return fail(error, "bitmap size is invalid or too large");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail(error, "bitmap bit count is not supported");
    const bool rle8 = compression == 1;
    const bool rle4 = compression == 2;
    const bool bitfields = compression == 3;
    // Run-length data is accepted only bottom-up, as decodeRle always counts rows from the bottom.
    if (compression > 3 || (rle8 && bits != 8) || (rle4 && bits != 4) ||
        (bitfields && bits != 16 && bits != 32) || ((rle8 || rle4) && topDown))
        return fail(error, "bitmap compression is not supported");

    qint64 pos = headerSize;
    Channel r, g, b;
    // Default layouts, 5-5-5 for 16 bits and 8-8-8 for 32, which stand unless the file brings its
    // own masks.
    if (bits == 16) {
        r.set(0x7C00);
        g.set(0x03E0);
        b.set(0x001F);
    } else if (bits == 32) {
        r.set(0x00FF0000);
        g.set(0x0000FF00);
        b.set(0x000000FF);
    }
    if (bitfields) {
        const char* m = nullptr;
        // Headers of 52 bytes or more hold the masks inside themselves at offset 40. With shorter
        // ones the masks follow the header, so pos must move past them before the colour table is
        // read.
        if (headerSize >= 52) {
            m = data + 40;
        } else {
            if (pos + 12 > length)
                return fail(error, "bitmap colour masks are missing");
            m = data + pos;
            pos += 12;
        }
        r.set(u32(m));
        g.set(u32(m + 4));
        b.set(u32(m + 8));
    }

    qint64 entries = 0;
    if (bits <= 8)
        entries = clrUsed ? qint64(clrUsed) : (qint64(1) << bits);
    else
        entries = clrUsed; // an optional table that only takes room
    const int entrySize = core ? 3 : 4;
    if (entries < 0 || pos + entries * entrySize > length)
        return fail(error, "bitmap colour table is longer than the data");
    if (bits <= 8) {
        // A table may declare more entries than the bit depth can index. The extra ones are not
        // kept, but pos still skips them all to reach the pixels.
        const qint64 used = qMin<qint64>(entries, qint64(1) << bits);
        out.colorTable.reserve(int(used));
        for (qint64 k = 0; k < used; ++k) {
            const char* e = data + pos + k * entrySize;
            out.colorTable.append(qRgb(quint8(e[2]), quint8(e[1]), quint8(e[0])));
        }
    }
    pos += entries * entrySize;
    const char* bitsData = data + pos;
    const qsizetype available = qsizetype(length - pos);

    const int w = int(width);
    const int h = int(height);
    const qint64 stride = ((qint64(w) * bits + 31) / 32) * 4;
    // Run-length data has no fixed size, so only plain rows are checked here; decodeRle tests its
    // own bounds.
    if (!(rle8 || rle4)) {
        const qint64 lastRow = (qint64(w) * bits + 7) / 8; // the last row may lack its padding
        if (stride * (h - 1) + lastRow > available)
            return fail(error, "bitmap data is shorter than its header says");
    }
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull())
        return fail(error, "not enough memory for the bitmap");

    if (rle8 || rle4) {
        img.fill(qRgb(0, 0, 0)); // pixels a run skips stay black
        if (!decodeRle(bitsData, available, rle4, out.colorTable, img, w, h, error))
            return false;
    } else {
        // Every index maps through a full table: indexes past the colour table are black.
        QRgb lut[256];
        for (int i = 0; i < 256; ++i)
            lut[i] = i < out.colorTable.size() ? out.colorTable[i] : qRgb(0, 0, 0);
        auto colour = [&lut](int i) { return lut[i & 0xFF]; };
        uchar* const base = img.bits(); // one detach, not one per row
        const qsizetype bpl = img.bytesPerLine();
        for (int row = 0; row < h; ++row) {
            const char* src = bitsData + stride * row;
            QRgb* dst = reinterpret_cast<QRgb*>(base + bpl * (topDown ? row : h - 1 - row));
            switch (bits) {
            case 1:
                for (int x = 0; x < w; ++x)
                    dst[x] = colour((quint8(src[x >> 3]) >> (7 - (x & 7))) & 1);
                break;
            case 4:
                for (int x = 0; x < w; ++x) {
                    const int v = quint8(src[x >> 1]);
                    dst[x] = colour((x & 1) ? (v & 0x0F) : (v >> 4));
                }
                break;
            case 8:
                for (int x = 0; x < w; ++x)
                    dst[x] = lut[quint8(src[x])];
                break;
            case 16:
                for (int x = 0; x < w; ++x) {
                    const quint32 px = u16(src + 2 * x);
                    dst[x] = qRgb(r.get(px), g.get(px), b.get(px));
                }
                break;
            case 24:
                for (int x = 0; x < w; ++x) {
                    const char* q = src + 3 * x;
                    dst[x] = qRgb(quint8(q[2]), quint8(q[1]), quint8(q[0]));
                }
                break;
            case 32:
                for (int x = 0; x < w; ++x) {
                    const quint32 px = u32(src + 4 * x);
                    dst[x] = qRgb(r.get(px), g.get(px), b.get(px));
                }
                break;
            }
        }
    }
    out.image = img;
    out.bitCount = bits;
    return true;
}

// The tag and minimum size are the only file header checks; a file with too little after those 14
// bytes is refused by decodePackedDib.
bool decodeBmpFile(const QByteArray& file, Dib& out, QString* error)
{
    out = Dib();
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M')
        return fail(error, "not a BMP file");
    return decodePackedDib(file.constData() + 14, file.size() - 14, out, error);
}

// Gives 2, 16 or 256 colours for 1, 4 or 8 bits and an empty list for any other depth.
QVector<QRgb> standardPalette(int bits)
{
    static const QRgb vga[16] = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    QVector<QRgb> p;
    if (bits == 1) {
        p << qRgb(0, 0, 0) << qRgb(255, 255, 255);
    } else if (bits == 4) {
        for (QRgb c : vga)
            p << c;
    } else if (bits == 8) {
        for (QRgb c : vga)
            p << c;
        for (int rr = 0; rr < 6; ++rr)
            for (int gg = 0; gg < 6; ++gg)
                for (int bb = 0; bb < 6; ++bb)
                    p << qRgb(rr * 51, gg * 51, bb * 51);
        // The 16 fixed colours and the 216 of the colour cube make 232, so this adds 24 greys,
        // from 8 to 238.
        for (int k = 0; p.size() < 256; ++k)
            p << qRgb(8 + k * 10, 8 + k * 10, 8 + k * 10);
    }
    return p;
}

namespace {
// Linear search by squared RGB distance. The strict comparison makes the lowest index win a tie,
// and an exact match ends the search.
int nearest(const QVector<QRgb>& palette, QRgb c)
{
    int best = 0;
    int bestD = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(c);
        const int dg = qGreen(palette[i]) - qGreen(c);
        const int db = qBlue(palette[i]) - qBlue(c);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}
} // namespace

// A bit count of 0 means choose: 8 bits with the picture's own colours if there are at most 256,
// otherwise 24. That choice replaces the given palette. Returns an empty array on failure.
QByteArray encodeBmpFile(const QImage& source, int bits, const QVector<QRgb>& givenPalette, QString* error)
{
    if (source.isNull()) {
        fail(error, "no picture to write");
        return {};
    }
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int w = img.width();
    const int h = img.height();
    QVector<QRgb> palette = givenPalette;
    if (bits == 0) {
        QVector<QRgb> seen;
        QHash<QRgb, int> index;
        for (int y = 0; y < h && seen.size() <= 256; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // Forcing the top byte makes pixels that differ only there count as one colour.
                const QRgb c = line[x] | 0xFF000000u;
                if (!index.contains(c)) {
                    index.insert(c, int(seen.size()));
                    seen << c;
                    // This leaves only the inner loop; the size test in the outer loop then ends
                    // the scan.
                    if (seen.size() > 256)
                        break;
                }
            }
        }
        if (seen.size() <= 256) {
            bits = 8;
            palette = seen;
        } else {
            bits = 24;
        }
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24) {
        fail(error, "bit count must be 1, 4, 8, 16 or 24");
        return {};
    }
    int tableEntries = 0;
    if (bits <= 8) {
        tableEntries = 1 << bits;
        if (palette.isEmpty())
            palette = standardPalette(bits);
        // The table written always has 1 << bits entries, so a short palette is padded with black
        // and a long one is cut.
        palette.resize(tableEntries, qRgb(0, 0, 0));
    }
    const qint64 stride = ((qint64(w) * bits + 31) / 32) * 4;
    const qint64 size = imageSize(w, h, bits);
    const qint64 offBits = 14 + 40 + qint64(tableEntries) * 4;
    // Keeps the total within a signed 32-bit int, which the cast in reserve relies on.
    if (offBits + size > 0x7FFFFFFF) {
        fail(error, "picture too large for a BMP file");
        return {};
    }
    QByteArray out;
    out.reserve(int(offBits + size));
    out.append("BM", 2);
    put32(out, quint32(offBits + size));
    put16(out, 0);
    put16(out, 0);
    put32(out, quint32(offBits));
    put32(out, 40);
    put32(out, quint32(w));
    // A positive height declares bottom-up rows, matching the loop that writes them from h - 1
    // down.
    put32(out, quint32(h));
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0); // BI_RGB
    put32(out, quint32(size));
    put32(out, 0);
    put32(out, 0);
    // Zero colours used stands for the full 1 << bits table, just as decodePackedDib reads it.
    put32(out, 0);
    put32(out, 0);
    for (int i = 0; i < tableEntries; ++i) {
        const QRgb c = palette[i];
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    QHash<QRgb, int> cache;
    // Remembers each colour's index so that the palette search runs once per distinct colour, not
    // once per pixel.
    auto indexOf = [&](QRgb c) {
        c |= 0xFF000000u;
        auto it = cache.constFind(c);
        if (it != cache.constEnd())
            return it.value();
        const int i = nearest(palette, c);
        cache.insert(c, i);
        return i;
    };
    QByteArray row(int(stride), '\0');
    for (int y = h - 1; y >= 0; --y) {
        // Needed for each row, since the 1-bit and 4-bit cases OR into bytes that must start at
        // zero; it also keeps the padding zero.
        row.fill('\0');
        char* d = row.data();
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            switch (bits) {
            case 1:
                if (indexOf(c))
                    d[x >> 3] = char(quint8(d[x >> 3]) | (0x80 >> (x & 7)));
                break;
            case 4: {
                const int v = indexOf(c);
                d[x >> 1] = char(quint8(d[x >> 1]) | ((x & 1) ? v : (v << 4)));
                break;
            }
            case 8:
                d[x] = char(indexOf(c));
                break;
            case 16: {
                // Drops the low 3 bits of each channel and packs 5-5-5: (200, 100, 50) becomes 25,
                // 12, 6, stored as 0x6586, low byte first.
                const quint16 v = quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                d[2 * x] = char(v & 0xFF);
                d[2 * x + 1] = char(v >> 8);
                break;
            }
            case 24:
                d[3 * x] = char(qBlue(c));
                d[3 * x + 1] = char(qGreen(c));
                d[3 * x + 2] = char(qRed(c));
                break;
            }
        }
        out.append(row);
    }
    return out;
}

} // namespace QuennaBmp
