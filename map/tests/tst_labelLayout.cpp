// Where the value views' labels go: at their designed place when it is free,
// else moved out along the leader line, around the area or in a smaller font,
// and left out when nothing fits; never over another label, its line, the
// legend or the edge of the map.
#include "modLabelLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

using namespace modLabelLayout;

namespace {

const QRect kMap(0, 0, 495, 429);

// A label leaving its area at (x, y) up and to the right, as the map generator
// draws them: a line of 10 × −10, the text 2 right of and 8 above its end.
LabelRequest label(int x, int y, double weight, QSize size = QSize(50, 14))
{
    LabelRequest r;
    r.lineStart = QPoint(x, y);
    r.lineEnd = QPoint(x + 10, y - 10);
    r.textGap = QPoint(2, -8);
    r.weight = weight;
    r.sizes = {size, size - QSize(8, 2)};
    return r;
}

// What no layout may do: a label over another, over another's line or an
// obstacle, or past the edge.
QStringList faults(const QList<PlacedLabel>& placed, const QRect& bounds, const QList<QRect>& obstacles)
{
    QStringList out;
    for (const PlacedLabel& a : placed) {
        if (!bounds.contains(a.box))
            out << QStringLiteral("label %1 leaves the map").arg(a.request);
        for (const QRect& o : obstacles)
            if (a.box.intersects(o))
                out << QStringLiteral("label %1 covers an obstacle").arg(a.request);
        for (const PlacedLabel& b : placed) {
            if (&a == &b)
                continue;
            if (a.box.intersects(b.box))
                out << QStringLiteral("labels %1 and %2 overlap").arg(a.request).arg(b.request);
            if (SegmentTouches(b.lineStart, b.lineEnd, a.box))
                out << QStringLiteral("the line of %1 crosses label %2").arg(b.request).arg(a.request);
        }
    }
    return out;
}

} // namespace

TEST(LabelLayout, SegmentsTouchRectanglesTheyCrossOrReach)
{
    const QRect r(10, 10, 20, 10); // pixels 10..29 × 10..19
    const struct {
        QPoint a, b;
        bool touches;
    } cases[] = {
        {{0, 0}, {40, 40}, true},   {{0, 15}, {5, 15}, false},  {{0, 15}, {10, 15}, true},
        {{20, 0}, {20, 9}, false},  {{20, 0}, {20, 30}, true},  {{15, 12}, {16, 13}, true}, // inside
        {{0, 30}, {40, 30}, false}, {{31, 0}, {45, 25}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SegmentTouches(c.a, c.b, r), c.touches)
            << c.a.x() << "," << c.a.y() << " " << c.b.x() << "," << c.b.y();
}

TEST(LabelLayout, AFreeLabelStandsWhereItsGeometryPutsIt)
{
    const QList<PlacedLabel> placed = PlaceLabels({label(100, 100, 5)}, kMap, {});
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].fontStep, 0);
    EXPECT_EQ(placed[0].lineEnd, QPoint(110, 90));
    EXPECT_EQ(placed[0].box, QRect(112, 82, 50, 14));
}

TEST(LabelLayout, ASmallerFigureGivesWayAlongItsLine)
{
    // Two areas side by side: their labels would cover each other.
    const QList<PlacedLabel> placed = PlaceLabels({label(100, 100, 1), label(110, 104, 9)}, kMap, {});
    ASSERT_EQ(placed.size(), 2);
    EXPECT_EQ(placed[0].request, 1); // the larger first, where it belongs
    EXPECT_EQ(placed[0].box.topLeft(), QPoint(122, 86));
    EXPECT_EQ(placed[1].request, 0);
    EXPECT_EQ(placed[1].fontStep, 0);
    const QPoint out = placed[1].lineEnd - QPoint(100, 100);
    EXPECT_EQ(out.x(), -out.y()) << "still on its line";
    EXPECT_GT(out.x(), 10);
    EXPECT_TRUE(faults(placed, kMap, {}).isEmpty()) << faults(placed, kMap, {}).join("; ").toStdString();
}

TEST(LabelLayout, TheLegendAndTheEdgesStayClear)
{
    const QRect legend(400, 0, 95, 130);
    // One under the legend, one against the right edge, one at the top.
    const QList<LabelRequest> requests = {label(420, 60, 3), label(480, 300, 2), label(200, 4, 1)};
    const QList<PlacedLabel> placed = PlaceLabels(requests, kMap, {legend});
    EXPECT_EQ(placed.size(), 3);
    EXPECT_TRUE(faults(placed, kMap, {legend}).isEmpty()) << faults(placed, kMap, {legend}).join("; ").toStdString();
}

TEST(LabelLayout, InACrowdTheSmallestFiguresAreLeftOut)
{
    // Thirty areas on a small map, all with the same place for their label.
    const QRect small(0, 0, 160, 120);
    QList<LabelRequest> requests;
    for (int i = 0; i < 30; ++i)
        requests.append(label(80 + i % 3, 60 + i % 2, i));
    const QList<PlacedLabel> placed = PlaceLabels(requests, small, {});
    ASSERT_GT(placed.size(), 3);
    ASSERT_LT(placed.size(), 30);
    EXPECT_TRUE(faults(placed, small, {}).isEmpty()) << faults(placed, small, {}).join("; ").toStdString();
    // The larger figures are placed first: the five largest are all there.
    for (int i = 25; i < 30; ++i)
        EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [i](const PlacedLabel& p) { return p.request == i; }))
            << i;
}

TEST(LabelLayout, ALabelTooWideForTheMapShrinks)
{
    const QRect narrow(0, 0, 46, 40);
    const QList<PlacedLabel> placed = PlaceLabels({label(22, 34, 1)}, narrow, {});
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed[0].fontStep, 1);
    EXPECT_EQ(placed[0].box.size(), QSize(42, 12));
    EXPECT_TRUE(narrow.contains(placed[0].box));
}
