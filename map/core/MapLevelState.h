#pragma once
// The map window's record per level, and the five of them with the loader that
// fills a level's areas from the local database.
#include "clsGeoArea.h"
#include "modGeoMap.h"

#include <QString>
#include <QStringList>

#include <array>

namespace localdb {
class Database;
}

// Button names of the locked areas of one level, in locking order; names are
// matched without regard to letter case.
class LockedButtonList {
public:
    bool Contains(const QString& buttonName) const;
    // False when it was there already.
    bool Add(const QString& buttonName);
    // False when it was not there.
    bool Remove(const QString& buttonName);
    void Clear() { m_names.clear(); }
    int Count() const { return int(m_names.size()); }
    bool IsEmpty() const { return m_names.isEmpty(); }
    const QStringList& Names() const { return m_names; }

private:
    QStringList m_names;
};

struct MapLevelState {
    QString Code;          // area whose map the level shows: the region at 2, the province at 3
    QString Title;         // title of the level's map
    QString SelectionText; // what the grid lists; written by the grid
    bool SingleSelection = false; // written by the grid
    clsGeoAreas Areas;     // the areas of the level's current map
    LockedButtonList LockedButtons;
    QString LockedHint;    // status line while some area of the level is locked
    QString LockHint;      // status line while none is
    int ClassWidth = 0;    // share-class width in points, 1 to 10; 0 until values were computed
};

class MapLevels {
public:
    MapLevelState& operator[](int level) { return m_levels.at(size_t(level)); }
    const MapLevelState& operator[](int level) const { return m_levels.at(size_t(level)); }

    // Makes the level's Areas hold the areas of its map for code. They are read
    // only when code differs from the one they were last read for, or the last
    // read failed. A database error is reported (ShowErrors) and leaves the level
    // to be read again; the areas read before it stay. A level outside 0-4 throws
    // std::out_of_range. db nullptr: the local database. True when the areas
    // were read (or kept) without error.
    bool LoadLevelAreas(int level, const QString& code, localdb::Database* db = nullptr);

    // Forgets every level's areas, locks and cache (the window's unload).
    void Release();

private:
    std::array<MapLevelState, modGeoMap::kLevelCount> m_levels;
    std::array<QString, modGeoMap::kLevelCount> m_loadedCode;
    std::array<bool, modGeoMap::kLevelCount> m_loaded{};
};
