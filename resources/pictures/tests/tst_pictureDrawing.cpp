// The pictures we draw: a country fitted with its margin, transparent around
// it, its outline outside only, no seam between neighbouring areas, holes kept;
// the logo's size and depth.
#include "PictureDrawing.h"

#include <gtest/gtest.h>

namespace {

QPolygonF square(qreal lon, qreal lat, qreal side)
{
    return QPolygonF(QRectF(lon, lat, side, side));
}

bool near(QRgb a, const QColor& b)
{
    return qAbs(qRed(a) - b.red()) < 8 && qAbs(qGreen(a) - b.green()) < 8 && qAbs(qBlue(a) - b.blue()) < 8
           && qAlpha(a) == 255;
}

TEST(PictureDrawing, ACountryIsFilledInsideItsOutlineWithoutSeams)
{
    // Two neighbouring areas on the equator, 2° × 2° each; the first has a hole.
    const QList<pictures::Area> areas = {{{square(0, 0, 2), square(0.5, 0.5, 1)}, 0}, {{square(2, 0, 2)}, 1}};
    const QColor fill(0x40, 0xa0, 0x40), border(0x10, 0x10, 0x60);
    const QImage picture = pictures::CountryPicture(areas, QSize(100, 100), {{fill}, border, 2.0, QColor(), 0});
    ASSERT_EQ(picture.size(), QSize(100, 100));
    // 4° by 2° fitted into 80 pixels of width: 20 per degree, centred: x 10 to 90, y 30 to 70.
    EXPECT_EQ(qAlpha(picture.pixel(5, 50)), 0) << "the margin";
    EXPECT_EQ(qAlpha(picture.pixel(50, 25)), 0) << "above the country";
    EXPECT_TRUE(near(picture.pixel(70, 50), fill));
    EXPECT_TRUE(near(picture.pixel(50, 50), fill)) << "no line where the two areas meet";
    EXPECT_EQ(qAlpha(picture.pixel(30, 50)), 0) << "the hole";
    EXPECT_TRUE(near(picture.pixel(8, 50), border)) << "the outline lies outside the country";
    EXPECT_TRUE(near(picture.pixel(12, 50), fill));
}

TEST(PictureDrawing, LongitudesNarrowWithTheLatitude)
{
    // At 60° north a degree of longitude is half a degree of latitude.
    const QList<pictures::Area> areas = {{{square(10, 59, 2)}, 0}};
    const QImage picture = pictures::CountryPicture(areas, QSize(100, 100), {{Qt::red}, Qt::black, 1.0, QColor(), 0});
    int left = 100, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (qAlpha(picture.pixel(x, y)) > 128) {
                left = qMin(left, x), right = qMax(right, x), top = qMin(top, y), bottom = qMax(bottom, y);
            }
    const double ratio = double(bottom - top + 1) / double(right - left + 1);
    EXPECT_NEAR(ratio, 2.0, 0.15);
}

TEST(PictureDrawing, TheLogoIsOpaqueAndOfItsSize)
{
    const QImage logo = pictures::ProgramLogo({Qt::yellow, Qt::red});
    EXPECT_EQ(logo.size(), QSize(200, 74));
    EXPECT_FALSE(logo.hasAlphaChannel());
    EXPECT_EQ(logo.depth(), 24);
}

} // namespace
