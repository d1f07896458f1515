#pragma once
// The grid under the map: three tabs (customers, products, products per customer)
// of what is chosen on the map under the active filter, with value and quantity
// totals, sorting by column, a popup menu and the layout file Grid<CC>.ini.
//
// How frmRegion uses it:
//   grid = new AreaGridPanel(this);                 // into the splitter under the map
//   grid->setSelectionProvider([this] { return currentGridSelection(); });
//       // level, Levels(level).Code/Title, the locked areas (code + Descr) in locking
//       // order, HoverButton's code and name, IsViewMode(8) and IsViewMode(9)
//   connect(grid, &AreaGridPanel::selectionDescribed, this,
//           [this](int level, QString text, bool single) {
//               Levels[level].SelectionText = text; Levels[level].SingleSelection = single; });
//   connect(grid, &AreaGridPanel::refreshEnded, this, [this] { DelayTicks = 0; });
//   load:    grid->RefreshLanguage(); grid->InitGrids(modMain::GridIniPath);
//   lock/unlock, timer, UnlockAllAreas: grid->RefreshGrid(true);
//   NotifyFilterChanged, pending paint:  grid->RefreshGrid(false);
//   the timer tests grid->refreshBusy() (GridRefreshBusy);
//   btnExcel: grid->btnExcel_Click();  menus: grid->MenuExportList(), MenuWorkOnList();
//   GetWhereRangeSub(code): grid->GetWhereRangeSub(code);
//   unload:  grid->SaveGridFormatToFile(modMain::GridIniPath).
// The zoom button (btnGrid) belongs to the window's layout and stays there.
//
// The tabs are read off the window's thread (AreaGridWorker.h): a refresh returns
// at once, the tab shows its first rows when the database has them, and its count
// and the totals follow. While a tab loads the window stays usable: a new
// selection, a new filter or another tab drops what was being read.
#include "modGridColumns.h"
#include "modGridLayoutFile.h"
#include "AreaGridSql.h"
#include "AreaGridWorker.h"

#include <localdb/Database.h>

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class AreaGridModel;
class QCheckBox;
class QLabel;
class QTabWidget;
class QTableView;
class clsPopupMenu;

// The state of one tab for the life of the window.
struct GridTabState {
    QString shownSql;           // what the tab shows; empty after ClearGridTab
    QString loadingSql;         // what it is reading, until the first rows come
    double shownValueTotal = -1;
    double shownQuantityTotal = -1;
    QString shownTotalsWhere;   // the totals that belong to what it shows
    QString pendingSql;         // built by the last RefreshGrid
    QString pendingCountSql;    // the number of its rows
    QString totalsWhere;
    double valueTotal = -1;     // -1: not computed yet
    double quantityTotal = -1;
    int recordCount = 0;        // -1 while it is being counted
    GridSort sort;
};


class AreaGridPanel : public QWidget {
    Q_OBJECT
public:
    explicit AreaGridPanel(QWidget* parent = nullptr, GridWorkers workers = GridWorkers::threads());
    ~AreaGridPanel() override;

    using SelectionProvider = std::function<GridSelection()>;
    using FilterProvider = std::function<GridFilter()>;
    // The map's current selection; without one the grid lists the nation.
    void setSelectionProvider(SelectionProvider provider) { m_selection = std::move(provider); }
    // The active filter's condition texts; by default the program's (ProgramState).
    void setFilterProvider(FilterProvider provider) { m_filter = std::move(provider); }

    // Texts in the current language and the popup menu.
    void RefreshLanguage();
    // Set-up at the window's load: columns, availability, layout file, default sorts.
    void InitGrids(const QString& layoutFile);

    // Rebuilds the SQL of the three tabs and shows the current one; with
    // onlyIfChanged nothing happens while the geographic selection is the same.
    void RefreshGrid(bool onlyIfChanged);
    // GridRefreshBusy: from the start of a tab's refresh until its first rows.
    bool refreshBusy() const { return m_busy; }
    // The current tab is reading its first rows.
    bool isLoading() const;

    bool SaveGridFormatToFile(const QString& fileName);
    void LoadGridFormatFromFile(const QString& fileName);

    void SortGridByColumn(int column, bool ascending);
    void btnExcel_Click();
    void MenuExportList();
    void MenuWorkOnList();
    QString GetWhereRangeSub(const QString& regionCode);

    // A snapshot of what a tab shows (the export and list windows take it).
    localdb::Recordset tabRecordset(int tab);

    int currentTab() const;
    const GridTabState& tabState(int tab) const { return m_tabs[size_t(tab)]; }
    const GridColumns& gridColumns(int tab);
    AreaGridModel* model(int tab) const { return m_models[size_t(tab)]; }
    QString gridCaption(int tab) const;
    QString lastGridWhere() const { return m_lastWhere; }
    // True while the customers tab is current with the active-customers switch on;
    // the export window reads it to know whether the list carries the invoiced column.
    bool GridWithSellout() const { return m_gridWithSellout; }

    // The controls, under their names.
    QTabWidget* tabGrid = nullptr;
    std::array<QTableView*, 3> TDBGrid1{};
    QCheckBox* chkActiveCustomer = nullptr;
    QLabel* lblValCaption = nullptr;
    QLabel* lblVal = nullptr;
    QLabel* lblQtaCaption = nullptr;
    QLabel* lblQta = nullptr;
    QLabel* lblAreaSelection = nullptr;

signals:
    // What the grid lists, for the level's SelectionText and SingleSelection.
    void selectionDescribed(int level, const QString& text, bool singleSelection);
    // A refresh of the shown tab ended normally (the map's delay counter restarts).
    void refreshEnded();

private:
    void tabGrid_Click(int tab);
    void chkActiveCustomer_Click();
    void TDBGrid1_MouseDown(int index, const QPoint& globalPos, int column);
    void TDBGrid1_HeadClick(int index, int column);
    void TDBGrid1_DblClick(int index);

    void ShowGridTab(int tab);
    void firstRowsShown(int tab);
    void loadFailed(int tab, const platform::Error& error);
    void endRefresh(int tab);
    void dropLoad(int tab);
    void rowsRead(int tab);
    void CountGridRows(int tab);
    void rowsCounted(int tab, const QString& sql, int count);
    void ComputeGridTotals(int tab);
    void totalsComputed(const QString& totalsWhere, double quantity, double value);
    void ShowGridTotals(int tab);
    void ClearGridTab(int tab);
    void SetGridSort(int tab, int column, bool ascending, bool setDefault);
    void ResetGridSort(int tab);
    void SetGroupColumnCaptions();
    void SetupSelloutColumns(bool withSellout);
    void UpdateTotalsVisibility(bool fromSwitch);
    void BuildGridPopupMenu();

    AreaGridSql sqlBuilder();
    localdb::Database& database();
    // Columns state <-> the views' headers.
    void readHeader(int tab);
    void applyColumns(int tab);
    // Pixels of the view for twips, at the screen's resolution, and back.
    int pixels(int tab, int twips) const;
    int twips(int tab, int pixels) const;
    // The least width that shows the caption whole; the default, which also
    // shows a typical value.
    int captionWidth(int tab, int column) const;
    int defaultWidth(int tab, int column) const;
    void setBusyCursor(int tab, bool busy);

    SelectionProvider m_selection;
    FilterProvider m_filter;
    GridWorkers m_workers;
    std::shared_ptr<GridMailbox> m_mailbox;
    std::array<GridTickets, 3> m_countTickets;
    GridTickets m_totalsTicket;
    QString m_totalsComputing;   // the totals being added up
    GridSources m_sources;
    QString m_sourcesPath;       // the database they were read from
    modGridLayoutFile::GridLayouts m_cols;
    std::array<GridTabState, 3> m_tabs;
    std::array<AreaGridModel*, 3> m_models{};
    std::array<QLabel*, 3> m_captions{};
    QString m_lastWhere;
    bool m_busy = false;
    bool m_valueShown = false; // lblVal is shown for the current tab
    bool m_gridWithSellout = false;
    QString m_selectionText;   // of the last RefreshGrid
    QString m_levelTitle;      // the title of its level's map
    bool m_singleSelection = false;
    std::unique_ptr<clsPopupMenu> m_popup;
    localdb::Database m_db;    // the grid's own read-only connection
};
