// The host's drawing on the panel: shapes with the pen, brush and raster
// operation of the drawing properties, pictures (with a mask half) and the
// copying back of the panel or wallpaper image. Everything but Paint goes to
// the window and into the panel image, so it survives a repaint.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaGeometry.h"
#include "QuennaText.h"
#include "QuennaViewSupport.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

using namespace QuennaText;
using namespace QuennaViewSupport;

// The Draw functions put their arguments in an array and name the figure by a number. drawShape
// works out from that number how many values to read, so the array length and the number have to
// agree.
short QuennaCore::DrawRectangle(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    const int a[] = {x1, y1, x2, y2};
    return view().drawShape(0, a);
}
short QuennaCore::DrawEllipse(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    const int a[] = {x1, y1, x2, y2};
    return view().drawShape(1, a);
}
short QuennaCore::DrawRoundRect(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3)
{
    const int a[] = {x1, y1, x2, y2, x3, y3};
    return view().drawShape(2, a);
}
// For arc, chord and pie the first four values give the box of the ellipse. The last two points
// only set the directions of the start and end radials and need not lie on the curve.
short QuennaCore::DrawArc(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4)
{
    const int a[] = {x1, y1, x2, y2, x3, y3, x4, y4};
    return view().drawShape(3, a);
}
short QuennaCore::DrawChord(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4)
{
    const int a[] = {x1, y1, x2, y2, x3, y3, x4, y4};
    return view().drawShape(4, a);
}
short QuennaCore::DrawPie(qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 x3, qint32 y3, qint32 x4, qint32 y4)
{
    const int a[] = {x1, y1, x2, y2, x3, y3, x4, y4};
    return view().drawShape(5, a);
}
// The third value is the radius, not a coordinate: drawShape builds the box from the centre and
// this distance.
short QuennaCore::DrawCircle(qint32 x1, qint32 y1, qint32 x2)
{
    const int a[] = {x1, y1, x2};
    return view().drawShape(6, a);
}
short QuennaCore::DrawLine(qint32 x1, qint32 y1, qint32 x2, qint32 y2)
{
    const int a[] = {x1, y1, x2, y2};
    return view().drawShape(10, a);
}
short QuennaCore::DrawPicture(const QString& Path, qint32 x, qint32 y) { return view().drawPicture(Path, x, y, false); }
short QuennaCore::DrawTranspPicture(const QString& Path, qint32 x, qint32 y) { return view().drawPicture(Path, x, y, true); }
short QuennaCore::Paint(qint32 x, qint32 y, qint32 w, qint32 h, short which) { return view().paintFrom(x, y, w, h, which); }

namespace {
// Style 5 is only a solid line here; drawShape keeps it inside the box by shrinking the box.
Qt::PenStyle penStyle(int s)
{
    switch (s) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine; // 0, 5 (inside frame) and any other
    }
}

Qt::BrushStyle brushStyle(int s)
{
    switch (s) {
    case 0: return Qt::NoBrush;
    case 1: return Qt::SolidPattern;
    case 3: return Qt::CrossPattern;
    case 4: return Qt::DiagCrossPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::HorPattern;
    case 7: return Qt::VerPattern;
    default: return Qt::BDiagPattern; // 2 and any other
    }
}

// DrawMode to the raster operation; black, white and no-operation are
// handled by the caller.
QPainter::CompositionMode rasterOp(int mode)
{
    switch (mode) {
    case 4: return QPainter::RasterOp_NotDestination;
    case 6: return QPainter::RasterOp_NotSource;
    case 7: return QPainter::RasterOp_SourceOrNotDestination;
    case 8: return QPainter::RasterOp_SourceAndNotDestination;
    case 9: return QPainter::RasterOp_NotSourceOrDestination;
    case 10: return QPainter::RasterOp_NotSourceAndDestination;
    case 11: return QPainter::RasterOp_SourceOrDestination;
    case 12: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 13: return QPainter::RasterOp_SourceAndDestination;
    case 14: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceXorDestination;
    case 16: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver; // 5 copy pen and any other
    }
}

// Angle in Qt's sixteenths of a degree, counter-clockwise from three o'clock,
// of the radial from the centre through p.
double angleTo(const QRectF& box, const QPointF& p)
{
    const QPointF c = box.center();
    // The value returned is in plain degrees from -180 to 180; drawShape multiplies it by 16. The
    // y difference is negated because image rows count downwards: with the centre at (50,50), the
    // point (50,0) gives 90.
    return qRadiansToDegrees(std::atan2(-(p.y() - c.y()), p.x() - c.x()));
}
} // namespace

short QuennaView::drawShape(int shape, const int* args)
{
    const QuennaProperties& p = c.m_p;
    int a[8];
    // Circle reads 3 values, round rectangle 6, arc, chord and pie 8, the others 4. A count larger
    // than the caller's array would read past its end; unused slots become 0.
    const int count = shape == 6 ? 3 : shape == 2 ? 6 : (shape >= 3 && shape <= 5) ? 8 : 4;
    for (int i = 0; i < 8; ++i)
        a[i] = i < count ? QuennaGeometry::boundedCoordinate(args[i]) : 0;
    // Leaves before any image is made or any area is reported as changed, yet still answers 1.
    if (p.DrawMode == 3)
        return 1; // no operation
    ensureScreen();
    QColor colour = toQColor(p.ForeColor);
    if (p.DrawMode == 1)
        colour = Qt::black;
    else if (p.DrawMode == 2)
        colour = Qt::white;
    // The shape's box, right and bottom edges excluded as the original's
    // drawing model does.
    QRect box;
    // A circle at (50,50) with radius 10 gets the box 40 to 59 on both axes. Other shapes may have
    // their corners in either order: 20 and 10 give 10 to 19.
    if (shape == 6)
        box = QRect(QPoint(a[0] - a[2], a[1] - a[2]), QPoint(a[0] + a[2] - 1, a[1] + a[2] - 1));
    else
        box = QRect(QPoint(qMin(a[0], a[2]), qMin(a[1], a[3])), QPoint(qMax(a[0], a[2]) - 1, qMax(a[1], a[3]) - 1));
    const int penWidth = qBound(0, int(p.PenWidth), 4096);
    // The margin covers the pen outside the box and also a flat box. A line from (0,0) to (10,0)
    // with pen width 0 has a box of height 0, but its dirty area runs from (-1,-1) to (11,1).
    const QRect dirty = box.adjusted(-penWidth - 1, -penWidth - 1, penWidth + 2, penWidth + 2);
    for (QImage* target : {&m_screen, &c.m_panel}) {
        if (target->isNull())
            continue;
        QPainter painter(target);
        QPen pen(colour, qMax(1, penWidth), penStyle(p.PenStyle));
        // Flat caps stop the line at its end point instead of half a pen width beyond it; miter
        // joins keep rectangle corners sharp.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(QBrush(colour, brushStyle(p.FillStyle)));
        // In opaque mode the gaps of dashed pens and hatched brushes are filled with BackColor.
        painter.setBackgroundMode(p.BackgroundMode == 0 ? Qt::OpaqueMode : Qt::TransparentMode);
        painter.setBackground(toQColor(p.BackColor));
        painter.setCompositionMode(rasterOp(p.DrawMode));
        QRect inner = box;
        if (p.PenStyle == 5 && penWidth > 1) {
            // Half of the pen lies outside the outline, so the outline moves inwards: width 5
            // shrinks the box by 2 on each side.
            const int h = penWidth / 2;
            inner = box.adjusted(h, h, -h, -h); // the pen stays inside the box
        }
        const QRectF rf(inner.x(), inner.y(), inner.width(), inner.height());
        switch (shape) {
        case 0:
            // With a one pixel pen QPainter covers width + 1 pixels, so 1 is taken off to end on
            // the box's last pixel.
            painter.drawRect(inner.x(), inner.y(), inner.width() - 1, inner.height() - 1);
            break;
        case 1:
        case 6:
            painter.drawEllipse(inner.x(), inner.y(), inner.width() - 1, inner.height() - 1);
            break;
        case 2:
            // The host gives the full width and height of the corner ellipse, Qt wants radii: 10
            // becomes 5.
            painter.drawRoundedRect(QRectF(inner.x(), inner.y(), inner.width() - 1, inner.height() - 1), a[4] / 2.0,
                                    a[5] / 2.0);
            break;
        case 3:
        case 4:
        case 5: {
            const double start = angleTo(rf, QPointF(a[4], a[5]));
            double span = angleTo(rf, QPointF(a[6], a[7])) - start;
            // Brings the span above 0 and up to 360, so the arc runs counter-clockwise from start
            // to end. Start 90 and end 0 give -90, then 270; two equal directions give the full
            // ellipse.
            while (span <= 0)
                span += 360.0;
            const int s16 = int(std::lround(start * 16)), span16 = int(std::lround(span * 16));
            const QRectF r(inner.x(), inner.y(), inner.width() - 1, inner.height() - 1);
            if (shape == 3)
                painter.drawArc(r, s16, span16);
            else if (shape == 4)
                painter.drawChord(r, s16, span16);
            else
                painter.drawPie(r, s16, span16);
            break;
        }
        case 10: {
            // The end point itself is not drawn.
            const QPoint from(a[0], a[1]), to(a[2], a[3]);
            const QPoint d = to - from;
            // One step is one pixel along the longer axis. From (0,0) to (10,5) there are 10
            // steps, and the line stops at (9,4.5). Equal points give 0 steps, which draws nothing
            // and avoids the division.
            const int steps = qMax(qAbs(d.x()), qAbs(d.y()));
            if (steps > 0) {
                const QPointF last(to.x() - double(d.x()) / steps, to.y() - double(d.y()) / steps);
                painter.drawLine(QPointF(from), last);
            }
            break;
        }
        default:
            break;
        }
        // The painter has to let go of the image before makeOpaque works on it directly.
        painter.end();
        if (p.DrawMode != 5)
            makeOpaque(*target, dirty);
    }
    changed(dirty);
    return 1;
}

// Answers 0 when the bitmap does not exist or cannot be loaded, and then nothing is drawn;
// otherwise 1.
short QuennaView::drawPicture(const QString& path, qint32 x, qint32 y, bool transparent)
{
    const QString name = c.fullName(trim(path));
    if (!c.bitmapExists(name))
        return 0;
    const QImage bmp = c.loadBitmap(name);
    if (bmp.isNull())
        return 0;
    ensureScreen(); // makes the panel image when there is none yet
    const QPoint at(x, y);
    if (!transparent) {
        for (QImage* target : {&c.m_panel, &m_screen}) {
            if (target->isNull())
                continue;
            QPainter painter(target);
            painter.drawImage(at, bmp);
        }
        changed(QRect(at, bmp.size()));
        return 1;
    }
    // The upper half is the picture and the lower half its mask: a bitmap 80 rows high gives rows
    // 0 to 39 and 40 to 79. With an odd height the last row is not used.
    const int h = bmp.height() / 2;
    const QRect picture(0, 0, bmp.width(), h);
    if (!c.m_panel.isNull()) {
        // The panel image is both background and destination. The screen then gets the finished
        // rectangle from it, so the two show the same pixels there.
        combineMasked(c.m_panel, at, c.m_panel, at, bmp, picture, bmp, picture.translated(0, h));
        copyRect(m_screen, c.m_panel, QRect(at, picture.size()));
    }
    changed(QRect(at, picture.size()));
    return 1;
}

// Source and destination use the same coordinates. Only the screen image is written; 2 takes the
// wallpaper and any other number the panel image. The result is 0 in every case.
short QuennaView::paintFrom(qint32 x, qint32 y, qint32 w, qint32 h, short which)
{
    ensureScreen();
    const QImage& src = which == 2 ? c.m_wallpaper : c.m_panel;
    const QRect r(x, y, w, h);
    if (!src.isNull())
        copyRect(m_screen, src, r);
    changed(r);
    return 0;
}
