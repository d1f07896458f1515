/*
 * Keeps the settings of one side of a transfer and turns them into a provider name and a
 * connection string. setProvider picks the provider from the connection type and setMode the
 * numbers that tell source from destination; CreateConnectionString reads the fields as they are,
 * so they must be set before it is called. LetPropertyClass fills the object from a section of a
 * settings file, with the help of the current wizard.
 */
#include "clsConnection.h"

#include "QevText.h"
#include "WizardSettings.h"
#include "cQEVWizard.h"

#include <platform/Error.h>

namespace Dravello {

// One flag for the whole process, handed out by reference. setCreatedDestinationTable on one
// connection overwrites what another has set.
bool& NewTableRequested()
{
    static bool requested = false;
    return requested;
}

namespace {

// A value inside a connection string: quoted when it holds what would end it or change it.
QString quoted(const QString& v)
{
    // The test for an empty text protects front() and back(), which must not be called on one.
    const bool needs = v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"')) || v.contains(QLatin1Char('\'')) ||
                       (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()));
    if (!needs)
        return v;
    QString q = v;
    // Inner double quotes are doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + q.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The password never appears in a connection string, which may be shown or logged.
const QString PasswordMask = QStringLiteral("********");

} // namespace

clsConnection::clsConnection(QObject* parent) : QObject(parent) {}

// A source gets id 1 and text mode 1, other values id 2 and text mode 3. clsTask runs its single
// statements on connection 2, so the ids must keep these values.
void clsConnection::setMode(long v)
{
    m_Mode = v;
    m_id = v == qevSource ? 1 : 2;
    m_ModeText = v == qevSource ? 1 : 3;
}

void clsConnection::setCreatedDestinationTable(bool v)
{
    m_CreatedDestinationTable = v;
    NewTableRequested() = v;
}

// The word TAB, in upper or lower case, stands for the tab character; other texts are stored as
// given.
void clsConnection::setColumnDelimiter(const QString& v)
{
    m_ColumnDelimiter = v.toUpper() == QLatin1String("TAB") ? QStringLiteral("\t") : v;
}

// Takes an index into the table, so 3 selects the tab. An index outside 0 to 6 is ignored and the
// former delimiter stays. clsTask::GetRowDelimiterComboIndex holds the same table, and the two
// must agree.
void clsConnection::setRowDelimiter(long v)
{
    static const char* const chars[] = {"\r\n", ",", ";", "\t", "|", "\r", "\n"};
    if (v < 0 || v > 6)
        return;
    m_RowDelimiter = v;
    m_RowDelimiterChars = QLatin1String(chars[v]);
}

// Accepts either a caption, compared with what GetText returns at this moment, or the qualifier
// character itself. The third caption means no qualifier and clears the field.
void clsConnection::setTextQualifier(const QString& v)
{
    if (v == GetText(63) + QStringLiteral(" {''}"))
        m_TextQualifier = QStringLiteral("\"");
    else if (v == GetText(62) + QStringLiteral(" {'}"))
        m_TextQualifier = QStringLiteral("'");
    else if (v == GetText(61))
        m_TextQualifier.clear();
    else
        m_TextQualifier = v;
}

// The type is stored even when it is not listed here; the provider then keeps its former value.
void clsConnection::setProvider(long v)
{
    m_ConType = v;
    switch (v) {
    case 1: case 3: case 5: case 8: case 9: case 10: m_Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0"); break;
    case 2: m_Provider = QStringLiteral("SQLOLEDB"); break;
    case 4: m_Provider = QStringLiteral("DTSFlatFile"); break;
    default: break;
    }
}

// Stores the five values without deriving one from another, so the caller must pass a set that
// fits together, as setProvider and setMode would give.
void clsConnection::storeDirect(long conType, const QString& provider, long mode, int id, int modeText)
{
    m_ConType = conType;
    m_Provider = provider;
    m_Mode = mode;
    m_id = id;
    m_ModeText = modeText;
}

// Builds the text for the current type, stores it in the object and returns it. A type without a
// case gives an empty string, which replaces the former one.
QString clsConnection::CreateConnectionString()
{
    const QString db = quoted(m_Database), user = quoted(m_User);
    // The mask stands in when a password is stored or is to be asked for; otherwise the password
    // part is left out. The real password therefore has to be read from its own field.
    const QString password = m_Password.isEmpty() && !m_AskPassword ? QString() : PasswordMask;
    const QString skip = QString::number(m_SkipRows);
    QString s;
    switch (m_ConType) {
    case CONN_ACCESS:
        s = QStringLiteral("Persist Security Info=True;Data Source=") + db + QStringLiteral(";User ID=") + user;
        if (!password.isEmpty())
            s += QStringLiteral(";Jet OLEDB:Database Password=") + password;
        break;
    case CONN_SQLServer:
        s = QStringLiteral("Persist Security Info=False;Initial Catalog=") + db + QStringLiteral(";Data Source=") +
            quoted(m_Server) + QStringLiteral(";User ID=") + user;
        if (!password.isEmpty())
            s += QStringLiteral(";Password=") + password;
        break;
    case CONN_EXCEL: case CONN_EXCEL3: case CONN_EXCEL4: case CONN_EXCEL5: {
        const char* version = m_ConType == CONN_EXCEL ? "8.0" : m_ConType == CONN_EXCEL3 ? "3.0" : m_ConType == CONN_EXCEL4 ? "4.0" : "5.0";
        s = QStringLiteral("Persist Security Info=False;Data Source=") + db + QStringLiteral(";Extended Properties=Excel ") +
            QLatin1String(version);
        break;
    }
    case CONN_HTML_SOURCE:
        s = QStringLiteral("Data Source=") + db + QStringLiteral(";Extended Properties=HTML Import;User ID=") + user;
        break;
    case CONN_TEXTFILE:
        // Delimiters go in as raw characters between single quotes and do not pass through
        // quoted().
        s = QStringLiteral("Data Source=") + db + QStringLiteral(";Mode=") + QString::number(m_ModeText) +
            QStringLiteral(";Row Delimiter='") + m_RowDelimiterChars + QStringLiteral("';File Format=") +
            QString::number(m_FormatFile);
        // A delimited file is described by its column delimiter, other formats by the lengths and
        // names lists, which the wizard fills when it maps to a text file.
        if (m_FormatFile == qevDelimitedFile)
            s += QStringLiteral(";Column Delimiter='") + m_ColumnDelimiter + QStringLiteral("';File Type=1; Skip Rows=") + skip +
                 QStringLiteral(";First Row Column Name=") + m_FirstRow + QLatin1Char(' ');
        else
            s += QStringLiteral(";Column Lengths='") + m_ColumnLengths + QStringLiteral("';File Type=1; Skip Rows=") + skip +
                 QStringLiteral(";First Row Column Name=") + m_FirstRow +
                 QStringLiteral(";Number of Column=-1 ; Column Names='") + m_ColumnNames + QLatin1Char('\'');
        break;
    default:
        break;
    }
    setConnectionString(s);
    return s;
}

void clsConnection::ResetConnection()
{
    m_ConType = -1;
    m_Provider = QStringLiteral("-1");
    m_Database.clear();
    // Written directly because setMode(-1) would give the connection id 2 and text mode 3 instead
    // of zeros.
    m_Mode = -1;
    m_id = 0;
    m_ModeText = 0;
    m_TableName.clear();
    m_TableType = 0;
    m_CreatedDestinationTable = false;
    m_User.clear();
    m_Server.clear();
    m_Password.clear();
    m_AskPassword = false;
    setColumnDelimiter(QStringLiteral("-1"));
    setRowDelimiter(-1);
    m_ColumnLengths.clear();
    m_ColumnNames.clear();
    setFirstRow(0);
    m_FormatFile = 0;
    m_SkipRows = 0;
    m_TextQualifier.clear();
}

// Does nothing for empty keys or a section other than SOURCE and DESTINATION, in exactly that
// spelling. The wizard is looked up before the section name, so a missing wizard throws even for
// an unknown section.
void clsConnection::LetPropertyClass(const QString& Section, const QString& strSectionKeys, const QString& strFileIni)
{
    if (strSectionKeys.isEmpty())
        return;
    cQEVWizard* w = CurrentWizard();
    if (!w)
        throw platform::Error(QEV_E_NOSIDE, QStringLiteral("There is no current wizard."), QStringLiteral("Dravello"));
    bool source;
    if (Section == QLatin1String("SOURCE"))
        source = true;
    else if (Section == QLatin1String("DESTINATION"))
        source = false;
    else
        return;
    const ConnectionSettings s = readConnectionSection(strFileIni, Section);
    applyConnectionSettings(s, *this, *w, source);
}

} // namespace Dravello
