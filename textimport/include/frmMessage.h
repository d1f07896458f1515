#pragma once
// The small dialog of the saved layout buttons: a list of saved names (load
// and delete) or a name box (save), OK and Cancel. What OK does is decided by
// SavedLayoutCommands; the dialog closes when it says so.
#include "SavedLayoutCommands.h"
#include "lumenda_export.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class LUMENDA_EXPORT frmMessage : public QDialog {
    Q_OBJECT
public:
    frmMessage(SavedLayoutCommands& commands, SavedLayoutCommands::Mode mode, const QStringList& names,
               SavedLayoutCommands::Panel& panel, QWidget* parent);

    QComboBox* cmbVariant;
    QLineEdit* txtVariant;
    QPushButton* cmdOK;
    QPushButton* cmdAnnulla;

private:
    void cmdOK_Click();

    SavedLayoutCommands& m_commands;
    SavedLayoutCommands::Mode m_mode;
    SavedLayoutCommands::Panel& m_panel;
};
