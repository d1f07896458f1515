/*
 * Paints the charts with a 3-D look using nothing but QPainter. PaintChart3D takes room for title,
 * footnote and legend off the given area, has BuildScene turn the figures into solids, texts and
 * labels, and paints that scene into what is left. Points go through two steps: the View turns
 * them into the viewer's coordinates, and a Placement scales and moves those onto the painter.
 * There is no depth buffer, so nearer things cover farther ones purely by being painted later.
 * Chart3DLabels builds the same scene just to read its label texts.
 */
#include "StatisticChart3D.h"

#include "StatisticChart3DScene.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace modStatisticChart;
using namespace chart3d;

namespace {

constexpr int kLegendPointSize = 7;
constexpr int kLabelPointSize = 8;

QFont pointFont(int size, bool bold = false)
{
    QFont font;
    font.setPointSize(size);
    font.setBold(bold);
    return font;
}

// Lengths are given for the screen's 96 dots per inch; a printer has more.
double unit(const QPainter& painter) { return painter.device() ? painter.device()->logicalDpiY() / 96.0 : 1.0; }

// Widths are in screen pixels and grow with the device: 0.8 at 600 dots per inch becomes 0.8 *
// 6.25 = 5. Font sizes are in points and need no such step.
QPen thinPen(const QPainter& painter, const QColor& colour, double width)
{
    return QPen(colour, width * unit(painter));
}

// The normal is expected in the viewer's coordinates, so the light stays put while the chart
// turns. A brightness of 0.8 becomes 0.8 * 0.62 + 0.08 = 0.576 when unlit and 0.88 in full light.
QColor shaded(const QColor& colour, const QVector3D& normal, bool twoSided)
{
    static const QVector3D light = QVector3D(-0.4f, 0.75f, 0.55f).normalized();
    double lit = QVector3D::dotProduct(normal.normalized(), light);
    if (twoSided)
        lit = std::fabs(lit);
    const double factor = 0.62 + 0.38 * std::max(0.0, lit);
    // Greys have no hue and report -1, which fromHsvF() does not accept.
    return QColor::fromHsvF(colour.hsvHueF() < 0 ? 0 : colour.hsvHueF(), colour.hsvSaturationF(),
                            std::clamp(colour.valueF() * factor + 0.08, 0.0, 1.0));
}

// Screen placement of the viewer's coordinates: scale and offset into a rectangle.
struct Placement {
    double scale = 1;
    QPointF offset;
    QPointF map(const QVector3D& v) const { return QPointF(offset.x() + v.x() * scale, offset.y() - v.y() * scale); }
};

// The first point replaces the bounds instead of widening them; otherwise the origin would always
// be counted in. The values are still the viewer's, with y pointing up.
void extend(QRectF& bounds, bool& any, const QVector3D& v)
{
    const QPointF p(v.x(), v.y());
    if (!any) {
        bounds = QRectF(p, QSizeF(0, 0));
        any = true;
        return;
    }
    bounds.setLeft(std::min(bounds.left(), p.x()));
    bounds.setRight(std::max(bounds.right(), p.x()));
    bounds.setTop(std::min(bounds.top(), p.y()));
    bounds.setBottom(std::max(bounds.bottom(), p.y()));
}

QRectF sceneBounds(const Scene& scene, const View& view)
{
    QRectF bounds;
    bool any = false;
    for (const Face& face : scene.background)
        for (const QVector3D& p : face.points)
            extend(bounds, any, view.point(p));
    for (const Solid& solid : scene.solids)
        for (const Face& face : solid.faces)
            for (const QVector3D& p : face.points)
                extend(bounds, any, view.point(p));
    // Where texts and labels stand counts too, so none falls off the plot.
    for (const Text3D& t : scene.texts)
        extend(bounds, any, view.point(t.anchor));
    for (const Label& l : scene.labels)
        extend(bounds, any, view.point(l.anchor));
    return bounds;
}

Placement place(const Scene& scene, const View& view, const QRectF& plot, bool steady)
{
    QRectF bounds = sceneBounds(scene, view);
    // Fitting each view by itself would make the chart grow and shrink while it is turned. A
    // turning scene is measured from 8 rotations at 4 elevations, 32 views in all, the others from
    // the 4 elevations.
    if (steady && !scene.flat) {
        // The largest extent over the views the turn passes through.
        for (int rotation = 0; rotation < 360; rotation += scene.turns ? 45 : 360)
            for (int elevation = 0; elevation <= 90; elevation += 30)
                bounds = bounds.united(sceneBounds(scene, View(scene.turns ? rotation : 0, elevation, scene.centre)));
    }
    Placement p;
    // Keeps the divisions below from dividing by zero when everything lies on one line or point.
    const double w = std::max(1e-6, bounds.width()), h = std::max(1e-6, bounds.height());
    p.scale = std::min(plot.width() / w, plot.height() / h);
    const QPointF middle((bounds.left() + bounds.right()) / 2, (bounds.top() + bounds.bottom()) / 2);
    // The plus sign undoes the flip in map(): with the plot centred at 100, a middle of 2 and a
    // scale of 10, the offset is 120 and the middle lands on 120 - 20 = 100.
    p.offset = QPointF(plot.center().x() - middle.x() * p.scale, plot.center().y() + middle.y() * p.scale);
    return p;
}

QPolygonF polygon(const QList<QVector3D>& points, const View& view, const Placement& at)
{
    QPolygonF poly;
    for (const QVector3D& p : points)
        poly << at.map(view.point(p));
    return poly;
}

void paintFace(QPainter& painter, const Face& face, const View& view, const Placement& at)
{
    const QVector3D n = view.direction(face.normal);
    // A negative z points away from the viewer. The small tolerance keeps faces seen exactly
    // edge-on from dropping out through rounding.
    if (!face.twoSided && n.z() < -1e-4f)
        return; // turned away
    const QColor fill = shaded(face.colour, n, face.twoSided);
    painter.setBrush(fill);
    // Without an outline the pen has the fill's own colour, which covers the fine gaps that
    // antialiasing leaves between neighbouring faces.
    painter.setPen(face.outline ? thinPen(painter, fill.darker(135), 0.6) : thinPen(painter, fill, 0.8));
    painter.drawPolygon(polygon(face.points, view, at));
}

// The depth of the mean of all face corners, larger being nearer. A corner shared by three faces
// counts three times, and a solid without points gets 0.
double depthOf(const Solid& solid, const View& view)
{
    QVector3D sum;
    int count = 0;
    for (const Face& face : solid.faces)
        for (const QVector3D& p : face.points) {
            sum += p;
            ++count;
        }
    return count ? view.point(sum / float(count)).z() : 0;
}

// Where a text goes from its anchor: across, ending at it (-1), centred (0) or
// starting at it (1); down, above it, beside it or below it.
enum class Vertical { Above, Beside, Below };

void paintText(QPainter& painter, const QPointF& at, const QString& text, int side, Vertical vertical)
{
    const QFontMetricsF fm(painter.font(), painter.device());
    const double w = fm.horizontalAdvance(text);
    double x = at.x() - w / 2;
    if (side < 0)
        x = at.x() - w;
    else if (side > 0)
        x = at.x();
    const double gap = unit(painter);
    // drawText() takes the baseline, not the middle. With an ascent of 12 and a descent of 4 it
    // goes 4 below the anchor, which centres the text on it.
    double y = at.y() + (fm.ascent() - fm.descent()) / 2;
    if (vertical == Vertical::Above)
        y = at.y() - fm.descent() - gap;
    else if (vertical == Vertical::Below)
        y = at.y() + fm.ascent() + gap;
    painter.drawText(QPointF(x, y), text);
}

void paintScene(QPainter& painter, const Scene& scene, const StatisticChartLook& look, const QRectF& plot, bool steady)
{
    // Flat scenes are seen from straight above whatever the look says. Scenes that do not turn
    // follow the chosen elevation but not the rotation.
    const View view(scene.flat ? 0 : scene.turns ? look.rotation : 0, scene.flat ? 90 : look.elevation, scene.centre);
    const Placement at = place(scene, view, plot, steady);
    painter.save();
    for (const Face& face : scene.background) {
        painter.setBrush(face.colour);
        painter.setPen(thinPen(painter, QColor(0xa0, 0xa0, 0xa0), 0.8));
        painter.drawPolygon(polygon(face.points, view, at));
    }
    painter.setPen(thinPen(painter, QColor(0xc0, 0xc0, 0xc0), 0.6));
    for (const auto& [a, b] : scene.grid)
        painter.drawLine(at.map(view.point(a)), at.map(view.point(b)));

    // Solids are painted from the farthest to the nearest, and the faces within each solid
    // likewise. The stable sort keeps the scene's order at equal depth. The pointers refer into
    // the scene, which must not change meanwhile.
    QList<std::pair<double, const Solid*>> order;
    for (const Solid& solid : scene.solids)
        order.append({depthOf(solid, view), &solid});
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, solid] : order) {
        QList<std::pair<double, const Face*>> faces;
        for (const Face& face : solid->faces) {
            QVector3D sum;
            for (const QVector3D& p : face.points)
                sum += p;
            faces.append({view.point(sum / float(face.points.size())).z(), &face});
        }
        std::stable_sort(faces.begin(), faces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [d, face] : faces)
            paintFace(painter, *face, view, at);
    }

    painter.setFont(pointFont(kLabelPointSize));
    painter.setPen(Qt::black);
    // Category names get the room between two categories, as the flat charts do.
    double room = std::numeric_limits<double>::max();
    QPointF previous;
    bool first = true;
    // Finds the smallest sideways distance between neighbouring names: anchors at 100, 160 and 210
    // leave 50. With fewer than two names the start value remains, and nothing is shortened below.
    for (const Text3D& t : scene.texts) {
        if (!t.category)
            continue;
        const QPointF p = at.map(view.point(t.anchor));
        if (!first)
            room = std::min(room, std::fabs(p.x() - previous.x()));
        previous = p;
        first = false;
    }
    const QFontMetricsF fm(painter.font(), painter.device());
    for (const Text3D& t : scene.texts) {
        // In some rotations the names nearly line up behind each other and the room shrinks
        // towards 0, so the width has a lower limit.
        const QString text = t.category && room < 1e6
                                 ? fm.elidedText(t.text, Qt::ElideRight, std::max(8 * unit(painter), room * 0.95))
                                 : t.text;
        paintText(painter, at.map(view.point(t.anchor)), text, t.side,
                  t.side == 0 ? Vertical::Below : Vertical::Beside);
    }
    for (const Label& l : scene.labels) {
        const QPointF tip = at.map(view.point(l.anchor));
        if (l.line) {
            const QPointF from = at.map(view.point(l.from));
            painter.setPen(thinPen(painter, QColor(0x60, 0x60, 0x60), 0.8));
            // Goes upright from the starting point to the height of the tip, then across to it.
            painter.drawPolyline(QPolygonF{from, QPointF(from.x(), tip.y()), tip});
            painter.setPen(Qt::black);
        }
        if (scene.turns) {
            paintText(painter, tip, l.text, 0, Vertical::Above);
            continue;
        }
        // Pies: away from the slice on either side.
        const QPointF from = at.map(view.point(l.from));
        // Less than 2 apart counts as straight above or below, and the text is centred.
        const int side = std::fabs(tip.x() - from.x()) < 2 ? 0 : tip.x() < from.x() ? -1 : 1;
        paintText(painter, tip, l.text, side, l.below ? Vertical::Below : Vertical::Above);
    }
    painter.restore();
}

QRectF paintLegend(QPainter& painter, const Scene& scene, const QRectF& area)
{
    painter.save();
    painter.setFont(pointFont(kLegendPointSize));
    const QFontMetricsF fm(painter.font(), painter.device());
    double width = 0;
    for (const QString& entry : scene.legend)
        width = std::max(width, fm.horizontalAdvance(entry));
    const double u = unit(painter);
    const double box = fm.height() * 0.8, line = fm.height() * 1.3;
    // The padding is made of steps of 6: one before the box, one after it and one after the text,
    // which gives the 18. The 24 leaves one more step free at the right edge.
    const QRectF frame(area.right() - width - box - 24 * u, area.center().y() - line * scene.legend.size() / 2 - 6 * u,
                       width + box + 18 * u, line * scene.legend.size() + 12 * u);
    painter.setPen(thinPen(painter, QColor(0xa0, 0xa0, 0xa0), 0.8));
    painter.setBrush(Qt::white);
    painter.drawRect(frame);
    for (int i = 0; i < scene.legend.size(); ++i) {
        const double y = frame.top() + 6 * u + i * line;
        // value() gives a default colour if there are fewer colours than entries, where at() would
        // stop the program.
        painter.setBrush(scene.legendColours.value(i));
        painter.drawRect(QRectF(frame.left() + 6 * u, y + (line - box) / 2, box, box));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(frame.left() + 12 * u + box, y + (line + fm.ascent() - fm.descent()) / 2),
                         scene.legend.at(i));
        // Back to grey for the border of the next box, after the black of the text.
        painter.setPen(thinPen(painter, QColor(0xa0, 0xa0, 0xa0), 0.8));
    }
    painter.restore();
    return frame;
}

} // namespace

bool IsChart3DType(int type)
{
    switch (type) {
    case Bar3D:
    case Line3D:
    case Area3D:
    case Step3D:
    case Combination3D:
    case HorizontalBar3D:
    case ClusteredBar3D:
    case Pie3D:
    case Doughnut3D:
    case Gantt3D:
    case Surface3D:
    case Contour2D:
    case Scatter3D:
    case XYZ3D:
        return true;
    default:
        return false;
    }
}

// Each part takes its space off plot before the next is placed, so the order matters: title,
// footnote, legend, then the drawing. The painter's state is restored at the end.
void PaintChart3D(QPainter& painter, const QRectF& area, const StatisticChartFigures& figures,
                  const StatisticChartLook& look, bool steady)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const double u = unit(painter);
    QRectF plot = area.adjusted(10 * u, 8 * u, -10 * u, -8 * u);
    if (!figures.title.isEmpty()) {
        painter.setFont(pointFont(11, true));
        const QFontMetricsF fm(painter.font(), painter.device());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left(), plot.top(), plot.width(), fm.height() * 1.5), Qt::AlignCenter,
                         figures.title);
        plot.setTop(plot.top() + fm.height() * 1.6);
    }
    if (!figures.footnote.isEmpty()) {
        painter.setFont(pointFont(kLabelPointSize));
        const QFontMetricsF fm(painter.font(), painter.device());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left(), plot.bottom() - fm.height() * 1.4, plot.width(), fm.height() * 1.4),
                         Qt::AlignCenter, figures.footnote);
        plot.setBottom(plot.bottom() - fm.height() * 1.6);
    }
    const Scene scene = BuildScene(figures, look);
    if (look.legend && !scene.legend.isEmpty()) {
        const QRectF legend = paintLegend(painter, scene, plot);
        plot.setRight(legend.left() - 8 * u);
    }
    // Room for the axis texts and labels around the drawing.
    const double marginX = std::min(90 * u, plot.width() * 0.12), marginY = std::min(40 * u, plot.height() * 0.1);
    // A plot of 500 by 300 on screen loses min(90, 60) = 60 at each side and min(40, 30) = 30
    // above and below, leaving 380 by 240.
    plot.adjust(marginX, marginY, -marginX, -marginY);
    // With no room or no solids, the title, footnote and legend still stand.
    if (plot.width() > 1 && plot.height() > 1 && !scene.solids.isEmpty())
        paintScene(painter, scene, look, plot, steady);
    painter.restore();
}

// Gives the texts in the order they are painted, without needing a painter.
QStringList Chart3DLabels(const StatisticChartFigures& figures, const StatisticChartLook& look)
{
    QStringList out;
    for (const Label& l : BuildScene(figures, look).labels)
        out << l.text;
    return out;
}
