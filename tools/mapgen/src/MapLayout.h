#pragma once
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace mapgen {

// The fixed frame every map is shown in, and where the value view puts its legend.
struct MapFrame {
    static constexpr int Width = 495;
    static constexpr int Height = 429;
    // The legend picture and its texts, in control pixels (drawn at 400, 0; ten lines of 12 px).
    static QRectF legendRect() { return QRectF(396, 0, Width - 396, 126); }
};

enum class Placement {
    Nation,  // placed at the offsets we store as NationMapGapX/Y
    SubMap,  // placed by the map window at Int((495 - w) / 2), Int((429 - h) / 2 - 10)
};

struct Layout {
    QTransform toPixels; // plane coordinates to map pixels
    QSize size;          // the map's own width and height in pixels
    QPoint offset;       // where the map window will put its top-left corner
};

// Scales the shape so that it fills the map frame with a small margin, is centred
// the way the map window centres it, and keeps clear of the legend.
Layout fitLayout(const QList<QPolygonF>& shape, Placement placement);

QPoint placementOffset(QSize size, Placement placement);

} // namespace mapgen
