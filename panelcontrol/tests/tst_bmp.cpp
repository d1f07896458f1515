// Our BMP reader and writer.
#include "QuennaTestSupport.h"

#include "QuennaBmp.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace QuennaBmp;

namespace {
// Reads straight from the given offset with no bounds check, so callers first make sure the data
// is long enough.
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Copies the value in the byte order of the host, which matches the BMP layout on a little-endian
// machine.
void put32(QByteArray& a, quint32 v) { a.append(reinterpret_cast<const char*>(&v), 4); }
void put16(QByteArray& a, quint16 v) { a.append(reinterpret_cast<const char*>(&v), 2); }

// Builds the 40-byte info header without the 14-byte file header, which is the form
// decodePackedDib takes. The image size field stays 0. A negative height keeps its bit pattern
// through the cast, so -2 is stored as 0xFFFFFFFE and marks a top-down picture.
QByteArray infoHeader(qint32 w, qint32 h, quint16 bits, quint32 compression, quint32 clrUsed = 0)
{
    QByteArray a;
    put32(a, 40);
    put32(a, quint32(w));
    put32(a, quint32(h));
    put16(a, 1);
    put16(a, bits);
    put32(a, compression);
    put32(a, 0);
    put32(a, 0);
    put32(a, 0);
    put32(a, clrUsed);
    put32(a, 0);
    return a;
}

// Red depends on x, green on y and blue on both, so swapped channels, mirrored rows or shifted
// pixels show up in a comparison.
QImage sample(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb((x * 40) % 256, (y * 60) % 256, ((x + y) * 20) % 256));
    return img;
}
} // namespace

TEST(QuennaBmp, WriterLayoutFollowsThePart)
{
    const QImage img = sample(5, 3);
    const QByteArray f = encodeBmpFile(img, 8);
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.left(2), QByteArray("BM"));
    // Rows are padded to four bytes: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 gives 2 words
    // or 8 bytes, and three rows make 24. With the full table of 256 colours the file is 14 + 40 +
    // 1024 + 24 = 1102 bytes.
    const quint32 rowsSize = ((5 * 8 + 31) / 32) * 4 * 3;
    EXPECT_EQ(u32(f, 2), 14u + 40u + 256u * 4u + rowsSize);
    EXPECT_EQ(u32(f, 6), 0u);
    EXPECT_EQ(u32(f, 10), 14u + 40u + 256u * 4u);
    EXPECT_EQ(u32(f, 14), 40u);
    EXPECT_EQ(u32(f, 18), 5u);
    EXPECT_EQ(u32(f, 22), 3u);
    EXPECT_EQ(u16(f, 26), 1u);
    EXPECT_EQ(u16(f, 28), 8u);
    EXPECT_EQ(u32(f, 30), 0u);
    EXPECT_EQ(u32(f, 34), rowsSize);
    EXPECT_EQ(qsizetype(u32(f, 2)), f.size());
    EXPECT_EQ(rowsSize, quint32(QuennaBmp::imageSize(5, 3, 8)));

    const QByteArray f24 = encodeBmpFile(img, 24);
    // There is no colour table at 24 bits, so the bits start right after the two headers, at 14 +
    // 40 = 54.
    EXPECT_EQ(u32(f24, 10), 54u);
    EXPECT_EQ(u32(f24, 2), 54u + quint32(QuennaBmp::imageSize(5, 3, 24)));
}

TEST(QuennaBmp, RoundTripAtEveryDepth)
{
    const QImage img = sample(13, 7);
    Dib d;
    ASSERT_TRUE(decodeBmpFile(encodeBmpFile(img, 24), d));
    EXPECT_EQ(d.image, img);
    EXPECT_EQ(d.bitCount, 24);
    // Few colours: 8 bits with the image's own palette keeps them exactly.
    const QImage few = QuennaTest::strip(6, 4, 5);
    // A depth of 0 leaves the choice to the writer, which takes 8 bits for this picture.
    ASSERT_TRUE(decodeBmpFile(encodeBmpFile(few, 0), d));
    EXPECT_EQ(d.bitCount, 8);
    EXPECT_EQ(d.image, few.convertToFormat(QImage::Format_RGB32));
    // 16 bits keeps five bits per channel.
    ASSERT_TRUE(decodeBmpFile(encodeBmpFile(img, 16), d));
    EXPECT_EQ(d.bitCount, 16);
    // Five bits drop the lowest three of each channel, so a value may move by up to about 8.
    EXPECT_NEAR(qRed(d.image.pixel(3, 2)), qRed(img.pixel(3, 2)), 8);
    // 1 and 4 bits map to the standard palettes.
    QImage bw(9, 3, QImage::Format_RGB32);
    bw.fill(Qt::white);
    bw.setPixel(4, 1, qRgb(0, 0, 0));
    ASSERT_TRUE(decodeBmpFile(encodeBmpFile(bw, 1), d));
    EXPECT_EQ(d.image, bw);
    ASSERT_TRUE(decodeBmpFile(encodeBmpFile(bw, 4), d));
    EXPECT_EQ(d.image, bw);
    // The table has all 16 standard colours although the picture uses two.
    EXPECT_EQ(d.colorTable.size(), 16);
    // A depth the writer does not offer and a null image both give an empty array, so callers must
    // test for that.
    EXPECT_TRUE(encodeBmpFile(img, 32).isEmpty());
    EXPECT_TRUE(encodeBmpFile(QImage(), 24).isEmpty());
}

TEST(QuennaBmp, BitsComeRightAfterTheColourTable)
{
    // A file header with a wrong bits offset does not matter.
    QByteArray f = encodeBmpFile(sample(4, 4), 24);
    // 9999 lies far beyond the end of this small file, so the decode can only succeed if the start
    // of the bits is worked out from the headers.
    qToLittleEndian<quint32>(9999, f.data() + 10);
    Dib d;
    ASSERT_TRUE(decodeBmpFile(f, d));
    EXPECT_EQ(d.image, sample(4, 4));
}

TEST(QuennaBmp, TopDownCoreHeaderRleAndBitfields)
{
    // Shared by all the blocks below. Each decode is therefore an ASSERT: going on after a failure
    // could check pixels left by an earlier block.
    Dib d;
    // Top-down 24 bits: negative height.
    {
        QByteArray a = infoHeader(2, -2, 24, 0);
        // Pixels are stored as blue, green, red. Two of them take 6 bytes, and two zeros pad the
        // row to 8. The first row is red then green, the second blue then black.
        const char rows[] = {0, 0, char(255), 0, char(255), 0, 0, 0, /**/ char(255), 0, 0, 0, 0, 0, 0, 0};
        a.append(rows, 16);
        ASSERT_TRUE(decodePackedDib(a.constData(), a.size(), d));
        EXPECT_EQ(d.image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(d.image.pixel(1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(d.image.pixel(0, 1), qRgb(0, 0, 255));
    }
    // OS/2 core header with a three-byte colour table.
    {
        QByteArray a;
        put32(a, 12);
        put16(a, 8);
        put16(a, 1);
        put16(a, 1);
        put16(a, 1);
        // The length is passed because the data holds zero bytes, at which a plain C string would
        // end.
        a.append("\x00\x00\x00" "\xff\xff\xff", 6);
        a.append("\x55\x00\x00\x00", 4); // 01010101
        ASSERT_TRUE(decodePackedDib(a.constData(), a.size(), d));
        // The highest bit of a byte is the leftmost pixel, so 0x55 begins with colour 0, then
        // colour 1.
        EXPECT_EQ(d.image.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(d.image.pixel(1, 0), qRgb(255, 255, 255));
    }
    // RLE8: a run of 3 pixels of colour 1, end of line, end of bitmap.
    {
        QByteArray a = infoHeader(4, 2, 8, 1, 2);
        a.append("\x00\x00\x00\x00" "\x00\x00\xff\x00", 8);
        a.append("\x03\x01\x00\x00\x00\x01", 6); // run of 3; end of line; end of bitmap
        ASSERT_TRUE(decodePackedDib(a.constData(), a.size(), d));
        // Rows are bottom-up: the first decoded row is the bottom one.
        EXPECT_EQ(d.image.pixel(0, 1), qRgb(255, 0, 0));
        EXPECT_EQ(d.image.pixel(2, 1), qRgb(255, 0, 0));
        // The run covers x = 0 to 2 only, and the pixel it skips shows colour 0.
        EXPECT_EQ(d.image.pixel(3, 1), qRgb(0, 0, 0));
    }
    // RLE4: 4 pixels alternating colours 1 and 2.
    {
        QByteArray a = infoHeader(4, 1, 4, 2, 3);
        a.append("\x00\x00\x00\x00" "\x00\x00\xff\x00" "\x00\xff\x00\x00", 12);
        // The count 4 is in pixels, and the two halves of 0x12 take turns, giving colours 1, 2, 1,
        // 2.
        a.append("\x04\x12\x00\x01", 4);
        ASSERT_TRUE(decodePackedDib(a.constData(), a.size(), d));
        EXPECT_EQ(d.image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(d.image.pixel(1, 0), qRgb(0, 255, 0));
        EXPECT_EQ(d.image.pixel(2, 0), qRgb(255, 0, 0));
    }
    // 16 bits with 5-6-5 bit fields after a 40-byte header.
    {
        QByteArray a = infoHeader(1, 1, 16, 3);
        put32(a, 0xF800);
        put32(a, 0x07E0);
        put32(a, 0x001F);
        // All six green bits are set, and 63 of 63 must scale up to a full 255. The zero after it
        // pads the row to four bytes.
        put16(a, 0x07E0); // full green
        put16(a, 0);
        ASSERT_TRUE(decodePackedDib(a.constData(), a.size(), d));
        EXPECT_EQ(d.image.pixel(0, 0), qRgb(0, 255, 0));
    }
}

TEST(QuennaBmp, LyingHeadersAreRefused)
{
    Dib d;
    QString why;
    // A refusal counts only if it also gives a reason. The text is cleared first so that one from
    // an earlier call cannot pass for it.
    auto refuse = [&](const QByteArray& a) {
        why.clear();
        const bool ok = decodePackedDib(a.constData(), a.size(), d, &why);
        return !ok && !why.isEmpty();
    };
    EXPECT_TRUE(refuse(QByteArray()));
    EXPECT_TRUE(refuse(QByteArray(8, '\0')));
    {
        QByteArray a = infoHeader(4, 4, 24, 0);
        qToLittleEndian<quint32>(5000, a.data()); // header size beyond the data
        EXPECT_TRUE(refuse(a));
    }
    // A row would take 300000 bytes and the whole picture 30000000000, which does not fit in 32
    // bits.
    EXPECT_TRUE(refuse(infoHeader(100000, 100000, 24, 0) + QByteArray(64, '\0')));   // too large
    EXPECT_TRUE(refuse(infoHeader(0, 4, 24, 0) + QByteArray(64, '\0')));            // no width
    EXPECT_TRUE(refuse(infoHeader(4, 0, 24, 0) + QByteArray(64, '\0')));            // no height
    // Four rows of 12 bytes need 48. The neighbouring 24-bit cases carry 64 bytes, so they cannot
    // be refused merely for being short.
    EXPECT_TRUE(refuse(infoHeader(4, 4, 24, 0) + QByteArray(10, '\0')));            // bits too short
    // 0x40000000 entries of four bytes come to 2 to the power of 32, which wraps to 0 in 32-bit
    // arithmetic and would look like an empty table.
    EXPECT_TRUE(refuse(infoHeader(4, 4, 8, 0, 0x40000000) + QByteArray(64, '\0'))); // colour table
    EXPECT_TRUE(refuse(infoHeader(4, 4, 7, 0) + QByteArray(64, '\0')));             // bit count
    EXPECT_TRUE(refuse(infoHeader(4, 4, 24, 4) + QByteArray(64, '\0')));            // JPEG inside
    // 1100 bytes leave room for the full table of 1024, so the refusal comes from the negative
    // height and not from missing data.
    EXPECT_TRUE(refuse(infoHeader(4, -4, 8, 1) + QByteArray(1100, '\0')));          // top-down RLE
    {
        QByteArray a = infoHeader(4, 1, 8, 1, 1);
        a.append("\x00\x00\x00\x00", 4);
        a.append("\x00\x05\x01", 3); // absolute run of 5 with one byte left
        EXPECT_TRUE(refuse(a));
    }
    EXPECT_FALSE(decodeBmpFile(QByteArray("MB") + QByteArray(100, '\0'), d));
    // The signature alone is right, but no header follows it.
    EXPECT_FALSE(decodeBmpFile(QByteArray("BM"), d));
}
