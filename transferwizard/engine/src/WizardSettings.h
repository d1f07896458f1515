#pragma once
// The wizard settings file: an INI file with the sections LANGUAGE, EXIT, SOURCE,
// DESTINATION and TRANSFORMATIONS. Reading parses and checks the whole file first
// (readSettingsFile), so that a malformed value stops the load before anything changes.
//
// Values are written as they are, except a value that an INI line cannot carry
// (control characters, blanks or quotes at its ends), which is written as "@b64:" and the
// Base64 of its UTF-8 text. Passwords are never written: the key Password holds "?" when
// the connection had one, and a connection loaded from such a file asks for it.
#include <QList>
#include <QString>
#include <optional>

namespace Dravello {

class clsConnection;
class cQEVWizard;

struct SettingsError {
    QString section, key, value;
};

struct ConnectionSettings {
    long TypeConnection = 0;
    QString Provider;
    QString Database;
    long Mode = 0;
    std::optional<int> Id, ModeText;
    QString TableName;
    long TableType = 0;
    bool CreatedDestinationTable = false;
    QString User, Server;
    bool PasswordRequired = false;
    QString DelimiterColumn;
    long DelimiterRow = 0;
    QString ColumnLengths, ColumnNames;
    int FirstRow = 0;
    long TypeTextFile = 0;
    int SkipRows = 0;
    QString TextQualifier;
    bool Lock = false;
};

struct TransformationSettings {
    long number = 0;
    QString name, constantValue;
    long type = 0;
    QString sourceColumn, destinationColumn;
};

struct WizardSettings {
    std::optional<long> language;
    std::optional<std::pair<bool, bool>> exit; // AskCloseConfirmation, AutoCloseWizard
    std::optional<ConnectionSettings> source, destination;
    bool hasTransformations = false;
    QList<TransformationSettings> transformations; // in the order of their numbers
};

// Throws SettingsError for a value that does not convert to what its key needs.
WizardSettings readSettingsFile(const QString& path);
ConnectionSettings readConnectionSection(const QString& path, const QString& section);
void applyConnectionSettings(const ConnectionSettings& s, clsConnection& c, cQEVWizard& w, bool source);

QString encodeSettingsValue(const QString& value);
QString decodeSettingsValue(const QString& stored);

// The keys of one connection section, written in their order.
void writeConnectionSection(const QString& path, const QString& section, const clsConnection& c,
                            const QString& tableName, const QString& tableType, bool lock);

} // namespace Dravello
