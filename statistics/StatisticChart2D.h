#pragma once
// The flat chart types, drawn with Qt Charts: bars, horizontal bars, lines,
// areas, steps, the combination of bars and lines, pies, XY, polar, radar,
// bubble, high-low and Gantt charts. Data-point labels other than the pie's are
// not Qt Charts' own (they cannot take the program's number formats): the build
// says where each goes, and the chart view draws them over the chart.
#include "StatisticChartFigures.h"
#include "StatisticChartOptions.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QAbstractSeries;
class QChart;

struct Chart2DLabel {
    QAbstractSeries* series = nullptr;
    QPointF point; // in the series' own coordinates
    QString text;
    bool horizontal = false; // beside the point (horizontal bars) rather than above it
};

// A caption placed relative to the plot area (0..1 across and down): the names
// under the pies of a crosstab.
struct Chart2DCaption {
    QPointF position;
    QString text;
};

struct Chart2D {
    std::unique_ptr<QChart> chart;
    QList<Chart2DLabel> labels;
    QList<Chart2DCaption> captions;
    QStringList sliceLabels; // the pies' own labels, as shown
};

// The chart types drawn here; the others have a 3-D look (StatisticChart3D).
bool IsChart2DType(int type);

Chart2D BuildChart2D(const StatisticChartFigures& figures, const StatisticChartLook& look);
