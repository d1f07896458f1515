/*
 * Paints the program's pictures with QPainter, without any image files. The logo is built in
 * layers, background, map panels, outline and then the pin, so each step covers the one before. A
 * country picture first projects the area rings to pixels and gathers them into paths, by colour
 * for filling and by group for inner borders. It then paints the outline, the fills and the group
 * borders in that order, which the look of the result depends on.
 */
#include "PictureDrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <map>

namespace pictures {

void DrawPin(QPainter& p, const QRectF& box)
{
    // Designed 50 wide and 66 high.
    const qreal sx = box.width() / 50.0;
    const qreal sy = box.height() / 66.0;
    // Maps design coordinates to the box, each axis scaled on its own, so a box of other
    // proportions stretches the pin.
    auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * sx, box.top() + y * sy); };
    // Pen, brush and render hints are put back at the end, so the caller can go on painting with
    // its own.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pin;
    // The path starts at the tip, climbs the left side, crosses the head and comes down the right.
    // The negative sweep makes the arc run clockwise from the left edge over the top.
    pin.moveTo(at(25, 66));
    pin.cubicTo(at(8, 44), at(0, 34), at(0, 25));
    pin.arcTo(QRectF(at(0, 0), at(50, 50)), 180, -180);
    pin.cubicTo(at(50, 34), at(42, 44), at(25, 66));
    QLinearGradient fill(at(0, 0), at(50, 66));
    fill.setColorAt(0, QColor(0x1f, 0x5f, 0xbf));
    fill.setColorAt(1, QColor(0x00, 0x00, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(at(15, 15), at(35, 35)));
    p.restore();
}

QImage ProgramLogo(const QList<QColor>& classes)
{
    QImage logo(200, 74, QImage::Format_RGB888);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 74);
    sky.setColorAt(0, QColor(0xe8, 0xf0, 0xfb));
    sky.setColorAt(1, Qt::white);
    p.fillRect(logo.rect(), sky);

    // A map folded in four panels, each a little grid of areas in the share colours.
    const QPointF top[] = {{14, 16}, {60, 8}, {106, 16}, {152, 8}, {186, 16}};
    const qreal height = 50;
    const int rows = 3;
    // Counts cells across all panels, so the colour sequence carries on from one panel to the
    // next.
    int k = 0;
    for (int panel = 0; panel < 4; ++panel) {
        const QPointF a = top[panel];
        const QPointF b = top[panel + 1];
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < 2; ++col) {
                // u runs along the panel's slanted top edge and v straight down, which makes each
                // cell a parallelogram. In the first panel u = 0.5, v = 0 gives (37, 12), midway
                // between (14, 16) and (60, 8).
                auto corner = [&](qreal u, qreal v) {
                    const QPointF upper = a + (b - a) * u;
                    return upper + QPointF(0, height * v);
                };
                const qreal u0 = col / 2.0, u1 = (col + 1) / 2.0, v0 = qreal(row) / rows, v1 = qreal(row + 1) / rows;
                QPolygonF cell({corner(u0, v0), corner(u1, v0), corner(u1, v1), corner(u0, v1)});
                // The lighter share classes, so that the pin stands out.
                const int light = int(qMin<qsizetype>(6, classes.size()));
                // Steps of five scatter the colours: with six classes the cells take 2, 1, 0, 5,
                // 4, 3 and start again. Without classes a fixed green is used, which also avoids a
                // remainder by zero.
                const QColor c = light == 0 ? QColor(0xd8, 0xe8, 0xc8) : classes[(k * 5 + 2) % light];
                ++k;
                // Folds facing away from the light are a little darker.
                p.setPen(Qt::NoPen);
                p.setBrush(panel % 2 ? c.darker(112) : c);
                p.drawPolygon(cell);
            }
        }
    }
    QPolygonF outline;
    for (const QPointF& t : top)
        outline << t;
    // The lower edge is added from right to left, so the polygon runs round the map without
    // crossing itself.
    for (int i = 4; i >= 0; --i)
        outline << top[i] + QPointF(0, height);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(outline);
    for (int i = 1; i < 4; ++i)
        p.drawLine(top[i], top[i] + QPointF(0, height));

    // Drawn last to lie over the map; 38 by 50 nearly keeps the 50 to 66 design, and the tip lands
    // at (107, 52), next to the middle fold.
    DrawPin(p, QRectF(88, 2, 38, 50));
    return logo;
}

namespace {

// Longitude/latitude to picture pixels.
class Projection {
public:
    Projection(const QList<Area>& areas, const QSize& size)
    {
        QRectF bounds;
        for (const Area& a : areas)
            for (const QPolygonF& r : a.rings)
                bounds = bounds.isNull() ? r.boundingRect() : bounds.united(r.boundingRect());
        m_bounds = bounds;
        // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it is half
        // as long as one of latitude. One factor serves the whole picture.
        m_narrow = qCos(qDegreesToRadians(bounds.center().y()));
        const qreal margin = qMin(size.width(), size.height()) / 10.0;
        const qreal w = bounds.width() * m_narrow;
        const qreal h = bounds.height();
        // The smaller ratio makes both sides fit without distortion. For 200 by 220 pixels the
        // margin is 20, which leaves 160 by 180. Bounds without width or height get scale 1
        // instead of a division by zero.
        m_scale = w > 0 && h > 0 ? qMin((size.width() - 2 * margin) / w, (size.height() - 2 * margin) / h) : 1;
        m_offset = QPointF((size.width() - w * m_scale) / 2, (size.height() - h * m_scale) / 2);
    }
    QPolygonF operator()(const QPolygonF& ring) const
    {
        QPolygonF out;
        out.reserve(ring.size());
        // Latitude grows upwards but pixel rows grow downwards, so y is measured from bottom(),
        // the largest latitude in the bounds.
        for (const QPointF& q : ring)
            out << m_offset + QPointF((q.x() - m_bounds.left()) * m_narrow, m_bounds.bottom() - q.y()) * m_scale;
        return out;
    }

private:
    QRectF m_bounds;
    qreal m_narrow = 1;
    qreal m_scale = 1;
    QPointF m_offset;
};

} // namespace

QImage CountryPicture(const QList<Area>& areas, const QSize& size, const CountryLook& look)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared even when there is nothing to
    // draw.
    picture.fill(Qt::transparent);
    if (areas.isEmpty())
        return picture;
    const Projection project(areas, size);
    std::map<int, QPainterPath> groups;
    std::map<int, QPainterPath> fills;
    const int fillCount = int(look.groupFills.size());
    for (const Area& a : areas) {
        QPainterPath& group = groups[a.group];
        // One path per colour: the rasterizer leaves no seams inside a path.
        QPainterPath& fill = fills[fillCount ? a.group % fillCount : 0];
        for (const QPolygonF& r : a.rings) {
            const QPolygonF ring = project(r);
            // Islands smaller than a pixel or two are only noise on a small picture.
            const QRectF box = ring.boundingRect();
            // Tested after projection, so the limit is in picture pixels, and on the ring's
            // bounding box, not its true area.
            if (box.width() * box.height() < look.leastRing)
                continue;
            group.addPolygon(ring);
            group.closeSubpath();
            fill.addPolygon(ring);
            fill.closeSubpath();
        }
    }
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline first, under the fills: only its outer part stays, and the
    // borders between areas never show. The fills are drawn with a pen of their
    // own colour a pixel wide, which closes the slivers between neighbouring
    // outlines; the outline is that much wider.
    constexpr qreal kSeal = 1.0;
    // Half of a pen's width falls outside the path. With a border of 1.4 the pen is 3.8 wide and
    // reaches 1.9 out; the fill's own pen covers 0.5 of that, leaving 1.4 visible.
    p.setPen(QPen(look.border, 2 * look.borderWidth + kSeal, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(look.border);
    for (const auto& [fill, path] : fills) {
        Q_UNUSED(fill);
        p.drawPath(path);
    }
    for (const auto& [fill, path] : fills) {
        const QColor colour = fillCount ? look.groupFills[fill] : QColor(0xcf, 0xe3, 0xb4);
        p.setPen(QPen(colour, kSeal, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour);
        p.drawPath(path);
    }
    // A single group has no neighbour to be divided from, so its border is skipped.
    if (look.groupBorder.isValid() && groups.size() > 1) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(look.groupBorder, qMax<qreal>(0.5, look.borderWidth / 2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const auto& [group, path] : groups) {
            Q_UNUSED(group);
            // simplified() merges the group's areas into one shape, so the borders between areas
            // of the same group are not drawn.
            p.drawPath(path.simplified());
        }
    }
    return picture;
}

} // namespace pictures
