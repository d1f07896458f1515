// The file formats mapgen writes and reads: BMP with RLE8, scripts,
// the boundary file and GeoPackage geometry.
#include "BmpEncoder.h"
#include "BoundaryFile.h"
#include "GeoPackageReader.h"
#include "MapReadBack.h"
#include "MapScript.h"
#include "MapgenError.h"
#include "TempDir.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace mapgen;

namespace {

// The left half of a row is one colour, (y % 3) * 80, so it makes one long run. In the right half
// x * 37 moves the value by 2 modulo 7, so neighbours there always differ. At width 1 the flat
// half is empty. There are at most 9 colours, so a 256-entry palette can hold them without loss.
QImage stripes(int w, int h)
{
    // Long runs, short runs, single pixels and odd widths: every branch of the encoder.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool flat = x < w / 2;
            const int v = flat ? (y % 3) * 80 : (x * 37 + y * 11) % 7 * 30;
            img.setPixel(x, y, qRgb(v, 255 - v, (v * 3) % 256));
        }
    return img;
}

} // namespace

TEST(BmpEncoder, EightBitFilesDecodeToTheSamePixels)
{
    for (bool rle : {true, false}) {
        // Odd widths need padding to the four-byte row boundary of an uncompressed BMP. Width 513
        // gives a flat half of 256 pixels, one more than the 255 an RLE8 count byte can hold, so
        // that run has to be split.
        for (QSize size : {QSize(1, 1), QSize(3, 2), QSize(7, 5), QSize(300, 9), QSize(513, 4)}) {
            const QImage img = stripes(size.width(), size.height());
            // An 8-bit BMP decodes to palette indexes; converting to the format of the source
            // makes the comparison one of colours.
            const QImage back = QImage::fromData(encodeBmp8(img, rle), "BMP").convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(back.size(), img.size()) << rle << " " << size.width();
            EXPECT_EQ(back, img) << "rle " << rle << " width " << size.width();
        }
    }
}

TEST(BmpEncoder, KeepsTheMainColoursExactAndRareOnesNear)
{
    // Flat fills with a row of 400 one-pixel blends between them, as at an antialiased edge.
    QImage img(400, 20, QImage::Format_RGB32);
    img.fill(qRgb(200, 40, 40));
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 400; ++x)
            img.setPixel(x, y, qRgb(40, 40, 200));
    // Any two blends with the same red lie within three columns and differ in x % 7, so the 400
    // blends are all distinct. Column 0 equals the first fill, which makes 401 colours with the
    // second one, too many for a palette of 256.
    for (int x = 0; x < 400; ++x)
        img.setPixel(x, 9, qRgb(200 - x * 160 / 400, 40 + x % 7, 40 + x * 160 / 400));
    const QByteArray bmp = encodeBmp8(img);
    // Offsets count from the 14-byte file header: 28 is the bit count and 46 the number of palette
    // entries used.
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 8);
    EXPECT_LE(qFromLittleEndian<quint32>(bmp.constData() + 46), 256u);
    const QImage back = QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(back.isNull());
    // These two points lie in the flat fills, which cover 3600 and 4000 pixels and must keep their
    // exact colour.
    EXPECT_EQ(back.pixel(5, 2), img.pixel(5, 2));
    EXPECT_EQ(back.pixel(5, 15), img.pixel(5, 15));
    for (int x = 0; x < 400; ++x)
        EXPECT_LE(std::abs(qRed(back.pixel(x, 9)) - qRed(img.pixel(x, 9))), 12) << x;
}

TEST(MapScript, TextsCannotStartACommentOrCloseAQuote)
{
    // An apostrophe inside a word stays, one after a space becomes a typographic quote, and both
    // double quotes become the same closing mark. Tabs turn into spaces and the ends are trimmed.
    struct Case { const char* in; const char* out; } cases[] = {
        {"Reggio nell'Emilia", "Reggio nell'Emilia"},
        {"San Giovanni 'a mare", "San Giovanni \u2019a mare"},
        {"Il \"Borgo\"", "Il \u201dBorgo\u201d"},
        {" tab\tin ", "tab in"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scriptSafe(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(MapScript, AnchorFirstThenEveryAreaRelativeToIt)
{
    const QString s = buildMapScript("t", 111, {{"015", "NazioneconprovinceF_015.bmp", QRect(12, 34, 5, 6), "Milano"}});
    const QStringList lines = s.split('\n', Qt::SkipEmptyParts);
    // The indexes below count only lines with text, since the split drops empty ones; the
    // assertion also keeps them in range.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], "SetFrameOrientation 0");
    EXPECT_EQ(lines[3], "AddButton \"Anchor\", \"0, , 0, 0, 0, 0\"");
    // The area names the anchor as its reference, so the anchor's line has to come before this
    // one.
    EXPECT_EQ(lines[4], "AddButton \"015;;Anchor\", \"111, NazioneconprovinceF_015.bmp, 12, 34, 11\"");
    EXPECT_EQ(lines[5], "SetButtonStatusbar \"\", \"Milano\"");
}

TEST(BoundaryFile, RoundTripsAndRejectsBrokenInput)
{
    TempDir dir;
    BoundarySet set;
    set.comments << "source: test";
    // The ring is given closed, with its first point repeated as the fourth, and is read back with
    // three.
    set.areas.append({"015", "Milano", {QPolygonF({{9.0, 45.0}, {9.5, 45.0}, {9.5, 45.5}, {9.0, 45.0}})}});
    writeBoundaryFile(dir.file("b.txt"), set);
    const BoundarySet back = readBoundaryFile(dir.file("b.txt"));
    ASSERT_EQ(back.areas.size(), 1);
    EXPECT_EQ(back.comments, QStringList{"source: test"});
    EXPECT_EQ(back.areas[0].rings[0].size(), 3); // the closing point is implicit
    EXPECT_EQ(back.areas[0].rings[0][1], QPointF(9.5, 45.0));

    // In order: a ring before any area, three numbers that cannot be paired into points, a
    // repeated area code, a coordinate that is not a number, and an unknown keyword.
    for (const char* bad : {"ring\t1 2 3 4 5 6\n", "area\t01\tA\nring\t1 2 3\n", "area\t01\tA\narea\t01\tB\n",
                            "area\t01\tA\nring\t1 x 3 4 5 6\n", "polygon\t1\n"})
        EXPECT_THROW(readBoundaryFile(dir.write("bad.txt", bad)), MapgenError) << bad;
}

TEST(GeoPackageGeometry, DecodesMultiPolygonsWithAnEnvelope)
{
    // The length is passed because the literal contains a zero byte, where the array would
    // otherwise end. The flags byte 3 is bit 0 for little endian plus envelope code 1 shifted left
    // by one.
    QByteArray blob("GP\0\x03", 4); // version 0, little endian, xy envelope
    blob.append(QByteArray(4, '\0'));
    // Four doubles of envelope follow the four-byte reference system id, so the geometry starts at
    // byte 40.
    blob.append(QByteArray(32, '\0'));
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); blob.append(b, 4); };
    auto f64 = [&](double d) { char b[8]; qToLittleEndian(d, b); blob.append(b, 8); };
    blob.append('\x01'); u32(6); u32(1);              // multipolygon of one polygon
    // The inner polygon repeats the byte-order mark and carries its own type, as nested well-known
    // binary requires.
    blob.append('\x01'); u32(3); u32(1); u32(4);      // one ring of four points
    for (double v : {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 0.0}) f64(v);
    const QList<QPolygonF> rings = decodeGpkgGeometry(blob);
    ASSERT_EQ(rings.size(), 1);
    EXPECT_EQ(rings[0][2], QPointF(1, 1));
    // Dropping four bytes leaves half of the last double, which must be reported and not read past
    // the end.
    EXPECT_THROW(decodeGpkgGeometry(blob.left(blob.size() - 4)), MapgenError);
    EXPECT_THROW(decodeGpkgGeometry("XX\0\x03"), MapgenError);
}
