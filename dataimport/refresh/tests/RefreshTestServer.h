#pragma once
// The central database of the refresh's tests: a schema of its own in the test
// server's "central" database for each test process, loaded from
// testsupport/pgschema/central.sql, reached through a data source of its own
// (a private odbc.ini beside the server's, whose connection settings choose the schema).
// Absent when the test server is not running (the tests then skip, unless
// ORVALIS_REQUIRE_PGSERVER says it must be there).
#include <odbc/Odbc.h>

#include <QString>
#include <QVariantList>

#include <memory>

class RefreshTestServer {
public:
    // A new schema (or, in a child process, the parent's: REFRESH_TEST_SCHEMA).
    static std::unique_ptr<RefreshTestServer> Start();
    static bool Required();
    ~RefreshTestServer();

    QString dsn() const { return m_dsn; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    QString schema() const { return m_schema; }

    // A connection of the tests themselves, for setting up and looking.
    odbc::Connection& admin();
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});

private:
    RefreshTestServer() = default;
    QString m_dsn, m_user, m_password, m_schema;
    bool m_owner = false;
    odbc::Connection m_admin;
};

#define SKIP_WITHOUT_CENTRAL(server)                                                                  \
    do {                                                                                              \
        if (!(server)) {                                                                              \
            if (RefreshTestServer::Required())                                                        \
                FAIL() << "the central test server is not running (testsupport/pgserver)";            \
            GTEST_SKIP() << "no central test server";                                                 \
        }                                                                                             \
    } while (0)
