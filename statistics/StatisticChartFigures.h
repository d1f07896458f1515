#pragma once
// The figures a statistics chart draws, taken from a statistic's result: one
// category per row (its label) and one series per figure column (the measure, or
// one per value of a crosstab's second dimension), with the chart's title and
// footnote. Shared by the 2-D charts, the 3-D drawing and printing.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class StatisticResult;

struct StatisticChartFigures {
    QStringList categories;
    QStringList series;
    QList<QList<double>> values; // [series][category]; NaN where a crosstab cell has no rows
    QString title;
    QString footnote;

    static StatisticChartFigures FromResult(const StatisticResult& result);

    int categoryCount() const { return int(categories.size()); }
    int seriesCount() const { return int(series.size()); }
    bool isEmpty() const { return categories.isEmpty() || series.isEmpty(); }
    // The figure, 0 for a cell without rows.
    double value(int series, int category) const;
    bool hasValue(int series, int category) const;
    // The point's share of its series' positive total, in percent (the pie's slice).
    double share(int series, int category) const;
    // The smallest and largest figure, 0 included.
    std::pair<double, double> range() const;
    double minimum() const { return range().first; }
    double maximum() const { return range().second; }
};

// The label of a data point: its value as a whole number with thousands grouping,
// its share with one decimal and "%", or both; empty for components 0.
QString DataPointLabel(double value, double share, int components);

// The chart's colour schemes; the series (or pie slices) take the colours in turn.
namespace StatisticChartPalette {
inline constexpr int kCount = 3; // 0 strong, 1 pastel, 2 greys
QColor Colour(int palette, int index);
}
