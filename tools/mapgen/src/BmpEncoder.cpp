/*
 * Turns a picture into the bytes of an 8-bit BMP file. encodeBmp8 counts the colours, settles the
 * palette, gives every colour an index, and lays the rows out from bottom to top. encodeRle8 then
 * packs those rows if asked; it sees only index bytes, not colours. The headers are written last,
 * since they hold the size of the finished pixel data.
 */
#include "BmpEncoder.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

namespace mapgen {

namespace {

// BMP fields are little-endian, so the bytes are put in order explicitly and come out the same on
// any processor.
void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Squared distance is enough because results are only compared with each other. The largest value
// is 3 * 255 * 255 = 195075, which fits an int.
int distance2(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

} // namespace

// A run is written as count and index, a mixed stretch as 0, length and the indices. The row 5 5 5
// 5 1 2 3 becomes 04 05, then 00 03 01 02 03 and a padding 00, then the end marker.
QByteArray encodeRle8(const QList<QByteArray>& rows)
{
    QByteArray out;
    for (int r = 0; r < rows.size(); ++r) {
        const QByteArray& row = rows[r];
        const int n = int(row.size());
        int i = 0;
        while (i < n) {
            int run = 1;
            // The count is stored in one byte, so a longer run is split after 255 pixels.
            while (i + run < n && run < 255 && row[i + run] == row[i])
                ++run;
            // The last one or two pixels of a row must be written as runs: after a 0 byte, the
            // values 0, 1 and 2 are escape codes, not lengths.
            if (run >= 3 || n - i < 3) {
                out.append(char(run));
                out.append(row[i]);
                i += run;
                continue;
            }
            // Absolute mode: copy pixels up to the next run of three (at least three pixels).
            int len = 0;
            while (i + len < n && len < 255) {
                // The bound keeps the look-ahead inside the row; the last two pixels cannot start
                // a run of three and simply join the stretch.
                if (i + len + 2 < n && row[i + len] == row[i + len + 1] && row[i + len] == row[i + len + 2])
                    break;
                ++len;
            }
            // A stretch too short for absolute mode goes out one pixel per pass. For 1 1 2 2 2
            // that gives 01 01, 01 01 and then 03 02.
            if (len < 3) {
                out.append(char(1));
                out.append(row[i]);
                ++i;
                continue;
            }
            out.append(char(0));
            out.append(char(len));
            out.append(row.mid(i, len));
            if (len % 2)
                out.append(char(0)); // absolute runs end on a word boundary
            i += len;
        }
        out.append(char(0));
        out.append(char(r + 1 < rows.size() ? 0 : 1)); // end of line, end of bitmap after the last
    }
    return out;
}

QByteArray encodeBmp8(const QImage& source, bool rle8)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();

    QHash<QRgb, int> histogram;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The top byte of an RGB32 pixel is not part of the colour; forcing it to ff gives equal
        // colours one key. The lookup that fills the rows must use the same mask.
        for (int x = 0; x < w; ++x)
            ++histogram[line[x] | 0xff000000u];
    }
    std::vector<std::pair<int, QRgb>> byCount;
    byCount.reserve(histogram.size());
    for (auto it = histogram.constBegin(); it != histogram.constEnd(); ++it)
        byCount.push_back({it.value(), it.key()});
    // Equal counts are ordered by colour value, because the iteration order of a QHash can differ
    // between runs and the file should not.
    std::sort(byCount.begin(), byCount.end(), [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    // The most frequent colours (the fills) are kept as they are; the remaining slots go
    // to the rare ones farthest from everything kept so far, so every blend finds a near colour.
    std::vector<QRgb> palette;
    // Up to 256 colours are all kept. With 300, the 128 most frequent are kept and 128 more are
    // picked from the other 172.
    const size_t frequent = byCount.size() <= 256 ? byCount.size() : 128;
    for (size_t i = 0; i < frequent; ++i)
        palette.push_back(byCount[i].second);
    if (byCount.size() > 256) {
        // Holds, for each rarer colour, the squared distance to its closest kept colour.
        std::vector<int> nearest(byCount.size(), std::numeric_limits<int>::max());
        for (size_t i = frequent; i < byCount.size(); ++i)
            for (QRgb k : palette)
                nearest[i] = std::min(nearest[i], distance2(byCount[i].second, k));
        // Each round keeps the colour that is worst served so far. Its own distance then drops to
        // 0, so it is not picked twice while a different colour is left.
        while (palette.size() < 256) {
            size_t far = frequent;
            for (size_t i = frequent; i < byCount.size(); ++i)
                if (nearest[i] > nearest[far])
                    far = i;
            const QRgb pick = byCount[far].second;
            palette.push_back(pick);
            // Only the new pick can bring a colour closer, so the older palette entries need not
            // be compared again.
            for (size_t i = frequent; i < byCount.size(); ++i)
                nearest[i] = std::min(nearest[i], distance2(byCount[i].second, pick));
        }
    }
    const int kept = int(palette.size());
    QHash<QRgb, quint8> index;
    for (int i = 0; i < kept; ++i)
        index.insert(palette[i], quint8(i));
    for (const auto& [count, colour] : byCount) {
        if (index.contains(colour))
            continue;
        int best = 0;
        // The comparison is strict, so of two equally near entries the lower index wins.
        for (int k = 1; k < kept; ++k)
            if (distance2(colour, palette[k]) < distance2(colour, palette[best]))
                best = k;
        index.insert(colour, quint8(best));
    }

    // Plain BMP rows are padded to a multiple of four bytes: a width of 13 takes 16. Run-length
    // rows need no padding because each ends with a marker.
    const int stride = (w + 3) & ~3;
    QList<QByteArray> rows;
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(rle8 ? w : stride, 0);
        for (int x = 0; x < w; ++x)
            row[x] = char(index.value(line[x] | 0xff000000u));
        rows << row;
    }
    const QByteArray bits = rle8 ? encodeRle8(rows) : rows.join();
    const quint32 tableBytes = quint32(kept) * 4; // only the colours in use
    // File header, info header and four bytes per colour: with 10 colours the pixels start at byte
    // 94.
    const quint32 bitsOffset = 14 + 40 + tableBytes;
    const quint32 imageBytes = quint32(bits.size());
    QByteArray out;
    out.reserve(int(bitsOffset + imageBytes));
    out.append("BM", 2);
    put32(out, bitsOffset + imageBytes);
    put32(out, 0);
    put32(out, bitsOffset);
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h));
    put16(out, 1);
    put16(out, 8);
    put32(out, rle8 ? 1 : 0); // BI_RLE8 or BI_RGB
    put32(out, imageBytes);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, quint32(kept));
    put32(out, 0);
    for (int i = 0; i < kept; ++i) {
        const QRgb c = palette[i];
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    out.append(bits);
    return out;
}

} // namespace mapgen
