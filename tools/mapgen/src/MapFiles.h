#pragma once
#include "MapDefinition.h"

#include <QList>
#include <QPoint>
#include <QRect>

namespace mapgen {

// What the database needs of one drawn area: its button rectangle and the point
// inside it where its value label starts, both in map pixels.
struct AreaGeometry {
    QString code;
    QRect button;
    QPoint inner;
};

struct MeasuredMap {
    QString baseName;
    QString code; // the region or province of a sub-map
    int level = 0;
    QSize size;
    QList<AreaGeometry> areas;
};

// Rasterises the map and measures its areas; throws when an area has no pixel
// (too small to be drawn or clicked).
MeasuredMap measureMap(const MapDefinition& map);

// Writes the plain map (<base>.qns, <base>.res) into folder07 and the map of the
// geographic-statistic view (<base>F.qns, <base>F.res) into folder10.
MeasuredMap writeMapFiles(const MapDefinition& map, const QString& folder07, const QString& folder10);

// The legend picture Percentuali16.bmp, as a BMP file.
QByteArray legendBmp();
inline const char* LegendFileName = "Percentuali16.bmp";

} // namespace mapgen
