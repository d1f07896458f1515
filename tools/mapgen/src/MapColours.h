#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QVector>

namespace mapgen {

namespace MapColours {

QColor border();
QColor statisticBorder(); // lighter, to stay visible between the darkest classes
QColor background(); // the control's default panel colour, which the map window keeps

// A fill for every area such that touching areas never share one.
QVector<QColor> distinctFills(int areaCount, const QList<QPair<int, int>>& neighbours);

// The six looks of a toggle button (normal, pointer over, pressed, on, on with the
// pointer over, on and pressed) and the disabled look, from an area's fill.
QList<QColor> toggleLooks(const QColor& fill);
QColor disabledLook(const QColor& fill);

// The ten share classes of the geographic-statistic view, lightest first.
QList<QColor> shareClasses();

QColor mix(const QColor& a, const QColor& b, double towardsB);

} // namespace MapColours

} // namespace mapgen
