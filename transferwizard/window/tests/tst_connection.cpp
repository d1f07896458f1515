// The connection dialog: the Save button's checks in their order, what SetConnection
// writes, the kinds offered, and the dialog as a user fills it.
#include "ConnectionForm.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevText.h"
#include "WindowTestSupport.h"
#include "frmConnection.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QGroupBox>
#include <gtest/gtest.h>
#include <odbc/Odbc.h>

using namespace Dravello;

namespace {

// Fills only what every kind needs and leaves the other members at their defaults, so that each
// case states just the fields it is about.
ConnectionFields fields(long kind, const QString& database)
{
    ConnectionFields f;
    f.kind = kind;
    f.kindText = NameConnection(kind);
    f.database = database;
    return f;
}

} // namespace

TEST(Connection, SaveChecksInTheirOrder)
{
    struct Case {
        const char* name;
        // A function, because the fields may need files in the scope's folder or a destination set
        // up first; it runs once that scope exists.
        std::function<ConnectionFields(WindowScope&)> make;
        int side;
        long message; // 0: none
        bool close;
        bool cancelled;
    };
    // Several cases break more than one rule, and the message shows which check comes first. A
    // fixed-width source with neither a layout nor a file on disk reports 546, the layout, and not
    // 529, the missing file.
    const QList<Case> cases = {
        {"no kind, and nothing else either", [](WindowScope&) { return ConnectionFields(); }, SourceSide, 526, false, true},
        {"fixed text, no file name",
         [](WindowScope&) {
             ConnectionFields f = fields(CONN_TEXTFILE, QString());
             f.delimited = false;
             return f;
         },
         SourceSide, 526, false, true},
        {"fixed text source without a layout, file missing",
         [](WindowScope& s) {
             ConnectionFields f = fields(CONN_TEXTFILE, s.dir.file("missing.txt"));
             f.delimited = false;
             return f;
         },
         SourceSide, 546, false, true},
        {"server with a login of its own but no user",
         [](WindowScope&) {
             ConnectionFields f = fields(CONN_SQLServer, "sales");
             f.authentication = UserAuthentication;
             return f;
         },
         SourceSide, 524, false, true},
        {"server with the data source's login: no file to find",
         [](WindowScope&) { return fields(CONN_SQLServer, "sales"); }, SourceSide, 0, true, false},
        {"database file missing", [](WindowScope& s) { return fields(CONN_ACCESS, s.dir.file("none.db")); }, SourceSide,
         529, false, true},
        {"source text file without its row delimiter",
         [](WindowScope& s) {
             // The file's rows end in CRLF and it holds no semicolon, so the row delimiter chosen
             // next is not found in it.
             ConnectionFields f = fields(CONN_TEXTFILE, writeCsv(s.dir, "a.csv", {{"C1", "x", "1"}}));
             f.rowDelimiter = qevSemicolon;
             return f;
         },
         SourceSide, 522, false, true},
        {"destination text file: no preview",
         [](WindowScope& s) {
             // The same file and delimiter as in the case before, now on the destination side,
             // where the file's content is not checked against them.
             ConnectionFields f = fields(CONN_TEXTFILE, writeCsv(s.dir, "a.csv", {{"C1", "x", "1"}}));
             f.rowDelimiter = qevSemicolon;
             return f;
         },
         DestinationSide, 0, true, false},
        {"the other side's catalog, in other letters",
         [](WindowScope& s) {
             // The destination is written first with "sales"; the source then asks for "SALES" and
             // is still refused, so the comparison ignores case.
             clsConnection& d = *s.wizard().Destination();
             ConnectionFields other = fields(CONN_SQLServer, "sales");
             EXPECT_EQ(SetConnection(d, other, DestinationSide), 1);
             return fields(CONN_SQLServer, "SALES");
         },
         SourceSide, 525, false, true},
        {"fixed text source with a layout confirmed earlier",
         [](WindowScope& s) {
             connectionMemory().FixedColumnNames = "Code,Name";
             connectionMemory().FixedColumnLengths = "4,10";
             connectionMemory().FixedNumberColumns = 2;
             // Each line has 14 characters, as the remembered lengths 4 and 10 require: "C001",
             // then "Rossi" padded to 10.
             ConnectionFields f = fields(CONN_TEXTFILE, s.dir.write("fixed.txt", "C001Rossi     \r\nC002Bianchi   \r\n"));
             f.delimited = false;
             return f;
         },
         SourceSide, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScope s;
        // The memory is global and outlives a scope. It is emptied before make runs, because one
        // case fills it there.
        connectionMemory() = ConnectionMemory();
        const ConnectionFields f = c.make(s);
        // Drops whatever make itself reported, so that only the messages of saveConnection are
        // compared.
        s.site().clear();
        const SaveResult r = saveConnection(f, c.side, true);
        // Text 546 has a place to fill in, so it is compared with that place filled; the others
        // are compared as they stand.
        EXPECT_EQ(s.site().texts(), c.message ? QStringList{c.message == 546 ? FormatText(546, {GetText(69)}) : GetText(c.message)}
                                              : QStringList());
        EXPECT_EQ(r.close, c.close);
        EXPECT_EQ(r.connectionCancelled, c.cancelled);
        EXPECT_EQ(r.enableTableButton, c.close && !c.cancelled);
    }
    // The last case left a layout in the memory; later tests must not find it.
    connectionMemory() = ConnectionMemory();
}

TEST(Connection, TheOtherSidesFileIsRefused)
{
    WindowScope s;
    const QString shop = makeCustomerDb(s.dir.file("shop.db"), {});
    s.wizard().setDestination(accessConnection(shop, "tTarget"));
    // SetConnection answers with a number: 1 for written, 2 for nothing changed, 0 for refused, as
    // here where both sides name one file, and -1 for an error.
    EXPECT_EQ(SetConnection(*s.wizard().Source(), fields(CONN_ACCESS, shop), SourceSide), 0);
    EXPECT_TRUE(s.wizard().Source()->Database().isEmpty()); // nothing written
}

TEST(Connection, SetConnectionWritesTheFieldsAndSaysWhenNothingChanged)
{
    WindowScope s;
    const QString csv = writeCsv(s.dir, "in.csv", {{"C1", "Rossi", "3"}});
    ConnectionFields f = fields(CONN_TEXTFILE, csv);
    f.firstRow = true;
    f.columnDelimiter = 1; // ";"
    // The form holds the qualifier as the text of its list entry; the connection gets the bare
    // character, a double quote here.
    f.qualifierText = textQualifierTexts()[2];
    f.skipRows = "2";
    clsConnection& c = *s.wizard().Source();
    ASSERT_EQ(SetConnection(c, f, SourceSide), 1);
    EXPECT_EQ(c.ConType(), CONN_TEXTFILE);
    EXPECT_EQ(c.Database(), csv);
    // For a file, the path serves both as the database and as the connection's name.
    EXPECT_EQ(c.Name(), csv);
    EXPECT_EQ(c.ColumnDelimiter(), ";");
    EXPECT_EQ(c.TextQualifier(), "\"");
    // The form's true is stored as -1, so code that reads FirstRow must not compare it with 1.
    EXPECT_EQ(c.FirstRow(), -1);
    EXPECT_EQ(c.SkipRows(), 2);
    EXPECT_EQ(c.FormatFile(), qevDelimitedFile);
    EXPECT_EQ(c.Mode(), qevSource);

    // An ODBC source with the data source's own login; saved again unchanged: 2.
    clsConnection& d = *s.wizard().Destination();
    ConnectionFields server = fields(CONN_SQLServer, "sales");
    server.server = "central";
    ASSERT_EQ(SetConnection(d, server, DestinationSide), 1);
    // The authentication was left at its default, the data source's own login, so no user is
    // stored and no password will be asked for.
    EXPECT_TRUE(d.User().isEmpty());
    EXPECT_FALSE(d.AskPassword());
    // Saving the very same fields again must give 2 and not 1, so that a caller can tell a real
    // change.
    EXPECT_EQ(SetConnection(d, server, DestinationSide), 2);
    // A rows-to-skip text that is no number is an error, reported; nothing changes.
    f.skipRows = "x2";
    s.site().clear();
    EXPECT_EQ(SetConnection(c, f, SourceSide), -1);
    EXPECT_EQ(s.site().messages.size(), 1);
    EXPECT_EQ(s.site().messages.first().style, vbCritical);
}

TEST(Connection, KindsOffered)
{
    QStringList sources, destinations;
    for (const KindEntry& k : FillSourceKinds())
        sources << k.text;
    for (const KindEntry& k : FillDestinationKinds())
        destinations << k.text;
    QStringList files{"ACCESS", "EXCEL 3.0", "EXCEL 4.0", "EXCEL 5.0", "EXCEL 97-2000"};
    // Only the sources have a sixth fixed entry, the HTML page; the first five are the same on
    // both sides and in the same order.
    EXPECT_EQ(sources.mid(0, 6), files + QStringList{"HTML SOURCE"});
    EXPECT_EQ(destinations.mid(0, 5), files); // an HTML page is not written
    EXPECT_EQ(sources.last(), "TEXT FILE");
    // The server kind only with an ODBC driver to reach it.
    EXPECT_EQ(sources.contains("SQL SERVER"), !odbc::drivers().isEmpty());
}

TEST(Connection, DialogShowsWhatEachKindNeeds)
{
    WindowScope s;
    globals().SqlServerNames = {"central", "branch"};
    frmConnection d(DestinationSide, false);
    EXPECT_EQ(d.lblTitolo->text(), GetText(31));
    // Nothing is asked for until a kind has been chosen.
    EXPECT_TRUE(d.Frame1->isHidden());
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is emitted by hand to run the dialog's reaction.
    auto choose = [&](const QString& kind) {
        const int at = d.cmbConnection->findText(kind);
        ASSERT_GE(at, 0) << kind.toStdString();
        d.cmbConnection->setCurrentIndex(at);
        emit d.cmbConnection->activated(at);
    };
    choose("ACCESS");
    EXPECT_FALSE(d.Frame1->isHidden());
    EXPECT_FALSE(d.cmdCreateDestination->isHidden()); // a new database, for a destination
    EXPECT_FALSE(d.frameUserPass->isHidden());
    EXPECT_TRUE(d.fraFileTesto->isHidden());
    choose("TEXT FILE");
    EXPECT_FALSE(d.fraFileTesto->isHidden());
    EXPECT_TRUE(d.cmdPreview->isHidden()); // no preview, layout or rows to skip for a destination
    EXPECT_TRUE(d.cmdProperty->isHidden());
    EXPECT_TRUE(d.txtSkipRows->isHidden());
    // The kind is in the list only where an ODBC driver is installed, so this part is skipped on
    // other machines.
    if (d.cmbConnection->findText("SQL SERVER") >= 0) {
        choose("SQL SERVER");
        // Chosen twice on purpose: the two names set above must not be added again, which would
        // make four.
        choose("SQL SERVER");
        EXPECT_EQ(d.txtServer->count(), 2); // filled once
        EXPECT_TRUE(d.optAutentication[DataSourceAuthentication]->isChecked());
        EXPECT_FALSE(d.txtUser->isEnabled());
        EXPECT_EQ(d.optAutentication[DataSourceAuthentication]->text(), GetText(74));
        // The user box follows the login choice: disabled while the data source's login is used,
        // enabled for one of the user's own.
        QTest::mouseClick(d.optAutentication[UserAuthentication], Qt::LeftButton);
        EXPECT_TRUE(d.txtUser->isEnabled());
        EXPECT_EQ(d.txtPassword->echoMode(), QLineEdit::Password);
    }
}

TEST(Connection, NewCreatesAnEmptyDatabaseAndLeavesAnExistingFileAlone)
{
    WindowScope s;
    frmConnection d(DestinationSide, false);
    // The dialog is made the active window first, so that clicks and focus act as they would for a
    // user.
    activate(&d);
    const int at = d.cmbConnection->findText("ACCESS");
    d.cmbConnection->setCurrentIndex(at);
    emit d.cmbConnection->activated(at);
    const QString fresh = s.dir.file("new.db");
    const QString existing = s.dir.write("old.db", "not a database");
    // One answer for each click, in this order: a path with no file yet, then a file that already
    // has content.
    s.files.answers = {fresh, existing};
    QTest::mouseClick(d.cmdCreateDestination, Qt::LeftButton);
    QTest::mouseClick(d.cmdCreateDestination, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(fresh));
    // The mask keeps just the read rights of the group and of others; both must be off, so those
    // accounts cannot read the new database.
    EXPECT_EQ(QFileInfo(fresh).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The second click must leave the file's content byte for byte, although its path was picked
    // for a new database.
    EXPECT_EQ(old.readAll(), "not a database");
    EXPECT_TRUE(s.site().messages.isEmpty());
    // After the existing file was picked, the path box is empty and no message has been shown.
    EXPECT_TRUE(d.txtDatabase->text().isEmpty());
}

TEST(Connection, IgnoreRowsMustBeDigits)
{
    WindowScope s;
    frmConnection d(SourceSide, false);
    activate(&d);
    const int at = d.cmbConnection->findText("TEXT FILE");
    d.cmbConnection->setCurrentIndex(at);
    emit d.cmbConnection->activated(at);
    d.txtSkipRows->setFocus();
    d.txtSkipRows->selectAll();
    QTest::keyClicks(d.txtSkipRows, "1a");
    // Moving the focus away is what runs the check on the rows to skip, so no button is pressed
    // here. It depends on the dialog being active.
    d.txtDatabase->setFocus();
    EXPECT_EQ(s.site().texts(), QStringList{FormatText(545, {GetText(36)})});
    // The refused text stays in the box for the user to correct.
    EXPECT_EQ(d.txtSkipRows->text(), "1a");
    s.site().clear();
    d.txtSkipRows->setFocus();
    d.txtSkipRows->clear();
    d.txtDatabase->setFocus();
    // An emptied box counts as no rows to skip: it becomes "0" and nothing is reported.
    EXPECT_EQ(d.txtSkipRows->text(), "0");
    EXPECT_TRUE(s.site().messages.isEmpty());
}

TEST(Connection, SavedThroughTheDialog)
{
    WindowScope s;
    const QString db = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
    frmConnection d(SourceSide, true);
    activate(&d);
    const int at = d.cmbConnection->findText("ACCESS");
    d.cmbConnection->setCurrentIndex(at);
    emit d.cmbConnection->activated(at);
    // The search button opens a file dialog; the scripted one returns this path, which then
    // appears in the database box.
    s.files.answers = {db};
    QTest::mouseClick(d.cmdSearch, Qt::LeftButton);
    EXPECT_EQ(d.txtDatabase->text(), db);
    QTest::mouseClick(d.cmdInsert, Qt::LeftButton);
    // A save is seen in two places: the dialog's result, which allows the table button, and the
    // wizard's source connection, which now holds the path and kind.
    EXPECT_EQ(d.result().connectionCancelled, false);
    EXPECT_TRUE(d.result().enableTableButton);
    EXPECT_EQ(s.wizard().Source()->Database(), db);
    EXPECT_EQ(s.wizard().Source()->ConType(), CONN_ACCESS);
    // Opened again, it shows the connection as stored.
    frmConnection again(SourceSide, false);
    activate(&again);
    EXPECT_EQ(again.cmbConnection->currentText(), "ACCESS");
    EXPECT_EQ(again.txtDatabase->text(), db);
    QTest::mouseClick(again.cmdExit, Qt::LeftButton);
    // Leaving with Exit counts as cancelled even though the dialog opened on a complete stored
    // connection.
    EXPECT_TRUE(again.result().connectionCancelled);
}
