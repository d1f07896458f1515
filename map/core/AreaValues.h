#pragma once
// The value views' figures: each area's sales under the active filter, its share
// of the level's sales and its share class, and the texts drawn from them.
//
// Share classes: with the class width w (whole points, 1 to 10), class k holds the
// shares above w × (k − 1) and at most w × k; w is the smallest width whose ten
// classes reach the largest share. Class 0 means no class: no sales (or a share of
// 0 or less); the map shows such areas apart instead of in the first class.
//
// The sales are read from the sell-out summary tSelloutSummary (one row per
// customer and period, kept in step with tSellout by triggers) when the filter
// asks nothing of the sell-out but its periods, else from tSellout itself.
#include "MapLevelState.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace localdb {
class Database;
}

namespace modAreaValues {

// What a sales query depends on.
struct SalesQuery {
    int level = 0;
    QString levelCode;      // the region (level 2) or province (level 3) shown
    QString whereSellout;   // the active filter's condition, "" for none
    bool mainMapOnly = false; // "Main Map" is checked
    bool useSummary = false;  // the database has tSelloutSummary
};

// The grouped query of a level: code and summed value per area of the level.
QString BuildSalesSQL(const SalesQuery& query);
// Whether the condition can be answered from the summary: it names no sell-out
// field but fYear, fQuarter and fMonth.
bool SummaryAnswers(const QString& whereSellout);
// Whether db has the sell-out summary.
bool HasSalesSummary(localdb::Database& db);

// The class width for the largest share of a level (0 when it has no sales gives 1).
int ClassWidthFor(double largestShare);
// The class of a share: the first k with w × (k − 1) < share ≤ w × k; 0 when none.
int GetRange(int classWidth, double percent);

// Label texts: the share as "##0.##" & "%", the value as "###,###.#0".
QString PercentLabel(double percent);
QString ValueLabel(double value);
// Line k (1 to 10) of the legend for class width w: " " & previous & "% : " & current & "%",
// numbers below 10 preceded by two blanks.
QString LegendLine(int k, int classWidth);

} // namespace modAreaValues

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
