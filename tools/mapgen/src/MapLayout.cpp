#include "MapLayout.h"

#include <QPainterPath>

#include <cmath>

namespace mapgen {

static constexpr int Margin = 4;

QPoint placementOffset(QSize size, Placement placement)
{
    const int x = int(std::floor((MapFrame::Width - size.width()) / 2.0));
    const double y = placement == Placement::SubMap ? (MapFrame::Height - size.height()) / 2.0 - 10
                                                    : (MapFrame::Height - size.height()) / 2.0;
    return QPoint(x, int(std::floor(y)));
}

Layout fitLayout(const QList<QPolygonF>& shape, Placement placement)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& r : shape)
        path.addPolygon(r);
    const QRectF box = path.boundingRect();
    // Sub-maps are raised by 10 pixels by the map window: keep them inside the frame.
    const int maxH = placement == Placement::SubMap ? MapFrame::Height - 20 : MapFrame::Height - 8;
    const int maxW = MapFrame::Width - 8;
    // One pixel spare for the rounding up of the drawing's size.
    const double fullScale = std::min((maxW - 2 * Margin - 1) / std::max(box.width(), 1e-9),
                                      (maxH - 2 * Margin - 1) / std::max(box.height(), 1e-9));
    Layout layout;
    // The largest scale at which the shape misses the legend. Blank space added to the
    // right of or above the drawing moves it, once centred, away from the legend's corner.
    for (int attempt = 0; attempt < 60; ++attempt) {
        const double scale = fullScale * std::pow(0.97, attempt);
        const int w = int(std::ceil(box.width() * scale)), h = int(std::ceil(box.height() * scale));
        const int slackX = std::max(0, maxW - w - 2 * Margin), slackY = std::max(0, maxH - h - 2 * Margin);
        for (int padY = 0; padY <= slackY; padY += 6) {
            for (int padX = 0; padX <= slackX; padX += 6) {
                layout.toPixels = QTransform().translate(-box.left(), -box.top()) * QTransform().scale(scale, scale)
                                  * QTransform().translate(Margin, Margin + padY);
                layout.size = QSize(w + 2 * Margin + padX, h + 2 * Margin + padY);
                layout.offset = placementOffset(layout.size, placement);
                const QRectF legend = MapFrame::legendRect().adjusted(-2, 0, 0, 2).translated(-layout.offset); // no touching
                if (!path.intersects(layout.toPixels.inverted().mapRect(legend)))
                    return layout;
            }
        }
    }
    return layout;
}

} // namespace mapgen
