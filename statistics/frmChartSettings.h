#pragma once
// The chart's type and look: every type of the chart-type set (bars, lines,
// areas, steps, horizontal bars, pies, XY, polar, radar, bubble, high-low,
// Gantt, surface, contour …), the colour scheme and the legend, with the current
// figures shown in the choice. Stands in for the chart component's own wizard.
#include "StatisticChartFigures.h"
#include "StatisticChartOptions.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QToolButton;
class StatisticChartView;

struct ChartSettingsChoice {
    int type = 0;
    int palette = 0;
    bool legend = false;
};

class frmChartSettings : public QDialog {
    Q_OBJECT
public:
    frmChartSettings(const StatisticChartFigures& figures, const StatisticChartLook& look, QWidget* parent = nullptr);

    // Shows the dialog modally; nothing when the user leaves it with Undo.
    std::optional<ChartSettingsChoice> Choose();

    // The name of a chart type in the current language.
    static QString TypeName(int type);

    QListWidget* lstType = nullptr;
    QComboBox* cmbPalette = nullptr;
    QCheckBox* chkLegend = nullptr;
    StatisticChartView* preview = nullptr;
    QToolButton* cmdUndo = nullptr;
    QToolButton* cmdOK = nullptr;

private:
    ChartSettingsChoice current() const;
    void showPreview();

    StatisticChartLook m_look;
};
