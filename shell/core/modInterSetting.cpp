#include "modInterSetting.h"

#include "modUtility.h"

#include <profile/PrivateProfile.h>

#include <QLocale>

namespace modInterSetting {

QString DecimalSeparator;
QString ThousandSeparator;
QString IntegerFormat;
QString PercentFormat;

QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& def)
{
    // The original read into a buffer of 80 characters: at most 79 are kept.
    const QString v = modUtility::TrimBlanks(profile::getPrivateProfileString(section, key, def, file, 80));
    return v.isEmpty() ? def : v;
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
    PercentFormat = QLatin1String("#") + ThousandSeparator + QLatin1String("##0") + DecimalSeparator + QLatin1String("0%");
    IntegerFormat = QLatin1String("#") + ThousandSeparator + QLatin1String("##0");
}

void InitInternationalSettings(const QLocale& locale)
{
    SetSeparators(locale.decimalPoint(), locale.groupSeparator());
}

void InitInternationalSettings() { InitInternationalSettings(QLocale()); }

} // namespace modInterSetting
