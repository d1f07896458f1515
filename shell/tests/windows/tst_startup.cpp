/*
 * Takes the program through its start and through changes of country, on folders and databases
 * made for each test. StartUp finds its folder through ORVALIS_HOME, reads the current country
 * from the ini file and opens that country's database before it shows the main window. The failure
 * cases damage or leave out one of these files, then check the result, the recorded messages, the
 * open database and that the damaged input is unchanged. ChangeCountry must either finish the
 * switch or leave the old country open and recorded in the ini file.
 */
#include "TestState.h"
#include "WindowsFixture.h"

#include "frmCountry.h"
#include "frmMain.h"
#include "modFormUtility.h"
#include "modInterSetting.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modShellTexts.h"
#include "modStartup.h"

#include <TempDir.h>
#include <localdb/Database.h>
#include <OrvalisResources.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QToolButton>

namespace {

class StartupTest : public WindowsTest {
protected:
    // The base class has already created db when this body runs. The variable belongs to the whole
    // process, so the destructor removes it again for later tests.
    StartupTest() { qputenv("ORVALIS_HOME", db->folder().toLocal8Bit()); }
    ~StartupTest() override { qunsetenv("ORVALIS_HOME"); }

    // Creates an empty database under the name the program expects: FR gives DBOrvalisFR.db.
    void addCountryDatabase(const QString& code) const
    {
        localdb::Database::createFromSchema(db->folder() + QStringLiteral("DBOrvalis%1.db").arg(code),
                                            OrvalisResources::schemaSql());
    }
    // Reads the file afresh and not the program's variables, so it shows what the next start would
    // find.
    QString currentInIni() const
    {
        return modInterSetting::ReadIni(modMain::ConfigIniPath, QStringLiteral("COUNTRY"), QStringLiteral("CURRENT"),
                                        QString());
    }
    // Compares complete texts: the message is built with the same arguments, so a wrong country or
    // path makes the test fail.
    bool messageShown(modShellTexts::Message id, const QStringList& args) const
    {
        return messages.texts().contains(modShellTexts::MessageText(id, args));
    }
};

TEST_F(StartupTest, StartsOnTheFixtureFolderAndShowsTheMainWindow)
{
    modLocalDb::OpenLocalDatabase(false);
    ASSERT_EQ(modStartup::StartUp(), modStartup::StartResult::Started);
    QApplication::processEvents();
    frmMain* main = frmMain::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    // AppPath ends with a slash, so file names can be appended directly.
    EXPECT_EQ(modMain::AppPath, db->folder());
    EXPECT_EQ(modMain::CountryCode, QStringLiteral("IT"));
    EXPECT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmSplash")));
    EXPECT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmCopyright")));
    EXPECT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmActiveFilter")));
    EXPECT_FALSE(modMain::CommonTexts[0].isEmpty());
    // The streamed texts show which messages came up if the check fails.
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(StartupTest, StartsOnAFreshFolderFilledFromTheDefaults)
{
    modLocalDb::OpenLocalDatabase(false);
    // The program folder starts empty; the defaults hold an ini and an empty database.
    TempDir defaults;
    defaults.write("Orvalis.ini", "[COUNTRY]\nCURRENT=IT\nCOUNTRY1=IT Italia\n\n[IT]\nSERVER=OrvalisServer\n");
    ASSERT_TRUE(QFile::copy(db->dbPath(), defaults.file("DBOrvalisIT.db")));
    TempDir home;
    const QString appPath = home.path() + "/orvalis";
    // Replaces the value set by the constructor. It has to happen before PrepareProgramFolder,
    // which is given the source of the defaults but not the target.
    qputenv("ORVALIS_HOME", appPath.toLocal8Bit());
    modMain::PrepareProgramFolder(defaults.path()); // StartUp's does the same from <bindir>/../app

    ASSERT_EQ(modStartup::StartUp(), modStartup::StartResult::Started) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(modMain::AppPath, appPath + "/");
    EXPECT_EQ(modMain::CountryCode, QStringLiteral("IT"));
    // The database was copied from the defaults into the new folder and opened there, not at its
    // source.
    EXPECT_EQ(modMain::LocalDbPath, appPath + "/DBOrvalisIT.db");
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    // The parameters got their defaults: English texts.
    EXPECT_EQ(modParam::Language(), 2);
    // The default is written to the table as well, not just held in memory.
    EXPECT_EQ(State().localDatabase().value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'Language'"),
              "2");
    // No customers, no sales: only Import Data and Exit are enabled.
    frmMain* main = frmMain::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->btn[1]->isEnabled());
    EXPECT_FALSE(main->btn[4]->isEnabled());
    EXPECT_FALSE(main->btn[3]->isEnabled());
}

TEST_F(StartupTest, QtsOwnButtonsSpeakTheInterfaceLanguage)
{
    modLocalDb::OpenLocalDatabase(false);
    // Language 1 is set before the start, so the first check covers the translation loaded by
    // StartUp.
    setParam(QStringLiteral("Language"), 1);
    ASSERT_EQ(modStartup::StartUp(), modStartup::StartResult::Started);
    // What a message box's Yes button reads.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sì"));
    // After the start, changing the parameter is enough to switch Qt's own texts; no restart is
    // needed.
    setParam(QStringLiteral("Language"), 4);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    setParam(QStringLiteral("Language"), 2);
    // English is Qt's source text, so this holds only if the German translation has been taken out
    // again.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

TEST_F(StartupTest, ADamagedDatabaseGivesOneMessageKeepsACopyAndIsLeftAsItWas)
{
    modLocalDb::OpenLocalDatabase(false);
    QFile file(db->dbPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Makes sure that there are pages after the first 4096 bytes to overwrite.
    ASSERT_GT(bytes.size(), 8192);
    // Every page after the first (the schema) overwritten: what a bad copy leaves.
    for (qsizetype i = 4096; i < bytes.size(); ++i)
        bytes[i] = char(0x55);
    // Reading left the position at the end; without the seek the bytes would be appended and the
    // old pages kept.
    file.seek(0);
    file.write(bytes);
    // Closing flushes the bytes to disk before StartUp opens the file.
    file.close();

    EXPECT_EQ(modStartup::StartUp(), modStartup::StartResult::Failed);
    ASSERT_EQ(messages.messages.size(), 1) << messages.texts().join(u'\n').toStdString();
    // The one message has to name both the damaged database and, as checked below, the copy that
    // was kept.
    EXPECT_TRUE(messages.messages[0].text.contains(db->dbPath()));
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(State().isLocalDatabaseOpen());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes); // not written to
    // The copy lies beside the original and carries its full name plus a suffix, so the pattern
    // leaves the original out.
    QStringList copies = QDir(db->folder()).entryList({QStringLiteral("DBOrvalisIT.db.damaged-*")});
    copies.removeIf([](const QString& name) { return name.endsWith("-wal"); }); // the WAL goes with it
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(messages.messages[0].text.contains(copies[0]));
}

TEST_F(StartupTest, ASettingsFileThatIsNoneIsRefusedWithOneMessage)
{
    modLocalDb::OpenLocalDatabase(false);
    // The file names DE as the current country. The start on IT below therefore shows that not
    // even its readable first lines were used.
    QByteArray huge = "[COUNTRY]\r\nCURRENT=DE\r\n";
    // One value of 9 * 1024 * 1024 = 9437184 characters makes the file too large to be accepted as
    // settings.
    huge += "[JUNK]\r\nK=" + QByteArray(9 * 1024 * 1024, 'x') + "\r\n";
    db->writeIni(huge);
    ASSERT_EQ(modStartup::StartUp(), modStartup::StartResult::Started);
    ASSERT_EQ(messages.messages.size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.messages[0].text.contains(modMain::ConfigIniPath));
    EXPECT_EQ(modMain::CountryCode, QStringLiteral("IT")); // the defaults
    QFile ini(modMain::ConfigIniPath);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // A refused file stays as it is; the defaults are not written over it.
    EXPECT_EQ(ini.readAll(), huge);
}

TEST_F(StartupTest, ManyKeysAreReadFromOneReadOfTheFile)
{
    modLocalDb::OpenLocalDatabase(false);
    QByteArray text = "[COUNTRY]\r\nCURRENT=IT\r\nCOUNTRY1=IT Italia\r\nCOUNTRY2=FR France\r\n[IT]\r\nDATABASE=SALES\r\n[MANY]\r\n";
    // The 20000 keys come to roughly 418000 bytes, far below the size refused in the test above,
    // so the file must be read without a message.
    for (int i = 0; i < 20000; ++i)
        text += "KEY" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\r\n";
    db->writeIni(text);
    ASSERT_EQ(modStartup::StartUp(), modStartup::StartResult::Started);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.texts().join(u'\n').toStdString();
    // The entries follow the numbers of their keys, COUNTRY1 before COUNTRY2, and keep code and
    // name together.
    EXPECT_EQ(modMain::InstalledCountries, QStringList({"IT Italia", "FR France"}));
    // The value comes from the section named after the current country, here IT.
    EXPECT_EQ(modMain::ServerDatabase, QStringLiteral("SALES"));
}

TEST_F(StartupTest, ADamagedDatabaseOfAnotherCountryKeepsTheCurrentOne)
{
    addCountryDatabase(QStringLiteral("FR"));
    {
        QFile fr(db->folder() + QStringLiteral("DBOrvalisFR.db"));
        ASSERT_TRUE(fr.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file starts with the text of a SQLite header, but what follows is filler, so it
        // exists and still cannot be opened as a database.
        fr.write("SQLite format 3");
        fr.write(QByteArray(8192, '\x7f'));
    }
    loadMain();
    EXPECT_FALSE(modStartup::ChangeCountry(QStringLiteral("FR")));
    EXPECT_EQ(modMain::CountryCode, QStringLiteral("IT"));
    // The old database has to be open again after the failed attempt, with path and country code
    // matching it.
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    EXPECT_EQ(modMain::LocalDbPath, db->dbPath());
    ASSERT_EQ(messages.messages.size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("DBOrvalisFR.db")));
}

TEST_F(StartupTest, CountryWithoutDatabaseEndsTheStartWithAMessage)
{
    modLocalDb::OpenLocalDatabase(false);
    // No database is created for DE, so the ini file points to a country that cannot be opened.
    db->writeIni("[COUNTRY]\nCURRENT=DE\nCOUNTRY1=DE Deutschland\n");
    EXPECT_EQ(modStartup::StartUp(), modStartup::StartResult::Failed);
    EXPECT_FALSE(modFormUtility::IsFormLoaded(QStringLiteral("frmMain")));
    // LocalDbPath already holds the path that was tried, so the message names the file that could
    // not be opened.
    EXPECT_TRUE(messageShown(modShellTexts::StartDbFailed, {QStringLiteral("DE"), modMain::LocalDbPath}))
        << messages.texts().join(u'\n').toStdString();
}

TEST_F(StartupTest, ChangeCountryRecordsTheNewCountryOnceItsDatabaseOpened)
{
    addCountryDatabase(QStringLiteral("FR"));
    loadMain();
    EXPECT_TRUE(modStartup::ChangeCountry(QStringLiteral("FR")));
    EXPECT_EQ(modMain::CountryCode, QStringLiteral("FR"));
    EXPECT_EQ(modMain::LocalDbPath, db->folder() + QStringLiteral("DBOrvalisFR.db"));
    EXPECT_TRUE(State().isLocalDatabaseOpen());
    // The ini file follows the switch, so the next start opens FR.
    EXPECT_EQ(currentInIni(), QStringLiteral("FR"));
    // The filter window is loaded after the switch as well.
    EXPECT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmActiveFilter")));
}

TEST_F(StartupTest, FailedCountryChangeGoesBackToTheOldCountry)
{
    loadMain();
    EXPECT_FALSE(modStartup::ChangeCountry(QStringLiteral("DE")));
    EXPECT_EQ(modMain::CountryCode, QStringLiteral("IT"));
    EXPECT_EQ(modMain::LocalDbPath, db->dbPath());
    ASSERT_TRUE(State().isLocalDatabaseOpen());
    // Checks the connection itself, since LocalDbPath alone could be right while another file is
    // open.
    EXPECT_EQ(State().localDatabase().path(), db->dbPath());
    EXPECT_EQ(currentInIni(), QStringLiteral("IT")) << "the next start opens the old country";
    EXPECT_TRUE(messageShown(modShellTexts::CountryDbFailed, {QStringLiteral("DE"), QStringLiteral("IT")}));
    EXPECT_TRUE(frmMain::Instance()->isVisible());
}

TEST_F(StartupTest, ChangingToTheCurrentCountryOnlyRewritesTheIni)
{
    // The ini file holds ITALIA while the running program is on IT. Asking for IT switches
    // nothing, hence false, but the entry is rewritten as the plain code.
    db->writeIni("[COUNTRY]\nCURRENT=ITALIA\n");
    EXPECT_FALSE(modStartup::ChangeCountry(QStringLiteral("IT")));
    EXPECT_EQ(currentInIni(), QStringLiteral("IT"));
    EXPECT_EQ(modMain::LocalDbPath, db->dbPath());
}

TEST_F(StartupTest, CountryWindowSwitchesToTheChosenEntry)
{
    addCountryDatabase(QStringLiteral("FR"));
    db->writeIni("[COUNTRY]\nCURRENT=IT\nCOUNTRY1=IT Italia\nCOUNTRY2=FR France\n");
    // StartUp does not run in this test, so the list it would read from the ini file is set by
    // hand.
    modMain::InstalledCountries = {QStringLiteral("IT Italia"), QStringLiteral("FR France")};
    loadMain();
    {
        auto* unchanged = new frmCountry;
        EXPECT_EQ(unchanged->CmbCountry->currentIndex(), 0);
        // MARK is added after the window has been filled, so the later check sees the file as it
        // was when OK was pressed.
        db->writeIni("[COUNTRY]\nCURRENT=IT\nCOUNTRY1=IT Italia\nCOUNTRY2=FR France\nMARK=1\n");
        unchanged->cmdOK_Click();
        EXPECT_EQ(modInterSetting::ReadIni(modMain::ConfigIniPath, QStringLiteral("COUNTRY"), QStringLiteral("MARK"),
                                           QString()),
                  QStringLiteral("1"))
            << "the same entry writes nothing";
    }
    auto* country = new frmCountry;
    // Entry 1 is FR France. It differs from the entry the window opened with, so OK changes the
    // country, using the code in front of the name.
    country->CmbCountry->setCurrentIndex(1);
    country->cmdOK_Click();
    EXPECT_EQ(modMain::CountryCode, QStringLiteral("FR"));
    EXPECT_EQ(currentInIni(), QStringLiteral("FR"));
}

TEST(frmCountryCombo, SelectsTheCurrentCountryAndRemembersIt)
{
    // Two entries begin with FR, at index 1 and 2. The later one is selected, so the expected
    // index is 2.
    modMain::InstalledCountries = QStringList{"IT Italia", "FR France", "FR France (2)", "DE Deutschland"};
    modMain::CountryCode = "FR";
    QComboBox combo;
    combo.addItem("old");
    frmCountry::FillCountryCombo(&combo);
    // Four and not five: the old entry is removed before the countries are added.
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentIndex(), 2);
    // The starting index is kept on the combo itself, so a later choice can be compared with it.
    EXPECT_EQ(combo.property("orvalis_initial_index").toInt(), 2);
    // A null combo is accepted and ignored.
    frmCountry::FillCountryCombo(nullptr);
}

} // namespace
