#pragma once
// The customer master list: every row of tCustomer in a grid, sorted by a
// click on a column head; Insert and Modify open the record editor, Delete
// removes the current customer after a question (not one with sell-out rows).
#include <localdb/Recordset.h>

#include <QDialog>

#include <array>

class QPushButton;
class QTableView;
class RecordsetTableModel;

class frmShowAnag : public QDialog {
    Q_OBJECT
public:
    explicit frmShowAnag(QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();
    enum Button { btnInsert = 0, btnModify = 1, btnDelete = 2, btnExit = 3 };
    void btn_Click(int Index);
    void SortByColumn(int column);

    // The list's rows; its current record is the grid's current row.
    localdb::TableRecordset& Data1() { return m_rs; }
    QTableView* TDBCustomer() const { return m_grid; }
    RecordsetTableModel* model() const { return m_model; }
    // The grid shows the rows again, the recordset's current record selected.
    void Reread();

protected:
    void done(int result) override;

private:
    void OpenRecordset(const QString& orderBy);
    bool SyncCurrentRecord(); // the grid's row becomes the current record; false when none
    void OpenEditor(bool newRecord);

    localdb::TableRecordset m_rs;
    QTableView* m_grid = nullptr;
    RecordsetTableModel* m_model = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    int m_sortColumn = 0;
    QString m_sortDirection;
};
