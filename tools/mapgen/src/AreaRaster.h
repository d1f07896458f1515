#pragma once
#include "MapDefinition.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace mapgen {

// The areas of a map drawn as numbers: 0 is outside every area, i + 1 is area i.
// Built at Supersample times the map resolution so that frames can be antialiased;
// owner() is the full-resolution answer that masks and hit tests use.
class AreaRaster {
public:
    static constexpr int Supersample = 4;

    // Without frames the border lines are not worked out: measuring needs only owners.
    enum class Use { Frames, Measuring };
    AreaRaster(const MapDefinition& map, QSize size, Use use = Use::Frames);

    QSize size() const { return m_size; }
    int areaCount() const { return m_areaCount; }

    // Area index + 1 owning the pixel, 0 for none.
    int owner(int x, int y) const { return m_owner[y * m_size.width() + x]; }
    int subId(int sx, int sy) const { return m_sub[sy * m_subW + sx]; }
    bool subBorder(int sx, int sy) const { return !m_border.isEmpty() && m_border[sy * m_subW + sx]; }

    // Smallest rectangle holding every pixel the area owns (empty when it owns none).
    QRect bounds(int area) const { return m_bounds[area]; }
    // The owned pixel farthest from the area's edge: where its label goes.
    QPoint innerPoint(int area) const { return m_inner[area]; }
    // Pairs of areas that touch (index pairs, first < second).
    QList<QPair<int, int>> neighbours() const;

private:
    void paintAreas(const MapDefinition& map);
    void markBorders();
    void resolveOwners();
    void findInnerPoints();

    QSize m_size;
    int m_subW = 0, m_subH = 0;
    int m_areaCount = 0;
    QVector<quint16> m_sub;
    QVector<quint8> m_border;
    QVector<quint16> m_owner;
    QVector<QRect> m_bounds;
    QVector<QPoint> m_inner;
};

} // namespace mapgen
