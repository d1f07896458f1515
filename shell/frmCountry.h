#pragma once
// Lists the installed countries and switches the program to the chosen one,
// showing the new country's picture and the loading text while it switches.
#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmCountry : public QDialog {
    Q_OBJECT
public:
    frmCountry();

    Q_INVOKABLE void RefreshLanguage();

    QFrame* SSPanel1 = nullptr;
    QGroupBox* SSFrameCountry = nullptr;
    QLabel* LblCountry = nullptr;
    QComboBox* CmbCountry = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdUndo = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;

    void cmdOK_Click();

    // Fills a combo with the installed countries and selects the last entry of the
    // current country; the selected position is kept in the combo's property
    // "orvalis_initial_index", so that the window can tell whether the user chose
    // another one.
    static void FillCountryCombo(QComboBox* combo);

protected:
    void done(int result) override;
};
