#pragma once
// The two tables the map document can print under the map, as the preview takes
// them when it opens: the areas of the map with their value and percentage, and the
// flags placed on the map. Both are reordered in place by the order list of the
// settings tab; the order chosen last stays for every later document.
//
//   MapTables t;
//   t.view = {percentOrValue, flagsActive, flagsPlaced};   // the map when the preview opened
//   t.values = valueRows(frmRegion.LoadCurrentPercent());
//   t.flags = flagRows(state.mapFlags(), describe, state.flagsActive());
//   t.orderValues(1, false);                              // by value, descending
#include <MapFlag.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One area with a positive value, as the map formats them ("#,###.#0", "##0.00").
struct ValueRow {
    QString area;
    QString value;
    QString percent;

    bool operator==(const ValueRow&) const = default;
};

// One placed flag.
struct FlagRow {
    QString area;    // the description of the area the flag stands on
    QString value;   // the flag's value as the default conversion writes it
    QString name;
    QString memo;
    QString picture; // file name in the flag folder

    bool operator==(const FlagRow&) const = default;
};

// The order keys, by their position in the order list.
enum OrderKey : int { OrderByArea = 0, OrderByValue = 1, OrderByFlag = 2 };

class MapTables {
public:
    // What the map showed when the preview opened.
    struct View {
        bool percentOrValue = false; // the percent or the value view
        bool flagsActive = false;    // the add-flag mode, or a flag set shown
        bool flagsPlaced = false;    // at least one flag on the map
    };

    View view;
    QList<ValueRow> values;
    QList<FlagRow> flags;

    // The texts of the order list for a print kind (1 values, 2 flags): "Areas",
    // "Value" and, for flags, "Flag"; none for any other kind.
    static QList<int> orderKeyTexts(int printKind);

    // Areas as text (character codes, case-sensitive), values as numbers read in the
    // user locale; any other key leaves the rows as they are.
    void orderValues(int key, bool ascending);
    // Only while flags are placed and shown; flag names compare as text too.
    void orderFlags(int key, bool ascending);
};

// The rows of frmRegion::LoadCurrentPercent (row 0 holds no area and is left out).
QList<ValueRow> valueRows(const QList<QStringList>& currentPercent);
// The placed flags, when they are shown (else none), each with the description of
// the area under it.
QList<FlagRow> flagRows(const QList<MapFlag>& flags, const std::function<QString(const QString& button)>& describe,
                        bool flagsActive);
