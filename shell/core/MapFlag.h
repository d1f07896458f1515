#pragma once
#include <QString>

// One flag placed on the map: what was pinned where, and the catalogue entry it
// shows. Saved in named sets (tFlagConfiguration with its tMapFlag rows).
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

    bool operator==(const MapFlag&) const = default;
};
