#pragma once
// The SQL behind the area grid under the map: the geographic WHERE of the map
// selection, each tab's query, the active filter appended, and the totals query.
// Plain text building, no window: the grid panel (AreaGridPanel) and the tests
// drive it.
//
//   AreaGridSql sql;                       // parameters from modParam/modMain
//   sql.activeCustomers = chk->isChecked();
//   sql.filter = {the active filter's WhereCustomer, WhereSellout};
//   GridWhere w = sql.buildGridWhere(selection);  // also the selection text
//   QString tab0 = sql.buildGridSql(0, selection.level, w.where, sortOfTab0);
//
// Values that come from the map or the parameters are quoted with SqlEscape;
// sort fields are checked against the grid's own column names.
//
// The sums come from the sell-out summaries when the database has them and the
// conditions ask nothing of the sell-out that a summary lacks (GridSources); the
// rows are the same either way, only quicker to add up.
#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace localdb {
class Database;
}

// What the user has chosen on the map at one level (the map window fills it from
// its MapLevelState and the area under the pointer).
struct GridSelection {
    struct Area {
        QString code;
        QString descr; // the area's Descr in the level's Areas
    };
    int level = 1;
    QString levelCode;   // Levels(level).Code: the region or province shown
    QString levelTitle;  // Levels(level).Title
    QList<Area> locked;  // the locked areas in locking order
    QString hoverCode;   // the area under the pointer, "" when none
    QString hoverName;
    bool mainMapView = false; // the main menu's "Main Map" check mark
    bool allMapsView = false; // its "All Maps" check mark
};

// The geographic WHERE (empty or " WHERE …") and what it lists.
struct GridWhere {
    QString where;
    QString selectionText;
    bool singleSelection = false;
};

// The active filter's two condition texts (without the word WHERE).
struct GridFilter {
    QString whereCustomer;
    QString whereSellout;
};

// The sort of one tab.
struct GridSort {
    int column = 0;
    QString field;          // the column's data field, trimmed
    bool ascending = true;
    int defaultColumn = 0;
    QString defaultField;   // empty: no default yet
    QString direction() const { return ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"); }
};

// What the database holds beside tSellout: tables and indexes of later schemas that
// answer the grid quicker. A database made before them has none and is read from
// tSellout itself.
struct GridSources {
    bool selloutSummary = false;     // tSelloutSummary: customer and month
    bool productSummary = false;     // tSelloutProductSummary: customer, product and year
    bool customersByCompany = false; // ixCustomer_Company orders by company, then code
};
GridSources GridSourcesOf(localdb::Database& db);

class AreaGridSql {
public:
    // The tabs.
    enum Tab { Customers = 0, Products = 1, ProductsPerCustomer = 2 };

    // Takes ProductDetail and the continent codes from the loaded parameters and
    // reads the sub-region ranges from the shell's local database.
    AreaGridSql();

    int productDetail = 0;               // modParam::ProductDetail()
    QString firstContinentCode;          // modMain::CountryFirstContinentCode
    QString lastContinentCode;           // modMain::CountryLastContinentCode
    QString firstOtherSubCode;           // modMain::CountryFirstOtherSubCode
    std::array<bool, 10> groupAvailable{}; // customer group columns GROUP1..GROUP10
    bool activeCustomers = false;        // chkActiveCustomer
    GridFilter filter;
    GridSources sources;                 // none: every sum from tSellout
    QString allMapsText;                 // LoadText(208)
    // The sub-region codes of a continent (a region of the nation-with-provinces map).
    std::function<QString(const QString& regionCode)> rangeOfRegion;

    // Whether a code of level 4 is a continent.
    bool isContinent(int level, const QString& code) const;

    // "(" … ")" of the locked codes, the descriptions joined by " - ".
    QString lockedAreasList(const GridSelection& selection, QString* descriptions) const;
    GridWhere buildGridWhere(const GridSelection& selection) const;
    QString addFilterWhere(int tab, const QString& where) const;
    // The tab's query.
    QString buildGridSql(int tab, int level, const QString& where, const GridSort& sort) const;
    // The number of rows the tab's query gives.
    QString countSql(int tab, const QString& where) const;
    // One row: fQuantity and fValue summed over the sell-out under totalsWhere.
    QString totalsSql(const QString& totalsWhere) const;

private:
    struct Parts;
    Parts customerParts(const QString& where, const GridSort& sort, bool forCount) const;
    Parts productParts(int tab, const QString& where, const GridSort& sort, bool forCount) const;
    QString customersSelect() const;
    QString productsSelect(int tab, QString* detailGroupBy) const;
    QString customerSortKey(const QString& field) const;
    // The table read for the sell-out under condition: a summary that answers it, or tSellout.
    QString selloutTable(const QString& condition, bool needsProducts) const;
};

// The sub-region codes of a region's customers as "'n','n+1',…" from the lowest to
// the highest; the codes keep the width of the lowest (so "012" stays "012").
// Empty when the region has no customer or its codes are not numbers.
QString GetWhereRangeSub(localdb::Database& db, const QString& regionCode);
