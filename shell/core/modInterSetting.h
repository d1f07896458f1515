#pragma once
// INI files and locale formats.
#include <QString>

class QLocale;
namespace profile {
class Profile;
}

namespace modInterSetting {

// Set once at start-up by InitInternationalSettings.
extern QString DecimalSeparator;
extern QString ThousandSeparator;
extern QString IntegerFormat; // "#" & ThousandSeparator & "##0"
extern QString PercentFormat; // "#" & ThousandSeparator & "##0" & DecimalSeparator & "0%"

// The value of key in section of an INI file (Windows' rules, platform/profile):
// cut to its first 79 characters and trimmed; a missing file, section or key, or an
// empty value, gives def. Reports nothing.
QString ReadIni(const QString& file, const QString& section, const QString& key, const QString& def);
// The same on a file read once (profile::Profile::read), for many keys of one file.
QString ReadIni(const profile::Profile& ini, const QString& section, const QString& key, const QString& def);
// Writes one key; a failed write is not noticed.
void WriteIni(const QString& file, const QString& section, const QString& key, const QString& value);

// The separators and formats of the user locale (QLocale(), the system locale
// unless the program set another default). A separator that is a plain blank is
// trimmed away to the empty string.
void InitInternationalSettings();
void InitInternationalSettings(const QLocale& locale);
// The four globals from two separator texts (NULs and outer blanks removed, as the
// original cleaned what the system handed back).
void SetSeparators(const QString& decimalSeparator, const QString& thousandSeparator);

} // namespace modInterSetting
