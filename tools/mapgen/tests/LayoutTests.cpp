// Placing a map in the frame of the map window, and the synthetic town partition.
#include "AreaRaster.h"
#include "MapLayout.h"
#include "TownPartition.h"

#include <QPainterPath>

#include <gtest/gtest.h>

using namespace mapgen;

TEST(MapLayout, SubMapOffsetsAreTheOnesTheMapWindowComputes)
{
    // The numbers agree with centring in 495 by 409 and dropping the half pixel: (495 - 295) / 2 =
    // 100, while (495 - 300) / 2 = 97.5 gives 97.
    EXPECT_EQ(placementOffset(QSize(295, 209), Placement::SubMap), QPoint(100, 100));
    EXPECT_EQ(placementOffset(QSize(300, 200), Placement::SubMap), QPoint(97, 104));
}

TEST(MapLayout, ShapesStayInTheFrameAndClearOfTheLegend)
{
    // A square, and a shape whose top-right corner would sit under the legend.
    const QList<QList<QPolygonF>> shapes{
        {QPolygonF({{0, 0}, {10, 0}, {10, 10}, {0, 10}})},
        {QPolygonF({{0, 0}, {10, 0}, {10, 3}, {3, 10}, {0, 10}})},
        {QPolygonF({{0, 0}, {40, 0}, {40, 5}, {0, 5}})},
    };
    for (Placement placement : {Placement::Nation, Placement::SubMap}) {
        for (const auto& shape : shapes) {
            const Layout l = fitLayout(shape, placement);
            const QRect placed(l.offset, l.size);
            EXPECT_TRUE(QRect(0, 0, MapFrame::Width, MapFrame::Height).contains(placed));
            QPainterPath path;
            for (const QPolygonF& r : shape)
                path.addPolygon(l.toPixels.map(r));
            // The path is tested and not its bounding box, because a shape with a cut corner may
            // have an empty part of its box under the legend. toPixels gives coordinates within
            // the map, so the offset is added to reach those of the frame.
            EXPECT_FALSE(path.translated(l.offset).intersects(MapFrame::legendRect()))
                << l.size.width() << "x" << l.size.height() << " at " << l.offset.x() << "," << l.offset.y();
            // Only the longer side is tested, as the 40 by 5 strip is far lower than it is wide.
            // Without this check a tiny map would pass the two above.
            EXPECT_GT(std::max(l.size.width(), l.size.height()), 300); // and still large
        }
    }
}

TEST(TownPartition, EveryTownGetsPixelsAndTheResultIsRepeatable)
{
    const QList<QPolygonF> outline{QPolygonF({{10, 10}, {300, 20}, {280, 250}, {40, 200}})};
    const QSize size(320, 270);
    const QList<QPolygonF> cells = partitionProvince(outline, size, 120, 42);
    // The count has to be asserted first, since the loops below would pass on an empty list.
    ASSERT_EQ(cells.size(), 120);
    EXPECT_EQ(cells, partitionProvince(outline, size, 120, 42));
    EXPECT_NE(cells, partitionProvince(outline, size, 120, 43));

    MapDefinition map;
    map.outline = outline;
    map.size = size;
    for (int i = 0; i < cells.size(); ++i)
        map.areas.append({QString::number(i), QString::number(i), "", {cells[i]}});
    const AreaRaster raster(map, size);
    // A town can have a valid polygon and still cover no pixel once drawn, so the raster is asked
    // and not the polygon.
    for (int i = 0; i < cells.size(); ++i)
        EXPECT_FALSE(raster.bounds(i).isNull()) << "town " << i;
    // The towns fill the province: no pixel well inside it is left to nobody.
    EXPECT_NE(raster.owner(150, 100), 0);
    // The outline starts at x = 10 and ends at y = 250, so this pixel is outside it; owner 0 means
    // no town.
    EXPECT_EQ(raster.owner(5, 260), 0);
}

TEST(TownPartition, VoronoiCellsSplitAtTheBisector)
{
    // The sites at x = 10 and x = 30 are equally far from x = 20, so the first cell takes the box
    // from 0 to 20.
    const QPolygonF cell = voronoiCell({{10, 10}, {30, 10}}, 0, QRectF(0, 0, 40, 20));
    EXPECT_DOUBLE_EQ(cell.boundingRect().right(), 20.0);
    EXPECT_DOUBLE_EQ(cell.boundingRect().left(), 0.0);
}
