#pragma once
// The server refresh window: the options of the sell-out copy, the start button, the
// twelve step rows with their pictures and times, the progress line, the elapsed time
// in the caption and the stop request. The run itself is refresh::RunServerRefresh;
// the window is its site. Modal, made afresh for each opening.
#include "RunServerRefresh.h"
#include "StepPanel.h"
#include "modNV.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

class frmImport : public QDialog, public refresh::RefreshSite, public refresh::StepPanelView {
    Q_OBJECT
public:
    explicit frmImport(QWidget* parent = nullptr);
    ~frmImport() override;

    // The clock of the step times and the caption (tests put a fake one in place;
    // nullptr: the system clock). Returns the one before.
    static const refresh::Clock* SetClock(const refresh::Clock* clock);

    void cmdStartImport_Click();
    void cmdUndo_Click();
    void cmdOK_Click();
    void Timer1_Timer();

    bool isRunning() const { return m_running; }
    int lastResult() const { return m_result; }
    refresh::RefreshOptions options() const;

    // RefreshSite
    bool login(modNV::ServerSession& session) override;
    std::optional<refresh::PartFlags> chooseParts(const refresh::PartChoice& choice) override;
    void hideMainWindow() override;
    bool stopRequested() const override { return m_stopRequested; }
    refresh::StepPanel& panel() override { return m_panel; }
    // StepPanelView
    void panelChanged() override;
    void serveEvents() override;

    QTabWidget* SSTab1 = nullptr;
    QCheckBox* chkInteractive = nullptr;
    QComboBox* cmbPeriod = nullptr;
    std::array<QRadioButton*, 5> OptDetail{};
    QComboBox* cmbCurrency = nullptr;
    QLabel* Label16 = nullptr;
    std::array<QLabel*, refresh::StepCount> imgStep{};
    std::array<QLabel*, refresh::StepCount> lblStepName{};
    std::array<QLabel*, refresh::StepCount> lblStep{};
    QLabel* lblStepDescr = nullptr;
    QProgressBar* prgStep = nullptr;
    QPushButton* cmdStartImport = nullptr;
    QPushButton* cmdUndo = nullptr;
    QPushButton* cmdOK = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QWidget* buildOptionsTab();
    QWidget* buildStatusTab();

    QString m_baseCaption;
    refresh::StepPanel m_panel;
    modNV::ServerSession m_session;
    bool m_stopRequested = false;
    bool m_running = false;
    bool m_closeAfterRun = false;
    int m_result = -1;
};
