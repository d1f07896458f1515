#pragma once
// Flags pinned on the map: the hit test under the pointer, the flag pictures and
// the store of named sets (tFlagConfiguration with its tMapFlag rows). The placed
// flags themselves are the program's state (ProgramState::mapFlags). No window
// here; the map and the flag windows use it.
#include <MapFlag.h>

#include <QList>
#include <QString>

namespace localdb {
class Database;
}

namespace modFlag {

using MapFlag = ::MapFlag;

// The placed flags, under their Parts' name: ProgramState::mapFlags().
const QList<MapFlag>& gMapFlags();

// Empties the placed flags.
void initFlagArray();
bool IsFlagArrayEmpty();

// Half the side of the square around the pointer that hits a flag.
constexpr int kHitRadius = 10;
// The index of the flag under the point (the later of several), -1 when none.
int FlagAt(int x, int y);
// Removes the first flag placed at exactly (x, y); false when there is none.
bool RemoveFlagAt(int x, int y);

// The picture file in the flag folder (AppPath & FlagFolder); empty when the name
// would lead out of that folder.
QString FlagPicturePath(const QString& picture);

struct FlagConfig {
    int id = 0;
    QString name;
};

bool FlagConfigExists(localdb::Database& db, const QString& name);
// The sets with flags made on that form; off the nation map only those saved
// with the same zoomed area.
QList<FlagConfig> ListFlagConfigs(localdb::Database& db, const QString& form, const QString& zoomArea);
// Writes flags as the set id (0: a new set) in one transaction: nothing of it, and
// nothing of a replaced set, changes when a write fails (platform::Error). Returns
// the set's id.
int SaveFlagConfig(localdb::Database& db, const QList<MapFlag>& flags, const QString& name, int id,
                   const QString& zoomArea);
void DeleteFlagConfig(localdb::Database& db, int id);
// The flags of a set with their catalogue picture and name, in stored order.
QList<MapFlag> ReadFlagConfig(localdb::Database& db, int id);

} // namespace modFlag
