#pragma once
// The flag configurations of the map shown: save the placed flags under a name,
// open a set onto the map, delete sets.
#include <QDialog>

class QLineEdit;
class QListWidget;

class frmManagerFlag : public QDialog {
    Q_OBJECT
public:
    explicit frmManagerFlag(QWidget* parent = nullptr);

    // The buttons, as the window's own: true when the window closes after them.
    bool Save();
    bool Open();
    void Delete();

    QListWidget* list() const { return m_list; }
    QLineEdit* nameBox() const { return m_txtFlagConfig; }

private:
    void loadConfigList();
    int selectedId() const;

    QListWidget* m_list;
    QLineEdit* m_txtFlagConfig;
    QString m_form;
};
