#pragma once
#include "QevSite.h"
#include "cQEVWizard.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

// A site that records every message and answers Yes/No questions as told.
class RecordingSite : public Dravello::QevSite {
public:
    struct Message {
        QString text;
        int style;
        QString title;
    };
    QList<Message> messages;
    int answer = Dravello::vbNo;
    QStringList opened;
    std::optional<QString> password;
    int passwordAsked = 0;
    std::function<void()> whileShown; // runs as each message is shown, as a modal box would

    int showMessage(const QString& prompt, int style, const QString& title) override
    {
        messages.append({prompt, style, title});
        if (whileShown)
            whileShown();
        return (style & 7) == 4 ? answer : Dravello::vbOK;
    }
    bool openFile(const QString& path) override
    {
        opened << path;
        return true;
    }
    std::optional<QString> askPassword(const QString&) override
    {
        ++passwordAsked;
        return password;
    }
    // The texts shown, in order.
    QStringList texts() const;
    bool shown(long textId) const; // a message with that text (current language) was shown
    void clear() { messages.clear(); }
};

// Installs a RecordingSite and a fresh wizard for each test; the wizard is closed and
// released afterwards.
struct WizardScope {
    RecordingSite site;
    std::unique_ptr<Dravello::cQEVWizard> wizard;
    WizardScope();
    ~WizardScope();
};

// A SQLite file with tCustomer (Code TEXT(20) NOT NULL, Name TEXT(100), Visits INTEGER
// NOT NULL, Turnover REAL, Since DATETIME) holding rows (code, name, visits as text so
// that a test can put a bad one in), and an empty tTarget of the same columns.
QString makeCustomerDb(const QString& path, const QList<QStringList>& rows);
QList<QStringList> defaultCustomers();
// Rows of a table as text, in rowid order ("" for NULL).
QList<QStringList> sqliteRows(const QString& path, const QString& sql);

Dravello::ConnectionPtr accessConnection(const QString& path, const QString& table,
                                         long type = Dravello::qevTypeTable);

// The PostgreSQL test server, when testsupport/pgserver started one: its data source
// name, login and password; std::nullopt otherwise (the tests then skip, or fail when
// ORVALIS_REQUIRE_PGSERVER says a server must be there).
struct PgServer {
    QString dsn, user, password;
};
std::optional<PgServer> pgServer();
bool pgServerRequired();
