/*
 * Keeps the list of locked buttons and loads the areas of each map level from the database. Button
 * names are compared without regard to case, so a name is held once however it is written. Areas
 * are cached per level with the code they were loaded for, and are read again when the code
 * changes, the last load failed or Release has run. A database error is shown and returned as
 * false, while an unknown level throws.
 */
#include "MapLevelState.h"

#include "ProgramState.h"
#include "modLocalDb.h"
#include "modStandard.h"
#include "modUtility.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <cmath>
#include <stdexcept>

bool LockedButtonList::Contains(const QString& buttonName) const
{
    return m_names.contains(buttonName, Qt::CaseInsensitive);
}

bool LockedButtonList::Add(const QString& buttonName)
{
    if (Contains(buttonName))
        return false;
    m_names.append(buttonName);
    return true;
}

bool LockedButtonList::Remove(const QString& buttonName)
{
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(buttonName, Qt::CaseInsensitive) == 0) {
            m_names.removeAt(i);
            return true;
        }
    }
    return false;
}

namespace {

int geometryField(const localdb::Recordset& rs, int column)
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(modUtility::ToDouble(rs.value(column))));
}

} // namespace

bool MapLevels::LoadLevelAreas(int level, const QString& code, localdb::Database* db)
{
    if (!modGeoMap::IsLevel(level))
        throw std::out_of_range("map level out of range");
    const size_t l = size_t(level);
    if (code != m_loadedCode[l]) {
        // The code is noted before the load is known to work; m_loaded alone says whether the
        // areas are usable, so the same code is tried again after a failure.
        m_loadedCode[l] = code;
        m_loaded[l] = false;
    }
    if (m_loaded[l])
        return true;

    clsGeoAreas& areas = m_levels[l].Areas;
    areas.Clear();
    const QString table = modGeoMap::GetLevelTable(level);
    const QString codeField = modGeoMap::GetLevelField(level, true);
    // DISTINCT: the join with tArea gives one row per town.
    const QString sql = QStringLiteral("SELECT DISTINCT ") + table + QLatin1Char('.') + codeField + QStringLiteral(", ") +
                        modGeoMap::GetLevelField(level, false) +
                        QStringLiteral(", fMapGap_X, fMapGap_Y, fLine_X, fLine_Y, fTextGap_X, fTextGap_Y") +
                        modGeoMap::GetLevelFrom(level, code);
    try {
        if (!db)
            db = &ProgramState::instance().localDatabase();
        localdb::Recordset cursor = db->openRecordset(sql);
        for (; !cursor.eof(); cursor.moveNext()) {
            clsGeoArea area;
            // Columns are read by position, so the SELECT list and these indexes must change
            // together.
            area.Code = modUtility::NullToStr(cursor.value(0));
            area.Descr = modUtility::NullToStr(cursor.value(1));
            area.MapGap_X = geometryField(cursor, 2);
            area.MapGap_Y = geometryField(cursor, 3);
            area.Line_X = geometryField(cursor, 4);
            area.Line_Y = geometryField(cursor, 5);
            area.TextGap_X = geometryField(cursor, 6);
            area.TextGap_Y = geometryField(cursor, 7);
            // DISTINCT compares all eight columns, so one code with two different gaps comes back
            // as two rows. A refused area ends the whole load, and the level stays marked as not
            // loaded.
            if (!areas.Add(area))
                throw platform::Error(457, QStringLiteral("This key is already associated with an element of this collection"));
        }
        m_loaded[l] = true;
        return true;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return false;
    }
}

void MapLevels::Release()
{
    for (size_t l = 0; l < m_levels.size(); ++l) {
        // Replaces the whole state, ClassWidth included, whereas a reload clears just the areas.
        m_levels[l] = MapLevelState();
        m_loadedCode[l].clear();
        m_loaded[l] = false;
    }
}
