#pragma once
// The import wizard window: four panels in one place (stage 1, stage 2 for
// delimited or for fixed-width files, stage 3), thin over WizardSession,
// FieldAssociation, ColumnLimitGrid and SavedLayoutCommands. Captions come
// from the string table by each control's "tag" (its text number).
#include "ColumnLimitGrid.h"
#include "FieldAssociation.h"
#include "SavedLayoutCommands.h"
#include "WizardSession.h"
#include "WizardSite.h"
#include "lumenda_export.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressDialog;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class LUMENDA_EXPORT frmInterfaccia : public QDialog, public WizardSite {
    Q_OBJECT
public:
    // site: where messages and questions go; the window itself when none.
    explicit frmInterfaccia(QWidget* parent = nullptr, WizardSite* site = nullptr);
    ~frmInterfaccia() override;

    void ShowPanel(const QString& strPanel);
    QString currentPanel() const;

    // WizardSite, with Qt's message boxes and a progress dialog.
    void message(const QString& text, Icon icon) override;
    bool ask(const QString& text) override;
    bool progress(qint64 done, qint64 total) override;
    void workStarted() override;
    void workEnded() override;
    QProgressDialog* progressDialog() const { return m_progress; }

    // Stage 1
    QLineEdit* txtNomeFile;
    QComboBox* cmbTipoFonte;
    QPushButton *cmdCercaFile, *CmdAvanti, *cmdAnnulla;
    // Stage 2, delimited
    QListWidget* List1;
    QComboBox *DelimCampoD, *DelimTestoD, *SaltaRigheD;
    QLabel* LabNomeImpD;
    QPushButton *cmdImpDefDel, *cmdSalvImpDel, *cmdCancImpDel, *CAvantiD, *CIndD, *Command20;
    // Stage 2, fixed width
    QPlainTextEdit* txtPreView;
    QComboBox *ComboCharDeli, *ComboDelimTesto, *ComboNumRighe;
    QTableWidget* grdInfoFldFix;
    QLabel* LabNomeImpF;
    QPushButton *cmdImpDefFisso, *cmdSalvImpFisso, *cmdCancImpFisso, *ComAvanti, *ComIndietro, *ComAnnulla;
    // Stage 3
    QComboBox* cmbNomeCampo;
    QLineEdit *txtColAssociata, *txtNmFldUtente, *txtValoreCost;
    QLabel *Label10, *Label11, *Label13;
    QPushButton* CmdDisassocia;
    QTableWidget* grdPreview;
    QPushButton *Command2, *Command3, *Command4;

    const ColumnLimitGrid& columnLimits() const { return m_limits; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildStage1();
    QWidget* buildDelimited();
    QWidget* buildFixed();
    QWidget* buildStage3();
    void applyTags();
    void connectStageTwo(std::array<QComboBox*, 3> lists, QLabel* label, std::array<QPushButton*, 3> layoutButtons,
                         std::array<SavedLayoutCommands::Mode, 3> modes, std::array<QPushButton*, 3> backNextCancel);

    void cmdCercaFile_Click();
    void CmdAvanti_Click();
    void LoadFase2di3();
    void ResetPanelsFase2();
    void CAvantiD_Click();
    void ComAvanti_Click();
    void Command2_Click();
    void Command4_Click();
    void cancel();
    void PreLoadFrmMessage(SavedLayoutCommands::Mode mode);
    void showLimits();
    void showPreview();
    void showBoxes(const FieldAssociation::Boxes& boxes);
    void cmbNomeCampo_Click();
    void storeBoxes();

    WizardSite* m_site;
    WizardSession m_session;
    FieldAssociation m_fields;
    ColumnLimitGrid m_limits;
    SavedLayoutCommands m_savedLayouts;
    QStackedWidget* m_panels;
    QProgressDialog* m_progress = nullptr;
    ColumnLimitGrid::Cell m_limitCell;
};
