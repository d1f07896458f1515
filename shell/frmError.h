#pragma once
// The lines of an imported text file that the text import rejected (tImportError).
#include <QDialog>

#include <memory>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace localdb {
class Database;
}

class frmError : public QDialog {
    Q_OBJECT
public:
    frmError();
    ~frmError() override;

    Q_INVOKABLE void RefreshLanguage();

    QTableView* TDBGrid1 = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void loadRows();
    void writeBack(int row, int column);

    std::unique_ptr<localdb::Database> m_data1;
    QStandardItemModel* m_model = nullptr;
    bool m_loading = false;
};
