/*
 * Creates and tears down the PostgreSQL schema that one test process works in. Start() either
 * joins the schema named in the environment or builds one under the process id with psql, then
 * writes a private odbc.ini whose added source puts that schema on the search path. ODBCINI has to
 * point at that file before admin() first connects. exec() and value() share that one connection,
 * and the destructor closes it before an owner drops the schema.
 */
#include "RefreshTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <stdexcept>

namespace {

// Gives psql two minutes and succeeds only on exit code 0. ON_ERROR_STOP makes a script end at its
// first failing statement with a non-zero code; without it psql would carry on and still report
// success.
bool runPsql(const QStringList& args, const QString& searchPath)
{
    QProcess psql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The search path travels in PGOPTIONS because central.sql is loaded without naming a schema
    // on the command line. It stays empty for the call that creates the schema.
    if (!searchPath.isEmpty())
        env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c search_path=") + searchPath);
    psql.setProcessEnvironment(env);
    psql.start(QStringLiteral("psql"),
               QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                           QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), QStringLiteral("central")}
                   + args);
    if (!psql.waitForFinished(120000) || psql.exitCode() != 0) {
        qWarning("psql failed: %s", psql.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The server's odbc.ini with one more source: the "central" entry with its schema.
QString writeOdbcIni(const QString& schema, const QString& dsn)
{
    // ODBCINI is overwritten below, so the first call stores the original path in
    // REFRESH_TEST_BASE_ODBCINI. A second server in the same process then extends the original
    // file, not the private one of the first.
    const QString base = qEnvironmentVariableIsSet("REFRESH_TEST_BASE_ODBCINI")
        ? qEnvironmentVariable("REFRESH_TEST_BASE_ODBCINI")
        : qEnvironmentVariable("ODBCINI");
    QFile in(base);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("odbc.ini of the test server not readable");
    const QString text = QString::fromUtf8(in.readAll());
    QString section;
    bool inCentral = false;
    // Collects the keys under [central] up to the next header, leaving the header out, so they can
    // be repeated under the new source's name.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inCentral = line.trimmed() == QLatin1String("[central]");
        else if (inCentral && !line.trimmed().isEmpty())
            section += line + QLatin1Char('\n');
    }
    const QString path = QDir::tempPath() + QStringLiteral("/orvalis-refresh-odbc-%1.ini").arg(schema);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("private odbc.ini not writable");
    QTextStream s(&out);
    s << text << QStringLiteral("\n[%1]\n").arg(dsn) << section
      << QStringLiteral("ConnSettings=SET search_path TO %1\n").arg(schema);
    out.close();
    if (!qEnvironmentVariableIsSet("REFRESH_TEST_BASE_ODBCINI"))
        qputenv("REFRESH_TEST_BASE_ODBCINI", base.toLocal8Bit());
    qputenv("ODBCINI", path.toLocal8Bit());
    return path;
}

} // namespace

bool RefreshTestServer::Required()
{
    return qEnvironmentVariableIsSet("ORVALIS_REQUIRE_PGSERVER");
}

std::unique_ptr<RefreshTestServer> RefreshTestServer::Start()
{
    if (!qEnvironmentVariable("ORVALIS_PG_DSNS").split(QLatin1Char(' ')).contains(QStringLiteral("central")))
        return nullptr;
    std::unique_ptr<RefreshTestServer> s(new RefreshTestServer);
    s->m_user = qEnvironmentVariable("ORVALIS_PG_USER");
    s->m_password = qEnvironmentVariable("ORVALIS_PG_PASSWORD");
    // A child process joins the parent's schema. m_owner stays false, so its destructor leaves the
    // schema in place for the parent.
    if (qEnvironmentVariableIsSet("REFRESH_TEST_SCHEMA")) {
        s->m_schema = qEnvironmentVariable("REFRESH_TEST_SCHEMA");
        s->m_dsn = QStringLiteral("central_") + s->m_schema;
        return s;
    }
    s->m_schema = QStringLiteral("rt_%1").arg(QCoreApplication::applicationPid());
    s->m_dsn = QStringLiteral("central_") + s->m_schema;
    s->m_owner = true;
    const QString file = qEnvironmentVariable("ORVALIS_SOURCE_DIR") + QStringLiteral("/testsupport/pgschema/central.sql");
    // The name depends on the process id alone, so an earlier server of this process, or a dead
    // process with the same id, may have left a schema behind. Hence the drop before the create.
    if (!runPsql({QStringLiteral("-c"), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1").arg(s->m_schema)}, {})
        || !runPsql({QStringLiteral("-f"), file}, s->m_schema))
        throw std::runtime_error("the central schema could not be loaded");
    writeOdbcIni(s->m_schema, s->m_dsn);
    // The tests log in as the server's role.
    s->exec(QStringLiteral("UPDATE tUser SET fUserLoginName = ? WHERE fUserLoginName = 'orvalis_test'"), {s->m_user});
    return s;
}

RefreshTestServer::~RefreshTestServer()
{
    // Closed first, so that no lock held by this connection can keep the DROP SCHEMA of the
    // separate psql process waiting.
    m_admin.disconnect();
    if (m_owner) {
        runPsql({QStringLiteral("-c"), QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_schema)}, {});
        QFile::remove(qEnvironmentVariable("ODBCINI"));
    }
}

odbc::Connection& RefreshTestServer::admin()
{
    if (!m_admin.isConnected())
        m_admin.connect(odbc::connectionString(
            {{QStringLiteral("DSN"), m_dsn}, {QStringLiteral("UID"), m_user}, {QStringLiteral("PWD"), m_password}}));
    return m_admin;
}

void RefreshTestServer::exec(const QString& sql, const QVariantList& params)
{
    admin().execute(sql, params);
}

QVariant RefreshTestServer::value(const QString& sql, const QVariantList& params)
{
    // Gives the first column of the first row, or an invalid QVariant when the query returns no
    // row.
    odbc::Cursor c = admin().query(sql, params);
    return c.next() ? c.value(0) : QVariant();
}
