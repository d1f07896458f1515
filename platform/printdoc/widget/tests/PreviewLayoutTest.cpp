// Where each zoom mode puts the pages.
#include <printdoc/PreviewLayout.h>

#include <gtest/gtest.h>

using namespace printdoc;

namespace {

// In twips, 1440 to the inch: 210 mm is about 11906 and 297 mm about 16838.
const QSizeF A4(11906, 16838);

// Lays out equal A4 pages. The resolution is fixed at 96 dpi, so the expected numbers do not
// depend on the screen.
PreviewLayout lay(ZoomMode mode, int pages, int current = 1, QSizeF viewport = QSizeF(800, 600), int percent = 100)
{
    PreviewLayoutInput in;
    in.pageSizes = QVector<QSizeF>(pages, A4);
    in.currentPage = current;
    in.mode = mode;
    in.percent = percent;
    in.viewport = viewport;
    in.dpi = 96;
    return layOutPreview(in);
}

// Touching the border still counts as inside.
bool inside(const QRectF& r, const QSizeF& viewport)
{
    return r.left() >= 0 && r.top() >= 0 && r.right() <= viewport.width() && r.bottom() <= viewport.height();
}

} // namespace

TEST(PreviewLayout, WholePageShowsTheCurrentPageEntireAndCentred)
{
    const PreviewLayout l = lay(ZoomMode::WholePage, 5, 3);
    ASSERT_EQ(l.pages.size(), 1);
    EXPECT_EQ(l.pages[0].page, 3);
    EXPECT_TRUE(inside(l.pages[0].rect, QSizeF(800, 600)));
    // In 800 x 600 an upright page is limited by the height, so it fills the height between the
    // margins and its width follows from the proportions.
    EXPECT_NEAR(l.pages[0].rect.height(), 600 - 2 * PreviewGap, 0.01);
    EXPECT_NEAR(l.pages[0].rect.center().x(), 400, 0.01);
    EXPECT_NEAR(l.pages[0].rect.width() / l.pages[0].rect.height(), A4.width() / A4.height(), 1e-6);
}

TEST(PreviewLayout, PercentageIsOfTheRealSizeAndScrollsWhenLarger)
{
    const PreviewLayout full = lay(ZoomMode::Percentage, 1, 1, QSizeF(800, 600), 100);
    // About 794 pixels wide and 1123 high, so the page is taller than the viewport and needs
    // scrolling. At 25 percent it is about 198 x 281 and fits.
    EXPECT_NEAR(full.pages[0].rect.width(), A4.width() / 1440 * 96, 0.01);
    EXPECT_GT(full.contentSize.height(), 600);
    const PreviewLayout quarter = lay(ZoomMode::Percentage, 1, 1, QSizeF(800, 600), 25);
    EXPECT_NEAR(quarter.pages[0].rect.width(), full.pages[0].rect.width() / 4, 0.01);
    EXPECT_TRUE(inside(quarter.pages[0].rect, QSizeF(800, 600)));
}

TEST(PreviewLayout, PageWidthStretchAndTwoPages)
{
    const PreviewLayout width = lay(ZoomMode::PageWidth, 2);
    EXPECT_NEAR(width.pages[0].rect.width(), 800 - 2 * PreviewGap, 0.01);
    EXPECT_GT(width.contentSize.height(), 600);

    const PreviewLayout stretch = lay(ZoomMode::Stretch, 2);
    // The page and its margins fill the viewport exactly, so centring adds no shift.
    EXPECT_EQ(stretch.pages[0].rect, QRectF(PreviewGap, PreviewGap, 800 - 2 * PreviewGap, 600 - 2 * PreviewGap));

    const PreviewLayout two = lay(ZoomMode::TwoPages, 4, 2);
    ASSERT_EQ(two.pages.size(), 2);
    EXPECT_EQ(two.pages[0].page, 2);
    EXPECT_EQ(two.pages[1].page, 3);
    EXPECT_LT(two.pages[0].rect.right(), two.pages[1].rect.left());
    EXPECT_TRUE(inside(two.pages[1].rect, QSizeF(800, 600)));
    EXPECT_EQ(lay(ZoomMode::TwoPages, 4, 4).pages.size(), 1); // the last page has no next
}

TEST(PreviewLayout, ThumbnailsShowEveryPageInRows)
{
    const PreviewLayout l = lay(ZoomMode::Thumbnail, 11, 1);
    ASSERT_EQ(l.pages.size(), 11);
    // The same sum as in the layout; index perRow is then the first page of the second row,
    // straight below page 1.
    const int perRow = int((800 - PreviewGap) / (ThumbnailWidth + PreviewGap));
    EXPECT_DOUBLE_EQ(l.pages[perRow].rect.left(), l.pages[0].rect.left());
    EXPECT_GT(l.pages[perRow].rect.top(), l.pages[0].rect.bottom());
    EXPECT_DOUBLE_EQ(l.pages[1].rect.top(), l.pages[0].rect.top());
    // With pages of one width, each is the widest and fills the thumbnail width.
    EXPECT_NEAR(l.pages[0].rect.width(), ThumbnailWidth, 0.01);
}

TEST(PreviewLayout, NothingToShow)
{
    EXPECT_TRUE(lay(ZoomMode::WholePage, 0).pages.isEmpty());
    // An empty viewport gives an empty layout even though there are pages.
    EXPECT_TRUE(lay(ZoomMode::WholePage, 3, 1, QSizeF(0, 0)).pages.isEmpty());
    EXPECT_EQ(lay(ZoomMode::WholePage, 3, 9).pages[0].page, 3); // kept within the pages
}
