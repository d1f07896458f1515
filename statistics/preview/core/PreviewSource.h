#pragma once
// What the print preview takes from the map window: the map as shown, the values of
// its areas, the names of the areas the flags stand on, and the grid's current tab.
// The view state, the flags and the active filter it reads from the program's state.
// The map window gives it (MapPreviewSource); tests and benchmarks give their own.
#include "MapTables.h"

#include <modGridColumns.h>

#include <QImage>
#include <QList>
#include <QString>

// The grid's current tab as the data document prints it.
struct GridTabSource {
    int tab = 0;                 // 0 customers, 1 products, 2 products per customer
    QString sql;                 // what the tab shows; empty when it shows nothing
    GridColumns columns;         // in the order of the grid's column collection
    double valueTotal = -1;      // the tab's value total (the percentage column)
    bool activeCustomers = false; // the active-customers switch is on
};

class PreviewSource {
public:
    virtual ~PreviewSource() = default;

    // The map as the user sees it; null when there is no map.
    virtual QImage mapPicture() const = 0;
    // The areas of the current level with a positive value.
    virtual QList<ValueRow> areaValues() const = 0;
    // The description of the area an area button shows.
    virtual QString areaDescription(const QString& buttonName) const = 0;
    virtual GridTabSource currentGridTab() const = 0;
};
