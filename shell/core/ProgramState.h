#pragma once
// The program's shared state, in one place: the map's view state and what the
// View menu offers with it, the active filter, the flags placed on the map, the
// open local database and the current language. Windows show it and change it
// through here and never hold it themselves; each kind of change has its own
// signal. It needs no window: tests use it with no widget library linked.
//
// The by-name calls of the windows (NotifyFilterChanged, RefreshLanguage) stay
// the way open windows are told; what they announce is read from here.
#include "MapFlag.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace localdb {
class Database;
}

// What the map shows, as IsViewMode asks it (the numbers are the Parts' modes).
enum class ViewMode : int {
    Percent = 0,             // the percentage view
    Value = 1,               // the value view
    PercentOrValue = 2,      // either of them
    GeographicStatistic = 3, // areas coloured by share class
    AnyView = 4,             // any of the three, or the add-flag mode
    InteractiveMap = 5,      // none of those four
    AddFlag = 7,             // the add-flag mode
    MainMap = 8,             // the main map only
    AllMaps = 9,             // all maps
};

// The map's view state: the check marks of the View menu show it.
struct MapView {
    bool percent = false; // mnuPercent
    bool value = false;   // mnuValue
    bool graphic = false; // mnuValoriGrafica
    bool addFlag = false; // mnuAddFlag
    bool mainMap = false; // mnuMainMap; neither this nor allMaps until the map first opens
    bool allMaps = false; // mnuAllMaps

    bool operator==(const MapView&) const = default;
};

// What the View menu offers for the map shown (its enabled and visible items).
struct MapViewOffer {
    bool percentAndValue = true;     // mnuPercent, mnuValue
    bool graphic = true;             // mnuValoriGrafica
    bool flags = true;               // mnuFlag
    bool nationWithProvinces = true; // mnuNatWithSub shown
    bool otherAreas = true;          // mnuAllWorld
    bool customerList = true;        // mnuExportList: the grid shows customers

    bool operator==(const MapViewOffer&) const = default;
};

// The active filter as every reader splices it into its queries: each condition
// is empty or " ( … ) ", ready to follow WHERE or AND.
struct FilterTexts {
    QString WhereCustomer;    // groups under CUSTOMER
    QString WhereSellout;     // all groups, periods included
    QString WhereSelloutNoFY; // all groups but the periods (report runs)
    QString FilterDescription;
    QString FilterSubtitle;

    bool operator==(const FilterTexts&) const = default;
};

class ProgramState : public QObject {
    Q_OBJECT
public:
    ProgramState();
    ~ProgramState() override;

    // The program's one state.
    static ProgramState& instance();

    // ---- the map's view state ----
    const MapView& mapView() const { return m_mapView; }
    void setMapView(const MapView& view);
    // Any other mode (6, say) is never on.
    bool isViewMode(ViewMode mode) const;
    const MapViewOffer& mapViewOffer() const { return m_offer; }
    void setMapViewOffer(const MapViewOffer& offer);

    // ---- the active filter ----
    const FilterTexts& activeFilter() const { return m_filter; }
    // Whether the filter holds anything (the filter buttons show it).
    bool isFilterActive() const { return m_filterActive; }
    void setActiveFilter(const FilterTexts& texts, bool active);

    // ---- the flags on the map ----
    // In the order placed or loaded.
    const QList<MapFlag>& mapFlags() const { return m_flags; }
    void setMapFlags(const QList<MapFlag>& flags);
    void addMapFlag(const MapFlag& flag);
    // Removes the first flag placed at exactly (x, y); false when there is none.
    bool removeMapFlagAt(int x, int y);
    // A saved set of flags is shown on the map.
    bool flagsShown() const { return m_flagsShown; }
    void setFlagsShown(bool shown);
    // The name of the flag under the pointer is shown (mnuShowToolTip).
    bool flagNamesShown() const { return m_flagNamesShown; }
    void setFlagNamesShown(bool shown);
    // In the add-flag mode or while flags are shown, the map belongs to the flags.
    bool flagsActive() const { return isViewMode(ViewMode::AddFlag) || m_flagsShown; }

    // ---- the local database ----
    // The open local database; throws platform::Error (3420, object invalid or no
    // longer set) while it is closed, so callers report it as any database failure.
    localdb::Database& localDatabase() const;
    bool isLocalDatabaseOpen() const;
    // Takes over an open connection (nullptr: closed); the one before is closed.
    void setLocalDatabase(std::unique_ptr<localdb::Database> db);

    // ---- the language ----
    // 1 Italian, 2 English, 3 French, 4 German, 5 Spanish (the parameter Language).
    int language() const { return m_language; }
    void setLanguage(int language);

signals:
    void mapViewChanged();
    void mapViewOfferChanged();
    void activeFilterChanged();
    void flagsChanged();
    void localDatabaseChanged();
    void languageChanged();

private:
    MapView m_mapView;
    MapViewOffer m_offer;
    FilterTexts m_filter;
    bool m_filterActive = false;
    QList<MapFlag> m_flags;
    bool m_flagsShown = false;
    bool m_flagNamesShown = false;
    std::unique_ptr<localdb::Database> m_db;
    int m_language = 0;
};
