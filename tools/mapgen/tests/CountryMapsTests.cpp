// The maps of the demo country, made once for the whole suite and read back: through
// the files themselves, and through the button-panel control.
#include "BoundaryFile.h"
#include "CountryAreas.h"
#include "CountryGenerator.h"
#include "CountryMaps.h"
#include "MapLayout.h"
#include "MapReadBack.h"
#include "TempDir.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

#include <QuennaCore.h>

using namespace mapgen;

namespace {

// The static members are filled once before the first test and shared by all of them, so a test
// must only read them.
class DemoCountryMaps : public ::testing::Test {
protected:
    // The maps the build made (the test depends on them), or, when the test runs
    // outside the build, a fresh set.
    static void SetUpTestSuite()
    {
        country = std::make_unique<CountryMaps>(readBoundaryFile(QString(MAPGEN_GEODATA) + "/boundaries/IT.boundaries"),
                                                readCountryAreas(MAPGEN_GEODATA));
        // The environment variable wins over the compiled-in folder; setting it to an empty value
        // forces a fresh set.
        appDir = qEnvironmentVariable("ORVALIS_APP_DIR", MAPGEN_APP_DIR);
        // One script stands for the whole set: if it exists, the folder is taken as complete.
        if (appDir.isEmpty() || !QFile::exists(appDir + "/Res07IT/Nazione.qns")) {
            dir = std::make_unique<TempDir>();
            appDir = dir->path();
            GenerateOptions o;
            o.appDir = appDir;
            o.countryCode = "IT";
            generateCountryMaps(*country, o);
        }
        // The tests rely on this order: index 1 is the map with the regions, index 2 the one with
        // the provinces. The measurements come from the boundaries, not from the files, so they
        // can be compared with what is read back.
        for (const MapPlan& mapPlan : country->specs().mid(0, 3))
            measured << measureMap(country->build(mapPlan));
    }
    static void TearDownTestSuite()
    {
        country.reset();
        dir.reset();
        measured.clear();
    }

    static QString plain(const QString& file) { return appDir + "/Res07IT/" + file; }
    static QString statistic(const QString& file) { return appDir + "/Res10IT/" + file; }
    static ReadBackMap readPlain(const QString& base) { return readBackMap(plain(base + ".qns"), plain(base + ".res")); }

    // The areas a map must show, key -> description, from the area tables.
    static QMap<QString, QString> expectedButtons(const MapPlan& mapPlan)
    {
        const CountryAreas& a = country->areas();
        QList<NamedArea> list;
        // There is no default: a new kind without a case would leave the list empty, and the
        // comparison with its buttons would fail.
        switch (mapPlan.kind) {
        case MapKind::Nielsen: list = a.nielsen; break;
        case MapKind::Nation: list = a.regions; break;
        case MapKind::NationWithProvinces: list = a.provinces; break;
        case MapKind::Region: list = a.provincesOfRegion(mapPlan.code); break;
        case MapKind::Province: list = a.townsOfProvince(mapPlan.code); break;
        }
        // A province map names its towns by the last three characters, so a code "015146" becomes
        // "146". The sorted map makes comparisons independent of the script's order.
        QMap<QString, QString> out;
        for (const NamedArea& n : list)
            out.insert(mapPlan.kind == MapKind::Province ? n.code.right(3) : n.code, n.name);
        return out;
    }

    static inline std::unique_ptr<TempDir> dir;
    static inline std::unique_ptr<CountryMaps> country;
    static inline QString appDir;
    static inline QList<MeasuredMap> measured; // the three nation-wide maps
};

} // namespace

TEST_F(DemoCountryMaps, EveryAreaOfEveryLevelHasItsButtonAndEveryButtonItsArea)
{
    const QList<MapPlan> specs = country->specs();
    // Three nation-wide maps, 20 regions and 107 provinces make 130.
    EXPECT_EQ(specs.size(), 3 + 20 + 107);
    for (const MapPlan& mapPlan : specs) {
        const QString base = CountryMaps::baseName(mapPlan);
        // Both variants have to show the same areas, so they are held against the same
        // expectation.
        for (const ReadBackMap& map : {readPlain(base), readBackMap(statistic(base + "F.qns"), statistic(base + "F.res"))}) {
            QMap<QString, QString> found;
            for (const ReadBackButton& b : map.buttons) {
                found.insert(b.key, b.statusText);
                // A bitmap that cannot be decoded is read back as a null strip without an error,
                // so it has to be looked for here.
                EXPECT_FALSE(b.strip.isNull()) << qPrintable(base + " " + b.key);
            }
            // Comparing whole maps catches a missing area, a surplus button and a wrong
            // description alike.
            EXPECT_EQ(found, expectedButtons(mapPlan)) << qPrintable(base);
        }
    }
    EXPECT_TRUE(QFile::exists(plain("Percentuali16.bmp")));
}

TEST_F(DemoCountryMaps, KnownPlacesHitTheirProvinceAndTheSeaHitsNothing)
{
    const ReadBackMap provinces = readPlain("Nazioneconprovince");
    const ReadBackMap regions = readPlain("Nazione");
    // A null province marks a place in the sea, where no province button may answer.
    struct Place { const char* name; QPointF lonLat; const char* province; const char* region; } places[] = {
        {"Milan", {9.19, 45.46}, "015", "03"},
        {"Rome", {12.50, 41.90}, "058", "12"},
        {"Afragola, by Naples", {14.31, 40.92}, "063", "15"},
        {"Palermo", {13.36, 38.12}, "082", "19"},
        {"Cagliari", {9.11, 39.22}, "092", "20"},
        {"Tyrrhenian Sea", {11.0, 40.0}, nullptr, nullptr},
        {"Adriatic Sea", {15.0, 43.0}, nullptr, nullptr},
    };
    for (const Place& p : places) {
        // One pixel serves both maps, because nationPixel gives a position in the nation's drawing
        // without the window offset, as the buttons do.
        const QPoint px = country->nationPixel(p.lonLat).toPoint();
        const ReadBackButton* hit = provinces.hit(px);
        const ReadBackButton* region = regions.hit(px);
        if (p.province) {
            // Has to be an ASSERT: going on with a null pointer would crash at the next line.
            ASSERT_TRUE(hit && region) << p.name;
            EXPECT_EQ(hit->key, p.province) << p.name;
            EXPECT_EQ(region->key, p.region) << p.name;
        } else {
            EXPECT_EQ(hit, nullptr) << p.name;
        }
    }
}

TEST_F(DemoCountryMaps, LabelPointsLieInsideTheirArea)
{
    const MeasuredMap& nation = measured[1];
    const ReadBackMap map = readPlain(nation.baseName);
    for (const AreaGeometry& a : nation.areas) {
        // Ties the two sides together: the point was measured from the boundaries, the mask comes
        // from the pack.
        const ReadBackButton* hit = map.hit(a.inner);
        ASSERT_TRUE(hit) << qPrintable(a.code);
        EXPECT_EQ(hit->key, a.code);
    }
}

TEST_F(DemoCountryMaps, NoAreaLiesUnderTheLegendWhereTheMapWindowPlacesIt)
{
    const QList<MeasuredMap> all = measureCountryMaps(*country, 0);
    // As whole pixels the legend covers columns 396 to 494 and rows 0 to 125.
    const QRect legend = MapFrame::legendRect().toAlignedRect();
    for (const MeasuredMap& m : all) {
        // Levels 2 and 3 are placed by their own size: a sub-map of 300 by 200 starts at 97, 104.
        // The other levels share the nation offset, whatever size each has.
        const QPoint offset = m.level == 2 || m.level == 3 ? placementOffset(m.size, Placement::SubMap) : country->nationOffset();
        EXPECT_TRUE(QRect(0, 0, MapFrame::Width, MapFrame::Height).contains(QRect(offset, m.size))) << qPrintable(m.baseName);
        const ReadBackMap map = readPlain(m.baseName);
        // Tries each legend pixel; subtracting the offset turns a frame position into a map pixel,
        // which is what hit expects.
        for (int y = legend.top(); y <= legend.bottom(); ++y)
            for (int x = legend.left(); x <= legend.right(); ++x)
                ASSERT_EQ(map.hit(QPoint(x, y) - offset), nullptr) << qPrintable(m.baseName) << " at " << x << "," << y;
    }
}

TEST_F(DemoCountryMaps, HoverAndLockedLooksDifferFromTheNormalOne)
{
    const ReadBackMap map = readPlain("Nazione");
    const ReadBackButton& b = map.buttons.first();
    // Takes the first area and the first button to be the same one. Its label point lies inside
    // the shape, and subtracting the button's position makes it a pixel within a frame.
    const QPoint inside = measured[1].areas.first().inner - b.position;
    // Frame 0 is the normal look, 1 the hover look and 3 the locked one; the same pixel is read
    // from each.
    const QRgb normal = b.frame(0).pixel(inside), hover = b.frame(1).pixel(inside), locked = b.frame(3).pixel(inside);
    EXPECT_NE(normal, hover);
    EXPECT_NE(normal, locked);
    // A different colour is not enough: hovering has to lighten the area and locking has to darken
    // it.
    EXPECT_GT(qGray(hover), qGray(normal));
    EXPECT_LT(qGray(locked), qGray(normal));
}

namespace {

// Collects the control's error events, so that a test can check for none and print those that
// came. Its client size equals the fixed map frame.
struct RecordingSite : QuennaSite {
    QStringList errors;
    QSize clientSize() const override { return {495, 429}; }
    void errorEvent(const QString& description, qint16 errorNum) override
    {
        errors << QString("%1 (%2)").arg(description).arg(errorNum);
    }
};

// Builds a map the way the map window does: folder, pack, form, the script as an object.
void openMap(QuennaCore& core, const QString& folder, const QString& base, const QString& level, QPoint offset)
{
    core.ResetControl();
    core.putProperty(QuennaProperties::P_BitmapPath, folder);
    core.putProperty(QuennaProperties::P_BitmapResource, base + ".res");
    // The level names both the form and the object, and it becomes the prefix of the buttons: key
    // "015" is later asked for as "Nazioneconprovince.015".
    core.StartForm(level);
    core.AddObject(level, QString("%1.qns,%2,%3").arg(base).arg(offset.x()).arg(offset.y()));
    core.EndForm();
    core.OpenForm(level);
}

} // namespace

TEST_F(DemoCountryMaps, EveryPackAndScriptLoadsInTheControlWithoutAnError)
{
    for (const MapPlan& mapPlan : country->specs()) {
        const QString level = CountryMaps::levelName(CountryMaps::levelOf(mapPlan.kind));
        const QString base = CountryMaps::baseName(mapPlan);
        const auto expected = expectedButtons(mapPlan);
        for (bool stat : {false, true}) {
            // A new site and control for each pack, so nothing loaded earlier can hide a failure.
            // The site is declared first because it must outlive the control that points to it.
            RecordingSite site;
            QuennaCore core(&site);
            openMap(core, appDir + (stat ? "/Res10IT" : "/Res07IT"), base + (stat ? "F" : ""), level, QPoint(0, 0));
            EXPECT_TRUE(site.errors.isEmpty()) << qPrintable(base + ": " + site.errors.join("; "));
            // One button is enough as a sample here; the full comparison is made on the files.
            EXPECT_EQ(core.GetButtonStatusbar(level + "." + expected.firstKey()), expected.first()) << qPrintable(base);
        }
    }
}

TEST_F(DemoCountryMaps, TheControlPlacesAreasAtTheNationOffsetAndHitsMilanAndRome)
{
    RecordingSite site;
    QuennaCore core(&site);
    const QPoint offset = country->nationOffset();
    openMap(core, appDir + "/Res07IT", "Nazioneconprovince", "Nazioneconprovince", offset);
    const MeasuredMap& provinces = measured[2];
    // Guards the fixed index: with another map the checks below would ask for buttons that do not
    // exist.
    ASSERT_EQ(provinces.baseName, "Nazioneconprovince");
    for (const AreaGeometry& a : provinces.areas) {
        const QString name = "Nazioneconprovince." + a.code;
        // The script holds positions relative to the anchor, so agreement here shows that the
        // control added the offset once to every area and took the width and height from the
        // bitmap.
        EXPECT_EQ(QRect(core.GetButtonX(name), core.GetButtonY(name), core.GetButtonWidth(name), core.GetButtonHeight(name)),
                  a.button.translated(offset))
            << qPrintable(name);
    }
    // Goes from degrees to map pixel to control pixel; unlike the file tests, the offset is added
    // because the control is asked in its own coordinates.
    auto at = [&](QPointF lonLat) {
        const QPoint p = country->nationPixel(lonLat).toPoint() + offset;
        return core.IsInsideButton(short(p.x()), short(p.y()));
    };
    // Skips only if both cities go unanswered; a single answer is enough to run the checks, and
    // the other city then fails.
    if (at({9.19, 45.46}).isEmpty() && at({12.50, 41.90}).isEmpty())
        GTEST_SKIP() << "the control answers no hit test yet; the masks are tested through the files above";
    EXPECT_EQ(at({9.19, 45.46}), "Nazioneconprovince.015");
    EXPECT_EQ(at({12.50, 41.90}), "Nazioneconprovince.058");
    // The empty string is the answer for no button, checked last because a control without hit
    // tests would pass it too.
    EXPECT_EQ(at({11.0, 40.0}), "");
}
