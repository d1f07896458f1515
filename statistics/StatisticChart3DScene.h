#pragma once
// The scene of a chart with the 3-D look: flat faces in chart space (bars are
// boxes, lines ribbons, areas slabs, pies slices of a cylinder) with the labels,
// axis texts and legend that go with them, and the view that turns and raises it.
// Built from the figures and the look; painted by StatisticChart3D.
#include "StatisticChartFigures.h"
#include "StatisticChartOptions.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector3D>

#include <numbers>
#include <utility>

namespace chart3d {

inline constexpr double kDegree = std::numbers::pi / 180.0;
inline constexpr int kBands = 5; // the colour bands of surfaces and contours

struct Face {
    QList<QVector3D> points;
    QVector3D normal;
    QColor colour;
    bool outline = true;   // edges drawn (off for the segments of a round side)
    bool twoSided = false; // seen from both sides (ribbons)
};

// Faces painted together, ordered among the others by their centre.
struct Solid {
    QList<Face> faces;
};

struct Label {
    QVector3D anchor;
    QVector3D from; // where its line starts, when it has one
    bool line = false;
    bool below = false; // under its anchor (the front of a pie) rather than above it
    QString text;
};

struct Text3D {
    QVector3D anchor;
    QString text;
    int side = 0;          // -1 ends at the anchor, 0 centred below it, 1 starts at it
    bool category = false; // a category's name under the floor, cut to its room
};

struct Scene {
    QList<Face> background; // floor and walls, painted first in this order
    QList<std::pair<QVector3D, QVector3D>> grid;
    QList<Solid> solids;
    QList<Label> labels;
    QList<Text3D> texts;
    QStringList legend;
    QList<QColor> legendColours;
    bool turns = true; // the view turns about the vertical axis (pies spin themselves)
    bool flat = false; // seen from straight above whatever the view (contour)
    QVector3D centre;
};

// From chart space to the viewer's: x to the right, y up, z towards the viewer.
class View {
public:
    View(double rotation, double elevation, const QVector3D& centre)
        : m_cr(std::cos(rotation * kDegree)),
          m_sr(std::sin(rotation * kDegree)),
          m_ce(std::cos(elevation * kDegree)),
          m_se(std::sin(elevation * kDegree)),
          m_centre(centre)
    {}
    QVector3D point(const QVector3D& p) const { return direction(p - m_centre); }
    QVector3D direction(const QVector3D& d) const
    {
        const double x = d.x() * m_cr - d.z() * m_sr;
        const double z = d.x() * m_sr + d.z() * m_cr;
        return QVector3D(float(x), float(d.y() * m_ce - z * m_se), float(d.y() * m_se + z * m_ce));
    }

private:
    double m_cr, m_sr, m_ce, m_se;
    QVector3D m_centre;
};

// Whole, evenly spaced values around the figures for the value axis.
// The scene of the figures in the look's type; empty for no figures.
Scene BuildScene(const StatisticChartFigures& figures, const StatisticChartLook& look);

} // namespace chart3d
