/*
 * Prepares a small database and the global settings that the map window reads, so tests run on
 * known figures. The constructor drops the summary if asked, inserts the rows and then sets the
 * globals. The static functions tell where the map files are and whether tests may do without
 * them.
 */
#include "MapFixture.h"

#include "modMain.h"
#include "modParam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One statement per entry, run in this order. The values add up to 234 for C1 (200 + 34), 116 for
// C2, 650 for C3, 1000 for C5 and 766 for C6, while C4 has no sales. Region 01 thus has 234 + 766
// = 1000, region 12 nothing, and Nielsen area 01 has 1116. Of C3's 650, 150 fall in 2023, so a
// filter on 2024 leaves 500.
const char* const kRows[] = {
    "INSERT INTO tNielsen (fNielsen_cd, fNielsen_dn) VALUES ('01', 'Nord Ovest'), ('02', 'Nord Est'), "
    "('03', 'Centro'), ('04', 'Sud')",
    "INSERT INTO tRegion (fRegion_cd, fRegion_dn, fMapGap_X, fMapGap_Y, fLine_X, fLine_Y, fTextGap_X, fTextGap_Y, "
    "fSubMap_W, fSubMap_H) VALUES ('01', 'Piemonte', 1, 2, 3, 4, 5, 6, 295, 209), ('03', 'Lombardia', 0, 0, 0, 0, 0, 0, 300, 200), "
    "('05', 'Veneto', 0, 0, 0, 0, 0, 0, 0, 0), ('12', 'Lazio', 0, 0, 0, 0, 0, 0, 0, 0), "
    "('21', 'Europa', 0, 0, 0, 0, 0, 0, 0, 0)",
    "INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_short_dn, fSubRegion_dn, fSubMap_W, fSubMap_H) VALUES "
    "('001', 'TO', 'Torino', 301, 301), ('002', 'VC', 'Vercelli', 0, 0), ('012', 'VA', 'Varese', 0, 0), "
    "('027', 'VE', 'Venezia', 0, 0), ('058', 'RM', 'Roma', 0, 0), ('201', 'EU', 'Europa', 0, 0)",
    "INSERT INTO tTown (fTown_cd, fTown_dn) VALUES ('001272', 'Torino'), ('001001', 'Agliè'), "
    "('002158', 'Vercelli'), ('012133', 'Varese'), ('027042', 'Venezia'), ('058091', 'Roma'), ('201001', 'Parigi')",
    "INSERT INTO tArea (fTown_cd, fSubRegion_cd, fRegion_cd, fCountry_cd, fNielsen_cd) VALUES "
    "('001272', '001', '01', 'IT', '01'), ('001001', '001', '01', 'IT', '01'), ('002158', '002', '01', 'IT', '01'), "
    "('012133', '012', '03', 'IT', '01'), ('027042', '027', '05', 'IT', '02'), ('058091', '058', '12', 'IT', '03'), "
    "('201001', '201', '21', 'EU', '04')",
    "INSERT INTO tCustomer (fCustomer_ID, fCompany, fGroup1, fSubRegion_cd, fRegion_cd, fNielsen_cd, fTown_cd) VALUES "
    "('C1', 'Bar Torino', 'Bar', '001', '01', '01', '001272'), "
    "('C2', 'Pizzeria Varese', 'Pizzeria', '012', '03', '01', '012133'), "
    "('C3', 'Bar Venezia', 'Bar', '027', '05', '02', '027042'), "
    "('C4', 'Bar Roma', 'Bar', '058', '12', '03', '058091'), "
    "('C5', 'Café Paris', 'Hotel', '201', '21', '04', '201001'), "
    "('C6', 'Hotel Vercelli', 'Hotel', '002', '01', '01', '002158')",
    "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fMonth, fQuarter, fYear, fQuantity, fValue) VALUES "
    "('C1', 'Food', '202401', '202401', '2024', 1, 200), ('C1', 'Drink', '202402', '202401', '2024', 1, 34), "
    "('C2', 'Food', '202401', '202401', '2024', 2, 116), "
    "('C3', 'Food', '202301', '202301', '2023', 1, 150), ('C3', 'Drink', '202401', '202401', '2024', 1, 300), "
    "('C3', 'Drink', '202402', '202401', '2024', 1, 200), "
    "('C5', 'Food', '202401', '202401', '2024', 1, 1000), "
    "('C6', 'Food', '202403', '202401', '2024', 1, 766)",
};

} // namespace

MapFixture::MapFixture(bool withSummary) : m_db(std::make_unique<FixtureDb>())
{
    // The schema carries the sell-out summary; without it the map must read
    // tSellout itself, which the fallback tests need.
    if (!withSummary)
        dropSummary();
    // The rows hold accented names such as Agliè, so the literals have to be read as UTF-8.
    for (const char* sql : kRows)
        m_db->exec(QString::fromUtf8(sql));
    applyGlobals();
}

// These settings are shared by the whole process, so the fixture made last decides them. The codes
// 21 and 201 match the region and subregion named Europa in the rows, which sets them apart from
// the Italian ones.
void MapFixture::applyGlobals() const
{
    modMain::CountryFirstContinentCode = QStringLiteral("21");
    modMain::CountryLastContinentCode = QStringLiteral("26");
    modMain::CountryFirstOtherSubCode = QStringLiteral("201");
    modParam::LoadParam(QStringLiteral("NationMapGapX"), 10, true);
    modParam::LoadParam(QStringLiteral("NationMapGapY"), 4, true);
    modParam::LoadParam(QStringLiteral("GeographicLevel"), QStringLiteral("11111"), true);
    modParam::LoadParam(QStringLiteral("StatisticLevel"), QStringLiteral("11111"), true);
    modParam::LoadParam(QStringLiteral("GeographLevelFlag"), QStringLiteral("1111"), true);
    const QString app = appDir();
    modMain::ResourcePath07 = app + QStringLiteral("/Res07IT");
    modMain::ResourcePath10 = app + QStringLiteral("/Res10IT");
    // The map window saves its grid format to this path on closing, so it points into the
    // fixture's folder. No slash is added, so folder() has to end with one.
    modMain::GridIniPath = m_db->folder() + QStringLiteral("GridIT.ini");
}

MapFixture::~MapFixture() = default;

// Has to run before the rows go in. The triggers are dropped along with the table, because one
// that still wrote to a missing summary would make the inserts into tSellout fail.
void MapFixture::dropSummary() const
{
    for (const char* sql : {"DROP TRIGGER IF EXISTS trSelloutSummary_Insert",
                            "DROP TRIGGER IF EXISTS trSelloutSummary_Delete",
                            "DROP TRIGGER IF EXISTS trSelloutSummary_Update",
                            "DROP TABLE IF EXISTS tSelloutSummary"})
        m_db->exec(QString::fromUtf8(sql));
}

QString MapFixture::appDir()
{
    // The build's own app folder unless the environment names another.
    const QString fromEnvironment = qEnvironmentVariable("ORVALIS_APP_DIR");
    // A variable that is set but empty counts as not set.
    return fromEnvironment.isEmpty() ? QStringLiteral(MAP_APP_DIR) : fromEnvironment;
}

// Unset, 0 and text that is not a number all mean that the maps are not required.
bool MapFixture::mapsRequired() { return qEnvironmentVariableIntValue("ORVALIS_REQUIRE_MAPS") != 0; }

// One map from each resource folder is tested and both must exist; the other maps are not looked
// at.
bool MapFixture::mapsPresent()
{
    return QFileInfo::exists(appDir() + QStringLiteral("/Res07IT/Nazione.qns")) &&
           QFileInfo::exists(appDir() + QStringLiteral("/Res10IT/NazioneF.qns"));
}
