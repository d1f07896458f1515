/*
 * Carries connection settings between the settings file and a live connection. Loading takes a
 * record that has already been parsed, so no conversion can fail halfway through; saving reads the
 * connection and writes key by key. The keys written here must keep the names and value forms that
 * parseConnection in the reader expects.
 */
#include "WizardSettings.h"

#include "cQEVWizard.h"

#include <platform/Error.h>
#include <profile/PrivateProfile.h>

namespace Dravello {

void applyConnectionSettings(const ConnectionSettings& s, clsConnection& c, cQEVWizard& w, bool source)
{
    // Id and ModeText may be missing from a file; the connection then keeps its present values.
    c.storeDirect(s.TypeConnection, s.Provider, s.Mode, s.Id.value_or(c.id()), s.ModeText.value_or(c.ModeText()));
    c.setDatabase(s.Database);
    c.setTableName(s.TableName);
    c.setTableType(s.TableType);
    // Stored directly: the mirror NewTableRequested is the window's, not the file's.
    const bool mirror = NewTableRequested();
    c.setCreatedDestinationTable(s.CreatedDestinationTable);
    NewTableRequested() = mirror;
    c.setUser(s.User);
    c.setServer(s.Server);
    c.setPassword(QString());
    c.setAskPassword(s.PasswordRequired);
    c.setColumnDelimiter(s.DelimiterColumn);
    c.setRowDelimiter(s.DelimiterRow);
    c.setColumnLengths(s.ColumnLengths);
    c.setColumnNames(s.ColumnNames);
    c.setFirstRow(s.FirstRow);
    c.setFormatFile(s.TypeTextFile);
    c.setSkipRows(s.SkipRows);
    c.storeTextQualifier(s.TextQualifier);
    w.setLockFromFile(source, s.Lock);
}

void writeConnectionSection(const QString& path, const QString& section, const clsConnection& c,
                            const QString& tableName, const QString& tableType, bool lock)
{
    // A failed write throws at once, and the keys written before it stay in the file.
    auto put = [&](const char* key, const QString& value) {
        if (!profile::writePrivateProfileString(section, QLatin1String(key), encodeSettingsValue(value), path))
            throw platform::Error(75, QStringLiteral("The settings file '%1' cannot be written.").arg(path),
                                  QStringLiteral("Dravello"));
    };
    auto boolText = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    put("TypeConnection", QString::number(c.ConType()));
    put("Provider", c.ProviderString());
    put("Database", c.Database());
    put("Mode", QString::number(c.Mode()));
    put("Id", QString::number(c.id()));
    put("ModeText", QString::number(c.ModeText()));
    put("TableName", tableName);
    // Must be the text of a whole number: the reader converts this key and throws on an empty one.
    put("TableType", tableType);
    put("CreatedDestinationTable", boolText(c.CreatedDestinationTable()));
    put("User", c.User());
    put("Server", c.Server());
    // AskPassword counts as well, so a connection loaded without its password and saved again
    // keeps the mark.
    put("Password", c.Password().isEmpty() && !c.AskPassword() ? QString() : QStringLiteral("?"));
    // A tab is a control character and would otherwise be stored as Base64.
    put("DelimiterColumn", c.ColumnDelimiter() == QLatin1String("\t") ? QStringLiteral("TAB") : c.ColumnDelimiter());
    put("DelimiterRow", QString::number(c.RowDelimiter()));
    put("ColumnLengths", c.ColumnLengths());
    put("ColumnNames", c.ColumnNames());
    put("FirstRow", QString::number(c.FirstRow()));
    put("TypeTextFile", QString::number(c.FormatFile()));
    put("SkipRows", QString::number(c.SkipRows()));
    put("TextQualifier", c.TextQualifier());
    put(section == QLatin1String("SOURCE") ? "LockSource" : "LockDestination", boolText(lock));
}

} // namespace Dravello
