#pragma once
// The choice of the sell-out free field by which a wholesaler report (report
// 0 or 2 of the report dialog) groups its rows.
#include "modFreeFields.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QToolButton;

class frmChooseFreeField : public QDialog {
    Q_OBJECT
public:
    explicit frmChooseFreeField(QWidget* parent = nullptr);

    // Shows the window modally for report reportIndex. Confirming keeps the
    // choice as the report's (ReportSourceField) and captions the report box
    // with it; cancelling clears the box. The report box is reportBox when given,
    // else the report dialog's check box "chkReport_<index>". The field chosen,
    // or nothing.
    std::optional<modFreeFields::SourceField> Choose(int reportIndex, QAbstractButton* reportBox = nullptr);

    void btnOk_Click();
    void btnUndo_Click();
    QComboBox* cmbChoose() const { return m_choose; }

private:
    void LoadFreeFieldCombo();
    QAbstractButton* Box() const;

    int m_reportIndex = 0;
    QPointer<QAbstractButton> m_reportBox;
    std::optional<modFreeFields::SourceField> m_chosen;
    QComboBox* m_choose = nullptr;
    QLabel* m_label = nullptr;
    QToolButton* m_ok = nullptr;
    QToolButton* m_undo = nullptr;
};
