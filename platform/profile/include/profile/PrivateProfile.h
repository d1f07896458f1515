#pragma once
// Windows private-profile (INI) files, with Windows' rules (not QSettings').
//
//   QString cc = profile::getPrivateProfileString("COUNTRY", "CURRENT", "", iniPath);
//   // ReadIni exactly (79-character cut, an empty value counts as missing):
//   QString v = profile::getPrivateProfileString("COUNTRY", "CURRENT", def, iniPath, 80);
//   if (v.isEmpty()) v = def;
//   profile::writePrivateProfileString("COUNTRY", "CURRENT", "IT", iniPath);
//   QStringList keys = profile::sectionKeys("COUNTRY", iniPath);
//
// Rules (those of Windows): sections and keys match without regard to case, only the
// first section of a name is searched and the first key of a name wins; key names and
// values are trimmed of blanks, tabs and CRs; a value in matching quotes ("..." or '...')
// loses them; a line "key" without "=" has no value (reads as missing); ";" lines are
// comments; a section name is what stands between "[" and the last "]" of its line.
// Files are read as UTF-8 when they are valid UTF-8, else as Windows-1252; CRLF and LF
// are both accepted. Writing keeps every other line, comment and the order, keeps the
// file's line end (CRLF for a new file, as Windows wrote) and writes UTF-8, through a
// temporary file renamed over the old one.
#include <QString>
#include <QStringList>
#include <optional>

namespace profile {

// The value of key in section, or def when the file, the section or the key is missing.
// bufferSize (as nSize of GetPrivateProfileString; 0 = unlimited) keeps at most
// bufferSize - 1 characters of the value (or of the default).
QString getPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file, int bufferSize = 0);

// The value, or nothing when the file, section or key is missing (an empty value is "").
std::optional<QString> readValue(const QString& section, const QString& key, const QString& file);

// Writes key = value into section, creating the file and the section when missing
// (a new section goes to the end). Returns false when the file could not be written.
bool writePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);
// Removes the key (Windows: a null value); true when the file is as asked afterwards.
bool deletePrivateProfileKey(const QString& section, const QString& key, const QString& file);
// Removes the whole section (Windows: a null key).
bool deletePrivateProfileSection(const QString& section, const QString& file);

// Names of the sections / of the keys of one section, in file order, as written.
QStringList sectionNames(const QString& file);
QStringList sectionKeys(const QString& section, const QString& file);
// key=value pairs of one section in file order (values trimmed and unquoted).
QList<QPair<QString, QString>> sectionEntries(const QString& section, const QString& file);

} // namespace profile
