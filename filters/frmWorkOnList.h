#pragma once
// Compares two saved customer lists (in both, only in the first, only in the
// second) and shows the customers of the result with the value each list
// holds for them; the result can be exported or saved as a new list. Made
// afresh for each opening and deleted when it closes.
#include <QDialog>

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;
class RecordsetTableModel;

class frmWorkOnList : public QDialog {
    Q_OBJECT
public:
    explicit frmWorkOnList(QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();
    void btnResult_Click();
    enum Button { btnExit = 0, btnExport = 1, btnSaveAsList = 2 };
    void btn_Click(int Index);

    QListWidget* lstList(int index) const { return index == 0 ? m_list1 : m_list2; }
    QRadioButton* ribJoin(int index) const { return m_join[size_t(index)]; }
    QLabel* Label1() const { return m_countCaption; }
    QLabel* Label2() const { return m_count; }
    RecordsetTableModel* result() const { return m_model; }
    QTableView* TDBGrid1() const { return m_grid; }
    // The statement of the last comparison; "" before the first.
    QString ResultSql() const { return m_resultSql; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void LoadListBoxes();
    void SetCount(const QString& text);
    bool HasResult() const;
    void SetValueCaptions(const QString& first, const QString& second);

    QListWidget* m_list1 = nullptr;
    QListWidget* m_list2 = nullptr;
    std::array<QRadioButton*, 3> m_join{};
    QPushButton* m_execute = nullptr;
    QTableView* m_grid = nullptr;
    RecordsetTableModel* m_model = nullptr;
    QLabel* m_countCaption = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_caption1 = nullptr;
    QLabel* m_caption2 = nullptr;
    QLabel* m_criteria = nullptr;
    std::array<QPushButton*, 3> m_buttons{};
    QString m_firstName;  // of the last comparison
    QString m_secondName;
    QString m_resultSql;
};
