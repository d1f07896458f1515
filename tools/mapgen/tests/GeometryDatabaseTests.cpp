// Writing the label geometry and the map sizes into a country database.
#include "GeometryDatabase.h"
#include "MapgenError.h"
#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace mapgen;

namespace {

class GeometryDatabase : public ::testing::Test {
protected:
    // Each test gets its own fixture, and so its own folder and database. A failed assertion here
    // keeps the test body from running, while TearDown still runs; sqlite3_close accepts a null
    // handle.
    void SetUp() override
    {
        QFile schema(MAPGEN_SCHEMA);
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        ASSERT_EQ(sqlite3_open(qPrintable(dir.file("DBOrvalisIT.db")), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        // One row per table is enough for the label updates. Town 015999 is left out on purpose of
        // these rows, because the first test expects it to be reported.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO tNielsen (fNielsen_cd) VALUES ('01');"
                               "INSERT INTO tRegion (fRegion_cd) VALUES ('03');"
                               "INSERT INTO tSubRegion (fSubRegion_cd) VALUES ('015');"
                               "INSERT INTO tTown (fTown_cd) VALUES ('015146');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(db); }

    QString value(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        QString v = sqlite3_step(st) == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : "<none>";
        // An unfinalized statement would make sqlite3_close refuse to close the connection in
        // TearDown.
        sqlite3_finalize(st);
        return v;
    }

    TempDir dir;
    sqlite3* db = nullptr;
};

} // namespace

TEST_F(GeometryDatabase, FillsLabelsSubMapSizesAndNationOffsets)
{
    const QList<MeasuredMap> maps{
        {"Nielsen", "", 0, QSize(300, 400), {{"01", QRect(10, 10, 40, 20), QPoint(20, 25)}}},
        {"Reg03", "03", 2, QSize(480, 380), {{"015", QRect(100, 50, 60, 60), QPoint(140, 70)}}},
        {"Prov015", "015", 3, QSize(290, 330), {{"015146", QRect(0, 0, 10, 10), QPoint(5, 5)}, {"015999", QRect(), QPoint()}}},
    };
    const GeometryReport r = writeGeometry(dir.file("DBOrvalisIT.db"), maps, QPoint(84, 4));
    // The expected gap is the label point minus the middle of the box: 20 - (10 + 40 / 2) = -10
    // and 25 - (10 + 20 / 2) = 5.
    EXPECT_EQ(value("SELECT fMapGap_X || ',' || fMapGap_Y FROM tNielsen WHERE fNielsen_cd = '01'"), "-10,5");
    EXPECT_EQ(value("SELECT fMapGap_X || ',' || fMapGap_Y || ',' || fLine_X || ',' || fLine_Y FROM tSubRegion"),
              "10,-10,10,-10");
    // The size of a map goes to the row of the area it shows: Reg03 to region 03, and Prov015 to
    // subregion 015.
    EXPECT_EQ(value("SELECT fSubMap_W || 'x' || fSubMap_H FROM tRegion WHERE fRegion_cd = '03'"), "480x380");
    EXPECT_EQ(value("SELECT fSubMap_W || 'x' || fSubMap_H FROM tSubRegion WHERE fSubRegion_cd = '015'"), "290x330");
    EXPECT_EQ(value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'NationMapGapX'"), "84");
    // The town has neither a row in tTown nor any pixels; it is listed by table and code, and the
    // run still succeeds.
    EXPECT_EQ(r.missing, QStringList{"tTown 015999"});

    // A second run updates the parameters rather than adding rows.
    writeGeometry(dir.file("DBOrvalisIT.db"), maps, QPoint(90, 6));
    // Count and value are checked in one string: an added row would give a count of 2, a skipped
    // update the old value 4.
    EXPECT_EQ(value("SELECT count(*) || ':' || max(fVariableValue) FROM tGlobalVariable WHERE fVariableName = 'NationMapGapY'"), "1:6");
}

TEST_F(GeometryDatabase, LabelsNearTheRightEdgePointLeft)
{
    // This box ends at 480 of 490 pixels, leaving no room on its right, so its line must run to
    // negative x. The other box ends at 80 and has free space there.
    const LabelGeometry right = labelGeometry({"x", QRect(400, 0, 80, 40), QPoint(460, 20)}, QSize(490, 400));
    const LabelGeometry left = labelGeometry({"x", QRect(0, 0, 80, 40), QPoint(40, 20)}, QSize(490, 400));
    EXPECT_LT(right.lineX, 0);
    EXPECT_GT(left.lineX, 0);
}

TEST_F(GeometryDatabase, AMissingDatabaseIsAnErrorNotANewFile)
{
    // The list of maps is empty, so the error can only concern the database itself. Opening with
    // plain sqlite3_open could create the file, which the next check rules out.
    EXPECT_THROW(writeGeometry(dir.file("none.db"), {}, QPoint()), MapgenError);
    EXPECT_FALSE(QFile::exists(dir.file("none.db")));
}
