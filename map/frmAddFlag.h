#pragma once
// Chooses what to pin at the point right-clicked in add-flag mode: a flag of the
// catalogue tFlag, a value and a note. Hidden, not closed, after a flag is drawn,
// so that it keeps its list and last choice.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;

// Where the flag goes: the point right-clicked and what the map showed there.
struct FlagPlace {
    int x = 0; // control pixels
    int y = 0;
    QString buttonName; // the area button under the point
    QString formName;   // the map's control form
    int level = 0;      // the map level
};

class frmAddFlag : public QDialog {
    Q_OBJECT
public:
    explicit frmAddFlag(QWidget* parent = nullptr);
    // The place of the next flag; set before the window is shown.
    void SetPlace(const FlagPlace& place) { m_place = place; }
    // Draw, as the button does: true when a flag was added to the placed flags.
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
    FlagPlace m_place;
};
