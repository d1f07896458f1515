#pragma once
// One placed flag, shown when it is clicked on the map; Delete asks the map to
// remove it.
#include <QDialog>

class QLabel;
class QLineEdit;

// What the user chose in the window.
struct FlagDetailChoice {
    bool removeFlag = false; // Delete: the flag at (x, y) goes
    int x = 0;
    int y = 0;
};

class frmFlagDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmFlagDetail(QWidget* parent = nullptr);
    // Fills the window with one flag.
    Q_INVOKABLE void ShowFlagDetail(const QString& strAreaDescription, const QString& strFlagName,
                                    const QString& strFlagMemo, const QString& strFlagPicture, double dblValue,
                                    int intX, int intY);
    // Shows the window modally; each showing starts with no removal asked.
    FlagDetailChoice Choose();

    // The buttons, as the window's own.
    void Delete();
    void Exit();

private:
    QLineEdit* m_txt[4]; // area, name, memo, value
    QLabel* m_imgFlag;
    FlagDetailChoice m_choice;
};
