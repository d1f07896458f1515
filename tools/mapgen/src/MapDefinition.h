#pragma once
#include <QList>
#include <QPoint>
#include <QPolygonF>
#include <QSize>
#include <QString>

namespace mapgen {

// One clickable area of a map: a button named level name & "." & key.
struct MapArea {
    QString key;
    QString code;
    QString description;
    QList<QPolygonF> rings; // plane coordinates until laid out, then map pixels
};

// Everything needed to draw one map: its files' base name, the control form (level)
// name and its areas. When outline is set, the areas are cut to it: the synthetic
// town cells of a province cover more than the province itself.
struct MapDefinition {
    int level = 0;
    QString baseName;
    QString code; // the region or province a sub-map shows
    QString levelName;
    QList<MapArea> areas;
    QList<QPolygonF> outline;
    QSize size;   // the map's own pixels
    QPoint offset; // where the map window places it in the control
};

} // namespace mapgen
