#pragma once
// The MDI main window: title area, toolbar of six buttons with the status line,
// and the menus. The View menu shows the map's view state, which the program's
// state holds (ProgramState::mapView): its items change it there and then call
// the map window; its check marks and enabled items follow it.
#include <QMainWindow>

#include <array>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QToolButton;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // The loaded main window, or nullptr.
    static frmMain* Instance();

    // The rest of the start: texts, button states, the start-up information
    // window and the compaction of the local database. Shows the window.
    void Load();

    // Enables the toolbar buttons from the data present.
    Q_INVOKABLE void RefresButtonStatus();
    // Every caption and tool text in the current language.
    Q_INVOKABLE void RefreshLanguage();
    // Switches off the percentage, value and graphic-values views.
    Q_INVOKABLE void RefreshStatisticMenu();

    // Title area.
    QFrame* SSPanelTop = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblVersione = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    // Toolbar: indices 0 to 4 and 10 exist.
    QFrame* SSPanelDown = nullptr;
    std::array<QToolButton*, 11> btn{};
    QLabel* SSPanelDescrizione = nullptr;
    QMdiArea* MDIClient = nullptr;

    // Menus.
    QMenu* mnuFile = nullptr;
    QAction* mnuCountry = nullptr;
    QAction* mnuSetting = nullptr;
    QAction* mnuModifyProduct = nullptr;
    QAction* mnuUpdCust = nullptr;
    QAction* mnuEsci = nullptr;
    QMenu* mnuVisualizza = nullptr;
    QAction* mnuPercent = nullptr;
    QAction* mnuValue = nullptr;
    QAction* mnuValoriGrafica = nullptr;
    QAction* mnuNatWithSub = nullptr;
    QMenu* mnuAllWorld = nullptr;
    QAction* mnuMainMap = nullptr;
    QAction* mnuAllMaps = nullptr;
    QMenu* mnuFlag = nullptr;
    QAction* mnuAddFlag = nullptr;
    QAction* mnuOpenSaveConfig = nullptr;
    QAction* mnuShowToolTip = nullptr;
    QAction* mnuInteractiveMap = nullptr;
    QMenu* mnuInterazione = nullptr;
    std::array<QAction*, 5> mnuInteraction{}; // index 3 is a separator
    QAction* mnuCancSelCorr = nullptr;
    QAction* mnuPrintGrafica = nullptr;
    QAction* mnuExportList = nullptr;
    QAction* mnuWorkonList = nullptr;
    QMenu* mnuWindow = nullptr;
    QAction* mnuCascade = nullptr;
    QAction* mnuTileOrizontally = nullptr;
    QAction* mnuTileVertically = nullptr;
    QAction* mnuArrangeIcons = nullptr;
    QMenu* mnuInfo = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuHelp = nullptr;

    // The toolbar's actions by button index (0 reports … 4 map, 10 exit).
    void btn_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleArea();
    void buildToolbar();
    void buildMenus();
    void connectMenus();
    void fillWindowMenu();
    void tileChildWindows(Qt::Orientation orientation);
    void checkInteraction(int index);
    void toggleValueView(bool checked, bool percent);
    // The View menu's marks and items from the program's state.
    void showMapView();
    void showMapViewOffer();
    void openUnloadingOthers(const QString& formName);
    void keepMinimumSize();
    void saveGeometryToProgramFolder() const;
    void restoreGeometryFromProgramFolder();

    bool m_unloading = false;
};
