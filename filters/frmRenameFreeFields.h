#pragma once
// Lets the user name the free fields of an import that hold data
// (modFreeFields::gFreeFieldQuery, set by the data import). Each name is
// stored in tGroup as soon as it is edited; closing the window rebuilds the
// filter model so that the names appear everywhere.
#include <QDialog>

class QLabel;
class QTableWidget;
class QToolButton;

class frmRenameFreeFields : public QDialog {
    Q_OBJECT
public:
    explicit frmRenameFreeFields(QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();
    Q_INVOKABLE void LoadFreeFieldGrid();
    void btnClose_Click();

    // Columns: 0 group code (read-only), 1 name, 2 column name (hidden).
    QTableWidget* TDBGrid1() const { return m_grid; }
    QLabel* lblNote() const { return m_note; }

protected:
    void done(int result) override;

private:
    void TDBGrid1_AfterColUpdate(int row, int column);

    QTableWidget* m_grid = nullptr;
    QLabel* m_note = nullptr;
    QToolButton* m_close = nullptr;
    bool m_filling = false;
};
