#pragma once
// frmStatistic, the "Statistics Module": one statistic at a time as a chart and
// as a data table with the same figures. An MDI child of the main window, which
// opens it from its toolbar. The statistic in force and its figures are a
// StatisticSession, the chart's options a StatisticChartOptions; the window
// shows them. Its chooser (frmChooseStat) is shown at the load and from the
// toolbar and is unloaded with the window.
#include "StatisticChartOptions.h"
#include "StatisticSession.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <array>
#include <functional>

class frmChooseStat;
class QCheckBox;
class QFrame;
class QPushButton;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;
class StatisticChartView;
class StatisticTableModel;
struct StatisticInputs;

namespace localdb {
class Database;
}

class frmStatistic : public QWidget {
    Q_OBJECT
public:
    frmStatistic();
    ~frmStatistic() override;

    // The loaded window, or nullptr.
    static frmStatistic* Instance();

    // ---- the public surface, callable by name ----
    Q_INVOKABLE void RefreshLanguage();
    // The active filter changed: the statistic in force follows it while the
    // chooser is hidden (while it is shown, its Continue or Undo decides).
    Q_INVOKABLE void NotifyFilterChanged();
    // Computes the statistic in force and shows it.
    Q_INVOKABLE void BuildStatistic();

    const StatisticSession& session() const { return m_session; }
    const StatisticChartOptions& options() const { return m_options; }
    // The chooser, loaded on first use.
    frmChooseStat* chooser();
    // Shows the chooser modally; Continue computes the choice, Undo may compute
    // the choice in force again under a filter changed from it.
    void ShowChooser();

    // The toolbar: 0 close, 1 print the chart, 2 export the table, 3 the chart's
    // type and look, 4 show or hide the table, 5 the chooser.
    void btn_Click(int index);
    // The chart turning; Esc stops it.
    void CmdStart_Click();
    bool isRotating() const { return m_options.rotating(); }
    // One step of the turn (what the rotation timer runs).
    void RotateStep();
    QTimer* rotationTimer() const { return m_rotationTimer; }
    // Where button 1 prints; its settings last as long as the window.
    QPrinter& printer() { return m_printer; }
    void PrintChart(QPrinter& printer);
    // The table's pane, in pixels (0: collapsed).
    int tablePaneSize() const;
    StatisticTableModel* tableModel() const { return m_model; }

    // ---- controls, under their names ----
    QFrame* SSPanel3 = nullptr; // print, export, table, chooser, filter
    QFrame* SSPanel1 = nullptr; // close, chart settings, chart options
    std::array<QToolButton*, 6> btn{};
    QToolButton* btnActiveFilter = nullptr;
    QToolButton* ribIstogramma = nullptr;
    QToolButton* ribTorta = nullptr;
    QToolButton* RibWizard = nullptr;
    std::array<QCheckBox*, 3> ChkVisualizza{}; // value, percentage, lines
    QCheckBox* chkLegend = nullptr;
    QCheckBox* chkEffect3D = nullptr;
    QPushButton* CmdStart = nullptr;
    QSplitter* SSSplitter1 = nullptr;
    StatisticChartView* VtChart1 = nullptr;
    QTableView* TDBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Computation = std::function<bool(localdb::Database&, const StatisticInputs&)>;

    void buildLayout();
    QWidget* buildToolbar();
    QWidget* buildChartOptions();
    void connectOptions();
    // Runs a computation of the session with the chart hidden and the wait
    // pointer; a failure is reported and leaves the window usable.
    void compute(const Computation& computation);
    void ShowStatisticResult();
    // The option controls from the options, and the chart from their look.
    void showOptions();
    void drawChart();
    void VtChart1_DonePainting();
    void optionChanged(const std::function<void(StatisticChartOptions&)>& change);
    void openChartSettings();
    void printChart();
    void exportTable();
    void toggleTable();
    void stopRotation();
    void setActive(bool active);
    void unload();

    StatisticSession m_session;
    StatisticChartOptions m_options;
    StatisticTableModel* m_model = nullptr;
    QPointer<frmChooseStat> m_chooser; // the shell may unload it on its own
    QTimer* m_rotationTimer = nullptr;
    QPrinter m_printer;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_activationWatched = false;
};

// Hands the statistics window and its chooser to the shell; once, before the
// main window opens them.
void RegisterStatistics();
