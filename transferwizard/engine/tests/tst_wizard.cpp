// The wizard object: creation, the setters and their checks, column preparation and the
// default mapping.
#include "EngineTestSupport.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"

#include <TempDir.h>
#include <gtest/gtest.h>
#include <localdb/Database.h>
#include <platform/Error.h>

using namespace Dravello;

// A database with customers and an empty one beside it.
struct TwoDatabases {
    // The folder must stay the first member: members are initialised in the order they are
    // declared, and both paths below are made from it. It is also destroyed last.
    TempDir dir;
    QString source = makeCustomerDb(dir.file("a.db"), defaultCustomers());
    QString destination = makeCustomerDb(dir.file("b.db"), {});
};

// Turns a thrown platform::Error into its number so that a refusal can be compared in one line,
// with 0 for no error. Exceptions of other types pass through and fail the test.
static long errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

// Pins the state callers can rely on before they set anything. Source() is already an empty
// connection here, not null.
TEST(Wizard, NewObject)
{
    WizardScope w;
    cQEVWizard& z = *w.wizard;
    EXPECT_EQ(CurrentWizard(), &z);
    EXPECT_EQ(z.Language(), 0);
    EXPECT_EQ(z.LogFilePath(), DefaultLogFolder());
    EXPECT_TRUE(z.LogFilePath().endsWith('/'));
    EXPECT_EQ(z.CountCorrectImport(), 0);
    EXPECT_FALSE(z.LockSource() || z.LockDestination() || z.ExecutedMapping() || z.ReplaceDestinationRows() ||
                 z.AutoCloseWizard() || z.AskCloseConfirmation());
    EXPECT_EQ(z.AppName(), "DRAVELLO");
    EXPECT_EQ(z.Source()->Database(), "");
    EXPECT_EQ(z.Transformations()->Count(), 0);
    // The setter adds the missing slash, so a file name can be appended to the path directly.
    z.setLogFilePath("/tmp/logs");
    EXPECT_EQ(z.LogFilePath(), "/tmp/logs/");
    EXPECT_EQ(z.property("AppName").toString(), "DRAVELLO"); // reachable by name
}

// Works without WizardScope, because the test itself decides when each wizard is created, closed
// and destroyed.
TEST(Wizard, OneLiveObject)
{
    RecordingSite site;
    setSite(&site);
    {
        cQEVWizard first;
        EXPECT_EQ(errorOf([] { cQEVWizard second; }), long(QEV_E_WIZARDALIVE));
        // CloseWizard() clears CurrentWizard() at once, but a new wizard is still refused until
        // the closed one is destroyed at the end of this block.
        first.CloseWizard();
        EXPECT_EQ(CurrentWizard(), nullptr);
        EXPECT_EQ(errorOf([] { cQEVWizard second; }), long(QEV_E_WIZARDALIVE)); // closed but not released
    }
    cQEVWizard second;
    EXPECT_EQ(CurrentWizard(), &second);
    // The site is a local variable, so the global pointer to it has to be cleared before the
    // function returns.
    setSite(nullptr);
}

TEST(Wizard, SettersAndLocks)
{
    WizardScope w;
    TempDir dir;
    const QString db = makeCustomerDb(dir.file("a.db"), defaultCustomers());
    cQEVWizard& z = *w.wizard;

    // A side can be locked only once it has a connection. The refused call must also leave the
    // flag off.
    EXPECT_EQ(errorOf([&] { z.setLockSource(true); }), long(QEV_E_NOTSET));
    EXPECT_FALSE(z.LockSource());
    EXPECT_EQ(errorOf([&] { z.setLockDestination(true); }), long(QEV_E_NOTSET));
    EXPECT_FALSE(z.LockDestination());

    // A destination table that is still to be created depends on the source, so it is refused
    // while no source has been set, and nothing is stored.
    auto create = accessConnection(db, "tNew");
    create->setCreatedDestinationTable(true);
    EXPECT_EQ(errorOf([&] { z.setDestination(create); }), long(QEV_E_NOTSET));
    EXPECT_EQ(z.Destination(), nullptr);
    // A connection with no provider or database set fails the check. The caller gets the error
    // number, and the user sees message 538.
    EXPECT_EQ(errorOf([&] { z.setDestination(std::make_shared<clsConnection>()); }), long(QEV_E_CONNECTION));
    EXPECT_TRUE(w.site.shown(538));
}

TEST(Wizard, SourceAndDestination)
{
    WizardScope w;
    TempDir dir;
    const QString db = makeCustomerDb(dir.file("a.db"), defaultCustomers());
    cQEVWizard& z = *w.wizard;
    auto src = accessConnection(db, "tCustomer");
    // The flag makes sense only for a destination. setSource() clears it and sets the mode on the
    // caller's own object, because the connection is shared and not copied.
    src->setCreatedDestinationTable(true);
    z.setSource(src);
    EXPECT_EQ(src->Mode(), qevSource);
    EXPECT_FALSE(src->CreatedDestinationTable());
    z.setLockSource(true);
    EXPECT_TRUE(z.LockSource());
    // The table differs from the source's, but the database is the same, and that is enough for
    // the refusal. Unlike other refused connections, this one stays set.
    auto same = accessConnection(db, "tTarget");
    EXPECT_EQ(errorOf([&] { z.setDestination(same); }), long(QEV_E_SAMECONNECTION));
    EXPECT_EQ(z.Destination(), same); // kept, as the original did
    // The mode is set before the check runs, so even the refused connection carries it. The valid
    // source set earlier is not kept: Source() is null afterwards.
    auto misspelt = accessConnection(db, "tCustomr");
    EXPECT_EQ(errorOf([&] { z.setSource(misspelt); }), long(QEV_E_CONNECTION));
    EXPECT_EQ(misspelt->Mode(), qevSource);
    EXPECT_TRUE(w.site.shown(502));
    EXPECT_EQ(z.Source(), nullptr);
}

// The check of each kind of connection: which message refuses it.
struct CheckCase {
    const char* what;
    // Fills a new connection from the path of the customer database and the temporary folder. The
    // mode is left out because the loop sets it from the field below.
    std::function<void(clsConnection&, const QString& db, const QString& dir)> setUp;
    long mode;
    long message; // 0: accepted
};

// Runs the check on one connection per row and compares the message shown. New kinds of connection
// or refusals can be covered by adding a row.
TEST(Wizard, ControlConnectionDecisionTable)
{
    TempDir dir;
    const QString db = makeCustomerDb(dir.file("a.db"), defaultCustomers());
    // The text holds no comma, so the row that names a comma as its row delimiter must be refused
    // with 522.
    dir.write("nodelim.txt", "abc\ndef\n");
    const CheckCase cases[] = {
        {"access table", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_ACCESS); c.setDatabase(d); c.setTableName("tCustomer"); c.setTableType(qevTypeTable); }, qevSource, 0},
        {"access without table", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_ACCESS); c.setDatabase(d); }, qevSource, 536},
        {"access missing file", [](clsConnection& c, const QString&, const QString& f) { c.setProvider(CONN_ACCESS); c.setDatabase(f + "/none.db"); c.setTableName("t"); }, qevSource, 537},
        {"access misspelt table", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_ACCESS); c.setDatabase(d); c.setTableName("tCust"); c.setTableType(qevTypeTable); }, qevSource, 502},
        {"query of a missing column", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_ACCESS); c.setDatabase(d); c.setTableName("SELECT Code, Nope FROM tCustomer WHERE 1=1"); c.setTableType(qevTypeQuery); }, qevSource, 516},
        {"query of everything", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_ACCESS); c.setDatabase(d); c.setTableName("SELECT * FROM tCustomer"); c.setTableType(qevTypeQuery); }, qevSource, 0},
        {"query with a second statement", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_ACCESS); c.setDatabase(d); c.setTableName("SELECT * FROM tCustomer; DELETE FROM tCustomer"); c.setTableType(qevTypeQuery); }, qevSource, 553},
        {"dBASE", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_dBASE); c.setDatabase(d); c.setTableName("t"); }, qevSource, 538},
        {"Paradox", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_PARADOX); c.setDatabase(d); c.setTableName("t"); }, qevDestination, 538},
        {"destination to create", [](clsConnection& c, const QString& d, const QString&) { c.setProvider(CONN_ACCESS); c.setDatabase(d); c.setCreatedDestinationTable(true); }, qevDestination, 0},
        {"text source without delimiter", [](clsConnection& c, const QString&, const QString& f) { c.setProvider(CONN_TEXTFILE); c.setDatabase(f + "/nodelim.txt"); c.setRowDelimiter(qevComma); c.setFormatFile(qevDelimitedFile); }, qevSource, 522},
        {"delimited source with names", [](clsConnection& c, const QString&, const QString& f) { c.setProvider(CONN_TEXTFILE); c.setDatabase(f + "/nodelim.txt"); c.setRowDelimiter(qevCRLF); c.setFormatFile(qevDelimitedFile); c.setColumnNames("A"); }, qevSource, 536},
        {"fixed source without lengths", [](clsConnection& c, const QString&, const QString& f) { c.setProvider(CONN_TEXTFILE); c.setDatabase(f + "/nodelim.txt"); c.setRowDelimiter(qevCRLF); c.setFormatFile(qevFixedFile); c.setColumnNames("A"); }, qevSource, 536},
        {"text destination", [](clsConnection& c, const QString&, const QString& f) { c.setProvider(CONN_TEXTFILE); c.setDatabase(f + "/out.txt"); c.setRowDelimiter(qevCRLF); c.setFormatFile(qevDelimitedFile); }, qevDestination, 0},
        {"text without format", [](clsConnection& c, const QString&, const QString& f) { c.setProvider(CONN_TEXTFILE); c.setDatabase(f + "/out.txt"); }, qevDestination, 536},
    };
    for (const CheckCase& k : cases) {
        // A new wizard and site for each row keep connections and messages of one case out of the
        // next.
        WizardScope w;
        auto source = accessConnection(db, "tCustomer");
        // Destinations are checked with a source in place, since one that is still to be created
        // cannot be judged without it.
        if (k.mode == qevDestination)
            w.wizard->setSource(source);
        auto c = std::make_shared<clsConnection>();
        k.setUp(*c, db, dir.path());
        // Drops whatever the setup above reported, so that the messages examined below come from
        // the check alone.
        w.site.clear();
        c->setMode(k.mode);
        // Called directly, the check answers with false and a message. The setters turn the same
        // refusal into a thrown error.
        const bool ok = w.wizard->ControlConnection(c);
        EXPECT_EQ(ok, k.message == 0) << k.what;
        if (k.message) {
            // One refusal (a store that fails to open reports its error first).
            ASSERT_FALSE(w.site.messages.isEmpty()) << k.what;
            // Compares the last message, because an error from opening the store may come before
            // the refusal itself.
            EXPECT_EQ(w.site.messages.last().text, GetText(k.message)) << k.what;
            EXPECT_EQ(w.site.messages.last().style, vbExclamation) << k.what;
        }
    }
}

// The check for settings files is more lenient about a missing table name, which the full check
// refuses with 536. A name that is present must still exist, and its refusal is 540 here, not the
// 502 of the full check.
TEST(Wizard, ChecksFromASettingsFile)
{
    WizardScope w;
    TempDir dir;
    const QString db = makeCustomerDb(dir.file("a.db"), defaultCustomers());
    auto c = accessConnection(db, "");
    c->setMode(qevSource);
    EXPECT_TRUE(w.wizard->ControlConnectionInFileINI(c));
    EXPECT_FALSE(w.wizard->ControlConnection(c));
    EXPECT_TRUE(w.site.shown(536));
    c->setTableName("tCust");
    EXPECT_FALSE(w.wizard->ControlConnectionInFileINI(c));
    EXPECT_TRUE(w.site.shown(540));
}

// setDestination() fills in an empty table name on the connection it is given. A source table
// lends its own name, while a query has none to lend and gives "Risultati".
TEST(Wizard, DestinationToCreateTakesItsName)
{
    TwoDatabases files;
    const QString &db = files.source, &other = files.destination;
    for (long type : {long(qevTypeTable), long(qevTypeQuery)}) {
        WizardScope w;
        w.wizard->setSource(accessConnection(db, type == qevTypeTable ? "tCustomer" : "SELECT * FROM tCustomer", type));
        auto d = accessConnection(other, "");
        d->setCreatedDestinationTable(true);
        w.wizard->setDestination(d);
        EXPECT_EQ(d->TableName(), type == qevTypeTable ? "tCustomer" : "Risultati");
    }
}

// Walks through the results 1, -5 and -1 on one wizard. The order of the steps matters, because
// each call depends on the columns the earlier ones left loaded.
TEST(Wizard, BuildColumnsResultCodes)
{
    TwoDatabases files;
    const QString &db = files.source, &other = files.destination;
    WizardScope w;
    cQEVWizard& z = *w.wizard;
    z.setSource(accessConnection(db, "tCustomer"));
    z.setDestination(accessConnection(other, "tTarget"));
    // Not a source and a destination.
    EXPECT_EQ(z.BuildColumns(z.Destination(), z.Destination()), -5);
    EXPECT_TRUE(w.site.shown(534));
    EXPECT_FALSE(z.ExecutedMapping());
    EXPECT_EQ(z.BuildColumns(z.Source(), z.Destination()), 1);
    EXPECT_TRUE(z.ExecutedMapping());
    EXPECT_EQ(z.Source()->Columns()->Count(), 5);
    // The types are the numbers used by the type tables: the text column arrives as 202 with its
    // declared size of 20, and Visits as 20, the type that becomes "Decimal" in Jet.
    EXPECT_EQ(z.Source()->Columns()->Item("Code")->DataType, 202);
    EXPECT_EQ(z.Source()->Columns()->Item("Code")->Size, 20);
    EXPECT_FALSE(z.Source()->Columns()->Item("Code")->Nullable);
    EXPECT_EQ(z.Source()->Columns()->Item("Visits")->DataType, 20);
    // Both lists hold columns: 1 at once, whatever the arguments.
    EXPECT_EQ(z.BuildColumns(z.Destination(), z.Destination()), 1);
    // A destination table that vanished: its load fails.
    z.Destination()->Columns()->Clear();
    // The list had to be cleared first. With both lists still filled, BuildColumns() would return
    // 1 at once and never look for tGone.
    z.Destination()->setTableName("tGone");
    w.site.clear();
    EXPECT_EQ(z.BuildColumns(z.Source(), z.Destination()), -1);
    EXPECT_TRUE(w.site.shown(533));
    // A failed load also takes back the true left by the earlier success, so the flag always tells
    // about the latest outcome here.
    EXPECT_FALSE(z.ExecutedMapping());
}

TEST(Wizard, BuildColumnsCreatesTheDestinationTable)
{
    TwoDatabases files;
    const QString &db = files.source, &other = files.destination;
    WizardScope w;
    cQEVWizard& z = *w.wizard;
    z.setSource(accessConnection(db, "tCustomer"));
    // The space and the double quotes in the name test that it is quoted properly on its way into
    // CREATE TABLE and back.
    auto d = accessConnection(other, "tNew \"quoted\"");
    d->setCreatedDestinationTable(true);
    z.setDestination(d);
    // This call creates the table in the destination file and then fills the five columns of d, so
    // no separate step is needed.
    EXPECT_EQ(z.BuildColumns(z.Source(), z.Destination()), 1);
    EXPECT_EQ(d->Columns()->Count(), 5);
    // Opens the file on a connection of its own, so the test sees what was really stored and not
    // what the wizard remembers.
    localdb::Database check;
    check.open(other);
    EXPECT_TRUE(check.tableExists("tNew \"quoted\""));
    const auto info = check.columnInfo("tNew \"quoted\"");
    ASSERT_EQ(info.size(), 5);
    // The declared type is the type name followed by the size clause, so size 20 reads back as
    // "VarChar (20)".
    EXPECT_EQ(info[0].declaredType, "VarChar (20)");
    EXPECT_TRUE(info[0].notNull);
    EXPECT_EQ(info[2].declaredType, "Decimal"); // a 64-bit integer keeps its range
}

TEST(Wizard, DefaultMapping)
{
    TempDir dir;
    const QString db = makeCustomerDb(dir.file("a.db"), defaultCustomers());
    const QString other = dir.file("b.db");
    {
        // The block ends the life of this connection before any wizard opens the same file.
        localdb::Database d;
        localdb::OpenOptions o;
        o.createIfMissing = true;
        d.open(other, QString(), o);
        // No column here shares a name with the customer table, so only the position can pair
        // them. tSame has the same names in another order, so there position would pair wrongly.
        d.execute("CREATE TABLE tWide (A TEXT(20), B TEXT(20), C TEXT(20), D TEXT(20), E TEXT(20), F TEXT(20))", {});
        d.execute("CREATE TABLE tSame (Since DATETIME, Code TEXT(20), Name TEXT(100), Visits INTEGER, Turnover REAL)", {});
    }
    { // A query of three columns into six: three entries in the SELECT's order.
        WizardScope w;
        w.wizard->setSource(accessConnection(db, "SELECT Visits, Code, Name FROM tCustomer WHERE Visits > 0", qevTypeQuery));
        w.wizard->setDestination(accessConnection(other, "tWide"));
        // Mapping() is called without BuildColumns() before it and still finds the columns of both
        // sides.
        EXPECT_TRUE(w.wizard->Mapping());
        const auto& map = *w.wizard->Transformations();
        ASSERT_EQ(map.Count(), 3);
        // An entry's name is "tra", its position and the source column's name. Visits, Code and
        // Name go to A, B and C, and the columns D to F get no entry.
        EXPECT_EQ(map.Item(1)->Name, "tra1Visits");
        EXPECT_EQ(map.Item(2)->Name, "tra2Code");
        EXPECT_EQ(map.Item(3)->DestinationFields->Item(1)->Name, "C");
        // Compares pointers, not values: the entry refers to the very column object in the
        // source's list, so a change to one is seen in the other.
        EXPECT_EQ(map.Item(1)->SourceFields->Item(1).get(), w.wizard->Source()->Columns()->Item(1).get()); // shared
        EXPECT_TRUE(w.wizard->Mapping()); // a second call changes nothing
        EXPECT_EQ(map.Count(), 3);
    }
    { // Same names in another order: paired by name.
        WizardScope w;
        w.wizard->setSource(accessConnection(db, "tCustomer"));
        // Pairing by position would put Code into Since, a date column. The loop below therefore
        // compares the names within each entry and not the order of the entries.
        w.wizard->setDestination(accessConnection(other, "tSame"));
        EXPECT_TRUE(w.wizard->Mapping());
        const auto& map = *w.wizard->Transformations();
        ASSERT_EQ(map.Count(), 5);
        for (const auto& t : map.items())
            EXPECT_EQ(t->SourceFields->Item(1)->Name, t->DestinationFields->Item(1)->Name);
    }
}
