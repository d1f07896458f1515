/*
 * Reads and writes INI values and builds the number formats from the locale's separators. Both
 * ReadIni forms clean their result in the same way, so a key reads alike from a file path and from
 * a profile already loaded. The four globals stay empty until SetSeparators has run.
 */
#include "modInterSetting.h"

#include "modUtility.h"

#include <profile/PrivateProfile.h>

#include <QLocale>

namespace modInterSetting {

QString DecimalSeparator;
QString ThousandSeparator;
QString IntegerFormat;
QString PercentFormat;

namespace {
QString CleanIniValue(const QString& value, const QString& def)
{
    const QString v = modUtility::TrimBlanks(value);
    // A value of blanks alone counts as missing; def itself is returned untrimmed.
    return v.isEmpty() ? def : v;
}
}

// The original read into a buffer of 80 characters: at most 79 are kept.
QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& def)
{
    return CleanIniValue(profile::getPrivateProfileString(section, key, def, file, 80), def);
}

QString ReadIni(const profile::Profile& ini, const QString& section, const QString& key, const QString& def)
{
    return CleanIniValue(ini.getString(section, key, def, 80), def);
}

void WriteIni(const QString& file, const QString& section, const QString& key, const QString& value)
{
    profile::writePrivateProfileString(section, key, value, file);
}

void SetSeparators(const QString& decimalSeparator, const QString& thousandSeparator)
{
    QString dec = decimalSeparator;
    QString thousand = thousandSeparator;
    DecimalSeparator = modUtility::StripNulls(dec);
    ThousandSeparator = modUtility::StripNulls(thousand);
    // Built from the cleaned globals, so these are set first. Decimal "," and thousand "." give
    // "#.##0,0%"; an empty thousand separator gives "###0" before the decimals.
    PercentFormat = QLatin1String("#") + ThousandSeparator + QLatin1String("##0") + DecimalSeparator + QLatin1String("0%");
    IntegerFormat = QLatin1String("#") + ThousandSeparator + QLatin1String("##0");
}

void InitInternationalSettings(const QLocale& locale)
{
    SetSeparators(locale.decimalPoint(), locale.groupSeparator());
}

void InitInternationalSettings() { InitInternationalSettings(QLocale()); }

} // namespace modInterSetting
