/*
 * Paints each toolbar picture from vector shapes on a 48 by 48 grid and packs three bitmap sizes
 * of it into one icon. ToolbarIcon prepares a painter for each size, scales it and hands it to the
 * one draw function the Picture value selects. The draw functions therefore work in grid
 * coordinates and never see the pixel size. Each sets its own pen and brush before painting, so
 * none depends on what another left behind.
 */
#include "modToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace modToolbarIcons {
namespace {

const QColor kBlue(0x1f, 0x4f, 0xa8);
const QColor kDark(0x30, 0x30, 0x30);

void drawMap(QPainter& p)
{
    // A folded map with a pin.
    const QPolygonF sheet({{4, 10}, {16, 6}, {28, 10}, {40, 6}, {40, 38}, {28, 42}, {16, 38}, {4, 42}});
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(QColor(0xd8, 0xe8, 0xc8));
    p.drawPolygon(sheet);
    p.drawLine(QPointF(16, 6), QPointF(16, 38));
    p.drawLine(QPointF(28, 10), QPointF(28, 42));
    QPainterPath pin;
    // The outline starts at the tip and runs up the left side to (16, 18). The arc's box has its
    // centre at (24, 18) and radius 8; starting at 180 degrees and sweeping -180 goes clockwise
    // over the top to (32, 18), where the last curve returns to the tip.
    pin.moveTo(24, 32);
    pin.cubicTo(18, 24, 16, 21, 16, 18);
    pin.arcTo(16, 10, 16, 16, 180, -180);
    pin.cubicTo(32, 21, 30, 24, 24, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0x20, 0x20));
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(24, 18), 3, 3);
}

void drawStatistics(QPainter& p)
{
    p.setPen(QPen(kDark, 2));
    p.drawLine(6, 40, 42, 40);
    p.drawLine(6, 40, 6, 6);
    p.setPen(Qt::NoPen);
    const int heights[] = {14, 24, 18, 30};
    const QColor colours[] = {kBlue, QColor(0x2e, 0x8b, 0x57), QColor(0xe0, 0x8a, 0x00), QColor(0xc8, 0x20, 0x20)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // Painter y grows downwards, so the top is the foot minus the height: 14 gives 24, 30
        // gives 8, all standing on 38. A step of 8 with a width of 6 leaves a gap of 2.
        p.drawRect(QRectF(10 + i * 8, 38 - heights[i], 6, heights[i]));
    }
}

void drawReports(QPainter& p)
{
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(Qt::white);
    QPainterPath page;
    page.moveTo(10, 4);
    page.lineTo(30, 4);
    page.lineTo(38, 12);
    page.lineTo(38, 44);
    page.lineTo(10, 44);
    page.closeSubpath();
    p.drawPath(page);
    // These two lines turn the cut corner into a folded one.
    p.drawLine(QPointF(30, 4), QPointF(30, 12));
    p.drawLine(QPointF(30, 12), QPointF(38, 12));
    p.setPen(QPen(kBlue, 2));
    for (int y = 18; y <= 38; y += 5)
        p.drawLine(15, y, 33, y);
}

void drawFilter(QPainter& p)
{
    const QPolygonF funnel({{6, 8}, {42, 8}, {28, 24}, {28, 40}, {20, 44}, {20, 24}});
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(QColor(0xf0, 0xc0, 0x30));
    p.drawPolygon(funnel);
}

void drawImport(QPainter& p)
{
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(QColor(0xc8, 0xd8, 0xf0));
    p.drawRect(QRectF(6, 26, 36, 16));
    QPainterPath arrow;
    arrow.moveTo(20, 4);
    arrow.lineTo(28, 4);
    arrow.lineTo(28, 18);
    arrow.lineTo(34, 18);
    arrow.lineTo(24, 30);
    arrow.lineTo(14, 18);
    arrow.lineTo(20, 18);
    arrow.closeSubpath();
    // Painted after the box, so the arrow's tip at y 30 covers the box's upper edge at y 26.
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    p.drawPath(arrow);
}

void drawExit(QPainter& p)
{
    p.setPen(QPen(kDark, 1.5));
    p.setBrush(QColor(0xa0, 0x70, 0x40));
    p.drawRect(QRectF(8, 4, 22, 40));
    p.setBrush(kDark);
    p.drawEllipse(QPointF(25, 25), 1.5, 1.5);
    QPainterPath arrow;
    arrow.moveTo(30, 21);
    arrow.lineTo(38, 21);
    arrow.lineTo(38, 16);
    arrow.lineTo(45, 24);
    arrow.lineTo(38, 32);
    arrow.lineTo(38, 27);
    arrow.lineTo(30, 27);
    arrow.closeSubpath();
    p.setBrush(QColor(0xc8, 0x20, 0x20));
    p.drawPath(arrow);
}

} // namespace

QIcon ToolbarIcon(Picture picture)
{
    QIcon icon;
    for (int size : {24, 32, 48}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it is cleared before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // For size 24 the factor is 0.5, so grid point 42 lands on pixel 21.
        p.scale(size / 48.0, size / 48.0);
        switch (picture) {
        case Picture::Map: drawMap(p); break;
        case Picture::Statistics: drawStatistics(p); break;
        case Picture::Reports: drawReports(p); break;
        case Picture::Filter: drawFilter(p); break;
        case Picture::Import: drawImport(p); break;
        case Picture::Exit: drawExit(p); break;
        }
        // The painter must let go of the pixmap before the icon takes it.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace modToolbarIcons
