/*
 * Translates a level number into its table, fields, button names and map names, and builds the SQL
 * pieces that select a level's areas. The lookups go through kLevels, with IsLevel in front, so an
 * unknown level gives empty text and does not read outside the array. GetAreaButtonName and
 * GetAreaCodeFromButton are each other's reverse, and both depend on the short key that
 * GetButtonKey makes for provinces. GetSubMapOffset and IsViewMode also need ProgramState, the
 * first only when no database is passed.
 */
#include "modGeoMap.h"

#include "modLocalDb.h"
#include "modMain.h"
#include "modUtility.h"
#include "ProgramState.h"

#include <localdb/Database.h>

#include <QDir>

#include <cmath>
#include <exception>

namespace modGeoMap {

int gPrintMapKind = 0;
QString gZoomAreaCode;

namespace {

struct LevelInfo {
    const char* name;
    const char* table;
    const char* prefix;
};

// The position in the array is the level number, so the order must not change. The table holds the
// areas drawn on the map, one step below the area the level is named after: "Regione" lists the
// sub-regions of one region. The last entry shares its table with level 2.
constexpr LevelInfo kLevels[kLevelCount] = {
    {"Nielsen", "tNielsen", "fNielsen_"},
    {"Nazione", "tRegion", "fRegion_"},
    {"Regione", "tSubRegion", "fSubRegion_"},
    {"Provincia", "tTown", "fTown_"},
    {"Nazioneconprovince", "tSubRegion", "fSubRegion_"},
};

QString quoted(const QString& code)
{
    return QLatin1Char('\'') + modUtility::SqlEscape(code) + QLatin1Char('\'');
}

} // namespace

bool IsLevel(int level)
{
    return level >= 0 && level < kLevelCount;
}

QString GetLevelName(int level)
{
    return IsLevel(level) ? QLatin1String(kLevels[level].name) : QString();
}

QString GetLevelTable(int level)
{
    return IsLevel(level) ? QLatin1String(kLevels[level].table) : QString();
}

QString GetLevelField(int level, bool isCode)
{
    // An unknown level has no prefix and returns just "cd" or "dn".
    const QString prefix = IsLevel(level) ? QLatin1String(kLevels[level].prefix) : QString();
    return prefix + (isCode ? QStringLiteral("cd") : QStringLiteral("dn"));
}

QString GetLevelWhere(int level, const QString& code)
{
    // The result is a bare condition without WHERE, ending in a blank. Levels that need no
    // restriction return an empty text.
    switch (level) {
    case LevelNielsen:
        return QStringLiteral("fNielsen_cd <> '0' ");
    case LevelRegion:
        return QStringLiteral("fRegion_cd = ") + quoted(code) + QLatin1Char(' ');
    case LevelProvince:
        return QStringLiteral("fSubRegion_cd = ") + quoted(code) + QLatin1Char(' ');
    default:
        return QString();
    }
}

QString GetLevelFrom(int level, const QString& code)
{
    const QString table = GetLevelTable(level);
    QString from = QStringLiteral(" FROM ") + table;
    // Without a code the whole table is meant, and the text carries no WHERE.
    if (code.isEmpty())
        return from;
    // From here on the text already contains its WHERE, so a further condition has to follow with
    // AND. The join returns an area once per matching tArea row; clsGeoAreas::Add turns such
    // repeats away by code.
    if (level == LevelRegion || level == LevelNationProvinces)
        from += QStringLiteral(" INNER JOIN tArea ON ") + table +
                QStringLiteral(".fSubRegion_cd = tArea.fSubRegion_cd WHERE tArea.fRegion_cd = ") + quoted(code);
    else if (level == LevelProvince)
        from += QStringLiteral(" INNER JOIN tArea ON ") + table +
                QStringLiteral(".fTown_cd = tArea.fTown_cd WHERE tArea.fSubRegion_cd = ") + quoted(code);
    return from;
}

QString GetAreaCodeFromButton(const QString& buttonName, const QString& parentCode)
{
    const qsizetype dot = buttonName.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString key = buttonName.mid(dot + 1);
    // A province button carries only the end of the area code, so the parent's code is put back in
    // front: "Provincia.012" with parent "AB" gives "AB012". This fits GetButtonKey only where a
    // code is its parent's code plus exactly three characters.
    if (buttonName.left(dot) == GetLevelName(LevelProvince))
        return parentCode + key;
    return key;
}

QString GetButtonKey(int level, const QString& code)
{
    // A code shorter than three characters is returned whole.
    return level == LevelProvince ? code.right(3) : code;
}

QString GetAreaButtonName(int level, const QString& code)
{
    return GetLevelName(level) + QLatin1Char('.') + GetButtonKey(level, code);
}

void GetSubMapOffset(int level, const QString& code, int& offsetX, int& offsetY, localdb::Database* db)
{
    // Each early return leaves both offsets as they came in, so the caller must set them before
    // the call.
    if (code.isEmpty() || (level != LevelRegion && level != LevelProvince))
        return;
    if (!db && !ProgramState::instance().isLocalDatabaseOpen())
        return;
    if (!db)
        db = &ProgramState::instance().localDatabase();
    const QString sql = level == LevelRegion
                            ? QStringLiteral("SELECT fSubMap_W, fSubMap_H FROM tRegion WHERE fRegion_cd = ?")
                            : QStringLiteral("SELECT fSubMap_W, fSubMap_H FROM tSubRegion WHERE fSubRegion_cd = ?");
    try {
        localdb::Recordset rs = db->openRecordset(sql, {code});
        if (rs.eof())
            return;
        const double w = modUtility::ToDouble(rs.value(0));
        const double h = modUtility::ToDouble(rs.value(1));
        // Int() rounds down, also below zero.
        offsetX = int(std::floor((kMapAreaWidth - w) / 2));
        // The map sits 10 above the middle. With 101 to spare in height the result is 40.5,
        // rounded down to 40; a map 1 too high gives -10.5 and so -11, where a plain cast would
        // give -10.
        offsetY = int(std::floor((kMapAreaHeight - h) / 2 - 10));
    } catch (const std::exception&) {
        // A map without its size stays where it was put.
    }
}

// The code matters only at the region and province levels: region "05" gives "Reg05", or "Reg05F"
// with graphic set. The other levels have one fixed map each.
QString MapBaseName(int level, const QString& code, bool graphic)
{
    QString base;
    switch (level) {
    case LevelNielsen:
    case LevelNation:
    case LevelNationProvinces:
        base = GetLevelName(level);
        break;
    case LevelRegion:
        base = QStringLiteral("Reg") + code;
        break;
    case LevelProvince:
        base = QStringLiteral("Prov") + code;
        break;
    default:
        return QString();
    }
    return graphic ? base + QLatin1Char('F') : base;
}

bool MapFileExists(const QString& folder, const QString& code, int level)
{
    QString name;
    // The code names an area on the current map, so the file looked for is the map one level down:
    // from the nation a region's "Reg" file, from a region a province's "Prov" file. Other levels
    // have no map below them.
    if (level == LevelNation)
        name = QStringLiteral("Reg") + code + QStringLiteral(".Qns");
    else if (level == LevelRegion)
        name = QStringLiteral("Prov") + code + QStringLiteral(".Qns");
    else
        return false;
    // A code that could leave the folder has no map.
    if (code.isEmpty() || code.contains(QLatin1Char('/')) || code.contains(QLatin1Char('\\')))
        return false;
    const QDir dir(folder);
    if (dir.exists(name))
        return true;
    // The direct look-up misses a file such as "reg05.QNS" where the file system tells letter case
    // apart, so the folder is searched again without regard to it.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString MainMapCondition(int level, const QString& field)
{
    QString bound;
    if (level == LevelNielsen || level == LevelNation)
        bound = modMain::CountryFirstContinentCode;
    else if (level == LevelNationProvinces)
        bound = modMain::CountryFirstOtherSubCode;
    // Region and province levels end here, as does a country whose code is not set; callers must
    // not append an empty condition.
    if (bound.isEmpty())
        return QString();
    return field + QStringLiteral(" < ") + quoted(bound);
}

bool IsViewMode(int mode)
{
    // The number is checked before the cast, so ProgramState is asked only about the listed modes.
    // 6 is not among them and gives false.
    switch (mode) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        return ProgramState::instance().isViewMode(ViewMode(mode));
    default:
        return false;
    }
}

} // namespace modGeoMap
