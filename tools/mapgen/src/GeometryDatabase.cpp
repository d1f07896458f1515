/*
 * Works out where the leader line and text of each measured area go and stores that in an existing
 * SQLite database, along with the sub-map sizes and two parameters. writeGeometry opens the file,
 * starts a transaction, walks the maps in the given order and commits at the end, or rolls back on
 * an exception. The level of a map selects the table, and the codes select the rows. A code
 * without a row is noted in the report and does not stop the run.
 */
#include "GeometryDatabase.h"
#include "MapgenError.h"

#include <QVariant>
#include <sqlite3.h>

#include <cmath>
#include <memory>

namespace mapgen {

namespace {

// Owns the connection. The destructor also covers a failed open, since sqlite3_close accepts null,
// and run() finalizes its statement before returning, as closing requires.
struct Db {
    sqlite3* handle = nullptr;
    ~Db() { sqlite3_close(handle); }

    void exec(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied and then released with sqlite3_free
            // before the throw.
            const QString why = error ? error : "unknown error";
            sqlite3_free(error);
            throw MapgenError("database: " + why);
        }
    }

    // Runs one statement with bound text/integer values; returns the rows it changed.
    int run(const QString& sql, const QList<QVariant>& values)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw MapgenError(QString("database: ") + sqlite3_errmsg(handle) + " in " + sql);
        // Finalizes the statement on the normal path and when a step fails.
        std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> guard(st, &sqlite3_finalize);
        for (int i = 0; i < values.size(); ++i) {
            // SQLite counts parameters from 1, the list from 0. Only values of type Int are bound
            // as integers; the others go in as text.
            if (values[i].typeId() == QMetaType::Int) {
                sqlite3_bind_int(st, i + 1, values[i].toInt());
            } else {
                const QByteArray text = values[i].toString().toUtf8();
                sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        // Suits statements without result rows only: a SELECT that finds something would answer
        // SQLITE_ROW and be reported as an error.
        if (sqlite3_step(st) != SQLITE_DONE)
            throw MapgenError(QString("database: ") + sqlite3_errmsg(handle) + " in " + sql);
        // SQLite counts the rows an UPDATE matched even if their values stay the same, so 0 means
        // that no row has the code.
        return sqlite3_changes(handle);
    }
};

struct LevelTable {
    const char* table;
    const char* codeField;
};

// The tables whose label geometry each map level provides. The nation map with all
// provinces (level 4) shares tSubRegion with the region maps; the region maps win,
// since only they show the percentage and value labels.
const LevelTable* tableOf(int level)
{
    static const LevelTable tables[] = {
        {"tNielsen", "fNielsen_cd"}, {"tRegion", "fRegion_cd"}, {"tSubRegion", "fSubRegion_cd"}, {"tTown", "fTown_cd"}};
    return level >= 0 && level <= 3 ? &tables[level] : nullptr;
}

void setParameter(Db& db, const QString& name, int value)
{
    const QString text = QString::number(value);
    if (db.run("UPDATE tGlobalVariable SET fVariableValue = ? WHERE fVariableName = ?", {text, name}) == 0)
        db.run("INSERT INTO tGlobalVariable (fVariableName, fVariableValue, fDescription) VALUES (?, ?, NULL)",
               {name, text});
}

} // namespace

LabelGeometry labelGeometry(const AreaGeometry& area, QSize mapSize)
{
    // A button at x 10 with width 25 has its centre at 22.5, rounded to 23; an inner point at x 30
    // then gives a mapGapX of 7.
    const QPoint centre(int(std::lround(area.button.x() + area.button.width() / 2.0)),
                        int(std::lround(area.button.y() + area.button.height() / 2.0)));
    LabelGeometry g;
    g.mapGapX = area.inner.x() - centre.x();
    g.mapGapY = area.inner.y() - centre.y();
    // The text goes up and to the right, or to the left near the right edge of the map.
    const bool leftwards = area.inner.x() > mapSize.width() - 70;
    // On a map 400 pixels wide the side changes past x 330: an inner point at 330 gets 10 and 2,
    // one at 331 gets -10 and -52.
    g.lineX = leftwards ? -10 : 10;
    g.lineY = -10;
    g.textGapX = leftwards ? -52 : 2;
    g.textGapY = -8;
    return g;
}

GeometryReport writeGeometry(const QString& dbPath, const QList<MeasuredMap>& maps, QPoint nationOffset)
{
    Db db;
    const QByteArray path = dbPath.toUtf8();
    // Without the create flag a wrong path fails here instead of leaving a new, empty database
    // behind.
    if (sqlite3_open_v2(path.constData(), &db.handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw MapgenError("cannot open the database " + dbPath + ": "
                          + (db.handle ? sqlite3_errmsg(db.handle) : "out of memory"));
    sqlite3_busy_timeout(db.handle, 5000);
    GeometryReport report;
    // IMMEDIATE takes the write lock at once, so a database in use shows up before the first
    // update, after waiting up to the five seconds set above.
    db.exec("BEGIN IMMEDIATE");
    try {
        for (const MeasuredMap& map : maps) {
            if (const LevelTable* t = tableOf(map.level)) {
                // Table and column names cannot be bound; they come from the fixed list in
                // tableOf, while the values are bound.
                const QString sql = QString("UPDATE %1 SET fMapGap_X = ?, fMapGap_Y = ?, fLine_X = ?, fLine_Y = ?, "
                                            "fTextGap_X = ?, fTextGap_Y = ? WHERE %2 = ?")
                                        .arg(t->table, t->codeField);
                for (const AreaGeometry& a : map.areas) {
                    const LabelGeometry g = labelGeometry(a, map.size);
                    const int n = db.run(sql, {g.mapGapX, g.mapGapY, g.lineX, g.lineY, g.textGapX, g.textGapY, a.code});
                    report.rowsUpdated += n;
                    if (n == 0)
                        report.missing << QString("%1 %2").arg(t->table, a.code);
                }
            }
            // A sub-map's size lets the map window centre it.
            const LevelTable* parent = map.level == 2 ? tableOf(1) : map.level == 3 ? tableOf(2) : nullptr;
            // A level 2 map shows one region, so its size goes into the tRegion row with the map's
            // code; level 3 does the same in tSubRegion. Other levels have no parent row.
            if (parent) {
                const int n = db.run(QString("UPDATE %1 SET fSubMap_W = ?, fSubMap_H = ? WHERE %2 = ?")
                                         .arg(parent->table, parent->codeField),
                                     {map.size.width(), map.size.height(), map.code});
                report.rowsUpdated += n;
                if (n == 0)
                    report.missing << QString("%1 %2").arg(parent->table, map.code);
            }
        }
        setParameter(db, "NationMapGapX", nationOffset.x());
        setParameter(db, "NationMapGapY", nationOffset.y());
        db.exec("COMMIT");
    } catch (...) {
        // Calls SQLite directly because db.exec could throw on a failed rollback and hide the
        // error that led here.
        sqlite3_exec(db.handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return report;
}

} // namespace mapgen
