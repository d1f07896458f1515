/*
 * Opens the one server connection with the user's own account, reads the user's record and runs
 * the small server queries of the refresh. login() comes first, because the parameter, lock and
 * log calls all use the connection it opens, and CloseServerConnection() ends the session.
 * Database errors are caught in each of these calls, reported through ShowErrors and turned into a
 * plain result, so a caller checks return values and not exceptions.
 */
#include "modNV.h"

#include "modStandard.h"
#include "modUtility.h"
#include "modWinUtil.h"

#include <platform/Error.h>

namespace modNV {

using modUtility::NullToStr;

QString ConnectionInfo::Connect() const
{
    QList<QPair<QString, QString>> pairs{{QStringLiteral("DSN"), DSN}};
    // Without a database name the pair is left out, so that the data source's own default applies.
    if (!Database.isEmpty())
        pairs.append({QStringLiteral("DATABASE"), Database});
    pairs.append({QStringLiteral("UID"), UID});
    pairs.append({QStringLiteral("PWD"), PWD});
    // The driver is looked up by the data source's name; an unknown driver adds nothing.
    pairs += DriverOptions(DriverOf(DSN));
    return odbc::connectionString(pairs);
}

QList<QPair<QString, QString>> DriverOptions(const QString& driver)
{
    // Matches by prefix, so names such as "PostgreSQL Unicode" qualify. The Fetch value is the
    // number of rows read per batch.
    if (driver.trimmed().startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return {{QStringLiteral("UseDeclareFetch"), QStringLiteral("1")}, {QStringLiteral("Fetch"), QStringLiteral("5000")}};
    return {};
}

QString DriverOf(const QString& dsn)
{
    // A failing list of data sources counts as an unknown driver: the connect string then merely
    // lacks the driver options, and the login can still go ahead.
    try {
        for (const odbc::DataSourceEntry& e : odbc::dataSourceEntries())
            if (e.name == dsn)
                return e.driver;
    } catch (const std::exception&) {
    }
    return {};
}

QString NoRightsText()
{
    return QStringLiteral("You don't have rights to Access ORVALIS Database !\r\nPlease, contact Your system administrator !");
}

QString LockedText()
{
    return QStringLiteral("Orvalis Database is Locked for maintenance !\r\nPlease try later !");
}

namespace {

QVariant column(const QList<odbc::ColumnDescription>& columns, const QVariantList& values, const char* name)
{
    // Names and values are matched by index, so the shorter list sets the limit. A column the
    // table lacks gives an invalid QVariant, not an error.
    for (int i = 0; i < columns.size() && i < values.size(); ++i)
        if (columns[i].name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return values[i];
    return {};
}

// A restriction is an SQL condition of the server's administrators: one blank on
// either side, so that it can be joined to other conditions as it stands.
QString padded(const QVariant& value)
{
    const QString text = NullToStr(value);
    // "fRegion_cd = '01'" becomes " fRegion_cd = '01' ", while an empty value stays empty, so
    // callers can test isEmpty() to see whether there is a restriction.
    return text.isEmpty() ? QString() : QLatin1Char(' ') + text + QLatin1Char(' ');
}

} // namespace

UserInfo UserInfoFromRow(const QList<odbc::ColumnDescription>& columns, const QVariantList& values)
{
    auto field = [&](const char* name) { return column(columns, values, name); };
    UserInfo u;
    u.UserID = modUtility::NumberToPlainText(modUtility::ToDouble(field("fUserID")));
    u.UserName = NullToStr(field("fUserName"));
    u.UserJobCode = NullToStr(field("fUserJobCode"));
    u.UserRestrictionCode = NullToStr(field("fUserRestrictionCode"));
    // With another code the two custom conditions stay empty even if the row holds text in them.
    if (u.UserRestrictionCode == QLatin1String("CUST")) {
        u.CustomUserRestriction = padded(field("fCustomUserRestriction"));
        u.CustomUserRestriction2 = padded(field("fCustomUserRestriction2"));
    }
    u.SuperUser = modUtility::ToDouble(field("fSuperUser")) != 0;
    return u;
}

LoginResult ServerSession::login(const QString& dsn, const QString& database, const QString& uid,
                                 const QString& pwd)
{
    if (modUtility::TrimBlanks(uid).isEmpty())
        return {LoginOutcome::EmptyName, EmptyNameText};
    // Must run before m_info is filled: it clears the password, so in the reverse order the
    // connect string would go out with an empty one.
    CloseServerConnection();
    m_info = {dsn, database, uid, pwd};
    try {
        m_connection.connect(m_info.Connect());
        odbc::Cursor rows = m_connection.query(QStringLiteral("SELECT * FROM tUser WHERE fUserLoginName = ?"), {uid});
        if (!rows.next())
            return {LoginOutcome::UnknownUser, NoRightsText()};
        // The values are gathered in column order, since UserInfoFromRow pairs them with the
        // column names by index.
        QVariantList values;
        for (int i = 0; i < rows.columnCount(); ++i)
            values << rows.value(i);
        m_user = UserInfoFromRow(rows.columns(), values);
        return {LoginOutcome::Succeeded, {}};
    } catch (const platform::Error& e) {
        // Closed before the error is shown, so the password is already forgotten while the message
        // is up.
        CloseServerConnection();
        modStandard::ShowErrors(false, &e);
        return {LoginOutcome::Failed, {}};
    }
}

QString ServerSession::GetServerParam(const QString& name)
{
    try {
        odbc::Cursor rows = m_connection.query(
            QStringLiteral("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = ?"), {name});
        // A missing parameter and a failed query both give an empty text; only the failure is
        // reported.
        return rows.next() ? NullToStr(rows.value(0)) : QString();
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(false, &e);
        return {};
    }
}

LockStatus ServerSession::IsDatabaseLocked()
{
    modWinUtil::ShowHourglass();
    LockStatus status;
    try {
        // The routine gives two values: on PostgreSQL a function with two OUT values,
        // on SQL Server a procedure with two output parameters.
        const bool postgres = m_connection.dbmsName().contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
        // SET NOCOUNT ON keeps row counts from arriving as results ahead of the final SELECT,
        // which is what brings the two output values back as one row.
        odbc::Cursor rows = m_connection.query(
            postgres ? QStringLiteral("SELECT * FROM sp_getDBLockedStatus()")
                     : QStringLiteral("SET NOCOUNT ON; DECLARE @flag varchar(50), @message varchar(255); "
                                      "EXEC sp_getDBLockedStatus @flag OUTPUT, @message OUTPUT; "
                                      "SELECT @flag, @message"));
        QString flag, message;
        if (rows.next()) {
            flag = rows.value(0).toString();
            message = rows.columnCount() > 1 ? rows.value(1).toString() : QString();
        }
        // The pointer is reset on both paths, and on the failing one before ShowErrors, so the
        // hourglass does not stay over a message.
        modWinUtil::ResetPointer();
        status.locked = flag == QLatin1String("True");
        // A lock set by the flag always carries a text, the server's or the standard one. A failed
        // check leaves the message empty, which lets a caller tell the two apart.
        if (status.locked)
            status.message = message.isEmpty() ? LockedText() : message;
    } catch (const platform::Error& e) {
        modWinUtil::ResetPointer();
        modStandard::ShowErrors(false, &e);
        status.locked = true;
    }
    return status;
}

void ServerSession::WriteLog(const QString& user, const QString& operation)
{
    try {
        // User and operation are bound as parameters, so quotes in them need no escaping.
        m_connection.execute(QStringLiteral("INSERT INTO tLog (fUserName, fOperation) VALUES (?, ?)"),
                             {user, operation});
    } catch (const platform::Error& e) {
        modStandard::ShowErrors(false, &e);
    }
}

void ServerSession::CloseServerConnection() noexcept
{
    m_connection.disconnect();
    // The characters are overwritten before the text is dropped. The other connection values and
    // the user record remain readable after closing.
    m_info.PWD.fill(QLatin1Char(' '));
    m_info.PWD.clear();
}

bool IsServerDriver(const QString& driver)
{
    // "SQL Server" must match exactly, case included; PostgreSQL is matched by its start and
    // FreeTDS anywhere in the name, both without regard to case.
    const QString d = driver.trimmed();
    return d == QLatin1String("SQL Server") || d.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)
        || d.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
}

QStringList ServerDataSources(const QList<odbc::DataSourceEntry>& entries)
{
    QStringList names;
    for (const odbc::DataSourceEntry& e : entries) {
        if (e.name.trimmed().isEmpty() || !IsServerDriver(e.driver))
            continue;
        // Compares only with the last name accepted: A, A, B, A gives A, B, A.
        if (names.isEmpty() || names.last() != e.name)
            names << e.name;
    }
    return names;
}

} // namespace modNV
