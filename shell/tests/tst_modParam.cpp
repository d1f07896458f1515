/*
 * Tests the parameters kept as name and value rows in tGlobalVariable and the globals read from
 * them. LoadParam with an empty name goes through the parameters, writes missing defaults and
 * fills the globals; with a name it handles that one. SetParam writes a row and then reloads it,
 * so the getter shows the cleaned value. The tests therefore compare two things, the text in the
 * table and what the getter returns, since padding, rounding and range checks can make them
 * differ. FixtureDb supplies the shared database that both sides use.
 */
#include "QtPrinters.h"
#include "TestState.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"

#include "FixtureDb.h"
#include "MessageRecorder.h"

#include <platform/Error.h>

#include <gtest/gtest.h>

using namespace modParam;

namespace {
// Reads the table directly, past the getters, so a test sees what was really written. A null value
// becomes a marker text and cannot be mistaken for an empty string.
QString stored(const FixtureDb& f, const QString& name)
{
    const QVariant v = f.value(QStringLiteral("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = ?"), {name});
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

int rowsOf(const FixtureDb& f)
{
    return f.value(QStringLiteral("SELECT COUNT(*) FROM tGlobalVariable")).toInt();
}
} // namespace

// The fixture's country reaches the parameters: FR becomes the InternationalCode and selects the
// picture and geographic text bases.
TEST(modParam, ANewDatabaseGetsEveryDefault)
{
    FixtureDb f(QStringLiteral("FR"));
    MessageRecorder rec;
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    LoadParam(QString(), QVariant(), false);
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.texts().join("\n").toStdString();

    const QStringList expected = {
        "ButtonLang=010000",       "Currency=0",          "DelayMode=2",           "EnableFYSetting=False",
        "EnableLCY=True",          "FirstContinentCode=001", "FirstOtherSubCode=001", "FlagFolder=Flag",
        "FYOffset=1",              "FYStartMonth=11",     "GeographicLevel=01000", "GeographicWorld=False",
        "GeographLevelFlag=0100",  "InternationalCode=FR", "Language=2",           "LastContinentCode=001",
        "MaxProdDetail=4",         "ProductDetail=4",     "ResourceFolder07=Res07", "ResourceFolder10=Res10",
        "StatisticLevel=0100",     "SubRegionDescr=010",
    };
    // Both lists are sorted by the same rule, so the order of the rows does not matter, while a
    // surplus or missing parameter still shows.
    QStringList got = f.parameters();
    QStringList want = expected;
    std::sort(got.begin(), got.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    std::sort(want.begin(), want.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(got, want);
    // Each with a null description.
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM tGlobalVariable WHERE fDescription IS NOT NULL").toInt(), 0);

    EXPECT_EQ(InternationalCode(), "FR");
    EXPECT_EQ(ButtonLang(), "010000");
    // The table holds the four characters 0100, and the getter's value is filled up with a zero to
    // five.
    EXPECT_EQ(StatisticLevel(), "01000");
    EXPECT_EQ(GeographicLevel(), "01000");
    EXPECT_TRUE(EnableLCY());
    EXPECT_FALSE(EnableFYSetting());
    EXPECT_EQ(FYStartMonth(), 11);
    EXPECT_EQ(FYOffset(), 1);
    EXPECT_EQ(Language(), 2);
    EXPECT_EQ(DelayMode(), 2);
    // This one is not in the list above: a parameter can read as 0 without a default row being
    // written for it.
    EXPECT_EQ(ResourceVersion(), 0);
    EXPECT_EQ(modResource::UITextBase, 1000);
    EXPECT_EQ(modResource::PictureBase, 120);
    // 10000, plus 1000 times the country index 3, plus 100 times the language block 1.
    EXPECT_EQ(modResource::GeoTextBase, 13100);

    // A second load writes nothing more.
    const int rows = rowsOf(f);
    LoadParam(QString(), QVariant(), false);
    EXPECT_EQ(rowsOf(f), rows);
}

// A flag text has a fixed width, six for ButtonLang and five for GeographicLevel. Short text is
// filled with zeros on the right in the global only, and the table keeps what was stored.
TEST(modParam, FlagsArePaddedAndCut)
{
    FixtureDb f;
    MessageRecorder rec;
    f.setStored("ButtonLang", "1");
    LoadParam(QString(), QVariant(), false);
    EXPECT_EQ(ButtonLang(), "100000");
    EXPECT_EQ(stored(f, "ButtonLang"), "1"); // no default written

    // Seven zeros contain no set flag, so the default replaces them, this time in the table too.
    f.setStored("ButtonLang", "0000000");
    LoadParam("ButtonLang", QVariant(), false);
    EXPECT_EQ(ButtonLang(), "010000");
    EXPECT_EQ(stored(f, "ButtonLang"), "010000");

    // The blanks go first and the cut follows. The other way round, the leading blank would use up
    // one of the five places.
    f.setStored("GeographicLevel", " 1010111 "); // a "1" beyond the width is cut silently
    LoadParam("GeographicLevel", QVariant(), false);
    EXPECT_EQ(GeographicLevel(), "10101");
}

// The default is the first four characters of GeographicLevel, 11000 giving 1100, which the getter
// pads to 11000 again. GeographicLevel must therefore be loaded before StatisticLevel.
TEST(modParam, StatisticLevelDefaultComesFromGeographicLevel)
{
    FixtureDb f;
    MessageRecorder rec;
    f.setStored("GeographicLevel", "11000");
    LoadParam(QString(), QVariant(), false);
    EXPECT_EQ(stored(f, "StatisticLevel"), "1100");
    EXPECT_EQ(StatisticLevel(), "11000");
}

// A stored 2 is put back to 1 by the full load, whereas the same 2 given to SetParam is kept.
TEST(modParam, FYOffsetRules)
{
    FixtureDb f;
    MessageRecorder rec;
    f.setStored("FYOffset", "2");
    LoadParam(QString(), QVariant(), false);
    EXPECT_EQ(stored(f, "FYOffset"), "1");
    EXPECT_EQ(FYOffset(), 1);

    EXPECT_TRUE(SetParam("FYOffset", "2"));
    EXPECT_EQ(stored(f, "FYOffset"), "2");
    EXPECT_EQ(FYOffset(), 2);

    // SetParam reports success although 1 is stored in place of -1, so a caller who needs the
    // effective value has to read it back.
    EXPECT_TRUE(SetParam("FYOffset", "-1"));
    EXPECT_EQ(stored(f, "FYOffset"), "1");
    EXPECT_EQ(FYOffset(), 1);
}

// Only the word true counts as true. Other text reads as false, even for EnableLCY, whose default
// is True, and it stays in the table because defaults replace Null only.
TEST(modParam, BooleansReadTrueInAnyCase)
{
    FixtureDb f;
    MessageRecorder rec;
    f.setStored("EnableLCY", "tRuE");
    LoadParam(QString(), QVariant(), false);
    EXPECT_TRUE(EnableLCY());
    f.setStored("EnableLCY", "yes");
    LoadParam(QString(), QVariant(), false);
    EXPECT_FALSE(EnableLCY());
    EXPECT_EQ(stored(f, "EnableLCY"), "yes"); // not Null: not replaced
    f.setStored("EnableFYSetting", QVariant());
    LoadParam(QString(), QVariant(), false);
    EXPECT_EQ(stored(f, "EnableFYSetting"), "False"); // a null value is Null
}

// Names, values and descriptions must reach the table character for character. The description is
// written only when the row is first inserted.
TEST(modParam, SetParamStoresApostrophesUnchanged)
{
    FixtureDb f;
    MessageRecorder rec;
    EXPECT_TRUE(SetParam("FlagFolder", "O'Neil's flags", "the folder's name"));
    EXPECT_EQ(stored(f, "FlagFolder"), "O'Neil's flags");
    EXPECT_EQ(FlagFolder(), "O'Neil's flags");
    EXPECT_EQ(f.value("SELECT fDescription FROM tGlobalVariable WHERE fVariableName = 'FlagFolder'").toString(),
              "the folder's name");
    // An update leaves the description alone.
    EXPECT_TRUE(SetParam("FlagFolder", "x'y", "other"));
    EXPECT_EQ(stored(f, "FlagFolder"), "x'y");
    EXPECT_EQ(f.value("SELECT fDescription FROM tGlobalVariable WHERE fVariableName = 'FlagFolder'").toString(),
              "the folder's name");
    // A name with an apostrophe is only a name.
    EXPECT_TRUE(SetParam("it's'; DROP TABLE tGlobalVariable; --", "v"));
    // Reading the value back also shows that the table is still there.
    EXPECT_EQ(GetParam("it's'; DROP TABLE tGlobalVariable; --").toString(), "v");
    EXPECT_TRUE(rec.messages.isEmpty());
}

// 2.5 and 3.5 are both needed: rounding halves up would also give 4 for the second, but 3 for the
// first. Text that is no number reads as 0.
TEST(modParam, NumbersRoundHalfToEven)
{
    FixtureDb f;
    MessageRecorder rec;
    SetParam("ResourceVersion", "2.5");
    EXPECT_EQ(ResourceVersion(), 2);
    SetParam("ResourceVersion", "3.5");
    EXPECT_EQ(ResourceVersion(), 4);
    SetParam("ResourceVersion", "abc");
    EXPECT_EQ(ResourceVersion(), 0);
    SetParam("NationMapGapX", "-12");
    EXPECT_EQ(NationMapGapX(), -12);
}

TEST(modParam, ANumberOutOfRangeFallsBackAndIsRepaired)
{
    FixtureDb f;
    MessageRecorder rec;
    f.setStored("FYStartMonth", "40000"); // an Integer holds at most 32767
    // The range is checked after rounding: 32767.5 goes to the even neighbour 32768, one more than
    // the limit.
    f.setStored("NationMapGapX", "32767.5");
    f.setStored("Language", "99999999999");
    LoadParam(QString(), QVariant(), false);
    EXPECT_EQ(FYStartMonth(), 11);
    EXPECT_EQ(stored(f, "FYStartMonth"), "11");
    EXPECT_EQ(NationMapGapX(), 0);
    EXPECT_EQ(stored(f, "NationMapGapX"), "0");
    EXPECT_EQ(Language(), 2);
    EXPECT_EQ(stored(f, "Language"), "2");
    // The text base follows the repaired language, not the number that was stored.
    EXPECT_EQ(modResource::UITextBase, 1000);
    // ASSERT, because the lines below index the three messages.
    ASSERT_EQ(rec.messages.size(), 3); // in processing order
    EXPECT_TRUE(rec.messages[0].text.contains("NationMapGapX"));
    EXPECT_TRUE(rec.messages[1].text.contains("FYStartMonth"));
    EXPECT_TRUE(rec.messages[2].text.contains("Language"));
    EXPECT_EQ(rec.messages[0].title, "Orvalis");

    // Without defaults (the setter's reload) the global falls back, the table keeps it.
    rec.messages.clear();
    // The value is above 2147483647, so it would not fit a signed 32-bit number either.
    SetParam("ReportVersion", "3000000000");
    EXPECT_EQ(ReportVersion(), 0);
    EXPECT_EQ(stored(f, "ReportVersion"), "3000000000");
    EXPECT_EQ(rec.messages.size(), 1);
}

// Loading must not stop at the first failure. Each global still gets a usable value, with a Null
// flag text padded to six zeros, and SetParam reports the failure through its result.
TEST(modParam, AMissingTableReportsAndCarriesOn)
{
    FixtureDb f;
    f.exec("DROP TABLE tGlobalVariable");
    MessageRecorder rec;
    LoadParam(QString(), QVariant(), false);
    EXPECT_FALSE(rec.messages.isEmpty());
    EXPECT_TRUE(rec.messages.first().text.startsWith("Error : "));
    EXPECT_EQ(InternationalCode(), ""); // read as Null, the default could not be written
    EXPECT_EQ(ButtonLang(), "000000");
    EXPECT_FALSE(SetParam("FlagFolder", "x"));
}

// Null stands for a null value, for no row and for a failed statement alike. Only the failure
// leaves a message.
TEST(modParam, GetSQLValueTrimsAndGivesNull)
{
    FixtureDb f;
    MessageRecorder rec;
    EXPECT_EQ(GetSQLValue("SELECT '  ab  '").toString(), "ab");
    EXPECT_TRUE(GetSQLValue("SELECT NULL").isNull());
    EXPECT_TRUE(GetSQLValue("SELECT 1 WHERE 0").isNull());
    EXPECT_EQ(GetSQLValue("SELECT 12").toString(), "12");
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_TRUE(GetSQLValue("SELECT nonsense FROM nowhere").isNull());
    EXPECT_EQ(rec.messages.size(), 1);
    // Another database than the shared one.
    localdb::Database other = f.connect();
    // The list fills the placeholders in order, and the last argument names the database to ask.
    EXPECT_EQ(GetSQLValue("SELECT ?", {QStringLiteral(" v ")}, &other).toString(), "v");
}

// Positions count from 1, so the set flag in 010 is number 2. Positions outside the text give
// false instead of reading past its ends.
TEST(modParam, FlagAt)
{
    EXPECT_TRUE(FlagAt("010", 2));
    EXPECT_FALSE(FlagAt("010", 1));
    EXPECT_FALSE(FlagAt("010", 4));
    EXPECT_FALSE(FlagAt("010", 0));
    EXPECT_FALSE(FlagAt("010", -1));
}

// The function returns a piece of SQL, so it is judged by running it. The three flags choose the
// code, the short name and the full name, in that order.
TEST(modParam, SubRegionDescrExprByTheValuesItGives)
{
    FixtureDb f;
    MessageRecorder rec;
    localdb::Database db = f.connect();
    db.execute("DELETE FROM tSubRegion");
    db.execute("INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_short_dn, fSubRegion_dn) VALUES ('  MI ', 'Mil', 'Milano')");
    // No blank stands after SELECT or before FROM, so the expression has to bring its own at both
    // ends.
    auto value = [&](int mode, bool aggregated, bool withTable) {
        return db.value("SELECT" + SubRegionDescrExpr(mode, aggregated, withTable) + "FROM tSubRegion").toString();
    };

    // The chosen fields are remembered from one call to the next, so a reset must come before a
    // new flag text can take effect.
    ResetSubRegionDescrFields();
    LoadParam("SubRegionDescr", "110", true);
    // Mode 4 joins the chosen fields with a dash: 110 takes the code and the short name.
    EXPECT_EQ(value(4, true, true), "MI - Mil"); // the first of several fields trimmed
    EXPECT_EQ(value(2, false, false), "Mil");
    EXPECT_EQ(value(5, false, true), "Mil");
    EXPECT_EQ(value(6, true, false), "  MI ");
    EXPECT_THROW(SubRegionDescrExpr(0, false, false), platform::Error);
    // The fields are chosen once for the run.
    LoadParam("SubRegionDescr", "001", true);
    EXPECT_EQ(value(6, false, false), "  MI ");

    ResetSubRegionDescrFields();
    LoadParam("SubRegionDescr", "111", true);
    EXPECT_EQ(value(4, true, true), "MI - Mil - Milano");
    EXPECT_EQ(value(4, false, false), "MI - Mil - Milano");

    ResetSubRegionDescrFields();
    LoadParam("SubRegionDescr", "001", true);
    // A single field stands alone, without a separator.
    EXPECT_EQ(value(4, false, false), "Milano");

    // No field chosen: no expression at all.
    ResetSubRegionDescrFields();
    LoadParam("SubRegionDescr", "000", true);
    // With 000 only blanks come back, so a caller must check before building a SELECT that would
    // have no column.
    EXPECT_TRUE(SubRegionDescrExpr(4, true, true).trimmed().isEmpty());
    EXPECT_TRUE(SubRegionDescrExpr(5, true, true).trimmed().isEmpty());
    // Clears the remembered empty choice, which would otherwise carry over into later tests.
    ResetSubRegionDescrFields();
}
