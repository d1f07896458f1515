/*
 * Writes column layouts for three grids to a text file and reads them back into grids that already
 * exist. The round trip must restore visibility, order and width by grid and column index, while
 * captions stay as the program set them. Unusable lines must not stop the lines after them from
 * being read.
 */
#include "modGridLayoutFile.h"

#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using modGridLayoutFile::GridLayouts;

namespace {

GridLayouts smallGrids()
{
    GridLayouts g;
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < 2; ++c) {
            GridColumn col;
            col.field = QStringLiteral("f%1").arg(c);
            // The outer spaces show that the writer trims captions: " Column 0 " must come out as
            // "CAPTION = Column 0".
            col.caption = QStringLiteral(" Column %1 ").arg(c);
            col.order = c;
            col.width = 1440;
            g[size_t(t)] << col;
        }
    return g;
}

} // namespace

TEST(AreaGridLayoutFile, WritesTheExactLines)
{
    TempDir dir;
    GridLayouts g = smallGrids();
    g[0][1].visible = false;
    g[0][1].width = 2000;
    ASSERT_TRUE(modGridLayoutFile::SaveGridFormatToFile(dir.file("Grid.ini"), g, {"Customers", "Product", "PxC"}));
    QFile f(dir.file("Grid.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("[GRID 0]\r\n NAME = Customers\r\n  [COLUMNS 0]\r\n   CAPTION = Column 0\r\n"
                                "   VISIBLE = 1\r\n   ORDER = 0\r\n   WIDTH = 1440\r\n  [COLUMNS 1]\r\n"
                                "   CAPTION = Column 1\r\n   VISIBLE = 0\r\n   ORDER = 1\r\n   WIDTH = 2000\r\n"
                                "[GRID 1]\r\n NAME = Product\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("   WIDTH = 1440\r\n"));
}

TEST(AreaGridLayoutFile, ReadBackKeepsVisibilityOrderAndWidthButNotCaptions)
{
    TempDir dir;
    GridLayouts g = smallGrids();
    g[2][0].visible = false;
    // Swapping the orders must not move the list entries: index 0 still holds order 1 after
    // loading.
    g[2][0].order = 1;
    g[2][1].order = 0;
    g[2][1].width = 999;
    ASSERT_TRUE(modGridLayoutFile::SaveGridFormatToFile(dir.file("Grid.ini"), g, {"a", "b", "c"}));

    GridLayouts back = smallGrids();
    // The file holds "Column 0" here, so a loader that took captions from it would overwrite this
    // text.
    back[2][0].caption = "Kept";
    ASSERT_TRUE(modGridLayoutFile::LoadGridFormatFromFile(dir.file("Grid.ini"), back));
    EXPECT_FALSE(back[2][0].visible);
    EXPECT_EQ(back[2][0].order, 1);
    EXPECT_EQ(back[2][1].order, 0);
    EXPECT_EQ(back[2][1].width, 999);
    EXPECT_EQ(back[2][0].caption, "Kept");
    EXPECT_TRUE(back[0][0].visible);
}

TEST(AreaGridLayoutFile, BadLinesAreSkippedAndUnavailableColumnsStayHidden)
{
    TempDir dir;
    // "wide" leaves the width at 1440, yet the ORDER after it still counts; 1234.7 is cut to 1234.
    // Column 9 and grid 7 don't exist in the target.
    const QString path = dir.write("Grid.ini",
                                   "[GRID 0]\n  [COLUMNS 0]\n   VISIBLE = 1\n   WIDTH = wide\n   ORDER = 1\n"
                                   "  [COLUMNS 1]\n   VISIBLE = 1\n   WIDTH = 1234.7\n  [COLUMNS 9]\n   WIDTH = 5\n"
                                   "[GRID 7]\n  [COLUMNS 0]\n   WIDTH = 5\ngarbage\n");
    GridLayouts g = smallGrids();
    // VISIBLE = 1 must not show an unavailable column, whereas the hidden but available column 1
    // must appear.
    g[0][0].unavailable = true;
    g[0][0].visible = false;
    g[0][1].visible = false;
    ASSERT_TRUE(modGridLayoutFile::LoadGridFormatFromFile(path, g));
    EXPECT_FALSE(g[0][0].visible);
    EXPECT_EQ(g[0][0].width, 1440);
    EXPECT_EQ(g[0][0].order, 1);
    EXPECT_TRUE(g[0][1].visible);
    EXPECT_EQ(g[0][1].width, 1234);

    EXPECT_FALSE(modGridLayoutFile::LoadGridFormatFromFile(dir.file("missing.ini"), g));
}
