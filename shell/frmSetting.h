#pragma once
// The settings window: language, fiscal year and product detail of the current
// country's database. Continue writes what changed; a new language re-texts every
// loaded window.
#include <QDialog>

#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

class frmSetting : public QDialog {
    Q_OBJECT
public:
    frmSetting();

    Q_INVOKABLE void RefreshLanguage();

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* fraLanguages = nullptr;
    std::array<QToolButton*, 7> RibLanguage{}; // 1 to 6
    std::array<QLabel*, 7> Image1{};           // 1 to 6
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbMese = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QRadioButton*, 2> optOff{};
    QGroupBox* SSFrame1 = nullptr;
    std::array<QRadioButton*, 5> OptDetail{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdUndo = nullptr;

    void cmdOK_Click();
    void cmdUndo_Click();

protected:
    void done(int result) override;

private:
    QWidget* buildLanguageTab();
    QWidget* buildFiscalYearTab();
    QWidget* buildDetailTab();
    void load();
    void cmbMese_Click();
    int pressedLanguage() const;
    int selectedDetail() const;
};
