/*
 * Divides a province into one convex cell per town. partitionProvince collects the pixels inside
 * the outline, draws random seeds from them, and repeatedly moves each seed to the centre of the
 * province pixels its cell catches. The seeds are then sorted and the final cells built from them,
 * so a cell's place in the result follows the sorted order. voronoiCell makes a cell by cutting
 * the bounding rectangle once against every other seed.
 */
#include "TownPartition.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace mapgen {

namespace {

// splitmix64: the same numbers on every platform, unlike the standard distributions.
struct Random {
    quint64 state;
    quint64 next()
    {
        quint64 z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // The top 53 bits over 2^53 give a value from 0 up to but not including 1, so scaling by a
    // list's size never yields an index past its end.
    double unit() { return double(next() >> 11) / double(1ull << 53); }
};

// Keeps the part of a convex polygon on the side of seed a against seed b.
QPolygonF clipToHalfPlane(const QPolygonF& poly, QPointF a, QPointF b)
{
    const QPointF m = (a + b) / 2, n = b - a;
    // Negative on the side of a, zero on the bisector, positive on the side of b. Two equal seeds
    // give zero everywhere and leave the polygon whole.
    auto side = [&](QPointF p) { return (p.x() - m.x()) * n.x() + (p.y() - m.y()) * n.y(); };
    QPolygonF out;
    for (int i = 0; i < poly.size(); ++i) {
        const QPointF p = poly[i], q = poly[(i + 1) % poly.size()];
        const double sp = side(p), sq = side(q);
        if (sp <= 0)
            out << p;
        // The edge crosses the bisector: with sp = -3 and sq = 1 the new corner lies 0.75 of the
        // way from p to q. A corner exactly on the line is already kept above.
        if ((sp < 0 && sq > 0) || (sp > 0 && sq < 0))
            out << p + (q - p) * (sp / (sp - sq));
    }
    return out;
}

QList<QPoint> insidePixels(const QList<QPolygonF>& outline, QSize size)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter p(&image);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const QPolygonF& r : outline)
            path.addPolygon(r);
        p.fillPath(path, Qt::white);
    }
    QList<QPoint> pixels;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            if (line[x] > 127)
                pixels << QPoint(x, y);
    }
    return pixels;
}

QList<QPolygonF> cellsOf(const QList<QPointF>& seeds, const QRectF& bounds)
{
    QList<QPolygonF> cells;
    for (int i = 0; i < seeds.size(); ++i)
        cells << voronoiCell(seeds, i, bounds);
    return cells;
}

} // namespace

QPolygonF voronoiCell(const QList<QPointF>& seeds, int index, const QRectF& bounds)
{
    QPolygonF cell;
    cell << bounds.topLeft() << bounds.topRight() << bounds.bottomRight() << bounds.bottomLeft();
    for (int j = 0; j < seeds.size() && cell.size() >= 3; ++j)
        if (j != index)
            cell = clipToHalfPlane(cell, seeds[index], seeds[j]);
    return cell;
}

QList<QPolygonF> partitionProvince(const QList<QPolygonF>& outline, QSize mapSize, int townCount, quint64 seed)
{
    const QRectF bounds(-1, -1, mapSize.width() + 2, mapSize.height() + 2);
    const QList<QPoint> inside = insidePixels(outline, mapSize);
    // With one town, or fewer pixels than towns, there is nothing to divide: each town gets the
    // whole rectangle, and a count of 0 still returns one.
    if (townCount <= 1 || inside.size() < townCount)
        return QList<QPolygonF>(std::max(townCount, 1), QPolygonF(bounds));

    Random random{seed};
    QList<QPointF> seeds;
    for (int i = 0; i < townCount; ++i) {
        const QPoint p = inside[int(random.unit() * inside.size())];
        seeds << QPointF(p.x() + 0.2 + 0.6 * random.unit(), p.y() + 0.2 + 0.6 * random.unit());
    }
    // Lloyd steps: move each seed to the centre of the province pixels nearest to it.
    QImage ids(mapSize, QImage::Format_RGB32);
    for (int round = 0; round < 4; ++round) {
        const QList<QPolygonF> cells = cellsOf(seeds, bounds);
        ids.fill(0);
        {
            QPainter p(&ids);
            p.setPen(Qt::NoPen);
            for (int i = 0; i < cells.size(); ++i) {
                // The cell number is painted as a colour, shifted by one so that 0 means no cell.
                // Antialiasing must stay off, since blended edges would read as other numbers.
                p.setBrush(QColor::fromRgb(QRgb(0xff000000u | quint32(i + 1))));
                p.drawPolygon(cells[i]);
            }
        }
        QList<QPointF> sum(townCount, QPointF());
        QList<int> count(townCount, 0);
        for (const QPoint& px : inside) {
            const int id = int(ids.pixel(px) & 0xffffff) - 1;
            if (id >= 0 && id < townCount) {
                sum[id] += QPointF(px.x() + 0.5, px.y() + 0.5);
                ++count[id];
            }
        }
        for (int i = 0; i < townCount; ++i) {
            if (count[i] > 0) {
                seeds[i] = sum[i] / count[i];
            } else { // a cell that caught no pixel starts again somewhere else
                const QPoint p = inside[int(random.unit() * inside.size())];
                seeds[i] = QPointF(p.x() + 0.2 + 0.6 * random.unit(), p.y() + 0.2 + 0.6 * random.unit());
            }
        }
    }
    // Neighbouring codes end up near each other: seeds in bands from north to south,
    // each band read west to east.
    const double band = std::max(1.0, mapSize.height() / std::max(1.0, std::sqrt(double(townCount))));
    // Even bands run west to east and odd ones back, so the order does not jump across the map
    // between bands. With 16 towns on 200 rows a band is 50 high: y = 30 falls in band 0, y = 75
    // in band 1.
    std::sort(seeds.begin(), seeds.end(), [&](QPointF a, QPointF b) {
        const int ba = int(a.y() / band), bb = int(b.y() / band);
        return ba != bb ? ba < bb : (ba % 2 ? a.x() > b.x() : a.x() < b.x());
    });
    return cellsOf(seeds, bounds);
}

} // namespace mapgen
