/*
 * Turns chart figures and a look into a Scene of flat faces, labels, texts and legend entries.
 * BuildScene picks one of two builders; each fills its own Scene and moves it out when build()
 * returns, so a builder serves for one call. The Cartesian builder fixes its value axis on
 * construction, then adds floor and walls, the solids of the chosen type and the legend, while the
 * pie builder lays slices round a circle. The walls and the first slice's angle depend on the
 * rotation at build time, so a changed rotation needs a new scene.
 */
#include "StatisticChart3DScene.h"

#include "modNumberFormat.h"

#include <algorithm>
#include <cmath>

using namespace modStatisticChart;

namespace chart3d {

namespace {

// The value axis: a range that contains zero and ends on whole steps, mapped linearly to chart
// units. Bars, boxes and slabs start from units(0), so they rely on zero lying inside the range.
struct ValueAxis {
    double low = 0;
    double high = 1;
    double step = 1;
    double length = 1; // in chart units

    ValueAxis(double minimum, double maximum, double length) : length(length)
    {
        low = std::min(0.0, minimum);
        high = std::max(0.0, maximum);
        // Figures that are all zero give an empty range; widening it to 1 keeps the logarithm
        // below and the division in units() defined.
        if (high - low <= 0)
            high = low + 1;
        const double raw = (high - low) / 5;
        const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
        const double f = raw / magnitude;
        // Rounds a fifth of the range up to a round step. For 0 to 87, raw is 17.4, magnitude 10
        // and f 1.74, so the step becomes 20.
        step = (f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10) * magnitude;
        // Both ends move outwards to a multiple of the step: -30 to 87 has step 25 and becomes -50
        // to 100. The 1e-9 absorbs rounding in the quotient, so an end already on a multiple
        // doesn't gain an extra step.
        low = std::floor(low / step + 1e-9) * step;
        high = std::ceil(high / step - 1e-9) * step;
        if (high <= low)
            high = low + step;
    }
    double units(double v) const { return (v - low) / (high - low) * length; }
    QList<double> ticks() const
    {
        QList<double> t;
        // Repeated addition drifts a little, so the limit lies half a step past high; without it
        // the last tick could be lost.
        for (double v = low; v <= high + step / 2; v += step)
            t << v;
        return t;
    }
};

QString wholeNumber(double v) { return modNumberFormat::FormatNumber(v, QStringLiteral("#,##0")); }

QColor colourOf(const StatisticChartLook& look, int index)
{
    return StatisticChartPalette::Colour(look.palette, index);
}

// An axis-aligned box between two corners.
Solid box(const QVector3D& a, const QVector3D& b, const QColor& colour)
{
    // Sorting the corners lets callers pass them in any order. A bar for a negative value has its
    // top below its base, and the normals given below still point outwards.
    const QVector3D lo(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::min(a.z(), b.z()));
    const QVector3D hi(std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z()));
    auto corner = [&](bool x, bool y, bool z) {
        return QVector3D(x ? hi.x() : lo.x(), y ? hi.y() : lo.y(), z ? hi.z() : lo.z());
    };
    Solid s;
    auto face = [&](QList<QVector3D> points, QVector3D normal) { s.faces.append({std::move(points), normal, colour}); };
    face({corner(0, 1, 0), corner(1, 1, 0), corner(1, 1, 1), corner(0, 1, 1)}, {0, 1, 0});
    face({corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1)}, {0, -1, 0});
    face({corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1)}, {0, 0, 1});
    face({corner(0, 0, 0), corner(1, 0, 0), corner(1, 1, 0), corner(0, 1, 0)}, {0, 0, -1});
    face({corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1)}, {1, 0, 0});
    face({corner(0, 0, 0), corner(0, 1, 0), corner(0, 1, 1), corner(0, 0, 1)}, {-1, 0, 0});
    return s;
}

// Takes the first three points only, so a face needs at least three, and their order decides which
// way the normal points.
QVector3D normalOf(const QList<QVector3D>& p) { return QVector3D::normal(p.at(0), p.at(1), p.at(2)); }

// Bars, ribbons, slabs, surfaces and points over a floor with two walls.
class CartesianBuilder {
public:
    CartesianBuilder(const StatisticChartFigures& f, const StatisticChartLook& look)
        : f(f),
          look(look),
          type(look.type),
          horizontal(type == HorizontalBar3D || type == Gantt3D),
          oneRow(type == ClusteredBar3D || type == Gantt3D),
          n(std::max(1, f.categoryCount())),
          rows(oneRow ? 1 : std::max(1, f.seriesCount())),
          axis(minimum(), maximum(), valueLength())
    {}

    // Must run once per builder, because the return moves the member scene out and leaves nothing
    // dependable behind.
    Scene build()
    {
        scene.flat = type == Contour2D;
        frame();
        switch (type) {
        case Bar3D:
        case Step3D:
        case HorizontalBar3D:
            for (int s = 0; s < f.seriesCount(); ++s)
                for (int c = 0; c < f.categoryCount(); ++c)
                    bar(s, c, type == Step3D ? 0.0 : 0.2, row(s));
            break;
        case ClusteredBar3D:
            for (int s = 0; s < f.seriesCount(); ++s)
                for (int c = 0; c < f.categoryCount(); ++c) {
                    // The clusters share one depth row and fill 0.15 to 0.85 of each category.
                    // With two series w is 0.35, so the second bar of category 0 runs from 0.5 to
                    // 0.85.
                    const double w = 0.7 / f.seriesCount();
                    bar(s, c, 0, 0, 0.15 + s * w, 0.15 + (s + 1) * w);
                }
            break;
        case Gantt3D:
            gantt();
            break;
        case Line3D:
            for (int s = 0; s < f.seriesCount(); ++s)
                ribbon(s);
            break;
        case Area3D:
            for (int s = 0; s < f.seriesCount(); ++s)
                slab(s);
            break;
        case Combination3D:
            // The first series becomes bars and the later ones ribbons, each in its own depth row.
            for (int c = 0; c < f.categoryCount(); ++c)
                bar(0, c, 0.2, row(0));
            for (int s = 1; s < f.seriesCount(); ++s)
                ribbon(s);
            break;
        case Surface3D:
        case Contour2D:
            surface();
            break;
        case Scatter3D:
        case XYZ3D:
            for (int s = 0; s < f.seriesCount(); ++s)
                for (int c = 0; c < f.categoryCount(); ++c)
                    if (f.hasValue(s, c))
                        point(s, c);
            break;
        default:
            break;
        }
        legend();
        return std::move(scene);
    }

private:
    double minimum() const { return type == Gantt3D ? std::min(0.0, f.minimum()) : f.minimum(); }
    double maximum() const
    {
        if (type != Gantt3D)
            return f.maximum();
        // Gantt boxes are laid end to end, so the axis must reach the largest category total, not
        // the largest single figure. Figures of 3 and 4 in one category need 7. Negative figures
        // count as zero here, just as gantt() skips them.
        double high = 0;
        for (int c = 0; c < f.categoryCount(); ++c) {
            double sum = 0;
            for (int s = 0; s < f.seriesCount(); ++s)
                sum += std::max(0.0, f.value(s, c));
            high = std::max(high, sum);
        }
        return high;
    }
    // How long the value axis is against the categories: bars stand lower than
    // the row is long, and lie longer than the column of categories is high.
    double valueLength() const
    {
        const double span = std::max(n, rows);
        // Ten categories and three series give a span of 10: an upright axis of 5.5 units or a
        // lying one of 14. The clamps keep very small and very large charts in usable proportions.
        return horizontal ? std::clamp(1.4 * span, 4.0, 30.0) : std::clamp(0.55 * span, 2.5, 8.0);
    }
    // The depth row of a series: the first series in front.
    int row(int s) const { return oneRow ? 0 : rows - 1 - s; }
    double valueUnits(double v) const { return axis.units(v); }
    // Chart space from a place along the categories, a value and a depth.
    QVector3D at(double category, double value, double depth) const
    {
        // The one place where horizontal types swap the two axes. Code that builds its points
        // through here works for both directions, while frame() writes out the horizontal cases
        // itself.
        return horizontal ? QVector3D(float(value), float(category), float(depth))
                          : QVector3D(float(category), float(value), float(depth));
    }
    double categoryLength() const { return n; }
    double width() const { return horizontal ? axis.length : categoryLength(); }
    double height() const { return horizontal ? categoryLength() : axis.length; }

    void addLabel(int s, int c, double valueAt, double category, double depth)
    {
        // Missing figures read as zero from value(), so without this test they would be labelled
        // as real zeros.
        if (look.labelComponents == 0 || !f.hasValue(s, c))
            return;
        const double lift = look.labelLines ? 0.45 : 0.15;
        // The label moves away from the base: further up the axis for zero and positive figures,
        // further down for negative ones. It moves further when a connecting line has to fit in
        // between.
        const double end = valueAt + (f.value(s, c) < 0 ? -lift : lift);
        Label l;
        l.from = at(category, valueAt, depth);
        l.anchor = at(category, end, depth);
        l.line = look.labelLines;
        l.text = DataPointLabel(f.value(s, c), f.share(s, c), look.labelComponents);
        scene.labels.append(l);
    }

    // A negative from or to means "use the gap": category 2 with a gap of 0.2 runs from 2.2 to
    // 2.8. Otherwise both are offsets within the category and the gap is ignored. The box reaches
    // from zero to the figure, and a missing figure gives no box.
    void bar(int s, int c, double gap, int depthRow, double from = -1, double to = -1)
    {
        if (!f.hasValue(s, c))
            return;
        const double c0 = from >= 0 ? c + from : c + gap;
        const double c1 = to >= 0 ? c + to : c + 1 - gap;
        const double z0 = depthRow + 0.2, z1 = depthRow + 0.8;
        const double base = valueUnits(0), top = valueUnits(f.value(s, c));
        scene.solids.append(box(at(c0, base, z0), at(c1, top, z1), colourOf(look, s)));
        addLabel(s, c, top, (c0 + c1) / 2, (z0 + z1) / 2);
    }

    void gantt()
    {
        for (int c = 0; c < f.categoryCount(); ++c) {
            double sum = 0;
            for (int s = 0; s < f.seriesCount(); ++s) {
                const double v = std::max(0.0, f.value(s, c));
                // Skipped figures leave sum alone, so the next box joins the previous one without
                // a hole. Figures of 3, missing and 4 give boxes from 0 to 3 and from 3 to 7.
                if (!f.hasValue(s, c) || v <= 0)
                    continue;
                const double a = valueUnits(sum), b = valueUnits(sum + v);
                scene.solids.append(box(at(c + 0.2, a, 0.2), at(c + 0.8, b, 0.8), colourOf(look, s)));
                sum += v;
                addLabel(s, c, b, c + 0.5, 0.5);
            }
        }
    }

    // A line as a band standing in its depth row.
    void ribbon(int s)
    {
        const double z0 = row(s) + 0.3, z1 = row(s) + 0.7;
        const QColor colour = colourOf(look, s);
        for (int c = 0; c + 1 < f.categoryCount(); ++c) {
            // A segment needs both of its ends, so one missing figure in the middle breaks the
            // band on both sides instead of pulling it down to zero.
            if (!f.hasValue(s, c) || !f.hasValue(s, c + 1))
                continue;
            const double y0 = valueUnits(f.value(s, c)), y1 = valueUnits(f.value(s, c + 1));
            Face band{{at(c + 0.5, y0, z0), at(c + 1.5, y1, z0), at(c + 1.5, y1, z1), at(c + 0.5, y0, z1)}, {}, colour};
            band.normal = normalOf(band.points);
            band.twoSided = true;
            // Each segment is a solid of its own, so it is sorted by its own centre among the bars
            // and bands around it; one solid for the whole series would have a single centre for
            // all its length.
            scene.solids.append(Solid{{band}});
        }
        for (int c = 0; c < f.categoryCount(); ++c)
            if (f.hasValue(s, c))
                addLabel(s, c, valueUnits(f.value(s, c)), c + 0.5, (z0 + z1) / 2);
    }

    // An area as a slab standing in its depth row.
    void slab(int s)
    {
        const double z0 = row(s) + 0.15, z1 = row(s) + 0.85;
        const double base = valueUnits(0);
        const QColor colour = colourOf(look, s);
        Solid solid;
        QList<QVector3D> front, back;
        // The outline starts and ends on the zero line, with one point per category centre
        // between. A missing figure reads as zero here, so the slab drops to the base instead of
        // breaking as a ribbon does.
        front << at(0.5, base, z1);
        for (int c = 0; c < f.categoryCount(); ++c)
            front << at(c + 0.5, valueUnits(f.value(s, c)), z1);
        front << at(f.categoryCount() - 0.5, base, z1);
        for (const QVector3D& p : front)
            back << QVector3D(p.x(), p.y(), float(z0));
        solid.faces.append({front, {0, 0, 1}, colour});
        solid.faces.append({back, {0, 0, -1}, colour});
        // Joins each front edge to its copy at the back. The first and last edges are the upright
        // ones, so this loop also closes the two ends; only the bottom is left to add. Front
        // points come first so that the normals of the top point upwards.
        for (int i = 0; i + 1 < front.size(); ++i) {
            Face top{{front[i], front[i + 1], back[i + 1], back[i]}, {}, colour};
            top.normal = normalOf(top.points);
            solid.faces.append(top);
        }
        Face bottom{{front.last(), front.first(), back.first(), back.last()}, {0, -1, 0}, colour};
        solid.faces.append(bottom);
        scene.solids.append(solid);
        for (int c = 0; c < f.categoryCount(); ++c)
            addLabel(s, c, valueUnits(f.value(s, c)), c + 0.5, (z0 + z1) / 2);
    }

    QColor bandColour(double v) const
    {
        const double t = (v - axis.low) / (axis.high - axis.low);
        // With an axis from 0 to 100, 45 gives 2.25 and so band 2. The top value gives 5, one past
        // the last band, which is why the index is clamped.
        return colourOf(look, std::clamp(int(t * kBands), 0, kBands - 1));
    }

    // The figures as a sheet over categories and series; one series is a strip.
    void surface()
    {
        // A sheet needs two rows, so a single series is used twice, through the clamped series
        // index in the lambdas below, and becomes a strip of constant height in depth.
        const int depth = std::max(2, f.seriesCount());
        auto height = [&](int s, int c) {
            // The contour keeps its sheet flat on the floor, and the colour alone carries the
            // figures. Missing figures count as zero in both height and colour.
            return type == Contour2D ? 0.0 : valueUnits(f.value(std::min(s, f.seriesCount() - 1), c));
        };
        auto value = [&](int s, int c) { return f.value(std::min(s, f.seriesCount() - 1), c); };
        // Spreads the rows over the full depth, first series in front: three series lie at 3, 1.5
        // and 0, while a single one reaches from 1 to 0.
        const double zStep = double(rows) / (depth - 1);
        for (int s = 0; s + 1 < depth; ++s)
            for (int c = 0; c + 1 < std::max(2, f.categoryCount()); ++c) {
                // With a single category the right edge repeats the left one's figures, which
                // still gives a quad one unit wide.
                const int c1 = std::min(c + 1, f.categoryCount() - 1);
                const double za = rows - s * zStep, zb = rows - (s + 1) * zStep;
                // The four corner figures are averaged for one colour per quad, so the band edges
                // follow the grid of categories and series.
                Face quad{{at(c + 0.5, height(s, c), za), at(c + 1.5, height(s, c1), za),
                           at(c + 1.5, height(s + 1, c1), zb), at(c + 0.5, height(s + 1, c), zb)},
                          {},
                          bandColour((value(s, c) + value(s, c1) + value(s + 1, c) + value(s + 1, c1)) / 4)};
                quad.normal = -normalOf(quad.points);
                quad.twoSided = true;
                scene.solids.append(Solid{{quad}});
            }
    }

    void point(int s, int c)
    {
        const double y = valueUnits(f.value(s, c));
        // Half the edge of the cube, in chart units, so the marker has the same size whatever the
        // range of the figures.
        const double r = 0.12;
        const double z = row(s) + 0.5;
        scene.solids.append(box(at(c + 0.5 - r, y - r, z - r), at(c + 0.5 + r, y + r, z + r), colourOf(look, s)));
        addLabel(s, c, y + r, c + 0.5, z);
    }

    // Floor, back and side walls, grid lines at the value ticks and the axis texts.
    void frame()
    {
        const double w = width(), h = height(), d = rows;
        scene.centre = QVector3D(float(w / 2), float(h / 2), float(d / 2));
        // Seen from above there is no value axis to read, so only the category names are placed,
        // just beyond the front edge; the legend gives the value bands.
        if (type == Contour2D) {
            for (int c = 0; c < f.categoryCount(); ++c)
                scene.texts.append({at(c + 0.5, 0, d + 0.3), f.categories.at(c), 0, true});
            return;
        }
        const View v(look.rotation, look.elevation, scene.centre);
        // The walls stand on the far sides of the floor.
        const double zFar = v.direction({0, 0, 1}).z() > 0 ? 0 : d;
        const double zNear = d - zFar;
        const double xFar = v.direction({1, 0, 0}).z() > 0 ? 0 : w;
        const QColor floor(0xe4, 0xe4, 0xe4), wall(0xf2, 0xf2, 0xf2);
        scene.background.append({{QVector3D(0, 0, 0), QVector3D(float(w), 0, 0), QVector3D(float(w), 0, float(d)),
                                  QVector3D(0, 0, float(d))},
                                 {0, 1, 0},
                                 floor});
        // The wall normals point into the plot, so they flip with the side on which the wall
        // stands.
        scene.background.append({{QVector3D(0, 0, float(zFar)), QVector3D(float(w), 0, float(zFar)),
                                  QVector3D(float(w), float(h), float(zFar)), QVector3D(0, float(h), float(zFar))},
                                 {0, 0, float(zFar == 0 ? 1 : -1)},
                                 wall});
        scene.background.append({{QVector3D(float(xFar), 0, 0), QVector3D(float(xFar), 0, float(d)),
                                  QVector3D(float(xFar), float(h), float(d)), QVector3D(float(xFar), float(h), 0)},
                                 {float(xFar == 0 ? 1 : -1), 0, 0},
                                 wall});
        const double outward = xFar == 0 ? -0.25 : 0.25;
        // Each tick gets two lines that meet at an edge: one on the back wall, and one on the
        // floor for horizontal types or on the side wall for the others. Its text stands outside
        // the near edge.
        for (double tick : axis.ticks()) {
            const double u = valueUnits(tick);
            if (horizontal) {
                scene.grid.append({QVector3D(float(u), 0, float(zFar)), QVector3D(float(u), float(h), float(zFar))});
                scene.grid.append({QVector3D(float(u), 0, 0), QVector3D(float(u), 0, float(d))});
                scene.texts.append(
                    {QVector3D(float(u), 0, float(zNear + (zNear > zFar ? 0.3 : -0.3))), wholeNumber(tick), 0});
            } else {
                scene.grid.append({QVector3D(0, float(u), float(zFar)), QVector3D(float(w), float(u), float(zFar))});
                scene.grid.append({QVector3D(float(xFar), float(u), 0), QVector3D(float(xFar), float(u), float(d))});
                scene.texts.append(
                    {QVector3D(float(xFar + outward), float(u), float(zNear)), wholeNumber(tick), xFar == 0 ? -1 : 1});
            }
        }
        for (int c = 0; c < f.categoryCount(); ++c) {
            const double zText = zNear + (zNear > zFar ? 0.35 : -0.35);
            if (horizontal)
                scene.texts.append({QVector3D(-0.25f, float(c + 0.5), float(zNear)), f.categories.at(c), -1});
            else
                scene.texts.append({QVector3D(float(c + 0.5), 0, float(zText)), f.categories.at(c), 0, true});
        }
    }

    void legend()
    {
        if (type == Surface3D || type == Contour2D) {
            for (int b = 0; b < kBands; ++b) {
                // Uses the same equal split of the axis as bandColour(), so the two must change
                // together. On an axis from 0 to 100 the second entry covers 20 to 40.
                const double span = (axis.high - axis.low) / kBands;
                scene.legend << wholeNumber(axis.low + b * span) + QStringLiteral(" - ") +
                                    wholeNumber(axis.low + (b + 1) * span);
                scene.legendColours << colourOf(look, b);
            }
            return;
        }
        for (int s = 0; s < f.seriesCount(); ++s) {
            scene.legend << f.series.at(s);
            scene.legendColours << colourOf(look, s);
        }
    }

    // The figures and the look are held by reference, so both must outlive the builder.
    const StatisticChartFigures& f;
    const StatisticChartLook& look;
    int type;
    bool horizontal;
    bool oneRow;
    int n;
    int rows;
    // Must stay below the fields above: members are initialised in order of declaration, and the
    // methods that supply this axis's range and length read the figures, type, direction, n and
    // rows.
    ValueAxis axis;
    Scene scene;
};

// Pies and doughnuts: one per series, side by side, each spinning about its axis.
class PieBuilder {
public:
    PieBuilder(const StatisticChartFigures& f, const StatisticChartLook& look) : f(f), look(look) {}

    Scene build()
    {
        // The rotation is already in the slice angles, so turning the view as well would apply it
        // twice.
        scene.turns = false;
        const bool doughnut = look.type == Doughnut3D;
        // The pies have radius 1, so centres 2.7 apart leave 0.7 between neighbours. Two pies are
        // centred on x = 1.35.
        const double gap = 2.7;
        for (int s = 0; s < f.seriesCount(); ++s)
            pie(s, QVector3D(float(s * gap), 0, 0), doughnut ? 0.5 : 0.0);
        scene.centre = QVector3D(float((f.seriesCount() - 1) * gap / 2), float(kHeight / 2), 0);
        for (int c = 0; c < f.categoryCount(); ++c) {
            scene.legend << f.categories.at(c);
            // Colours belong to categories here, not to series, and pie() uses the same index, so
            // skipped slices don't shift the colours of later ones.
            scene.legendColours << colourOf(look, c);
        }
        return std::move(scene);
    }

private:
    static constexpr double kHeight = 0.22;
    static constexpr double kStep = 3.0; // degrees per segment of a round side

    static QVector3D onCircle(const QVector3D& centre, double radius, double degrees, double y)
    {
        // 0 degrees at the back, turning clockwise seen from above.
        return centre + QVector3D(float(radius * std::sin(degrees * kDegree)), float(y),
                                  float(-radius * std::cos(degrees * kDegree)));
    }

    void pie(int s, const QVector3D& centre, double inner)
    {
        double angle = look.rotation;
        for (int c = 0; c < f.categoryCount(); ++c) {
            const double share = f.share(s, c);
            // Zero, negative and missing figures take no angle and get no label.
            if (share <= 0)
                continue;
            // The share is a percentage, so 25 becomes 90 degrees and the shares of a series close
            // the circle.
            const double span = share * 3.6;
            slice(centre, inner, angle, angle + span, colourOf(look, c));
            if (look.labelComponents != 0) {
                const double mid = angle + span / 2;
                // The front half is labelled under its side, the back half over its top.
                const bool front = std::cos(mid * kDegree) < 0;
                const double y = front ? 0.0 : kHeight;
                Label l;
                l.line = look.labelLines;
                l.below = front;
                l.from = onCircle(centre, 1.0, mid, y);
                l.anchor = onCircle(centre, look.labelLines ? 1.3 : 1.1, mid, y);
                l.text = DataPointLabel(f.value(s, c), share, look.labelComponents);
                scene.labels.append(l);
            }
            angle += span;
        }
        if (f.seriesCount() > 1)
            scene.texts.append({centre + QVector3D(0, 0, 1.6f), f.series.at(s), 0});
    }

    void slice(const QVector3D& centre, double inner, double from, double to, const QColor& colour)
    {
        // Rounds up so that no segment exceeds kStep: a slice of 10 degrees gets 4 segments of
        // 2.5, and a very thin one still gets 1.
        const int steps = std::max(1, int(std::ceil((to - from) / kStep)));
        QList<double> angles;
        for (int i = 0; i <= steps; ++i)
            angles << from + (to - from) * i / steps;
        Solid solid;
        QList<QVector3D> top;
        const bool whole = to - from >= 360 - 1e-6; // one slice is the whole pie: no cut to draw
        // The centre point gives a pie slice its two straight edges. A whole pie leaves it out, or
        // a line would be drawn from the rim to the middle.
        if (inner <= 0 && !whole)
            top << centre + QVector3D(0, float(kHeight), 0);
        for (double a : angles)
            top << onCircle(centre, 1.0, a, kHeight);
        // The inner arc runs backwards so that the ring piece is one closed outline; in forward
        // order its edges would cross.
        if (inner > 0)
            for (auto a = angles.rbegin(); a != angles.rend(); ++a)
                top << onCircle(centre, inner, *a, kHeight);
        solid.faces.append({top, {0, 1, 0}, colour});
        for (int i = 0; i < steps; ++i) {
            const double mid = (angles[i] + angles[i + 1]) / 2;
            // A unit vector outwards at the segment's middle angle, serving as the normal of the
            // side. The wall of the hole faces the axis, so it takes the opposite.
            const QVector3D out = onCircle(QVector3D(), 1.0, mid, 0);
            Face side{{onCircle(centre, 1.0, angles[i], 0), onCircle(centre, 1.0, angles[i + 1], 0),
                       onCircle(centre, 1.0, angles[i + 1], kHeight), onCircle(centre, 1.0, angles[i], kHeight)},
                      out,
                      colour,
                      false};
            solid.faces.append(side);
            if (inner > 0) {
                Face hole{{onCircle(centre, inner, angles[i], 0), onCircle(centre, inner, angles[i + 1], 0),
                           onCircle(centre, inner, angles[i + 1], kHeight),
                           onCircle(centre, inner, angles[i], kHeight)},
                          -out,
                          colour,
                          false};
                solid.faces.append(hole);
            }
        }
        // The cut faces show only where slices part, which they never do here.
        scene.solids.append(solid);
    }

    const StatisticChartFigures& f;
    const StatisticChartLook& look;
    Scene scene;
};

} // namespace

Scene BuildScene(const StatisticChartFigures& f, const StatisticChartLook& look)
{
    // Leaves before a builder is made, so empty figures give a default Scene without walls, texts
    // or legend.
    if (f.isEmpty())
        return Scene();
    if (look.type == Pie3D || look.type == Doughnut3D)
        return PieBuilder(f, look).build();
    return CartesianBuilder(f, look).build();
}

} // namespace chart3d
