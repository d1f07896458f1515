/*
 * Turns a table of figures and the look settings into a Qt Charts chart, together with the labels
 * and captions to be drawn over it. BuildChart2D makes a Builder for a single call; its build()
 * creates the chart, sets title and legend, and passes on to one drawing method picked by type.
 * Those methods share the chart pointer and the result. They fill series, add them to the chart,
 * attach axes and record where labels go. On a category axis the categories stand at 0, 1, 2 and
 * so on, which the label points rely on.
 */
#include "StatisticChart2D.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCandlestickSeries>
#include <QCandlestickSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QPolarChart>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace modStatisticChart;

namespace {

constexpr double kBarWidth = 0.7; // of a category, shared by its bars
constexpr int kLegendPointSize = 7;
constexpr int kLabelPointSize = 8;
// The value axes show whole numbers, grouped in the user's notation.
const QString kIntegerAxisFormat = QStringLiteral("%.0f");

QFont pointFont(int size, bool bold = false)
{
    QFont font;
    font.setPointSize(size);
    font.setBold(bold);
    return font;
}

// Category axes need distinct names: equal labels (or two empty ones) get
// invisible marks that keep them apart.
QStringList distinctCategories(const QStringList& categories)
{
    QStringList out;
    for (const QString& c : categories) {
        QString name = c;
        // Each pass adds one more mark, so A, A, A become A, A with one mark and A with two.
        // QBarCategoryAxis leaves out a name it already holds, which would put later names beside
        // the wrong figures.
        while (out.contains(name))
            name += QChar(0x200B);
        out << name;
    }
    return out;
}

// Good for one build, since build() moves the result out and leaves an emptied one behind. The
// figures and the look are held by reference and must outlive the builder.
class Builder {
public:
    Builder(const StatisticChartFigures& figures, const StatisticChartLook& look) : f(figures), look(look) {}

    // Does what all types share, then fills the chart through one method. The chart lives on the
    // heap, so moving the result out keeps the series pointers stored in the labels valid.
    Chart2D build()
    {
        // polarLines() casts the chart to QPolarChart, so the types that lead there must be listed
        // here too.
        const bool polar = look.type == Polar2D || look.type == Radar2D;
        out.chart.reset(polar ? new QPolarChart : new QChart);
        chart = out.chart.get();
        chart->setAnimationOptions(QChart::NoAnimation);
        chart->setLocalizeNumbers(true);
        chart->setLocale(QLocale());
        chart->setTitle(f.title);
        chart->setTitleFont(pointFont(11, true));
        chart->legend()->setVisible(look.legend);
        chart->legend()->setFont(pointFont(kLegendPointSize));
        chart->legend()->setAlignment(Qt::AlignRight);
        if (f.isEmpty())
            return std::move(out);
        switch (look.type) {
        case Bar2D:
            bars(false);
            break;
        case HorizontalBar2D:
            bars(true);
            break;
        case Gantt2D:
            gantt();
            break;
        case Line2D:
            lines(false);
            break;
        case Step2D:
            lines(true);
            break;
        case Area2D:
            areas();
            break;
        case Combination2D:
            combination();
            break;
        case Pie2D:
            pies();
            break;
        case XY2D:
            xy();
            break;
        case Polar2D:
        case Radar2D:
            polarLines(look.type == Radar2D);
            break;
        case Bubble2D:
            bubbles();
            break;
        case HighLow2D:
            highLow();
            break;
        default:
            break;
        }
        return std::move(out);
    }

private:
    QColor colour(int index) const { return StatisticChartPalette::Colour(look.palette, index); }

    // Leaves out cells without a value, so callers can run over every series and category
    // unchecked. For horizontal bars the point has the value first and the category second.
    void label(QAbstractSeries* series, QPointF point, int s, int c, bool horizontal = false)
    {
        if (look.labelComponents == 0 || !f.hasValue(s, c))
            return;
        out.labels.append(
            {series, point, DataPointLabel(f.value(s, c), f.share(s, c), look.labelComponents), horizontal});
    }

    // The chart owns the axis once it is added. Category c is centred on c and reaches from c -
    // 0.5 to c + 0.5.
    QBarCategoryAxis* categoryAxis(Qt::Alignment alignment)
    {
        auto* axis = new QBarCategoryAxis;
        axis->append(distinctCategories(f.categories));
        // Names beside the bars have the width they need; under them, the room of a category.
        axis->setTruncateLabels(alignment != Qt::AlignLeft);
        chart->addAxis(axis, alignment);
        return axis;
    }

    QValueAxis* valueAxis(Qt::Alignment alignment, double low, double high, bool integer = true)
    {
        auto* axis = new QValueAxis;
        // An empty range cannot be divided into ticks: 5 to 5 becomes 5 to 6.
        if (high <= low)
            high = low + 1;
        axis->setRange(low, high);
        axis->applyNiceNumbers();
        if (integer)
            axis->setLabelFormat(kIntegerAxisFormat);
        chart->addAxis(axis, alignment);
        return axis;
    }

    QValueAxis* figuresAxis(Qt::Alignment alignment) { return valueAxis(alignment, f.minimum(), f.maximum()); }

    // The series and both axes must already be in the chart, or Qt Charts refuses to attach them.
    static void attach(QAbstractSeries* series, QAbstractAxis* a, QAbstractAxis* b)
    {
        series->attachAxis(a);
        series->attachAxis(b);
    }

    // The position in the set is the category, so a cell without a value is appended too; leaving
    // it out would shift the bars after it.
    QBarSet* barSet(int s)
    {
        auto* set = new QBarSet(f.series.at(s));
        set->setColor(colour(s));
        for (int c = 0; c < f.categoryCount(); ++c)
            set->append(f.value(s, c));
        return set;
    }

    // Where a bar of set s of n stands within category c.
    static double barCentre(int c, int s, int n) { return c - kBarWidth / 2 + (s + 0.5) * kBarWidth / n; }

    void bars(bool horizontal)
    {
        // The casts give both branches one type, as neither bar class converts to the other.
        QAbstractBarSeries* series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                                : static_cast<QAbstractBarSeries*>(new QBarSeries);
        series->setBarWidth(kBarWidth);
        for (int s = 0; s < f.seriesCount(); ++s)
            series->append(barSet(s));
        chart->addSeries(series);
        QAbstractAxis* categories = categoryAxis(horizontal ? Qt::AlignLeft : Qt::AlignBottom);
        QAbstractAxis* values = figuresAxis(horizontal ? Qt::AlignBottom : Qt::AlignLeft);
        attach(series, categories, values);
        const int n = f.seriesCount();
        for (int s = 0; s < n; ++s)
            for (int c = 0; c < f.categoryCount(); ++c) {
                // With two series each bar is 0.35 wide, so those of category 0 are centred on
                // -0.175 and 0.175. A single series is centred on the category itself.
                const double at = barCentre(c, s, n);
                const double v = f.value(s, c);
                label(series, horizontal ? QPointF(v, at) : QPointF(at, v), s, c, horizontal);
            }
    }

    void gantt()
    {
        auto* series = new QHorizontalStackedBarSeries;
        series->setBarWidth(kBarWidth);
        double high = 0;
        QList<double> ends(f.categoryCount(), 0.0);
        for (int s = 0; s < f.seriesCount(); ++s)
            series->append(barSet(s));
        chart->addSeries(series);
        for (int s = 0; s < f.seriesCount(); ++s)
            for (int c = 0; c < f.categoryCount(); ++c) {
                // The running total per category is the far end of the piece just stacked: figures
                // 3 and 4 give labels at 3 and 7. The outer loop must therefore follow the
                // stacking order.
                ends[c] += f.value(s, c);
                high = std::max(high, ends[c]);
                label(series, QPointF(ends[c], c), s, c, true);
            }
        // The longest total is known only after the loops, so the value axis comes last. It always
        // includes 0, where the bars start.
        attach(series, categoryAxis(Qt::AlignLeft), valueAxis(Qt::AlignBottom, std::min(0.0, f.minimum()), high));
    }

    // The returned line is not in the chart yet; the caller adds it and attaches the axes. A
    // missing value gives no point, so the line runs straight on to the next value present.
    QLineSeries* lineSeries(int s, bool steps)
    {
        auto* series = new QLineSeries;
        series->setName(f.series.at(s));
        series->setColor(colour(s));
        QPen pen = series->pen();
        pen.setWidthF(2);
        series->setPen(pen);
        for (int c = 0; c < f.categoryCount(); ++c) {
            if (!f.hasValue(s, c))
                continue;
            if (steps) {
                // Two points span the category: figure 5 in category 1 gives (0.5, 5) and (1.5,
                // 5). The next category starts at 1.5 as well, which draws the upright edge.
                series->append(c - 0.5, f.value(s, c));
                series->append(c + 0.5, f.value(s, c));
            } else {
                series->append(c, f.value(s, c));
            }
        }
        return series;
    }

    // Series from the first one given on, as lines over the categories.
    void lineSeriesFrom(int first, bool steps, QAbstractAxis* categories, QAbstractAxis* values)
    {
        for (int s = first; s < f.seriesCount(); ++s) {
            QLineSeries* series = lineSeries(s, steps);
            chart->addSeries(series);
            attach(series, categories, values);
            for (int c = 0; c < f.categoryCount(); ++c)
                label(series, QPointF(c, f.value(s, c)), s, c);
        }
    }

    void lines(bool steps)
    {
        QAbstractAxis* categories = categoryAxis(Qt::AlignBottom);
        lineSeriesFrom(0, steps, categories, figuresAxis(Qt::AlignLeft));
    }

    // Stacked areas, each series on top of the ones before it.
    void areas()
    {
        QList<double> base(f.categoryCount(), 0.0);
        double high = 0;
        QAbstractAxis* categories = categoryAxis(Qt::AlignBottom);
        struct Pending {
            QAreaSeries* series;
            QList<QPointF> tops;
        };
        // The value axis needs the highest total, so the series wait here with their tops until
        // the last one has been stacked.
        QList<Pending> pending;
        for (int s = 0; s < f.seriesCount(); ++s) {
            // QAreaSeries does not own its edge lines; with the chart as parent they are deleted
            // along with it.
            auto* lower = new QLineSeries(chart);
            auto* upper = new QLineSeries(chart);
            QList<QPointF> tops;
            for (int c = 0; c < f.categoryCount(); ++c) {
                lower->append(c, base[c]);
                // Negative figures count as 0, so a top never falls below the one under it: 3, -2
                // and 4 give tops at 3, 3 and 7.
                base[c] += std::max(0.0, f.value(s, c));
                upper->append(c, base[c]);
                tops << QPointF(c, base[c]);
                high = std::max(high, base[c]);
            }
            auto* series = new QAreaSeries(upper, s == 0 ? nullptr : lower);
            series->setName(f.series.at(s));
            series->setColor(colour(s));
            series->setBorderColor(colour(s).darker(130));
            chart->addSeries(series);
            pending.append({series, tops});
        }
        QAbstractAxis* values = valueAxis(Qt::AlignLeft, 0, high);
        for (int s = 0; s < pending.size(); ++s) {
            attach(pending[s].series, categories, values);
            for (int c = 0; c < f.categoryCount(); ++c)
                label(pending[s].series, pending[s].tops[c], s, c);
        }
    }

    // The first series as bars, the others as lines over them.
    void combination()
    {
        auto* bars = new QBarSeries;
        bars->setBarWidth(kBarWidth / 2);
        bars->append(barSet(0));
        chart->addSeries(bars);
        QAbstractAxis* categories = categoryAxis(Qt::AlignBottom);
        QAbstractAxis* values = figuresAxis(Qt::AlignLeft);
        attach(bars, categories, values);
        for (int c = 0; c < f.categoryCount(); ++c)
            label(bars, QPointF(c, f.value(0, c)), 0, c);
        lineSeriesFrom(1, false, categories, values);
    }

    // One pie per series, side by side; the slices are the categories.
    void pies()
    {
        const int n = f.seriesCount();
        // At most four pies stand in a row, and the row count rounds up: six pies take 4 columns
        // and 2 rows.
        const int columns = std::min(n, 4);
        const int rows = (n + columns - 1) / columns;
        // Two columns weigh as much as one row. A single pie gets 0.7, four in a row get 0.7 / 2 =
        // 0.35, and nine in three rows about 0.23.
        const double size = 0.7 / std::max<double>(rows, std::ceil(columns / 2.0));
        for (int s = 0; s < n; ++s) {
            auto* series = new QPieSeries;
            series->setName(f.series.at(s));
            const double across = (s % columns + 0.5) / columns;
            const double down = (s / columns + 0.5) / rows;
            series->setHorizontalPosition(across);
            series->setVerticalPosition(down);
            series->setPieSize(size);
            for (int c = 0; c < f.categoryCount(); ++c) {
                // Zero and negative figures get no slice, so slice numbers can fall behind
                // category numbers. Each slice therefore carries its category name as a property.
                if (f.value(s, c) <= 0)
                    continue;
                auto* slice = series->append(f.categories.at(c), f.value(s, c));
                slice->setProperty("category", f.categories.at(c));
                slice->setColor(colour(c));
                slice->setBorderColor(Qt::white);
                if (look.labelComponents != 0) {
                    const QString text = DataPointLabel(f.value(s, c), f.share(s, c), look.labelComponents);
                    slice->setLabel(text);
                    slice->setLabelVisible(true);
                    slice->setLabelFont(pointFont(kLabelPointSize));
                    slice->setLabelPosition(QPieSlice::LabelOutside);
                    slice->setLabelArmLengthFactor(look.labelLines ? 0.15 : 0.02);
                    out.sliceLabels << text;
                }
            }
            chart->addSeries(series);
            // The legend names the categories (the slices' own labels are the
            // figures); the first pie's slices stand for all.
            const QList<QLegendMarker*> markers = chart->legend()->markers(series);
            // Markers exist once the series is in the chart, and they come in slice order, so i
            // means the same slice in both lists.
            for (int i = 0; i < markers.size(); ++i) {
                markers[i]->setLabel(series->slices().at(i)->property("category").toString());
                markers[i]->setVisible(s == 0);
            }
            // A single pie gets no caption. Otherwise it goes just above the lower end of the
            // pie's row: in the first of two rows at 1 / 2 - 0.04 = 0.46 down.
            if (n > 1)
                out.captions.append({QPointF(across, (s / columns + 1.0) / rows - 0.04), f.series.at(s)});
        }
    }

    void xy()
    {
        const bool pairs = f.seriesCount() >= 2; // the first series gives the X values
        // These starting values keep 0 to 1 on the X axis whatever the figures are.
        double low = 0, high = 1;
        QList<QLineSeries*> all;
        for (int s = pairs ? 1 : 0; s < f.seriesCount(); ++s) {
            auto* series = new QLineSeries;
            series->setName(f.series.at(s));
            series->setColor(colour(s));
            series->setPointsVisible(true);
            QList<QPointF> points;
            for (int c = 0; c < f.categoryCount(); ++c)
                if (f.hasValue(s, c))
                    points << QPointF(pairs ? f.value(0, c) : c + 1, f.value(s, c));
            // The line joins its points in list order, so unsorted X values would make it run back
            // and forth.
            std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
            series->append(points);
            for (const QPointF& p : points) {
                low = std::min(low, p.x());
                high = std::max(high, p.x());
            }
            chart->addSeries(series);
            all << series;
        }
        QAbstractAxis* xAxis = valueAxis(Qt::AlignBottom, low, high, look.xAxisIntegerFormat);
        QAbstractAxis* yAxis = figuresAxis(Qt::AlignLeft);
        for (int i = 0; i < all.size(); ++i) {
            attach(all[i], xAxis, yAxis);
            const int s = pairs ? i + 1 : i;
            for (int c = 0; c < f.categoryCount(); ++c)
                label(all[i], QPointF(pairs ? f.value(0, c) : c + 1, f.value(s, c)), s, c);
        }
    }

    // Category c stands at c on a circle of n steps, so 0 and n point the same way; with 5
    // categories a step is 72 degrees. The two kinds differ in the angular axis and in closing the
    // ring.
    void polarLines(bool radar)
    {
        auto* polar = static_cast<QPolarChart*>(chart);
        const int n = f.categoryCount();
        QAbstractAxis* angular = nullptr;
        if (radar) {
            auto* axis = new QCategoryAxis;
            axis->setRange(0, n);
            axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            const QStringList names = distinctCategories(f.categories);
            for (int c = 0; c < n; ++c)
                axis->append(names.at(c), c);
            angular = axis;
        } else {
            auto* axis = new QValueAxis;
            axis->setRange(0, n);
            axis->setTickCount(n + 1);
            axis->setLabelFormat(kIntegerAxisFormat);
            angular = axis;
        }
        polar->addAxis(angular, QPolarChart::PolarOrientationAngular);
        auto* radial = new QValueAxis;
        // Reaching from at most 0 to at least 1 means the range cannot be empty.
        radial->setRange(std::min(0.0, f.minimum()), std::max(1.0, f.maximum()));
        radial->applyNiceNumbers();
        radial->setLabelFormat(kIntegerAxisFormat);
        polar->addAxis(radial, QPolarChart::PolarOrientationRadial);
        for (int s = 0; s < f.seriesCount(); ++s) {
            QLineSeries* series = lineSeries(s, false);
            // Position n has the same direction as 0. Without a first figure there is nothing to
            // return to, and the line stays open.
            if (radar && f.hasValue(s, 0))
                series->append(n, f.value(s, 0)); // closes the ring
            polar->addSeries(series);
            attach(series, angular, radial);
            for (int c = 0; c < n; ++c)
                label(series, QPointF(c, f.value(s, c)), s, c);
        }
    }

    // Bubbles in four sizes, by the size of their figure; one entry in the legend per series.
    void bubbles()
    {
        constexpr int kSizes = 4;
        const double largest = std::max(std::fabs(f.minimum()), std::fabs(f.maximum()));
        QAbstractAxis* xAxis = valueAxis(Qt::AlignBottom, 0.5, f.categoryCount() + 0.5, look.xAxisIntegerFormat);
        QAbstractAxis* yAxis = figuresAxis(Qt::AlignLeft);
        for (int s = 0; s < f.seriesCount(); ++s) {
            // A scatter series has one marker size, so each size in use needs a series of its own.
            // A null entry is a size not met yet.
            QScatterSeries* bySize[kSizes] = {};
            for (int c = 0; c < f.categoryCount(); ++c) {
                if (!f.hasValue(s, c))
                    continue;
                const double part = largest > 0 ? std::fabs(f.value(s, c)) / largest : 0;
                // If the largest figure is 200, then 90 gives 0.45 * 4 = 1.8, so size 1 and a
                // marker of 24. The largest itself gives 4 and is clamped to 3, a marker of 48.
                const int k = std::clamp(int(part * kSizes), 0, kSizes - 1);
                if (!bySize[k]) {
                    bySize[k] = new QScatterSeries;
                    bySize[k]->setName(f.series.at(s));
                    bySize[k]->setColor(colour(s));
                    bySize[k]->setMarkerSize(12 + 12 * k);
                    chart->addSeries(bySize[k]);
                    attach(bySize[k], xAxis, yAxis);
                }
                bySize[k]->append(c + 1, f.value(s, c));
                label(bySize[k], QPointF(c + 1, f.value(s, c)), s, c);
            }
            bool named = false;
            for (QScatterSeries* series : bySize) {
                if (!series)
                    continue;
                // The sizes of one series share its name and colour, so the smallest size in use
                // keeps its legend entry and the rest are hidden.
                for (QLegendMarker* marker : chart->legend()->markers(series))
                    marker->setVisible(!named);
                named = true;
            }
        }
    }

    // Per category: the range of its series, opened by the first and closed by the last.
    void highLow()
    {
        auto* series = new QCandlestickSeries;
        series->setName(f.series.join(QStringLiteral(" / ")));
        series->setIncreasingColor(colour(0));
        series->setDecreasingColor(colour(1));
        for (int c = 0; c < f.categoryCount(); ++c) {
            // Holds the values in series order, so the first and last present ones open and close
            // the category even where outer series are missing.
            QList<double> present;
            for (int s = 0; s < f.seriesCount(); ++s)
                if (f.hasValue(s, c))
                    present << f.value(s, c);
            // An empty list has no lowest or highest to read. The flat mark at 0 also keeps the
            // sets in step with the category names.
            if (present.isEmpty())
                present << 0.0;
            const auto [lowest, highest] = std::minmax_element(present.begin(), present.end());
            // The arguments are open, high, low, close and position. Figures 5, 9, 3, 7 open at 5,
            // close at 7 and span 3 to 9, in the increasing colour.
            series->append(new QCandlestickSet(present.first(), *highest, *lowest, present.last(), c));
        }
        chart->addSeries(series);
        attach(series, categoryAxis(Qt::AlignBottom), figuresAxis(Qt::AlignLeft));
    }

    const StatisticChartFigures& f;
    const StatisticChartLook& look;
    Chart2D out;
    // Not owned: this is the chart held by out, and null until build() has made it.
    QChart* chart = nullptr;
};

} // namespace

// Names the same types as the switch in build(); a type added to one has to be added to the other.
bool IsChart2DType(int type)
{
    switch (type) {
    case Bar2D:
    case Line2D:
    case Area2D:
    case Step2D:
    case Combination2D:
    case HorizontalBar2D:
    case Pie2D:
    case XY2D:
    case Polar2D:
    case Radar2D:
    case Bubble2D:
    case HighLow2D:
    case Gantt2D:
        return true;
    default:
        return false;
    }
}

// The labels in the result hold plain pointers to series that the chart owns, so they can be used
// only while that chart lives.
Chart2D BuildChart2D(const StatisticChartFigures& figures, const StatisticChartLook& look)
{
    return Builder(figures, look).build();
}
