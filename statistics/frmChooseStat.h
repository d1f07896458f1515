#pragma once
// frmChooseStat, "Choose a Statistic": the statistic, its measure, one or two
// dimensions, the area of two geographic views and the share of business of the
// fourth statistic. The controls show a StatisticChooser, which holds their state
// and rules. The dialog belongs to the statistics window, which shows it
// modally at its load and from its toolbar; Continue and Undo only hide it, so
// it keeps its controls between showings.
#include "StatisticChooser.h"

#include <QDialog>
#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// What a showing of the dialog ended with.
struct ChooseStatResult {
    enum Action { Undo, Continue };
    Action action = Undo;
    StatisticChoice choice;     // Continue: the choice to compute
    bool filterChanged = false; // the filter was changed through the dialog's filter button
};

class frmChooseStat : public QDialog {
    Q_OBJECT
public:
    // The load: what the parameters, the filter groups and the area lists offer,
    // then the controls put back to the choice in force.
    frmChooseStat(const StatisticInputs& inputs, const QList<ChooserArea>& nielsenAreas,
                  const QList<ChooserArea>& regions, const StatisticChoice& current, QWidget* parent = nullptr);

    // Shows the dialog modally until Continue hands over a choice that passed the
    // checks, or Undo puts the controls back to current.
    ChooseStatResult Choose(const StatisticChoice& current);

    Q_INVOKABLE void RefreshLanguage();

    const StatisticChooser& chooser() const { return m_chooser; }

    void cmdOK_Click();
    void cmdUndo_Click();
    void btnActiveFilter_Click();

    // ---- controls, under their names ----
    QGroupBox* fraStat = nullptr;
    QComboBox* cmbStatistics = nullptr;
    QGroupBox* fraDimension = nullptr;
    std::array<QRadioButton*, 2> optDimension{};
    QGroupBox* fraPerc = nullptr;
    QLineEdit* txtPerc = nullptr;
    QGroupBox* fraGroupMain = nullptr;
    std::array<QCheckBox*, StatisticChooser::kGroups> chkGroup{};
    std::array<QGroupBox*, StatisticChooser::kGroups> fraGroup{};
    // opt0 … opt4: the options of each dimension group.
    std::array<QList<QRadioButton*>, StatisticChooser::kGroups> opt;
    QGroupBox* fraDetail = nullptr;
    QComboBox* cmbNielsen = nullptr;
    QComboBox* cmbRegion = nullptr;
    QToolButton* btnActiveFilter = nullptr;
    QToolButton* cmdUndo = nullptr;
    QToolButton* cmdOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The close box and Escape leave as Undo does.
    void reject() override;

private:
    void buildLayout();
    QGroupBox* buildGroupColumn(int group, int options, QWidget* parent);
    void fillAreaList(QComboBox* list, const QList<ChooserArea>& areas);
    void connectControls();
    // The controls from the chooser's state.
    void showState();
    void showFreeFieldCaptions();
    void focusPercentage();
    void hideWith(ChooseStatResult::Action action);

    StatisticChooser m_chooser;
    StatisticChoice m_current;
    ChooseStatResult m_result;
    bool m_filterChanged = false;
};
