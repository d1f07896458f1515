#pragma once
// Chooses what to pin at the point right-clicked in add-flag mode: a flag of the
// catalogue tFlag, a value and a note. Hidden, not closed, after a flag is drawn,
// so that it keeps its list and last choice.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

class frmAddFlag : public QDialog {
    Q_OBJECT
public:
    explicit frmAddFlag(QWidget* parent = nullptr);
    // Draw, as the button does: true when a flag was added.
    bool Draw();

    QListWidget* list() const { return m_lstFlag; }
    QLineEdit* valueBox() const { return m_txtFlagValue; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadFlagList();
    void chooseEntry();

    QListWidget* m_lstFlag;
    QLabel* m_imgFlag;
    QLineEdit* m_txtFlagValue;
    QLineEdit* m_txtDescription;
    QString m_chosenPicture;
};
