/*
 * Gives the engine tests a site that records messages, a wizard with a controlled lifetime, and
 * small databases to transfer between. A WizardScope installs the site and creates the wizard,
 * makeCustomerDb writes a source and a target table, accessConnection points a connection at one
 * of them, and sqliteRows reads the result back.
 */
#include "EngineTestSupport.h"

#include "QevText.h"

#include <localdb/Database.h>

QStringList RecordingSite::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

// The whole message must equal the text; a message that merely contains it does not count.
bool RecordingSite::shown(long textId) const { return texts().contains(Dravello::GetText(textId)); }

// The site is installed first, so messages shown while the wizard is being built are recorded too.
// Two scopes cannot overlap, because a second wizard object is refused.
WizardScope::WizardScope()
{
    Dravello::setSite(&site);
    wizard = std::make_unique<Dravello::cQEVWizard>();
}

// The site is removed last, so it is still in place while the wizard is destroyed. A test may
// already have released the wizard itself.
WizardScope::~WizardScope()
{
    if (wizard)
        wizard->CloseWizard();
    wizard.reset();
    Dravello::setSite(nullptr);
}

// The rows cover an ampersand, an accented letter, a zero and empty cells in Turnover and Since.
QList<QStringList> defaultCustomers()
{
    return {{"C001", "Rossi Alimentari", "12", "10500.5", "2003-04-01 00:00:00"},
            {"C002", "Bianchi & Figli", "3", "220", ""},
            {"C003", "Caffè Verdi", "0", "", "1999-12-31 00:00:00"}};
}

// Creates tCustomer with the given rows and tTarget with the same columns and no rows. The file
// must not hold these tables yet.
QString makeCustomerDb(const QString& path, const QList<QStringList>& rows)
{
    localdb::Database db;
    localdb::OpenOptions o;
    o.createIfMissing = true;
    db.open(path, QString(), o);
    const char* columns =
        "(Code TEXT(20) NOT NULL, Name TEXT(100), Visits INTEGER NOT NULL, Turnover REAL, Since DATETIME)";
    db.execute(QStringLiteral("CREATE TABLE tCustomer %1").arg(QLatin1String(columns)), {});
    db.execute(QStringLiteral("CREATE TABLE tTarget %1").arg(QLatin1String(columns)), {});
    localdb::Statement ins = db.prepare(QStringLiteral("INSERT INTO tCustomer VALUES (?, ?, ?, ?, ?)"));
    for (const QStringList& r : rows) {
        QVariantList v;
        for (const QString& s : r)
            v << (s.isEmpty() ? QVariant() : QVariant(s));
        ins.execute(v);
    }
    return path;
}

// Cells are returned as text, so a null and an empty string look the same. Row order is that of
// the query.
QList<QStringList> sqliteRows(const QString& path, const QString& sql)
{
    localdb::Database db;
    db.open(path);
    localdb::Statement st = db.query(sql);
    QList<QStringList> out;
    while (st.next()) {
        QStringList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << st.value(i).toString();
        out << r;
    }
    return out;
}

// Leaves the mode unset; the wizard's setSource or setDestination assigns it.
Dravello::ConnectionPtr accessConnection(const QString& path, const QString& table, long type)
{
    auto c = std::make_shared<Dravello::clsConnection>();
    c->setProvider(Dravello::CONN_ACCESS);
    c->setDatabase(path);
    c->setTableName(table);
    c->setTableType(type);
    return c;
}

// Looks for the whole name in a list separated by spaces; an unset variable gives no server.
std::optional<PgServer> pgServer()
{
    const QString dsns = qEnvironmentVariable("ORVALIS_PG_DSNS");
    if (!dsns.split(QLatin1Char(' ')).contains(QStringLiteral("dravello")))
        return std::nullopt;
    return PgServer{QStringLiteral("dravello"), qEnvironmentVariable("ORVALIS_PG_USER"),
                    qEnvironmentVariable("ORVALIS_PG_PASSWORD")};
}

// Tests that the variable exists, so an empty value counts as well.
bool pgServerRequired() { return qEnvironmentVariableIsSet("ORVALIS_REQUIRE_PGSERVER"); }
