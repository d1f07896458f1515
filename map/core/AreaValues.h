#pragma once
// The value views' figures of the five levels: each area's sales under the active
// filter, its share of the level's sales and its share class (modAreaValues), and
// the last query run for each level.
#include "MapLevelState.h"
#include "modAreaValues.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace localdb {
class Database;
}

// The figures of the five levels and the last query run for each.
class AreaValues {
public:
    // Fills Value, Percent and Range of the level's areas and its ClassWidth from
    // the query. Levels 0, 1 and 4 keep their figures while the query text is the
    // one last run; levels 2 and 3 always recompute (their areas are reloaded with
    // each map). A failing query is reported (ShowErrors) and leaves the areas
    // without values and the query to be run again. db nullptr: the local database.
    // True when the figures were computed (or kept).
    bool LoadAreaValues(int level, MapLevelState& state, const modAreaValues::SalesQuery& query,
                        localdb::Database* db = nullptr);

    double LevelTotal(int level) const { return m_total.at(size_t(level)); }
    const QString& LastSalesSQL(int level) const { return m_lastSql.at(size_t(level)); }

    // The print preview's table for the level's areas with sales, in collection
    // order: row 0 is empty, rows 1..m hold description, value ("#,###.#0") and
    // share ("##0.00").
    static QList<QStringList> CurrentPercentRows(const MapLevelState& state);

    void Release();

private:
    std::array<QString, modGeoMap::kLevelCount> m_lastSql;
    std::array<double, modGeoMap::kLevelCount> m_total{};
};
