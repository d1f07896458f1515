#pragma once
// The map levels and their vocabulary: names, tables, code fields, the SQL
// fragments that select a level's areas, the naming of area buttons, the map
// files of a level, the centring of sub-maps and the test of the view the map
// shows. Everything here works without a window.
//
// Codes reach SQL only through SqlEscape: they come from button names, which
// come from script files.
#include <QString>

namespace localdb {
class Database;
}

namespace modGeoMap {

// The five levels.
enum Level : int {
    LevelNielsen = 0,        // the Nielsen areas of the nation
    LevelNation = 1,         // the regions of the nation
    LevelRegion = 2,         // the provinces of one region
    LevelProvince = 3,       // the towns of one province
    LevelNationProvinces = 4 // all provinces of the nation
};
constexpr int kLevelCount = 5;
bool IsLevel(int level);

// The size of the map area that sub-maps are centred in, in control pixels.
constexpr int kMapAreaWidth = 495;
constexpr int kMapAreaHeight = 429;

// "Nielsen", "Nazione", "Regione", "Provincia", "Nazioneconprovince"; "" outside 0-4.
// The name of the control form and the first part of every area button name.
QString GetLevelName(int level);
// tNielsen, tRegion, tSubRegion, tTown, tSubRegion; "" outside 0-4.
QString GetLevelTable(int level);
// The code (isCode) or description field: prefix & "cd" / "dn", e.g. fRegion_cd.
QString GetLevelField(int level, bool isCode);

// The restriction of a level's areas, for the grid: level 0 "fNielsen_cd <> '0' ",
// level 2 "fRegion_cd = '<code>' ", level 3 "fSubRegion_cd = '<code>' ", else "".
QString GetLevelWhere(int level, const QString& code);
// " FROM " & table, joined with tArea and restricted to the area's code at levels
// 2, 3 and 4 when code is not empty.
QString GetLevelFrom(int level, const QString& code);

// The area code of a button: the text after the first "."; on the province map
// (form "Provincia") the parent code followed by it. "" without a ".".
QString GetAreaCodeFromButton(const QString& buttonName, const QString& parentCode);
// The button key of an area: the code, except on the province map, where town
// codes carry the province code in front and the key is their last three characters.
QString GetButtonKey(int level, const QString& code);
// Level name & "." & button key.
QString GetAreaButtonName(int level, const QString& code);

// The offset that centres a region (level 2) or province (level 3) map in the map
// area, from fSubMap_W/H of tRegion or tSubRegion. Other levels, an empty code or a
// missing row leave the offsets as given; errors are ignored. db nullptr: the
// local database.
void GetSubMapOffset(int level, const QString& code, int& offsetX, int& offsetY,
                     localdb::Database* db = nullptr);

// The base name of a level's map files (".qns" script and ".res" pack): Nielsen,
// Nazione, Reg<region>, Prov<province>, Nazioneconprovince, with "F" appended for
// the geographic-statistic view. "" outside 0-4.
QString MapBaseName(int level, const QString& code, bool graphic);
// Whether the zoom from an area of this level has a map to open: from the nation
// map Reg<code>.qns, from a region map Prov<code>.qns, looked up in folder without
// regard to letter case. False at other levels.
bool MapFileExists(const QString& folder, const QString& code, int level);

// The main-map view leaves out the areas outside the nation: the regions from
// CountryFirstContinentCode on (levels 0 and 1) and the provinces from
// CountryFirstOtherSubCode on (level 4). Codes are text and compared as text (they
// have fixed widths with leading zeros), in the map values and in the grid alike.
// The condition on field (qualified, e.g. "tCustomer.fRegion_cd"), or "" where the
// level has no such bound or the bound is not set.
QString MainMapCondition(int level, const QString& field);

// Whether the map shows that view (ProgramState::isViewMode): 0 percentage,
// 1 value, 2 either, 3 geographic statistic, 4 any value view or the add-flag
// mode, 5 none of those (the interactive map), 7 add-flag, 8 main map, 9 all
// maps; any other mode is never on.
bool IsViewMode(int mode);

// Set by the print title: 2 map with flags, 1 map with values; read by the preview.
extern int gPrintMapKind;
// The area code of the last double-clicked area; the flag configurations read it.
extern QString gZoomAreaCode;

} // namespace modGeoMap
