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
// Many keys of one file: read it once, then look up as often as needed.
//   const profile::Profile ini = profile::Profile::read(iniPath);
//   if (ini.error()) show(ini.error()->description()); // refused: every look-up gives its default
//   for (int n = 1; !ini.getString("COUNTRY", "COUNTRY" + QString::number(n), "").isEmpty(); ++n) ...
//
// Rules (those of Windows): sections and keys match without regard to case, only the
// first section of a name is searched and the first key of a name wins; key names and
// values are trimmed of blanks, tabs and CRs; a value in matching quotes ("..." or '...')
// loses them; a line "key" without "=" has no value (reads as missing); ";" lines are
// comments; a section name is what stands between "[" and the last "]" of its line.
// Lines end in CR LF, LF or CR alone. Files are read as UTF-8 when they are valid
// UTF-8, else as Windows-1252. Writing keeps every other line, comment and the order,
// keeps the file's line end (CR LF for a new file and for one whose lines end in CR
// alone, as Windows writes) and writes UTF-8, through a temporary file renamed over the
// old one; a new section follows the last line without an empty line, as Windows NT
// writes it.
// Every call reads the file once. A file over kMaxFileBytes, or with a line over
// kMaxLineBytes, is no settings file: it is refused (read as missing, never rewritten)
// and Profile::error() says why.
#include <platform/Error.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace profile {

inline constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
inline constexpr int kMaxLineBytes = 64 * 1024;

// Numbers of the errors of this layer: Windows' own for the same situations.
enum ErrorNumber : long {
    ErrCannotRead = 5,     // the file is there but cannot be read
    ErrLineTooLong = 13,   // a line over kMaxLineBytes
    ErrFileTooLarge = 223, // a file over kMaxFileBytes
};

namespace detail {
struct Document;
struct ProfileAccess;
}

// One file read and parsed once; look-ups are then cheap.
class Profile {
public:
    // A missing file reads as an empty profile (exists() false, no error).
    static Profile read(const QString& file);
    bool exists() const;
    // Why the file was refused or could not be read; nothing when it was read.
    const std::optional<platform::Error>& error() const;

    // As the free functions below, on this file.
    QString getString(const QString& section, const QString& key, const QString& def, int bufferSize = 0) const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    QStringList sectionNames() const;
    QStringList sectionKeys(const QString& section) const;
    QList<QPair<QString, QString>> sectionEntries(const QString& section) const;

private:
    friend struct detail::ProfileAccess;
    std::shared_ptr<const detail::Document> m_doc;
};

// The value of key in section, or def when the file, the section or the key is missing.
// bufferSize (as nSize of GetPrivateProfileString; 0 = unlimited) keeps at most
// bufferSize - 1 characters of the value (or of the default).
QString getPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file, int bufferSize = 0);

// The value, or nothing when the file, section or key is missing (an empty value is "").
std::optional<QString> readValue(const QString& section, const QString& key, const QString& file);

// Writes key = value into section, creating the file and the section when missing
// (a new section goes to the end). Returns false when the file could not be written,
// or was refused (Profile::read(file).error() says why).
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
