#pragma once
// Saves the customers of the caller's rows as a named list, and deletes saved
// lists. Made afresh for each opening and deleted when it closes.
//
// The caller sets, before showing it modally:
//   objRecordsetSql  (property, QString) a query on the local database whose
//                    rows carry fCustomer_ID and the value column: fInvoiced
//                    (the map's customer grid), fInvoiced1 / fInvoiced2 (the
//                    comparison); it is read when the user saves;
//   strUsedListDN_1, strUsedListDN_2 (properties) the names of the two
//                    compared lists; empty from the map window. Those two
//                    lists can be neither overwritten nor deleted here.
#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmSaveList : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString objRecordsetSql MEMBER objRecordsetSql)
    Q_PROPERTY(QString strUsedListDN_1 MEMBER strUsedListDN_1)
    Q_PROPERTY(QString strUsedListDN_2 MEMBER strUsedListDN_2)
public:
    explicit frmSaveList(QWidget* parent = nullptr);

    QString objRecordsetSql;
    QString strUsedListDN_1;
    QString strUsedListDN_2;

    enum Button { btnExit = 0, btnSave = 1, btnDelete = 2 };
    void btn_Click(int Index);
    void SaveList();
    void DeleteList();

    QListWidget* lstList1() const { return m_lists; }
    QLineEdit* Text1() const { return m_name; }
    QGroupBox* fraValues() const { return m_values; }
    QRadioButton* optValue(int index) const { return m_opt[size_t(index)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool UsedForComparison(const QString& name) const;

    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QListWidget* m_lists = nullptr;
    QLineEdit* m_name = nullptr;
    QGroupBox* m_values = nullptr;
    std::array<QRadioButton*, 2> m_opt{};
    std::array<QPushButton*, 3> m_buttons{};
};
