#pragma once
// Flags pinned on the map: the array of placed flags, the hit test under the
// pointer, the flag pictures and the store of named sets (tFlagConfiguration with
// its tMapFlag rows). No window here; the map and the flag windows use it.
#include <QList>
#include <QString>

namespace localdb {
class Database;
}

namespace modFlag {

struct MapFlag {
    int FlagID = 0;        // tFlag.fFlag_ID
    int GeographLevel = 0; // map level shown when placed
    QString FormName;      // control form shown when placed
    QString ButtonName;    // area button under the flag's point
    double Value = 0;
    int X = 0; // top-left corner of the picture, control pixels
    int Y = 0;
    QString Picture; // file name in the flag folder
    QString Name;
    QString Memo;
};

// The flags of the map window, in the order placed or loaded (0-based).
extern QList<MapFlag> gMapFlags;
// The point of the last right click in add-flag mode.
extern int gFlagPointX, gFlagPointY;
// Written by the flag detail window: the flag shown last and whether to remove it.
extern bool gDeleteFlagPending;
extern int gDetailFlagX, gDetailFlagY;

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
