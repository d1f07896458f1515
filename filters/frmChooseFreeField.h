#pragma once
// The choice of the sell-out free field by which a wholesaler report (report
// 0 or 2 of the report dialog) groups its rows. The caller sets
// modFreeFields::ReportSourceIndex and shows the window modally; confirming
// writes modFreeFields::ReportSourceField[index] and the report box caption,
// cancelling clears the report box. The report box is ReportBox when the
// caller sets it, else the report dialog's check box "chkReport_<index>".
#include <QDialog>
#include <QPointer>

class QAbstractButton;
class QComboBox;
class QLabel;
class QToolButton;

class frmChooseFreeField : public QDialog {
    Q_OBJECT
public:
    explicit frmChooseFreeField(QWidget* parent = nullptr);

    QPointer<QAbstractButton> ReportBox;

    void btnOk_Click();
    void btnUndo_Click();
    QComboBox* cmbChoose() const { return m_choose; }

private:
    void LoadFreeFieldCombo();
    QAbstractButton* Box() const;

    QComboBox* m_choose = nullptr;
    QLabel* m_label = nullptr;
    QToolButton* m_ok = nullptr;
    QToolButton* m_undo = nullptr;
};
