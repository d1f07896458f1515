/*
 * Turns a sales query into each area's value, share of the total and share class. The rows are
 * first gathered and summed, and only then are shares worked out, because the total and the class
 * width must be known before an area can be classed. The query text is kept per level, so that an
 * unchanged query can be skipped where the areas have stayed in place.
 */
#include "AreaValues.h"

#include "ProgramState.h"
#include "modNumberFormat.h"
#include "modStandard.h"
#include "modUtility.h"

#include <localdb/Database.h>

#include <algorithm>

bool AreaValues::LoadAreaValues(int level, MapLevelState& state, const modAreaValues::SalesQuery& query,
                                localdb::Database* db)
{
    using namespace modAreaValues;
    const size_t l = size_t(level);
    const QString sql = BuildSalesSQL(query);
    const bool reloadedWithMap = level == modGeoMap::LevelRegion || level == modGeoMap::LevelProvince;
    // at() throws for a level outside the array before any area is changed; the plain indexing
    // below relies on that.
    if (sql == m_lastSql.at(l) && !reloadedWithMap)
        return true;

    for (clsGeoArea& area : state.Areas) {
        area.Percent = 0;
        area.Value = 0;
        area.Range = 0;
    }
    // Forgotten until the load has succeeded, so a failure halfway cannot pass for a finished
    // load.
    m_lastSql[l].clear();
    m_total[l] = 0;
    state.ClassWidth = 1;
    try {
        if (!db)
            db = &ProgramState::instance().localDatabase();
        localdb::Statement rows = db->query(sql);
        QList<QPair<QString, double>> sales;
        double total = 0;
        while (rows.next()) {
            const double value = modUtility::ToDouble(rows.value(1));
            sales.append({modUtility::NullToStr(rows.value(0)), value});
            total += value;
        }
        m_total[l] = total;
        // A total of zero or less skips the division: the areas keep their zeros and the query
        // still counts as run.
        if (total > 0) {
            double largest = 0;
            for (const auto& s : sales)
                largest = std::max(largest, s.second * 100 / total);
            // Sales of 30, 50 and 120 add up to 200, giving shares of 15, 25 and 60; the width is
            // chosen from the 60.
            state.ClassWidth = ClassWidthFor(largest);
            for (const auto& s : sales) {
                clsGeoArea* area = state.Areas.Find(s.first);
                // Its sales are already in the total, so the shares shown on the map can add up to
                // less than 100.
                if (!area)
                    continue; // a code without an area on this map
                area->Value = s.second;
                area->Percent = s.second * 100 / total;
                area->Range = GetRange(state.ClassWidth, area->Percent);
            }
        }
        m_lastSql[l] = sql;
        return true;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return false;
    }
}

QList<QStringList> AreaValues::CurrentPercentRows(const MapLevelState& state)
{
    QList<QStringList> rows{QStringList{QString(), QString(), QString()}};
    for (const clsGeoArea& area : state.Areas) {
        if (area.Value > 0)
            rows.append({area.Descr, modNumberFormat::FormatNumber(area.Value, QStringLiteral("#,###.#0")).trimmed(),
                         modNumberFormat::FormatNumber(area.Percent, QStringLiteral("##0.00")).trimmed()});
    }
    return rows;
}

void AreaValues::Release()
{
    for (size_t l = 0; l < m_lastSql.size(); ++l) {
        m_lastSql[l].clear();
        m_total[l] = 0;
    }
}
