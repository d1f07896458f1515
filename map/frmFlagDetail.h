#pragma once
// One placed flag, shown when it is clicked on the map; Delete asks the map to
// remove it at the next pointer movement (modFlag::gDeleteFlagPending).
#include <QDialog>

class QLabel;
class QLineEdit;

class frmFlagDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmFlagDetail(QWidget* parent = nullptr);
    Q_INVOKABLE void ShowFlagDetail(const QString& strAreaDescription, const QString& strFlagName,
                                    const QString& strFlagMemo, const QString& strFlagPicture, double dblValue,
                                    int intX, int intY);

private:
    QLineEdit* m_txt[4]; // area, name, memo, value
    QLabel* m_imgFlag;
};
