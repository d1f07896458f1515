/*
 * Tests how the program finds its folder, reads its ini, loads one country's settings and copies
 * its default files. Most results land in globals of modMain, such as AppPath, LocalDbPath and
 * CommonTexts, so a test first sets the globals and environment it depends on. The order matters:
 * ReadIniAndCountries sets AppPath and ConfigIniPath, and LoadCountrySettings then builds the
 * country's paths on them. Failures are seen as return values and as messages collected by
 * MessageRecorder.
 */
#include "QtPrinters.h"
#include "TestState.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"

#include "FixtureDb.h"
#include "MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace modMain;

namespace {
// Points $ORVALIS_HOME at a folder for one test.
class HomeScope {
public:
    // Unset and empty are different states of a variable, so a flag is kept beside the old value.
    explicit HomeScope(const QString& folder)
    {
        // Both reads must come before qputenv, which replaces the value.
        m_had = qEnvironmentVariableIsSet("ORVALIS_HOME");
        m_old = qgetenv("ORVALIS_HOME");
        qputenv("ORVALIS_HOME", folder.toLocal8Bit());
    }
    // Declared after the test's TempDir or FixtureDb, a HomeScope is destroyed first, so the
    // variable stops pointing at the folder before the folder's owner goes.
    ~HomeScope()
    {
        if (m_had)
            qputenv("ORVALIS_HOME", m_old);
        else
            qunsetenv("ORVALIS_HOME");
    }

private:
    bool m_had = false;
    QByteArray m_old;
};
} // namespace

// ORVALIS_HOME names the folder itself, while XDG_DATA_HOME is a parent that gets "orvalis"
// appended. With neither set, the folder lies under the user's home. Each result ends in a slash,
// because file names are appended to it directly.
TEST(modMain, TheProgramFolder)
{
    const QByteArray home = qgetenv("ORVALIS_HOME");
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    qputenv("ORVALIS_HOME", "/tmp/some/where");
    EXPECT_EQ(ProgramFolder(), "/tmp/some/where/");
    qunsetenv("ORVALIS_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg");
    EXPECT_EQ(ProgramFolder(), "/tmp/xdg/orvalis/");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ProgramFolder(), QDir::homePath() + "/.local/share/orvalis/");
    // Both variables are unset by now, so only one that existed before has to be put back. The
    // checks above are EXPECT and do not leave the test, so this is reached even if one fails.
    if (!home.isNull())
        qputenv("ORVALIS_HOME", home);
    if (!xdg.isNull())
        qputenv("XDG_DATA_HOME", xdg);
}

// Without a [COUNTRY] section the code comes back as IT, and the list of countries holds one empty
// entry instead of being empty.
TEST(modMain, NoCountrySection)
{
    TempDir dir;
    HomeScope h(dir.path());
    dir.write("Orvalis.ini", "[IT]\nSERVER=x\n");
    EXPECT_EQ(ReadIniAndCountries(), "IT");
    EXPECT_EQ(AppPath, QDir(dir.path()).absolutePath() + "/");
    EXPECT_EQ(ConfigIniPath, AppPath + "Orvalis.ini");
    EXPECT_EQ(InstalledCountries, QStringList{QString()});
}

// FRANCE becomes FR. The entries are read as COUNTRY1, COUNTRY2 and so on up to the first empty
// one, so COUNTRY3 is lost behind the empty COUNTRY2. The current code is not checked against the
// list: FR is returned although only Italy is listed.
TEST(modMain, CurrentIsCutToTwoCharactersAndTheListStopsAtAGap)
{
    TempDir dir;
    HomeScope h(dir.path());
    dir.write("Orvalis.ini", "[COUNTRY]\nCURRENT=FRANCE\nCOUNTRY1=IT Italia\nCOUNTRY2=\nCOUNTRY3=FR France\n");
    EXPECT_EQ(ReadIniAndCountries(), "FR");
    EXPECT_EQ(InstalledCountries, QStringList{"IT Italia"});
    // A second read replaces the list. If it appended, three entries would be found here instead
    // of two.
    dir.write("Orvalis.ini", "[COUNTRY]\nCURRENT=FR\nCOUNTRY1=IT Italia\nCOUNTRY2=FR France\n");
    EXPECT_EQ(ReadIniAndCountries(), "FR");
    EXPECT_EQ(InstalledCountries, (QStringList{"IT Italia", "FR France"}));
}

// With no [IT] section the server name and database take their defaults, and the country code is
// built into the names of the database, resource folders and ini files.
TEST(modMain, CountrySettingsWithoutTheirSection)
{
    FixtureDb f("IT");
    MessageRecorder rec;
    HomeScope h(f.folder());
    f.writeIni("[COUNTRY]\nCURRENT=IT\nCOUNTRY1=IT Italia\n");
    CountryCode = ReadIniAndCountries();
    ASSERT_TRUE(LoadCountrySettings(CountryCode));
    EXPECT_EQ(ServerDSN, "OrvalisServer");
    EXPECT_EQ(ServerDatabase, "ORVALIS");
    EXPECT_EQ(LocalDbPath, AppPath + "DBOrvalisIT.db");
    EXPECT_EQ(ReportsPath, AppPath + "Reports/");
    EXPECT_EQ(ResourcePath07, AppPath + "Res07IT");
    EXPECT_EQ(ResourcePath10, AppPath + "Res10IT");
    EXPECT_EQ(ElementsIniPath, AppPath + "ElementsIT.ini");
    EXPECT_EQ(GridIniPath, AppPath + "GridIT.ini");
    EXPECT_EQ(CountryFirstContinentCode, "001");
    EXPECT_EQ(modParam::InternationalCode(), "IT");
    // A successful load leaves the shared local database open.
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.texts().join("\n").toStdString();

    // LoadCountrySettings reads the ini again by itself, so the new [IT] section counts without
    // another ReadIniAndCountries.
    f.writeIni("[COUNTRY]\nCURRENT=IT\n[IT]\nSERVER=Central\nDATABASE=SALES\n");
    ASSERT_TRUE(LoadCountrySettings("IT"));
    EXPECT_EQ(ServerDSN, "Central");
    EXPECT_EQ(ServerDatabase, "SALES");
}

// The ini selects DE, but the fixture was made for IT. The load must fail with a single message
// and must not create the file: CopyDefaults keeps what exists, so an empty database left there
// would block the real one.
TEST(modMain, CountrySettingsOfAMissingDatabaseFail)
{
    FixtureDb f("IT");
    MessageRecorder rec;
    HomeScope h(f.folder());
    f.writeIni("[COUNTRY]\nCURRENT=DE\n");
    CountryCode = ReadIniAndCountries();
    EXPECT_FALSE(LoadCountrySettings(CountryCode));
    EXPECT_FALSE(State().isLocalDatabaseOpen());
    EXPECT_EQ(rec.messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(f.folder() + "DBOrvalisDE.db"));
}

// The result is a sum of flags: 1 for rows in tCustomer, 2 for rows in tSellout, so 3 means both.
TEST(modMain, CheckDataPresence)
{
    FixtureDb f;
    MessageRecorder rec;
    EXPECT_EQ(CheckDataPresence(), 0);
    f.exec("INSERT INTO tCustomer (fCustomer_ID) VALUES ('C1')");
    EXPECT_EQ(CheckDataPresence(), 1);
    f.exec("DELETE FROM tCustomer");
    f.exec("INSERT INTO tSellout (fCustomer_ID) VALUES ('C1')");
    EXPECT_EQ(CheckDataPresence(), 2);
    f.exec("INSERT INTO tCustomer (fCustomer_ID) VALUES ('C1')");
    EXPECT_EQ(CheckDataPresence(), 3);
    EXPECT_TRUE(rec.messages.isEmpty());
    // A database that cannot be found also gives 0. Only the message tells it from an empty one.
    LocalDbPath = f.folder() + "DBOrvalisXX.db";
    EXPECT_EQ(CheckDataPresence(), 0);
    EXPECT_EQ(rec.messages.size(), 1);
}

// The keys are a base plus a text number: 1000 + 3 = 1003 fills slot 0, and 10100 + 17 = 10117
// fills slot 18. Slots do not follow the numbers throughout, as 1028 goes to slot 24 and 1024 to
// slot 25.
TEST(modMain, CommonTexts)
{
    modResource::InstallStringTable("1003\tJanuary\n1014\tDecember\n1015\tFirst\n1018\tFourth\n1021\tValue\n"
                                    "1026\tGroups Selected\n1027\tNo Selection\n1028\tN Customer\n1024\tGeografical Context: \n"
                                    "10117\tNielsen Area\n10112\tRegion with Continents\n10104\tSubregion\n");
    modResource::UITextBase = 1000;
    modResource::GeoTextBase = 10100;
    modParam::CurrencyText.clear();
    LoadCommonTexts();
    EXPECT_EQ(CommonTexts[0], "January");
    EXPECT_EQ(CommonTexts[11], "December");
    EXPECT_EQ(CommonTexts[12], "First");
    EXPECT_EQ(CommonTexts[15], "Fourth");
    EXPECT_EQ(CommonTexts[16], "Groups Selected");
    EXPECT_EQ(CommonTexts[17], "No Selection");
    EXPECT_EQ(CommonTexts[18], "Nielsen Area");
    EXPECT_EQ(CommonTexts[19], "Region with Continents");
    EXPECT_EQ(CommonTexts[20], "Subregion");
    EXPECT_EQ(CommonTexts[21], "Value");
    EXPECT_EQ(CommonTexts[24], "N Customer");
    EXPECT_EQ(CommonTexts[25], "Geografical Context: ");
    EXPECT_EQ(CommonTexts[22], ""); // not in this table
    // A currency text is added after a blank, and only when it is not empty.
    modParam::CurrencyText = "EUR";
    LoadCommonTexts();
    EXPECT_EQ(CommonTexts[21], "Value EUR");
    modParam::CurrencyText.clear();
    // An empty table brings the compiled one back into use for later tests.
    modResource::InstallStringTable({});
}

TEST(modMain, CommonTextsOfTheCompiledTable)
{
    modResource::InstallStringTable({});
    modResource::UITextBase = modResource::GetUITextBase(2);
    modResource::GeoTextBase = modResource::GetGeoTextBase("IT", 2);
    LoadCommonTexts();
    EXPECT_EQ(CommonTexts[0], "January");
    EXPECT_EQ(CommonTexts[18], "Nielsen Area");
    EXPECT_EQ(CommonTexts[25], "Geografical Context: ");
    // The texts are copies made at load time, so a changed base shows only after another
    // LoadCommonTexts. For FR the base is 13100, and text 17 is then entry 13117.
    modResource::GeoTextBase = modResource::GetGeoTextBase("FR", 2);
    LoadCommonTexts();
    EXPECT_EQ(CommonTexts[18], "Macro Area");
}

// Entries are matched by the code they start with. FR fits entries 1 and 2, and the later one is
// chosen; a code that fits none selects entry 0.
TEST(modMain, InstalledCountryChoice)
{
    InstalledCountries = QStringList{"IT Italia", "FR France", "FR France (2)", "DE Deutschland"};
    CountryCode = "FR";
    const CountryChoice choice = InstalledCountryChoice();
    EXPECT_EQ(choice.entries, InstalledCountries);
    EXPECT_EQ(choice.current, 2); // the last entry of the current country
    CountryCode = "UK";
    EXPECT_EQ(InstalledCountryChoice().current, 0);
}

// The decision is made file by file: the existing ini is kept while its missing neighbours are
// copied, along with the subfolders they need.
TEST(modMain, CopyDefaultsNeverOverwrites)
{
    TempDir from, to;
    from.write("Orvalis.ini", "[COUNTRY]\nCURRENT=IT\n");
    from.write("DBOrvalisIT.db", "demo");
    from.write("Reports/NoNv_1.rpt", "template");
    from.write("HELPFILE/Orvalis_UK/index.html", "<html/>");
    to.write("Orvalis.ini", "[COUNTRY]\nCURRENT=FR\n");
    CopyDefaults(from.path(), to.path());
    QFile ini(to.file("Orvalis.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[COUNTRY]\nCURRENT=FR\n");
    EXPECT_TRUE(QFileInfo(to.file("Reports/NoNv_1.rpt")).isFile());
    EXPECT_TRUE(QFileInfo(to.file("HELPFILE/Orvalis_UK/index.html")).isFile());
    // The owner must be able to write the copied database, since parameters are stored in it,
    // while group and others may not read it.
    const QFile::Permissions p = QFileInfo(to.file("DBOrvalisIT.db")).permissions();
    EXPECT_TRUE(p & QFile::ReadOwner);
    EXPECT_TRUE(p & QFile::WriteOwner);
    EXPECT_FALSE(p & QFile::ReadOther);
    EXPECT_FALSE(p & QFile::ReadGroup);
}

// The target folder does not exist before the first call, which creates it and sets AppPath.
TEST(modMain, EveryStartCopiesWhatTheProgramFolderLacks)
{
    TempDir defaults;
    defaults.write("Orvalis.ini", "[COUNTRY]\nCURRENT=IT\n");
    defaults.write("DBOrvalisIT.db", "demo");
    TempDir home;
    const QString appPath = home.path() + "/orvalis";
    HomeScope h(appPath);
    PrepareProgramFolder(defaults.path());
    EXPECT_EQ(AppPath, appPath + "/");
    EXPECT_TRUE(QFileInfo(appPath + "/DBOrvalisIT.db").isFile());

    home.write("orvalis/Orvalis.ini", "[COUNTRY]\nCURRENT=FR\n");
    // A file the user has lost comes back at the next start, just like one that is new in the
    // defaults.
    QFile::remove(appPath + "/DBOrvalisIT.db");
    // A later version brings a map and a help page.
    defaults.write("Res07IT/Nielsen.qns", "new map");
    defaults.write("HELPFILE/Orvalis_IT/index.html", "<html/>");
    PrepareProgramFolder(defaults.path());
    for (const char* f : {"DBOrvalisIT.db", "Res07IT/Nielsen.qns", "HELPFILE/Orvalis_IT/index.html"})
        EXPECT_TRUE(QFileInfo(appPath + "/" + f).isFile()) << f;
    QFile ini(appPath + "/Orvalis.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[COUNTRY]\nCURRENT=FR\n") << "the user's file is kept";
}

TEST(modMain, TheStagedDefaultsOfTheBuild)
{
    // The build stages the program folder defaults into build/app/.
    QString app = qEnvironmentVariable("ORVALIS_APP_DIR");
    if (app.isEmpty())
        app = QStringLiteral(SHELL_TEST_APP_DIR);
    // The test for an empty name comes first, because it would otherwise turn into a look at
    // /Orvalis.ini in the root folder. A build without staged files skips the test instead of
    // failing it.
    if (app.isEmpty() || !QFileInfo(app + "/Orvalis.ini").isFile())
        GTEST_SKIP() << "no staged defaults";
    TempDir home;
    CopyDefaults(app, home.path());
    EXPECT_TRUE(QFileInfo(home.file("Orvalis.ini")).isFile());
}
