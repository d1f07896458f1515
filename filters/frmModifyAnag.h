#pragma once
// The customer record editor: inserts a customer (gNewRecord True) or changes
// the current record of the customer list's recordset (False), with the
// sub-region chosen from a list and its region and Nielsen-area codes derived.
#include <QDialog>

#include <array>

namespace localdb {
class TableRecordset;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmModifyAnag : public QDialog {
    Q_OBJECT
public:
    // listRecordset: the list's rows, its current record the one changed; null
    // makes a new customer.
    explicit frmModifyAnag(localdb::TableRecordset* listRecordset, QWidget* parent = nullptr);

    Q_INVOKABLE void RefreshLanguage();
    void LoadSubRegionList();
    void BtnSalva_Click();
    void btnEsci_Click();

    QLineEdit* txtCustomer(int index) const { return m_boxes[size_t(index)]; }
    QComboBox* cmbSubRegion() const { return m_subRegion; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    localdb::TableRecordset* m_list;
    bool m_newRecord;
    std::array<QLineEdit*, 20> m_boxes{};
    std::array<QLabel*, 21> m_labels{};
    QComboBox* m_subRegion = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};
