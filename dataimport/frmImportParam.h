#pragma once
// The refresh's choice dialog: which parts (map resources, reports, tables) are
// copied, preset with what is new on the server, the parts the local database
// cannot do without locked. Modal; the choice comes back from Choose().
#include "RefreshParts.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;

class frmImportParam : public QDialog {
    Q_OBJECT
public:
    explicit frmImportParam(const refresh::PartChoice& choice, QWidget* parent = nullptr);

    // Shows the dialog; the parts chosen, or nothing when the user stopped the refresh.
    static std::optional<refresh::PartFlags> Choose(const refresh::PartChoice& choice, QWidget* parent);

    bool CancelImport() const { return m_cancel; }
    refresh::PartFlags choice() const { return m_choice; }

    void cmdConfirm_Click();
    void cmdUndo_Click();

    QCheckBox* chkImportResource = nullptr;
    QCheckBox* chkImportReport = nullptr;
    QCheckBox* chkImportTables = nullptr;
    QPushButton* cmdConfirm = nullptr;
    QPushButton* cmdUndo = nullptr;

protected:
    void reject() override;

private:
    refresh::PartFlags ReadChoices() const;
    refresh::PartFlags m_choice;
    bool m_cancel = true;
};
