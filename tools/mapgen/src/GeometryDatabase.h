#pragma once
#include "MapFiles.h"

#include <QPoint>

namespace mapgen {

// The label geometry of one area as the value views read it: the leader line starts
// at the area's inner point (relative to the centre of its button), runs up and to
// the side, and the text sits at its end.
struct LabelGeometry {
    int mapGapX = 0, mapGapY = 0;
    int lineX = 0, lineY = 0;
    int textGapX = 0, textGapY = 0;
};

LabelGeometry labelGeometry(const AreaGeometry& area, QSize mapSize);

struct GeometryReport {
    int rowsUpdated = 0;
    QStringList missing; // areas of the maps that have no row in the database
};

// Writes the label geometry of every area, the sizes of the region and province maps
// and the parameters NationMapGapX/Y into a country database. Rows are matched by
// code and only updated; the parameters are inserted when absent. One transaction.
GeometryReport writeGeometry(const QString& dbPath, const QList<MeasuredMap>& maps, QPoint nationOffset);

} // namespace mapgen
