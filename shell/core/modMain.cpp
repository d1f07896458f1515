/*
 * Finds and fills the program folder, then works out from it the paths, server names and texts of
 * one country. The results live in globals that later steps read, so order matters:
 * ReadIniAndCountries sets AppPath and ConfigIniPath, which LoadCountrySettings needs to find the
 * country's section and database. LoadCommonTexts comes after the parameters are loaded, since one
 * text includes the currency. CountryCode is only read here; the caller sets it before asking for
 * InstalledCountryChoice.
 */
#include "modMain.h"

#include "modInterSetting.h"
#include "modLocalDb.h"
#include "modParam.h"
#include "modResource.h"
#include "modShellTexts.h"
#include "modStandard.h"
#include "modUtility.h"
#include "modWinUtil.h"
#include "ProgramState.h"

#include <localdb/Database.h>
#include <platform/Error.h>
#include <profile/PrivateProfile.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace modMain {

QString AppPath;
QString ConfigIniPath;
QString CountryCode;
QStringList InstalledCountries;
QString ServerDSN;
QString ServerDatabase;
QString LocalDbPath;
QString ReportsPath;
QString ResourcePath07;
QString ResourcePath10;
QString ElementsIniPath;
QString GridIniPath;
QString CountryFirstContinentCode;
QString CountryLastContinentCode;
QString CountryFirstOtherSubCode;
std::array<QString, 26> CommonTexts;

namespace {
// Folder paths end in exactly one "/" here, so file names are appended to them without a
// separator.
QString withSlash(const QString& p) { return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/'); }

[[noreturn]] void fail(const QString& what)
{
    // 75: Path/File access error, as the original's file system reported it.
    throw platform::Error(75, what, QStringLiteral("Orvalis"));
}
} // namespace

QString ProgramFolder()
{
    const QString home = qEnvironmentVariable("ORVALIS_HOME");
    // A relative ORVALIS_HOME is taken from the current directory. cleanPath drops the trailing
    // slash and withSlash puts it back: "/srv/a/../data/" becomes "/srv/data/".
    if (!home.isEmpty())
        return withSlash(QDir::cleanPath(QDir(home).absolutePath()));
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG rules have relative paths ignored, so such a value counts as unset.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return withSlash(QDir::cleanPath(data + QStringLiteral("/orvalis")));
}

QString InstalledDefaultsFolder()
{
    const QString bin = QCoreApplication::applicationDirPath();
    // For a program in /opt/x/bin this tries /opt/x/share/orvalis, then /opt/x/app; the first that
    // is a folder wins.
    for (const QString& rel : {QStringLiteral("/../share/orvalis"), QStringLiteral("/../app")}) {
        const QString p = QDir::cleanPath(bin + rel);
        if (QFileInfo(p).isDir())
            return withSlash(p);
    }
    return {};
}

// Adds what is missing and throws at the first failure. Files copied before that stay, and the
// next run skips them and goes on with the rest.
void CopyDefaults(const QString& from, const QString& to)
{
    const QDir src(from);
    if (!src.exists())
        fail(QStringLiteral("The folder of the installed defaults %1 does not exist.").arg(from));
    if (!QDir().mkpath(to))
        fail(QStringLiteral("The program folder %1 cannot be created.").arg(to));
    QDirIterator it(src.absolutePath(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        // The path relative to the source keeps the tree: Reports/a.txt under from lands in
        // Reports/a.txt under to.
        const QString target = QDir(to).filePath(src.relativeFilePath(path));
        if (fi.isDir()) {
            if (!QDir().mkpath(target))
                fail(QStringLiteral("The folder %1 cannot be created.").arg(target));
            continue;
        }
        if (QFileInfo::exists(target))
            continue; // never overwrite what the user already has
        // The result is not tested here: without the folder the copy below fails and throws.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(path, target))
            fail(QStringLiteral("The file %1 cannot be copied to %2.").arg(path, target));
        // Installed files may be read-only; the copy is the user's. Databases are private.
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        // Databases end up as 0600, other files as 0644, whatever mode the installed file had.
        if (!target.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
            perms |= QFile::ReadGroup | QFile::ReadOther;
        QFile::setPermissions(target, perms);
    }
}

void PrepareProgramFolder() { PrepareProgramFolder(InstalledDefaultsFolder()); }

void PrepareProgramFolder(const QString& defaults)
{
    AppPath = ProgramFolder();
    // At every start, so that what a later version adds (maps, templates, help)
    // reaches a folder made by an earlier one; the user's own files are kept.
    if (defaults.isEmpty()) {
        // Nothing to copy from: an empty folder, and Orvalis.ini's defaults apply.
        if (!QDir().mkpath(AppPath))
            fail(QStringLiteral("The program folder %1 cannot be created.").arg(AppPath));
        return;
    }
    CopyDefaults(defaults, AppPath);
}

QString ReadIniAndCountries()
{
    AppPath = ProgramFolder();
    ConfigIniPath = AppPath + QStringLiteral("Orvalis.ini");
    // Read once: a file of many keys would otherwise be read again for each one.
    const profile::Profile ini = profile::Profile::read(ConfigIniPath);
    if (const auto& error = ini.error())
        modShellTexts::ShowShellMessage(modShellTexts::SettingsRefused, {ConfigIniPath, error->description()});
    // Only the two-letter code is kept, so "IT Italia" gives "IT".
    const QString current =
        modInterSetting::ReadIni(ini, QStringLiteral("COUNTRY"), QStringLiteral("CURRENT"), QStringLiteral("IT")).left(2);
    // Starts with one empty entry, which COUNTRY1 replaces, so the list has an element even when
    // no country is configured.
    InstalledCountries = QStringList{QString()};
    for (int n = 1;; ++n) {
        const QString v = modInterSetting::ReadIni(ini, QStringLiteral("COUNTRY"),
                                                   QStringLiteral("COUNTRY") + modUtility::TrimNumStr(n), QString());
        // The first gap ends the list: with COUNTRY1, COUNTRY2 and COUNTRY4 present, only two are
        // taken.
        if (v.isEmpty())
            break;
        if (n == 1)
            InstalledCountries[0] = v;
        else
            InstalledCountries.append(v);
    }
    return current;
}

QString CountryDatabasePath(const QString& code) { return AppPath + QStringLiteral("DBOrvalis") + code + QStringLiteral(".db"); }

bool LoadCountrySettings(const QString& code)
{
    try {
        // A refused file was reported when the start-up read it; its defaults apply.
        const profile::Profile ini = profile::Profile::read(ConfigIniPath);
        // The section is named after the country: for "IT" both keys are looked up in [IT].
        ServerDSN = modInterSetting::ReadIni(ini, code, QStringLiteral("SERVER"), DefaultServerDsn);
        ServerDatabase = modInterSetting::ReadIni(ini, code, QStringLiteral("DATABASE"), QStringLiteral("ORVALIS"));
        // Has to be set before the open below, which takes its path from this global.
        LocalDbPath = CountryDatabasePath(code);
        modLocalDb::OpenLocalDatabase(true);
        // A failed open is reported but not thrown, so the state has to be asked.
        if (!ProgramState::instance().isLocalDatabaseOpen())
            return false; // the open has reported the engine's errors
        // The country codes and resource folders below are read from modParam, so its parameters
        // are loaded first.
        modParam::LoadParam(QString(), QVariant(), false);
        CopyCountryCodes();
        ReportsPath = AppPath + QStringLiteral("Reports/");
        ResourcePath07 = AppPath + modParam::ResourceFolder07() + code;
        ResourcePath10 = AppPath + modParam::ResourceFolder10() + code;
        ElementsIniPath = AppPath + QStringLiteral("Elements") + code + QStringLiteral(".ini");
        GridIniPath = AppPath + QStringLiteral("Grid") + code + QStringLiteral(".ini");
        return true;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(false, e);
        return false;
    }
}

void CopyCountryCodes()
{
    // These are copies: a later change in modParam shows here only after another call.
    CountryFirstContinentCode = modParam::FirstContinentCode();
    CountryLastContinentCode = modParam::LastContinentCode();
    CountryFirstOtherSubCode = modParam::FirstOtherSubCode();
}

void LoadCommonTexts()
{
    using modResource::LoadText;
    // The two loops together put texts 3 to 18 into entries 0 to 15; from there on the numbers
    // follow no fixed offset.
    for (int i = 0; i < 12; ++i)
        CommonTexts[i] = LoadText(3 + i);
    for (int i = 0; i < 4; ++i)
        CommonTexts[12 + i] = LoadText(15 + i);
    CommonTexts[16] = LoadText(26);
    CommonTexts[17] = LoadText(27);
    // Texts 17, 12 and 4 are already in entries 14, 9 and 1, loaded without the second argument;
    // both forms are kept.
    CommonTexts[18] = LoadText(17, true);
    CommonTexts[19] = LoadText(12, true);
    CommonTexts[20] = LoadText(4, true);
    CommonTexts[21] = LoadText(21);
    // Entry 21 was assigned afresh just above, so repeated calls do not append the currency twice.
    // An empty currency adds no trailing blank.
    if (!modParam::CurrencyText.isEmpty())
        CommonTexts[21] += QLatin1Char(' ') + modParam::CurrencyText;
    CommonTexts[22] = LoadText(22);
    CommonTexts[23] = LoadText(23);
    CommonTexts[24] = LoadText(28);
    CommonTexts[25] = LoadText(24);
}

// Adds 1 for customers and 2 for sellout rows: 0 is neither, 3 is both. An error also gives 0,
// after its message.
int CheckDataPresence()
{
    try {
        // A separate connection, so the answer does not depend on the shared one being open.
        localdb::Database db;
        db.open(LocalDbPath, modLocalDb::LocalDbPassword());
        // Whether each table has a row (the original read First() of the key, which
        // scans the whole table to say the same).
        const int a = modUtility::NullToStr(modParam::GetSQLValue(
                          QStringLiteral("SELECT 1 FROM tCustomer LIMIT 1"), &db)).isEmpty() ? 0 : 1;
        const int b = modUtility::NullToStr(modParam::GetSQLValue(
                          QStringLiteral("SELECT 1 FROM tSellout LIMIT 1"), &db)).isEmpty() ? 0 : 2;
        return a + b;
    } catch (const std::exception& e) {
        modStandard::ShowErrors(true, e);
        return 0;
    }
}

CountryChoice InstalledCountryChoice()
{
    CountryChoice choice{InstalledCountries, 0};
    for (int i = 0; i < InstalledCountries.size(); ++i) {
        // Compares two letters, as the current code is cut to two. Without a match the choice
        // stays at entry 0; among several matches the last one wins.
        if (InstalledCountries.at(i).left(2) == CountryCode)
            choice.current = i;
    }
    return choice;
}

} // namespace modMain
