#pragma once
#include "BoundaryFile.h"
#include "CountryAreas.h"
#include "MapDefinition.h"
#include "MapLayout.h"

#include <QHash>

namespace mapgen {

enum class MapKind { Nielsen, Nation, NationWithProvinces, Region, Province };

struct MapPlan {
    MapKind kind;
    QString code; // the region or province of a sub-map
};

// Every map the map window can ask for, built from the province shapes and the
// area tables of one country: the Nielsen areas, the nation by regions, the nation
// by provinces, one map per region and one per province.
class CountryMaps {
public:
    CountryMaps(const BoundarySet& boundaries, const CountryAreas& areas);

    QList<MapPlan> specs() const;
    MapDefinition build(const MapPlan& mapPlan) const;

    const CountryAreas& areas() const { return m_areas; }
    // Where the three nation-wide maps sit in the control (the parameters NationMapGapX/Y).
    QPoint nationOffset() const { return m_nationLayout.offset; }
    // Where a place (longitude, latitude) lies on the nation-wide maps, in map pixels.
    QPointF nationPixel(QPointF lonLat) const;

    static QString levelName(int level);
    static int levelOf(MapKind kind);
    static QString baseName(const MapPlan& mapPlan);

private:
    QList<QPolygonF> projected(const QString& provinceCode) const;
    QList<QPolygonF> shapeOf(const QList<NamedArea>& provinces) const;
    MapDefinition layOut(MapDefinition map, const QList<QPolygonF>& extent, Placement placement) const;

    CountryAreas m_areas;
    QHash<QString, QList<QPolygonF>> m_shapes; // province code -> plane rings
    Layout m_nationLayout;
    double m_shrink = 1; // cosine of the middle latitude
};

} // namespace mapgen
