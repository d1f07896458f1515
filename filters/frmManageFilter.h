#pragma once
// The named-filter window: lists the filters the user saved (ids 3 and
// above) and deletes, saves (the filter tree under a name) or loads one.
// Made afresh each time the filter window opens it.
#include <QDialog>

#include <array>

class clsFilterTrees;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmManageFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmManageFilter(clsFilterTrees& trees, QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();

    enum Action { cmdDelete = 0, cmdSave = 1, cmdLoad = 2, cmdExit = 3 };
    void cmdFilterAction_Click(int Index);

    QListWidget* lstFilter() const { return m_list; }
    QLineEdit* txtFilterName() const { return m_name; }
    QPushButton* cmdFilterAction(int index) const { return m_buttons[size_t(index)]; }

    // Characters the name box refuses: control codes (backspace and tab
    // aside) and ! . [ ] `, which stored names never held.
    static bool IsRefusedNameChar(QChar ch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    int SelectedId() const;

    clsFilterTrees& m_trees;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_label = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
};
