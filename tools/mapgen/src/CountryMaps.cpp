/*
 * Turns boundaries in degrees into map definitions in pixels. The constructor projects every
 * province once and fits the layout of the whole country. specs lists the maps to make; build
 * collects the areas for one of them and layOut moves them to pixels. build changes no member,
 * which lets forEachMap call it from several threads.
 */
#include "CountryMaps.h"
#include "MapgenError.h"
#include "TownPartition.h"

#include <QPainterPath>

#include <cmath>

namespace mapgen {

// Provinces and boundary areas must match one to one: a province without a shape and a shape
// without a province are both errors. Later lookups by province code rely on this.
CountryMaps::CountryMaps(const BoundarySet& boundaries, const CountryAreas& areas) : m_areas(areas)
{
    // Equirectangular with the parallels shortened at the country's middle latitude:
    // true enough in shape for a country the size of Italy.
    QRectF box;
    for (const AreaShape& a : boundaries.areas)
        for (const QPolygonF& r : a.rings)
            box = box.isNull() ? r.boundingRect() : box.united(r.boundingRect());
    // A degree of longitude gets shorter away from the equator. At a middle latitude of 42 degrees
    // the factor is about 0.743.
    m_shrink = std::cos(box.center().y() * M_PI / 180.0);
    const double shrink = m_shrink;
    for (const NamedArea& p : areas.provinces) {
        const AreaShape* shape = boundaries.find(p.code);
        if (!shape || shape->rings.isEmpty())
            throw MapgenError("the boundary file has no shape for province " + p.code + " " + p.name);
        QList<QPolygonF> rings;
        for (const QPolygonF& r : shape->rings) {
            QPolygonF q;
            // Latitude grows northwards but pixel rows grow downwards, so y is negated.
            for (const QPointF& pt : r)
                q << QPointF(pt.x() * shrink, -pt.y());
            rings << q;
        }
        m_shapes.insert(p.code, rings);
    }
    for (const AreaShape& a : boundaries.areas)
        if (!m_shapes.contains(a.code))
            throw MapgenError("the boundary file has area " + a.code + ", which is not a province of the list");
    QList<QPolygonF> all;
    for (const auto& rings : m_shapes)
        all += rings;
    // Fitted once over all provinces and reused, so that the three national maps and nationPixel
    // agree on scale and position.
    m_nationLayout = fitLayout(all, Placement::Nation);
}

// Must repeat the projection of the constructor, the same factor and the negated latitude, or
// points would miss the drawn areas.
QPointF CountryMaps::nationPixel(QPointF lonLat) const
{
    return m_nationLayout.toPixels.map(QPointF(lonLat.x() * m_shrink, -lonLat.y()));
}

// The position in the array is the level number, so its order must follow levelOf. Numbers outside
// 0 to 4 give an empty name.
QString CountryMaps::levelName(int level)
{
    static const char* names[] = {"Nielsen", "Nazione", "Regione", "Provincia", "Nazioneconprovince"};
    return level >= 0 && level <= 4 ? names[level] : "";
}

int CountryMaps::levelOf(MapKind kind)
{
    switch (kind) {
    case MapKind::Nielsen: return 0;
    case MapKind::Nation: return 1;
    case MapKind::Region: return 2;
    case MapKind::Province: return 3;
    case MapKind::NationWithProvinces: return 4;
    }
    return -1;
}

// These names are also what forEachMap compares with the requested ones, so changing one changes
// what a caller has to ask for.
QString CountryMaps::baseName(const MapPlan& mapPlan)
{
    switch (mapPlan.kind) {
    case MapKind::Nielsen: return "Nielsen";
    case MapKind::Nation: return "Nazione";
    case MapKind::NationWithProvinces: return "Nazioneconprovince";
    case MapKind::Region: return "Reg" + mapPlan.code;
    case MapKind::Province: return "Prov" + mapPlan.code;
    }
    return {};
}

// The three national maps come first, then regions and provinces in table order; 2 regions and 5
// provinces make 10 maps. forEachMap returns its results in this order.
QList<MapPlan> CountryMaps::specs() const
{
    QList<MapPlan> out{{MapKind::Nielsen, {}}, {MapKind::Nation, {}}, {MapKind::NationWithProvinces, {}}};
    for (const NamedArea& r : m_areas.regions)
        out.append({MapKind::Region, r.code});
    for (const NamedArea& p : m_areas.provinces)
        out.append({MapKind::Province, p.code});
    return out;
}

// An unknown code gives an empty list. For provinces of the country the constructor has made sure
// that rings exist.
QList<QPolygonF> CountryMaps::projected(const QString& provinceCode) const
{
    return m_shapes.value(provinceCode);
}

// The rings are strung together, not merged, so a border between two provinces remains in the
// rings of both.
QList<QPolygonF> CountryMaps::shapeOf(const QList<NamedArea>& provinces) const
{
    QList<QPolygonF> rings;
    for (const NamedArea& p : provinces)
        rings += projected(p.code);
    return rings;
}

// extent is what the map is fitted to, and it is ignored for national maps, which is why they pass
// an empty list. Areas and outline go through the same transform; a second call would transform
// pixels again.
MapDefinition CountryMaps::layOut(MapDefinition map, const QList<QPolygonF>& extent, Placement placement) const
{
    const Layout layout = placement == Placement::Nation ? m_nationLayout : fitLayout(extent, placement);
    for (MapArea& a : map.areas)
        for (QPolygonF& r : a.rings)
            r = layout.toPixels.map(r);
    for (QPolygonF& r : map.outline)
        r = layout.toPixels.map(r);
    map.size = layout.size;
    map.offset = layout.offset;
    return map;
}

MapDefinition CountryMaps::build(const MapPlan& mapPlan) const
{
    MapDefinition map;
    map.level = levelOf(mapPlan.kind);
    map.levelName = levelName(map.level);
    map.baseName = baseName(mapPlan);
    map.code = mapPlan.code;
    switch (mapPlan.kind) {
    case MapKind::Nielsen:
        for (const NamedArea& n : m_areas.nielsen) {
            QList<NamedArea> provinces;
            // Nielsen areas have no direct link to provinces, so the search goes through their
            // regions.
            for (const NamedArea& r : m_areas.regions)
                if (r.parentCode == n.code)
                    provinces += m_areas.provincesOfRegion(r.code);
            map.areas.append({n.code, n.code, n.name, shapeOf(provinces)});
        }
        return layOut(map, {}, Placement::Nation);
    case MapKind::Nation:
        for (const NamedArea& r : m_areas.regions)
            map.areas.append({r.code, r.code, r.name, shapeOf(m_areas.provincesOfRegion(r.code))});
        return layOut(map, {}, Placement::Nation);
    case MapKind::NationWithProvinces:
        for (const NamedArea& p : m_areas.provinces)
            map.areas.append({p.code, p.code, p.name, projected(p.code)});
        return layOut(map, {}, Placement::Nation);
    case MapKind::Region: {
        const QList<NamedArea> provinces = m_areas.provincesOfRegion(mapPlan.code);
        for (const NamedArea& p : provinces)
            map.areas.append({p.code, p.code, p.name, projected(p.code)});
        // Fitted to the provinces of this region alone, so the scale differs from that of the
        // national maps.
        return layOut(map, shapeOf(provinces), Placement::SubMap);
    }
    case MapKind::Province: {
        const QList<NamedArea> towns = m_areas.townsOfProvince(mapPlan.code);
        map.outline = projected(mapPlan.code);
        // The outline must be in pixels before it is partitioned. The areas are still empty here,
        // so the cells added afterwards are not transformed a second time.
        map = layOut(map, map.outline, Placement::SubMap);
        // The last argument depends only on the province code, so it is the same in every run:
        // code 015 gives 15 * 7919 + 17 = 118802.
        const QList<QPolygonF> cells = partitionProvince(map.outline, map.size, int(towns.size()),
                                                         mapPlan.code.toULongLong() * 7919 + 17);
        // Cell i goes to town i, so the order of the town table decides which town gets which
        // cell. Town 001002 is listed as 002 with its full code beside it.
        for (int i = 0; i < towns.size(); ++i)
            map.areas.append({towns[i].code.right(3), towns[i].code, towns[i].name, {cells[i]}});
        return map;
    }
    }
    throw MapgenError("unknown map kind");
}

} // namespace mapgen
