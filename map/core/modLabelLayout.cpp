#include "modLabelLayout.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace modLabelLayout {

namespace {

// How far out along its leader line a label may move, in lengths of the line.
constexpr double kLineScales[] = {1.5, 2, 2.5, 3, 4, 5};
// The distances from the area tried around it, and the directions at each.
constexpr int kRingRadii[] = {14, 22, 32, 44, 58, 74, 92};
constexpr int kRingDirections = 16;
// Labels keep this much room between them.
constexpr int kClearance = 1;
constexpr double kPi = 3.14159265358979323846;

struct Layout {
    QRect bounds;
    QList<QRect> obstacles;
    QList<QPoint> anchors; // where every leader line starts: no label covers another's
    QList<PlacedLabel> placed;

    bool fits(const QPoint& lineStart, const QPoint& lineEnd, const QRect& box) const
    {
        if (!bounds.contains(box))
            return false;
        const QRect padded = box.adjusted(-kClearance, -kClearance, kClearance, kClearance);
        for (const QPoint& a : anchors) {
            if (a != lineStart && padded.contains(a))
                return false;
        }
        // A line may run under an obstacle: the legend is drawn over it.
        for (const QRect& o : obstacles) {
            if (padded.intersects(o))
                return false;
        }
        for (const PlacedLabel& p : placed) {
            if (padded.intersects(p.box) || SegmentTouches(lineStart, lineEnd, p.box) ||
                SegmentTouches(p.lineStart, p.lineEnd, box))
                return false;
        }
        return true;
    }
};

// The box of a label whose line ends at e, standing off in the direction (c, s):
// its nearest side faces the area.
QRect boxAround(const QPoint& e, const QSize& size, double c, double s)
{
    constexpr double side = 0.38; // about 22 degrees off an axis counts as beside it
    const int left = c > side ? e.x() + 1 : c < -side ? e.x() - size.width() : e.x() - size.width() / 2;
    const int top = s > side ? e.y() + 1 : s < -side ? e.y() - size.height() : e.y() - size.height() / 2;
    return QRect(QPoint(left, top), size);
}

// The line's direction; a line of no length counts as going up and right, where
// labels usually stand.
QPointF directionOf(const LabelRequest& r)
{
    const QPoint d = r.lineEnd - r.lineStart;
    return d.isNull() ? QPointF(10, -10) : QPointF(d);
}

bool placeAlongLine(Layout& layout, const LabelRequest& r, int request, int step)
{
    const QSize size = r.sizes[step];
    const QPointF d = directionOf(r);
    auto tryEnd = [&](const QPoint& end) {
        const QRect box(end + r.textGap, size);
        if (!layout.fits(r.lineStart, end, box))
            return false;
        layout.placed.append({request, step, r.lineStart, end, box});
        return true;
    };
    if (tryEnd(r.lineEnd))
        return true;
    for (double scale : kLineScales) {
        if (tryEnd(r.lineStart + (d * scale).toPoint()))
            return true;
    }
    return false;
}

bool placeAround(Layout& layout, const LabelRequest& r, int request, int step)
{
    const QSize size = r.sizes[step];
    const QPointF d = directionOf(r);
    const double designed = std::atan2(d.y(), d.x());
    // The directions nearest the designed one first.
    int order[kRingDirections];
    std::iota(order, order + kRingDirections, 0);
    std::stable_sort(order, order + kRingDirections, [](int a, int b) {
        auto offset = [](int i) { return std::min(i, kRingDirections - i); };
        return offset(a) < offset(b);
    });
    for (int radius : kRingRadii) {
        for (int i : order) {
            const double angle = designed + 2 * kPi * i / kRingDirections;
            const double c = std::cos(angle), s = std::sin(angle);
            const QPoint end = r.lineStart + QPointF(c * radius, s * radius).toPoint();
            const QRect box = boxAround(end, size, c, s);
            if (layout.fits(r.lineStart, end, box)) {
                layout.placed.append({request, step, r.lineStart, end, box});
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool SegmentTouches(const QPoint& a, const QPoint& b, const QRect& r)
{
    if (r.isEmpty())
        return false;
    // Liang-Barsky: clip the segment to the rectangle's pixels.
    const QRectF f(r);
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - f.left(), f.right() - a.x(), a.y() - f.top(), f.bottom() - a.y()};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

QList<PlacedLabel> PlaceLabels(const QList<LabelRequest>& requests, const QRect& bounds, const QList<QRect>& obstacles)
{
    QList<int> order(requests.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return requests[a].weight > requests[b].weight; });

    Layout layout{bounds, obstacles, {}, {}};
    for (const LabelRequest& r : requests)
        layout.anchors.append(r.lineStart);
    for (int i : order) {
        const LabelRequest& r = requests[i];
        bool done = false;
        for (int step = 0; step < r.sizes.size() && !done; ++step)
            done = placeAlongLine(layout, r, i, step);
        for (int step = 0; step < r.sizes.size() && !done; ++step)
            done = placeAround(layout, r, i, step);
    }
    return layout.placed;
}

} // namespace modLabelLayout
