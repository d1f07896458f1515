/*
 * Finds flags placed on the map and stores them as named sets in the local database. The placed
 * flags belong to ProgramState, and the functions here read or change them through it without a
 * copy of their own. A set is one tFlagConfiguration row plus the tMapFlag rows with the same
 * fFlagConfig_ID, so saving and deleting change both tables inside one transaction. ReadFlagConfig
 * hands back a list and leaves the placed flags alone.
 */
#include "modFlag.h"

#include <ProgramState.h>
#include <modMain.h>
#include <modParam.h>

#include <localdb/Database.h>

#include <QDir>
#include <QFileInfo>

namespace modFlag {

const QList<MapFlag>& gMapFlags() { return ProgramState::instance().mapFlags(); }

void initFlagArray() { ProgramState::instance().setMapFlags({}); }

bool IsFlagArrayEmpty() { return gMapFlags().isEmpty(); }

int FlagAt(int x, int y)
{
    const QList<MapFlag>& flags = gMapFlags();
    int found = -1;
    // The loop runs to the end instead of stopping at the first hit, which makes the last matching
    // flag win. The borders count: a flag at x 100 is hit from 90 to 110.
    for (int i = 0; i < flags.size(); ++i) {
        const MapFlag& f = flags[i];
        if (qAbs(f.X - x) <= kHitRadius && qAbs(f.Y - y) <= kHitRadius)
            found = i;
    }
    return found;
}

bool RemoveFlagAt(int x, int y) { return ProgramState::instance().removeMapFlagAt(x, y); }

QString FlagPicturePath(const QString& picture)
{
    // A name from the database is a plain file name: no folders, no "..".
    const QString name = picture.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral("..")
        || name == QStringLiteral("."))
        return QString();
    return QDir(modMain::AppPath + modParam::FlagFolder()).filePath(name);
}

bool FlagConfigExists(localdb::Database& db, const QString& name)
{
    // The test relies on ids above 0, which SaveFlagConfig gives by counting from 1.
    return db.value(QStringLiteral("SELECT fFlagConfig_ID FROM tFlagConfiguration WHERE fFlagConfig_DN = ?"), {name})
               .toLongLong()
        > 0;
}

QList<FlagConfig> ListFlagConfigs(localdb::Database& db, const QString& form, const QString& zoomArea)
{
    // The inner join leaves out sets without flags and returns a set once per flag. Grouping by id
    // brings that back to one row, MIN picks its name, and ORDER BY 2 sorts by that name.
    QString sql = QStringLiteral(
        "SELECT tFlagConfiguration.fFlagConfig_ID, MIN(tFlagConfiguration.fFlagConfig_DN) AS fFlagConfig_DN "
        "FROM tFlagConfiguration INNER JOIN tMapFlag ON tFlagConfiguration.fFlagConfig_ID = tMapFlag.fFlagConfig_ID "
        "WHERE tFlagConfiguration.fArea_DN = ?");
    QVariantList params{form};
    if (form.compare(QStringLiteral("Nazione"), Qt::CaseInsensitive) != 0) {
        sql += QStringLiteral(" AND tFlagConfiguration.OverArea_CD = ?");
        params << zoomArea;
    }
    sql += QStringLiteral(" GROUP BY tFlagConfiguration.fFlagConfig_ID ORDER BY 2");
    localdb::Statement st = db.query(sql, params);
    QList<FlagConfig> configs;
    while (st.next())
        configs.append({int(st.value(0).toLongLong()), st.value(1).toString()});
    return configs;
}

namespace {
// Opens no transaction itself. Callers must hold one, or a failure between the two deletes would
// leave flags without their set.
void deleteSet(localdb::Database& db, int id)
{
    db.execute(QStringLiteral("DELETE FROM tFlagConfiguration WHERE fFlagConfig_ID = ?"), {id});
    db.execute(QStringLiteral("DELETE FROM tMapFlag WHERE fFlagConfig_ID = ?"), {id});
}
} // namespace

int SaveFlagConfig(localdb::Database& db, const QList<MapFlag>& flags, const QString& name, int id,
                   const QString& zoomArea)
{
    localdb::Transaction tr(db);
    // A replaced set loses its old rows first and keeps its id. A new one gets the highest id plus
    // one: after 1, 2 and 5 comes 6, and an empty table gives 1.
    if (id != 0)
        deleteSet(db, id);
    else
        id = int(db.value(QStringLiteral("SELECT MAX(fFlagConfig_ID) FROM tFlagConfiguration")).toLongLong()) + 1;
    // The set is filed under the form of its first flag. A set saved without flags gets an empty
    // form, and ListFlagConfigs does not return it, as it has no tMapFlag row to join.
    db.execute(QStringLiteral("INSERT INTO tFlagConfiguration (fFlagConfig_ID, fFlagConfig_DN, fArea_DN, OverArea_CD) "
                              "VALUES (?, ?, ?, ?)"),
               {id, name, flags.isEmpty() ? QString() : flags.first().FormName, zoomArea});
    localdb::Statement st = db.prepare(QStringLiteral(
        "INSERT INTO tMapFlag (fFlag_ID, fGeographLevel, fFormName, fButtonName, fValue, fX, fY, fFlagConfig_ID, "
        "fFlagMemo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The flags are inserted in list order, which ReadFlagConfig restores by sorting on rowid.
    for (const MapFlag& f : flags)
        st.execute({f.FlagID, f.GeographLevel, f.FormName, f.ButtonName, f.Value, f.X, f.Y, id, f.Memo});
    tr.commit();
    return id;
}

void DeleteFlagConfig(localdb::Database& db, int id)
{
    localdb::Transaction tr(db);
    deleteSet(db, id);
    tr.commit();
}

QList<MapFlag> ReadFlagConfig(localdb::Database& db, int id)
{
    // Picture and name come from tFlag and not from the saved set, so a change in the catalogue
    // shows in older sets too. A flag whose id is no longer in tFlag is left out by the inner
    // join.
    localdb::Statement st = db.query(
        QStringLiteral("SELECT tMapFlag.fFlag_ID, tMapFlag.fGeographLevel, tMapFlag.fFormName, tMapFlag.fButtonName, "
                       "tMapFlag.fValue, tMapFlag.fX, tMapFlag.fY, tMapFlag.fFlagMemo, tFlag.fFlag_Picture, "
                       "tFlag.fFlag_Name FROM tFlag INNER JOIN tMapFlag ON tFlag.fFlag_ID = tMapFlag.fFlag_ID "
                       "WHERE tMapFlag.fFlagConfig_ID = ? ORDER BY tMapFlag.rowid"),
        {id});
    QList<MapFlag> flags;
    while (st.next()) {
        MapFlag f;
        f.FlagID = int(st.value(0).toLongLong());
        f.GeographLevel = int(st.value(1).toLongLong());
        f.FormName = st.value(2).toString();
        f.ButtonName = st.value(3).toString();
        f.Value = st.value(4).toDouble();
        f.X = int(st.value(5).toLongLong());
        f.Y = int(st.value(6).toLongLong());
        f.Memo = st.value(7).toString().trimmed();
        f.Picture = st.value(8).toString();
        f.Name = st.value(9).toString().trimmed();
        flags.append(f);
    }
    return flags;
}

} // namespace modFlag
