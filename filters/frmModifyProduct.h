#pragma once
// Product renaming: picks a product level and one of its values, and replaces
// that value by a new one in every sell-out row (at the product number also
// the description). Refresh Groups rebuilds the filter model afterwards.
#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

class frmModifyProduct : public QDialog {
    Q_OBJECT
public:
    explicit frmModifyProduct(QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();
    void chkProduct_Click(int Index);
    void lstProduct_Click();
    enum Action { cmdReplace = 0, cmdRefreshGroups = 1, cmdExit = 2 };
    void cmdActionModify_Click(int Index);

    QListWidget* lstProduct() const { return m_list; }
    QLineEdit* txtProductDescription() const { return m_newValue; }
    QLineEdit* txtProduct() const { return m_newDescription; }
    QLabel* lblProduct(int index) const { return m_labels[size_t(index)]; }
    int Level() const { return m_level; }

protected:
    void done(int result) override;

private:
    void Replace();

    int m_level = -1; // the chosen level; -1 until one is chosen
    QGroupBox* m_frame = nullptr;
    std::array<QCheckBox*, 5> m_levels{};
    std::array<QLabel*, 5> m_labels{};
    QListWidget* m_list = nullptr;
    QLabel* m_change = nullptr;
    QLineEdit* m_newValue = nullptr;
    QLineEdit* m_newDescription = nullptr;
    std::array<QToolButton*, 3> m_buttons{};
};
