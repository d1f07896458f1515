#pragma once
// The start-up information window: a logo, an information text and the links to
// the maker's web site and e-mail. Any click outside the links closes it.
#include <QWidget>

#include <array>

class QLabel;

class frmCopyright : public QWidget {
    Q_OBJECT
public:
    frmCopyright();

    QLabel* imgQEV = nullptr;
    QLabel* lblInformation = nullptr;
    QLabel* pnSito = nullptr;
    QLabel* pnEmail = nullptr;
    std::array<QLabel*, 2> lblEmail{}; // 0 e-mail, 1 web site

    // The information text as the window shows it.
    static QString InformationText();

    // The designed size: the window places its controls itself.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    void lblEmail_Click(int index);
};
