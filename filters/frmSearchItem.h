#pragma once
// The item search of a searchable filter group: the user looks items up by
// the beginning of their code and/or description and puts the selected ones
// into the active filter; the window stays open for further searches. The
// caller sets GroupName (a property) before each opening; the instance lives
// on between openings.
#include <QDialog>

#include <array>

class clsGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSearchItem : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString GroupName MEMBER GroupName)
public:
    explicit frmSearchItem(QWidget* parent = nullptr);

    QString GroupName;

    Q_INVOKABLE void RefreshLanguage();
    void btnLoad_Click();
    void btnSave_Click();
    void btnEsci_Click();

    QLineEdit* txtSearch(int index) const { return m_search[size_t(index)]; }
    QLabel* lblField(int index) const { return m_field[size_t(index)]; }
    QListWidget* ListSearch() const { return m_list; }
    QLabel* lblRow() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void SearchItems();

    clsGroup* m_group = nullptr; // taken from gColGroups at each opening
    std::array<QLabel*, 2> m_field{};
    std::array<QLineEdit*, 2> m_search{};
    QListWidget* m_list = nullptr;
    QLabel* m_rows = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};
