#pragma once
// The about box: title and release, the maker's credit, the support contacts.
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

class frmAbout1 : public QDialog {
    Q_OBJECT
public:
    frmAbout1();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblSupport = nullptr;
    std::array<QLabel*, 2> lblEmail{}; // 0 e-mail, 1 web address
    QPushButton* btnSysInfo = nullptr;
    QPushButton* btn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartSysInfo();
};
