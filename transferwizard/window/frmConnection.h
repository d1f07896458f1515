#pragma once
// The connection dialog: the kind of connection of one side of the transfer and where it
// lies (a file, or an ODBC data source with its catalog), the login, and a text file's
// layout. It edits the wizard's connection of that side in place when Save accepts it.
// A thin view over ConnectionForm.
#include "ConnectionForm.h"
#include "WizardFrame.h"
#include "dravello_export.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Dravello {

class DRAVELLO_EXPORT frmConnection : public QDialog {
    Q_OBJECT
public:
    // side: SourceSide or DestinationSide; connectionCancelled: the window's flag before.
    frmConnection(int side, bool connectionCancelled, QWidget* parent = nullptr);

    // Shows the dialog modally and gives what it reports to the window.
    static ConnectionDialogResult run(QWidget* parent, int side, bool connectionCancelled);
    ConnectionDialogResult result() const { return {m_connectionCancelled, m_enableTableButton}; }

    // The fields as the user filled them.
    ConnectionFields fields() const;

    QLabel *lblTitolo, *label1, *imgIcon;
    QComboBox* cmbConnection;
    QWidget* Frame1;
    QLabel* lblServer;
    QComboBox* txtServer;
    QLabel *lblDatabase, *lblNomeFile;
    QLineEdit* txtDatabase;
    QPushButton *cmdSearch, *cmdCreateDestination;
    QGroupBox* fraAutentication;
    std::array<QRadioButton*, 2> optAutentication; // 0 user and password, 1 the data source's own
    QGroupBox* frameUserPass;
    QLabel *lblUser, *lblPassword;
    QLineEdit *txtUser, *txtPassword;
    QGroupBox* fraFileTesto;
    QRadioButton *optDelimitato, *optFisso;
    QCheckBox* chkFirstRow;
    QLabel *label5, *label2;
    QLineEdit* txtSkipRows;
    QComboBox* cmbRow;
    QPushButton* cmdProperty;
    QGroupBox* fraDelimitator;
    QLabel *label3, *lblAltro, *label4;
    QComboBox *cmbColumn, *cmbTextQualifier;
    QLineEdit* txtAltro;
    QPushButton *cmdPreview, *cmdInsert, *cmdExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void SetCaptions();
    void cmbConnection_Click();
    void optAutentication_Click(int index);
    void optDelimitato_Click();
    void optFisso_Click();
    void cmbColumn_Click();
    void cmdSearch_Click();
    void cmdCreateDestination_Click();
    void cmdInsert_Click();
    void openPreview(bool layout);
    void ClearConnectionFields();
    void SetConnectionFields(const clsConnection& c);
    void highlight(QWidget* control, bool on);
    long kind() const;

    int m_side;
    bool m_connectionCancelled;
    bool m_enableTableButton = false;
};

} // namespace Dravello
