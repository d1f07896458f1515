#pragma once
// The server side of the refresh: the one connection to the central database, the
// record of the last login and the logged-in user, and the server routines (one
// parameter, the lock flag, a log row).
//
// The password lives only in ConnectionInfo while a session is open: it is braced as
// an ODBC value in the connect string, never logged or written, and forgotten when the
// connection closes.
#include <odbc/Odbc.h>

#include <QString>
#include <QStringList>

namespace modNV {

struct ConnectionInfo {
    QString DSN;
    QString Database;
    QString UID;
    QString PWD;
    // "DSN=…;DATABASE=…;UID=…;PWD=…" with every value quoted as ODBC wants it, and
    // the options of the data source's driver (DriverOptions).
    QString Connect() const;
};

// Options a driver needs for the refresh's long reads: psqlODBC reads a result in
// batches through a cursor instead of all at once, so that a copy serves the window
// between batches and does not hold the whole sell-out in memory.
QList<QPair<QString, QString>> DriverOptions(const QString& driver);
// The driver of a data source, "" when unknown.
QString DriverOf(const QString& dsn);

struct UserInfo {
    QString UserID;
    QString UserName;
    QString UserJobCode;
    QString UserRestrictionCode;
    QString CustomUserRestriction;  // " condition " or "" (CUST users only)
    QString CustomUserRestriction2; // the same
    bool SuperUser = false;
};

enum class LoginOutcome { Succeeded, EmptyName, UnknownUser, Failed };

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::Failed;
    QString message; // what the login dialog shows (empty for Failed: the error is reported)
};

// The login dialog's messages.
inline const QString EmptyNameText = QStringLiteral("Please, Provide Your User Name !");
QString NoRightsText();
QString LockedText();

struct LockStatus {
    bool locked = true;
    QString message; // for the DATABASE LOCKED box, when locked by the flag
};

class ServerSession {
public:
    // Connects with the user's own account and looks the user up in tUser. The user
    // name is sent as typed; only a name of blanks is refused. On Failed the error has
    // been reported (ShowErrors) and the connection is closed.
    LoginResult login(const QString& dsn, const QString& database, const QString& uid, const QString& pwd);

    bool isOpen() const { return m_connection.isConnected(); }
    odbc::Connection& connection() { return m_connection; }
    const ConnectionInfo& connectionInfo() const { return m_info; }
    const UserInfo& userInfo() const { return m_user; }

    // GetServerParam: the trimmed value of tGlobalVariable, "" when missing or on an
    // error (reported).
    QString GetServerParam(const QString& name);
    // IsDatabaseLocked: the server's lock routine; a failing check counts as locked
    // (reported). A locked flag with its message for the caller to show.
    LockStatus IsDatabaseLocked();
    // WriteLog: one row of tLog; an error is reported and otherwise ignored.
    void WriteLog(const QString& user, const QString& operation);
    // CloseServerConnection: harmless when closed; forgets the password.
    void CloseServerConnection() noexcept;

private:
    odbc::Connection m_connection;
    ConnectionInfo m_info;
    UserInfo m_user;
};

// The user record from a tUser row (columns by name, without regard to case).
UserInfo UserInfoFromRow(const QList<odbc::ColumnDescription>& columns, const QVariantList& values);

// The data sources the login offers: those whose driver serves the central server
// here (SQL Server, FreeTDS, PostgreSQL), in the driver manager's order, adjacent
// equal names once.
QStringList ServerDataSources(const QList<odbc::DataSourceEntry>& entries);
bool IsServerDriver(const QString& driver);

} // namespace modNV
