#pragma once
#include <QWidget>

class QLabel;

// Shown while the program starts: program name, the loading text, the logo and
// the current country's picture.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    // Shows itself modeless and paints at once, so that it is seen during the start.
    void Load();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
