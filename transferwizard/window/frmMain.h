#pragma once
// The wizard window: four pages on a ribbon (source, destination, mapping, execution),
// Go, Back and Exit, and the settings file's Load and Save. A thin view over
// WizardFrame, which decides every state it shows; it opens the connection dialog and
// the table chooser for the frame.
#include "MappingModel.h"
#include "WizardFrame.h"
#include "dravello_export.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeWidget;

namespace Dravello {

class DRAVELLO_EXPORT frmMain : public QDialog, private FrameSite {
    Q_OBJECT
    Q_PROPERTY(long CreateTable READ CreateTable WRITE setCreateTable)
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    WizardFrame& frame() { return m_frame; }
    long CreateTable() const { return m_frame.flags().CreateTable; }
    void setCreateTable(long v) { m_frame.flags().CreateTable = v; }

    // The controls, by their names in the window's description.
    std::array<QToolButton*, 4> ribSelection{};
    QToolButton* cmdLoad = nullptr;  // cmdLoadSave(1)
    QToolButton* cmdSave = nullptr;  // cmdLoadSave(2)
    QStackedWidget* pnlControl = nullptr;
    QPushButton *cmdEsci = nullptr, *cmdIndietro = nullptr, *cmdAvanti = nullptr;

    struct SideControls {
        QGroupBox* fraSourceConnection = nullptr;
        std::array<QLabel*, 6> captions{}; // Conn Type, Database, Server, User, Password, Table
        QLabel *lblConnection = nullptr, *lblDatabase = nullptr, *lblServer = nullptr, *lblUser = nullptr;
        QLineEdit* lblPassword = nullptr;
        QLabel *lblTable = nullptr, *imgIcon = nullptr;
        QPushButton *cmdInsertConn = nullptr, *cmdInsertTable = nullptr;
    };
    std::array<SideControls, 2> sides; // source, destination

    QLabel *lblTabella = nullptr, *lblTabella2 = nullptr;
    QGroupBox* fraOption = nullptr;
    std::array<QRadioButton*, 2> optHowModifyTable{}; // 0 replace the rows, 1 add them
    MappingModel* mappingModel = nullptr;
    MappingView* tdbMain = nullptr;

    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *fraSteps = nullptr;
    QLabel *label12 = nullptr, *label18 = nullptr, *label11 = nullptr, *label14 = nullptr;
    QLabel *lblRConnection1 = nullptr, *lblRTable1 = nullptr, *lblRConnection2 = nullptr, *lblRTable2 = nullptr;
    QTreeWidget* lstSteps = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblRowCount = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    ConnectionDialogResult editConnection(int side, bool connectionCancelled) override;
    TableChooserResult chooseTable(int side) override;
    std::optional<QString> settingsFile(bool save) override;
    void commitMappingEdit() override;

    QWidget* buildToolbar();
    QWidget* buildSide(int side);
    QWidget* buildMapping();
    QWidget* buildExecution();
    void SetupWindow();
    void render();
    void showProgress();
    void showSteps();
    void showRunning(bool running);

    WizardFrame m_frame;
    QTimer* m_refresh = nullptr;
    bool m_closeConfirmed = false;
};

} // namespace Dravello
