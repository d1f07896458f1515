#pragma once
// frmRegion, the "Geographical Module": the map of the country at five levels on
// the button-panel control, the toolbar strip, and the grid of the customers or
// products of the chosen areas beside it. An MDI child of the main window, which
// opens it from its toolbar and drives its views through the Menu* procedures
// (called by name). The map itself is clsRegionMap; the grid AreaGridPanel.
#include "clsRegionMap.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class AreaGridPanel;
class CQuennaCtrl;
class QLabel;
class QFrame;
class QSplitter;
class QToolButton;

class frmRegion : public QWidget {
    Q_OBJECT
public:
    frmRegion();
    ~frmRegion() override;

    // The loaded window, or nullptr.
    static frmRegion* Instance();

    // ---- the public surface, callable by name ----
    Q_INVOKABLE void InactiveAllButton();
    Q_INVOKABLE void RefreshLanguage();
    Q_INVOKABLE void SaveGridFormatToFile(const QString& FileName);
    Q_INVOKABLE void LoadGridFormatFromFile(const QString& FileName);
    // The caller has set the view state already.
    Q_INVOKABLE void MenuValoriGrafica();
    Q_INVOKABLE void MenuPercentAndValue(bool TypeOfCheck);
    Q_INVOKABLE void MenuInteraction(int Index);
    Q_INVOKABLE void MenuCancSelCorr();
    Q_INVOKABLE void MenuPrintGrafica();
    Q_INVOKABLE void MenuExportList();
    Q_INVOKABLE void MenuWorkOnList();
    Q_INVOKABLE void RepaintMap(int MapType, const QString& area_CD);
    // The current level's areas with sales for the print preview: row 0 empty,
    // rows 1..m description, value and percentage.
    Q_INVOKABLE QList<QStringList> LoadCurrentPercent() const;
    Q_INVOKABLE void NotifyFilterChanged();
    Q_INVOKABLE void MenuAddFlag(bool Flag);
    Q_INVOKABLE void initFlagArray();
    Q_INVOKABLE void MenuInteractiveMap();
    Q_INVOKABLE QString GetAreaDescription(const QString& strButtonName) const;
    Q_INVOKABLE void MenuNatWithSub();
    Q_INVOKABLE QString GetWhereRangeSub(const QString& regionCode);

    clsRegionMap& map() { return *m_map; }
    AreaGridPanel* grid() const { return m_grid; }

    // ---- controls, under their names ----
    CQuennaCtrl* qnsMap = nullptr;
    QLabel* lblAreaName = nullptr;
    QFrame* pnlButton = nullptr;
    QToolButton* btnMacroArea = nullptr;
    QToolButton* btnNation = nullptr;
    QToolButton* btnGrid = nullptr;
    QToolButton* btnExcel = nullptr;
    QToolButton* btnExit = nullptr;
    QToolButton* btnActiveFilter = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFlag(int x, int y);
    void showFlag(int index);
    void buildLayout();
    void setUpToolbar();
    void btnNation_Click();
    void btnGrid_Click();
    void setActive(bool active);
    void showViewMenu(int x, int y);
    void refreshGrid(bool onlyIfChanged);
    void unload(bool closing);

    std::unique_ptr<clsRegionMap> m_map;
    AreaGridPanel* m_grid = nullptr;
    QWidget* m_mapPane = nullptr;
    QSplitter* m_splitter = nullptr;
    bool m_gridZoomed = false;
    bool m_unloaded = false;
    bool m_activationWatched = false;
};

// Hands the map window to the shell; once, before the main window opens it.
void RegisterMap();
