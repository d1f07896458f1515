/*
 * Turns the polygons of a map into numbered pixels and derives from them the owner of each pixel,
 * the bounds and an inner point of the areas, and the pairs of adjacent areas. Everything starts
 * from a finer grid of subpixels, where a value is an area's index plus one and 0 is outside.
 * Border marks and pixel owners are both read from that grid; inner points and neighbours look
 * only at the owners. The constructor has to run the steps in that order.
 */
#include "AreaRaster.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>

namespace mapgen {

namespace {

// Borders are this many subpixels deep on each side of an edge: one map pixel in all.
constexpr int BorderReach = 2;

// The factor takes map coordinates to subpixels: with 4, the point (10, 5) lands on (40, 20).
// Odd-even filling makes a ring inside another ring a hole, whatever direction it is drawn in.
QPainterPath pathOf(const QList<QPolygonF>& rings, double factor)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const QTransform t = QTransform::fromScale(factor, factor);
    for (const QPolygonF& r : rings)
        path.addPolygon(t.map(r));
    return path;
}

// Paints each path with its number as colour, without antialiasing, and reads the numbers back.
QVector<quint16> paintNumbers(int w, int h, const QList<QPair<QPainterPath, int>>& paths)
{
    // Colours carry the numbers in their low 16 bits, so a number may not exceed 65535. Smoothed
    // edges would blend two colours into the number of some unrelated area. Where paths overlap,
    // the later one wins.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        for (const auto& [path, number] : paths)
            p.fillPath(path, QColor::fromRgb(QRgb(0xff000000u | quint32(number))));
    }
    QVector<quint16> out(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out[y * w + x] = quint16(line[x] & 0xffff);
    }
    return out;
}

} // namespace

AreaRaster::AreaRaster(const MapDefinition& map, QSize size, Use use)
    : m_size(size), m_subW(size.width() * Supersample), m_subH(size.height() * Supersample),
      m_areaCount(int(map.areas.size()))
{
    // Fills the subpixel grid that the steps below read. Border marks are made for frames only and
    // stay empty for any other use.
    paintAreas(map);
    if (use == Use::Frames)
        markBorders();
    resolveOwners();
    findInnerPoints();
}

void AreaRaster::paintAreas(const MapDefinition& map)
{
    QList<QPair<QPainterPath, int>> paths;
    for (int i = 0; i < map.areas.size(); ++i)
        paths.append({pathOf(map.areas[i].rings, Supersample), i + 1});
    m_sub = paintNumbers(m_subW, m_subH, paths);
    // Without an outline there is nothing to clip against, and the painted cells stand as they
    // are.
    if (map.outline.isEmpty())
        return;
    const QVector<quint16> inside = paintNumbers(m_subW, m_subH, {{pathOf(map.outline, Supersample), 1}});
    // Row order matters: a filled subpixel can serve the next one, so inside the outline 3 0 0 5
    // becomes 3 3 3 5. Where the left side has nothing, the value above is taken.
    for (int y = 0; y < m_subH; ++y) {
        for (int x = 0; x < m_subW; ++x) {
            const int i = y * m_subW + x;
            if (!inside[i])
                m_sub[i] = 0;
            else if (!m_sub[i]) // a hair-thin seam between two cells: give it to a neighbour
                m_sub[i] = x > 0 && m_sub[i - 1] ? m_sub[i - 1] : (y > 0 ? m_sub[i - m_subW] : 0);
        }
    }
}

void AreaRaster::markBorders()
{
    // A subpixel is on a border when the square around it holds another number:
    // sliding minimum and maximum, one pass per axis.
    const int w = m_subW, h = m_subH, r = BorderReach;
    // Splitting the square by axis reads 5 + 5 values for each subpixel instead of 25: lo and hi
    // hold the extremes along the row, and the second pass combines them down the column.
    QVector<quint16> lo(m_sub.size()), hi(m_sub.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            quint16 a = 0xffff, b = 0;
            for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k) {
                a = std::min(a, m_sub[y * w + k]);
                b = std::max(b, m_sub[y * w + k]);
            }
            lo[y * w + x] = a;
            hi[y * w + x] = b;
        }
    }
    m_border = QVector<quint8>(m_sub.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            // Outside subpixels are never marked, so a coast has its border on the land side only,
            // while two touching areas are marked on both sides.
            if (!m_sub[i])
                continue;
            quint16 a = 0xffff, b = 0;
            for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k) {
                a = std::min(a, lo[k * w + x]);
                b = std::max(b, hi[k * w + x]);
            }
            // The edge of the map counts as outside too.
            const bool atEdge = x < r || y < r || x >= w - r || y >= h - r;
            m_border[i] = (a != b || atEdge) ? 1 : 0;
        }
    }
}

void AreaRaster::resolveOwners()
{
    const int w = m_size.width(), h = m_size.height(), s = Supersample;
    m_owner = QVector<quint16>(qsizetype(w) * h, 0);
    m_bounds = QVector<QRect>(m_areaCount, QRect());
    // A pixel holds at most s * s different areas, so these tables cannot overflow. Only their
    // first n entries are valid.
    int counts[s * s];
    quint16 ids[s * s];
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The owner is the area with most subpixels in the pixel; any coverage counts,
            // so that the antialiased rim of the coast belongs to its area.
            int n = 0;
            for (int sy = 0; sy < s; ++sy) {
                for (int sx = 0; sx < s; ++sx) {
                    const quint16 id = m_sub[(y * s + sy) * m_subW + x * s + sx];
                    if (!id)
                        continue;
                    int j = 0;
                    while (j < n && ids[j] != id)
                        ++j;
                    if (j == n) {
                        ids[n] = id;
                        counts[n++] = 0;
                    }
                    ++counts[j];
                }
            }
            if (!n)
                continue;
            // With ids 3 and 7 counted 2 and 5 times, the owner is 7. On a tie max_element returns
            // the first, which is the area met first in row order.
            const int best = int(std::max_element(counts, counts + n) - counts);
            const quint16 id = ids[best];
            m_owner[y * w + x] = id;
            QRect& b = m_bounds[id - 1];
            b = b.isNull() ? QRect(x, y, 1, 1) : b.united(QRect(x, y, 1, 1));
        }
    }
}

void AreaRaster::findInnerPoints()
{
    // Chamfer distance (3-4) from each pixel to the nearest pixel of another owner.
    const int w = m_size.width(), h = m_size.height();
    QVector<int> d(qsizetype(w) * h);
    // Positions off the map count as another owner, so an inner point also keeps away from the
    // map's edge.
    auto same = [&](int x, int y, int id) {
        return x >= 0 && y >= 0 && x < w && y < h && m_owner[y * w + x] == id;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int id = m_owner[y * w + x];
            const bool edge = !id || !same(x - 1, y, id) || !same(x + 1, y, id) || !same(x, y - 1, id)
                              || !same(x, y + 1, id);
            // The start value exceeds any real distance, yet leaves room to add a step cost
            // without overflowing int.
            d[y * w + x] = edge ? 0 : 1 << 28;
        }
    auto relax = [&](int x, int y, int nx, int ny, int cost) {
        const int id = m_owner[y * w + x];
        // Steps stay within one owner, so a distance is never carried across a border.
        if (same(nx, ny, id))
            d[y * w + x] = std::min(d[y * w + x], d[ny * w + nx] + cost);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Two passes are enough: this one takes distances from the left and above, the next
            // from the right and below. A straight step costs 3 and a diagonal 4, close to the
            // ratio 1 to 1.41, so two across and one down cost 7.
            relax(x, y, x - 1, y, 3);
            relax(x, y, x, y - 1, 3);
            relax(x, y, x - 1, y - 1, 4);
            relax(x, y, x + 1, y - 1, 4);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, x + 1, y, 3);
            relax(x, y, x, y + 1, 3);
            relax(x, y, x + 1, y + 1, 4);
            relax(x, y, x - 1, y + 1, 4);
        }
    m_inner = QVector<QPoint>(m_areaCount, QPoint());
    // Starting at -1 lets a thin area whose pixels are all edge, at distance 0, still get a point.
    // An area that owns no pixel keeps the default point.
    QVector<int> best(m_areaCount, -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int id = m_owner[y * w + x];
            if (id && d[y * w + x] > best[id - 1]) {
                best[id - 1] = d[y * w + x];
                m_inner[id - 1] = QPoint(x, y);
            }
        }
}

// Areas are adjacent when pixels of theirs share a side; touching at a corner does not count.
// Looking right and down visits each such contact once.
QList<QPair<int, int>> AreaRaster::neighbours() const
{
    QSet<QPair<int, int>> pairs;
    const int w = m_size.width(), h = m_size.height();
    auto add = [&](int a, int b) {
        if (a && b && a != b)
            pairs.insert({std::min(a, b) - 1, std::max(a, b) - 1});
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x + 1 < w)
                add(m_owner[y * w + x], m_owner[y * w + x + 1]);
            if (y + 1 < h)
                add(m_owner[y * w + x], m_owner[(y + 1) * w + x]);
        }
    QList<QPair<int, int>> out(pairs.begin(), pairs.end());
    // A QSet has no fixed order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace mapgen
