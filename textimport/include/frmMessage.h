#pragma once
// The small dialog of the specification buttons: a list of saved names (load
// and delete) or a name box (save), OK and Cancel. What OK does is decided by
// SpecificationCommands; the dialog closes when it says so.
#include "SpecificationCommands.h"
#include "lumenda_export.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class LUMENDA_EXPORT frmMessage : public QDialog {
    Q_OBJECT
public:
    frmMessage(SpecificationCommands& commands, SpecificationCommands::Mode mode, const QStringList& names,
               SpecificationCommands::Panel& panel, QWidget* parent);

    QComboBox* cmbVariant;
    QLineEdit* txtVariant;
    QPushButton* cmdOK;
    QPushButton* cmdAnnulla;

private:
    void cmdOK_Click();

    SpecificationCommands& m_commands;
    SpecificationCommands::Mode m_mode;
    SpecificationCommands::Panel& m_panel;
};
