#pragma once
// The statistics chart: the figures of the current statistic in the look the
// window's options give, flat types through Qt Charts, the others drawn with a
// 3-D look by us. It tells after every painting (donePainting), so the window's
// option controls can follow the type shown, and it prints itself.
#include "StatisticChartFigures.h"
#include "StatisticChartOptions.h"

#include <QStringList>
#include <QWidget>

class ChartView2D;
class Chart3DWidget;
class QChart;
class QPainter;
class QStackedLayout;

class StatisticChartView : public QWidget {
    Q_OBJECT
public:
    explicit StatisticChartView(QWidget* parent = nullptr);
    ~StatisticChartView() override;

    void setFigures(const StatisticChartFigures& figures);
    const StatisticChartFigures& figures() const { return m_figures; }
    // Draws the chart again when the look asks for anything new; a new view of a
    // 3-D chart only repaints it. steady: the chart is turning.
    void setLook(const StatisticChartLook& look, bool steady = false);
    const StatisticChartLook& look() const { return m_look; }

    // Whether the type shown is drawn with the 3-D look.
    bool showsThreeD() const;
    // The data-point labels shown, in drawing order.
    QStringList labelTexts() const;
    // The flat chart shown (nullptr for a 3-D type).
    QChart* chart2D() const;

    // The chart in the rectangle, as on the screen (printing).
    void render(QPainter& painter, const QRectF& target);

signals:
    void donePainting();

private:
    void rebuild();

    StatisticChartFigures m_figures;
    StatisticChartLook m_look;
    bool m_steady = false;
    QStackedLayout* m_stack = nullptr;
    ChartView2D* m_view2D = nullptr;
    Chart3DWidget* m_view3D = nullptr;
};
