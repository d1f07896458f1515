// Reading the wizard settings file: the whole file parsed and checked, without the wizard.
#include "WizardSettings.h"

#include <profile/PrivateProfile.h>

#include <QMap>
#include <QRegularExpression>

namespace Dravello {
namespace {

// Marks a stored value as Base64. Text that itself begins with this mark is encoded too, so
// decoding cannot mistake it for an encoded value.
const QString Prefix = QStringLiteral("@b64:");

// Section and keys of a file, read once; keys without regard to case.
class SectionReader {
public:
    SectionReader(const QString& path, const QString& section) : m_section(section)
    {
        // Of keys that differ only in case, the first wins and later ones are dropped. Values stay
        // here as stored, still encoded; raw() decodes them, and users of values() must do so
        // themselves.
        for (const auto& [k, v] : profile::sectionEntries(section, path))
            if (!m_values.contains(k.toUpper()))
                m_values.insert(k.toUpper(), v);
    }
    bool isEmpty() const { return m_values.isEmpty(); }
    std::optional<QString> raw(const char* key) const
    {
        // An empty value counts as a missing key: text() then gives "", while number() and
        // boolean() throw.
        auto it = m_values.constFind(QString::fromLatin1(key).toUpper());
        if (it == m_values.constEnd() || it->isEmpty())
            return std::nullopt;
        return decodeSettingsValue(*it);
    }
    QString text(const char* key) const { return raw(key).value_or(QString()); }
    long number(const char* key) const
    {
        const QString v = raw(key).value_or(QString());
        bool ok = false;
        const long n = v.trimmed().toLong(&ok);
        if (!ok)
            fail(key, v);
        return n;
    }
    std::optional<int> optionalNumber(const char* key) const
    {
        // Only a missing or empty value gives nullopt; one that is present but not a number still
        // throws.
        if (!raw(key))
            return std::nullopt;
        return int(number(key));
    }
    // Takes True or False in any case, or a whole number where all but 0 is true, so "-1" reads as
    // true. A missing key throws.
    bool boolean(const char* key) const
    {
        const QString v = raw(key).value_or(QString()).trimmed();
        if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const long n = v.toLong(&ok);
        if (!ok)
            fail(key, v);
        return n != 0;
    }
    // SettingsError does not derive from std::exception, so a handler for that type does not catch
    // it.
    [[noreturn]] void fail(const char* key, const QString& value) const
    {
        throw SettingsError{m_section, QString::fromLatin1(key), value};
    }
    const QMap<QString, QString>& values() const { return m_values; }

private:
    QString m_section;
    QMap<QString, QString> m_values;
};

ConnectionSettings parseConnection(const SectionReader& r, const QString& section)
{
    ConnectionSettings s;
    s.TypeConnection = r.number("TypeConnection");
    s.Provider = r.text("Provider");
    s.Database = r.text("Database");
    s.Mode = r.number("Mode");
    s.Id = r.optionalNumber("Id");
    s.ModeText = r.optionalNumber("ModeText");
    s.TableName = r.text("TableName");
    s.TableType = r.number("TableType");
    s.CreatedDestinationTable = r.boolean("CreatedDestinationTable");
    s.User = r.text("User");
    s.Server = r.text("Server");
    // Only the presence of a value is kept, not its text.
    s.PasswordRequired = !r.text("Password").isEmpty();
    s.DelimiterColumn = r.text("DelimiterColumn");
    s.DelimiterRow = r.number("DelimiterRow");
    s.ColumnLengths = r.text("ColumnLengths");
    s.ColumnNames = r.text("ColumnNames");
    s.FirstRow = int(r.number("FirstRow"));
    s.TypeTextFile = r.number("TypeTextFile");
    s.SkipRows = int(r.number("SkipRows"));
    s.TextQualifier = r.text("TextQualifier");
    s.Lock = r.boolean(section == QLatin1String("SOURCE") ? "LockSource" : "LockDestination");
    return s;
}

} // namespace

// A value that must survive the INI line unchanged is encoded: " a" begins with a blank and
// becomes "@b64:IGE=", while "a b" stays as it is.
QString encodeSettingsValue(const QString& value)
{
    bool plain = !value.startsWith(Prefix);
    for (QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            plain = false;
    // front() and back() need a non-empty text. The empty value is stored plain.
    if (!value.isEmpty()) {
        const QChar first = value.front(), last = value.back();
        if (first.isSpace() || last.isSpace() || first == QLatin1Char('"') || first == QLatin1Char('\''))
            plain = false;
    }
    return plain ? value : Prefix + QString::fromLatin1(value.toUtf8().toBase64());
}

QString decodeSettingsValue(const QString& stored)
{
    if (!stored.startsWith(Prefix))
        return stored;
    return QString::fromUtf8(QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1()));
}

ConnectionSettings readConnectionSection(const QString& path, const QString& section)
{
    return parseConnection(SectionReader(path, section), section);
}

WizardSettings readSettingsFile(const QString& path)
{
    WizardSettings s;
    SectionReader language(path, QStringLiteral("LANGUAGE"));
    // An absent or empty section leaves the setting unset, but a section that has other keys and
    // no Language throws.
    if (!language.isEmpty())
        s.language = language.number("Language");
    SectionReader exit(path, QStringLiteral("EXIT"));
    if (!exit.isEmpty())
        s.exit = std::make_pair(exit.boolean("AskCloseConfirmation"), exit.boolean("AutoCloseWizard"));
    for (const char* name : {"SOURCE", "DESTINATION"}) {
        SectionReader r(path, QLatin1String(name));
        if (r.isEmpty())
            continue;
        (QLatin1String(name) == QLatin1String("SOURCE") ? s.source : s.destination) = parseConnection(r, QLatin1String(name));
    }
    // Looks at the section names, so a section without entries still counts as present.
    s.hasTransformations = profile::sectionNames(path).contains(QStringLiteral("TRANSFORMATIONS"), Qt::CaseInsensitive);
    SectionReader t(path, QStringLiteral("TRANSFORMATIONS"));
    // The reader has already upper-cased the keys, so the pattern needs no case option. Nine
    // digits at most keep the number within a 32-bit long.
    static const QRegularExpression keyPattern(QStringLiteral("^TRANSFORMATION(\\d{1,9})$"));
    // Sorts by number: as text, TRANSFORMATION10 would come before TRANSFORMATION2. Keys with
    // equal numbers, such as 01 and 1, share one entry, and the one visited last stays.
    QMap<long, TransformationSettings> byNumber;
    for (auto it = t.values().constBegin(); it != t.values().constEnd(); ++it) {
        const auto m = keyPattern.match(it.key());
        if (!m.hasMatch())
            continue;
        // The separator has no escape, so a field that contains it changes the count and the entry
        // is skipped. The first field is not used.
        const QStringList fields = decodeSettingsValue(*it).split(QChar(u'§'));
        if (fields.size() != 6)
            continue; // an entry of another shape is passed over
        TransformationSettings x;
        x.number = m.captured(1).toLong();
        x.name = fields[1];
        x.constantValue = fields[2];
        bool ok = false;
        x.type = fields[3].trimmed().toLong(&ok);
        if (!ok)
            throw SettingsError{QStringLiteral("TRANSFORMATIONS"), it.key(), *it};
        x.sourceColumn = fields[4];
        x.destinationColumn = fields[5];
        byNumber.insert(x.number, x);
    }
    s.transformations = byNumber.values();
    return s;
}

} // namespace Dravello
