#pragma once
// Start-up sequence and country environment, and the program folder.
//
// The program folder (AppPath) is $ORVALIS_HOME when set, else
// $XDG_DATA_HOME/orvalis/ (normally ~/.local/share/orvalis/). At every start what it
// lacks is copied from the installed defaults (<bindir>/../share/orvalis/ when
// installed, <bindir>/../app/ in the build tree); a file it has is never replaced.
#include <QString>
#include <QStringList>

#include <array>

namespace modMain {

// The program folder, with a trailing "/".
extern QString AppPath;
extern QString ConfigIniPath;        // AppPath & "Orvalis.ini"
extern QString CountryCode;          // two letters
extern QStringList InstalledCountries; // COUNTRY1, COUNTRY2 … in order; one empty entry when none
extern QString ServerDSN;            // [CC] SERVER
extern QString ServerDatabase;       // [CC] DATABASE
extern QString LocalDbPath;          // AppPath & "DBOrvalis" & CC & ".db"
extern QString ReportsPath;          // AppPath & "Reports/"
extern QString ResourcePath07;       // AppPath & ResourceFolder07 & CC
extern QString ResourcePath10;       // AppPath & ResourceFolder10 & CC
extern QString ElementsIniPath;      // AppPath & "Elements" & CC & ".ini"
extern QString GridIniPath;          // AppPath & "Grid" & CC & ".ini"
extern QString CountryFirstContinentCode;
extern QString CountryLastContinentCode;
extern QString CountryFirstOtherSubCode;
// Months, quarters, filter-button captions, level and measure names.
extern std::array<QString, 26> CommonTexts;

// The default of [CC] SERVER: the ODBC data source of the central server.
inline const QString DefaultServerDsn = QStringLiteral("OrvalisServer");

// The program folder from the environment, with a trailing "/".
QString ProgramFolder();
// Where the installed defaults are (the first of <bindir>/../share/orvalis/ and
// <bindir>/../app/ that exists), with a trailing "/"; "" when neither does.
QString InstalledDefaultsFolder();
// Copies the folder from into to, recursively, never overwriting an existing file.
// Database files are made readable by their owner only. Throws platform::Error.
void CopyDefaults(const QString& from, const QString& to);
// Sets AppPath; creates the program folder and copies into it every installed
// default it lacks. Throws platform::Error when it cannot.
void PrepareProgramFolder();
// The same with the defaults taken from that folder ("" for none).
void PrepareProgramFolder(const QString& defaultsFolder);

// Sets AppPath, ConfigIniPath and InstalledCountries; returns the current country code
// (the first two characters of [COUNTRY] CURRENT, default "IT").
QString ReadIniAndCountries();
// AppPath & "DBOrvalis" & code & ".db": the local database of that country.
QString CountryDatabasePath(const QString& code);
// The per-country set-up: server keys, LocalDbPath, the database opened, all the
// parameters loaded (defaults written), the derived paths. False when it failed (the
// errors were shown); the caller decides whether the program ends.
bool LoadCountrySettings(const QString& code);
// CountryFirstContinentCode, CountryLastContinentCode and CountryFirstOtherSubCode
// from the parameters just loaded.
void CopyCountryCodes();
// Fills CommonTexts in the current language.
void LoadCommonTexts();
// 1 when tCustomer has a row, plus 2 when tSellout has one (0 to 3); errors are
// reported through ShowErrors(True) and give 0.
int CheckDataPresence();
// The country list: InstalledCountries, and the position of the last entry of the
// current country (0 when none).
struct CountryChoice {
    QStringList entries;
    int current = 0;
};
CountryChoice InstalledCountryChoice();

} // namespace modMain
