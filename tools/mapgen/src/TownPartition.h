#pragma once
#include <QList>
#include <QPolygonF>
#include <QSize>

namespace mapgen {

// Municipal boundaries are not part of the public data we ship, so a province map
// divides its province among its towns: Voronoi cells around points spread evenly
// over the province (seeded, so every run gives the same map), smoothed by a few
// Lloyd steps. The cells are convex and cover the whole map; the caller cuts them
// to the province. Coordinates are map pixels.
QList<QPolygonF> partitionProvince(const QList<QPolygonF>& outline, QSize mapSize, int townCount, quint64 seed);

// The cell of seeds[index] among all seeds, cut to the rectangle (exposed for tests).
QPolygonF voronoiCell(const QList<QPointF>& seeds, int index, const QRectF& bounds);

} // namespace mapgen
