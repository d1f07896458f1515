// How the wizard window opens, by what the host set and locked on the wizard.
#include "QevText.h"
#include "WindowTestSupport.h"
#include "frmMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Dravello;

namespace {

// Checks the state a freshly built window shows for what the host has put on the wizard. Each case
// of the table has a setup function that fills the wizard, followed by the expected page, ribbon,
// buttons, Go caption and messages. The wizard has to be filled before the window is constructed,
// because the opening page and the captions are settled then. Further tests look at how a
// connection is displayed, at the way from the first page to the second and back, and at the
// Italian captions.
struct Opening {
    const char* name;
    std::function<void(WindowScope&, const QString& db)> setUp;
    int page;
    std::array<bool, 4> ribbon;
    bool back;
    bool goEnabled;
    long goCaption;
    std::array<bool, 2> databaseButtons, tableButtons;
    QStringList messages; // text ids shown, as texts
};

// Has the signature of a setup function, so the table can name it directly as a case. It relies on
// the test having created out.db beforehand.
void both(WindowScope& s, const QString& db)
{
    s.wizard().setSource(accessConnection(db, "tCustomer"));
    s.wizard().setDestination(accessConnection(s.dir.file("out.db"), "tTarget"));
}

} // namespace

TEST(Opening, StateFollowsWhatTheHostSet)
{
    // Go shows text 18 on the pages before Execution and text 21 on page 3. With a source alone
    // the window opens on page 1, where Go stays disabled for want of a destination.
    const QList<Opening> cases = {
        {"no connection", [](WindowScope&, const QString&) {}, 0, {true, true, false, false}, false, true, 18,
         {true, true}, {false, false}, {}},
        {"source only",
         [](WindowScope& s, const QString& db) { s.wizard().setSource(accessConnection(db, "tCustomer")); }, 1,
         {true, true, false, false}, true, false, 18, {true, true}, {true, false}, {}},
        {"locked destination",
         [](WindowScope& s, const QString& db) {
             s.wizard().setDestination(accessConnection(db, "tTarget"));
             // The lock disables the destination's database button, while the source side stays
             // free to be chosen.
             s.wizard().setLockDestination(true);
         },
         0, {true, true, false, false}, false, true, 18, {true, false}, {false, false}, {}},
        {"both", both, 0, {true, true, false, false}, false, true, 18, {true, true}, {true, true}, {}},
        {"columns already built",
         [](WindowScope& s, const QString& db) {
             both(s, db);
             // A failed ASSERT leaves this lambda and not the test, so the checks of the case
             // would still run.
             ASSERT_EQ(s.wizard().BuildColumns(s.wizard().Source(), s.wizard().Destination()), 1);
         },
         3, {true, true, true, true}, true, true, 21, {true, true}, {true, true}, {}},
        {"columns built, then a database dropped",
         [](WindowScope& s, const QString& db) {
             both(s, db);
             ASSERT_EQ(s.wizard().BuildColumns(s.wizard().Source(), s.wizard().Destination()), 1);
             // The built columns no longer have a database to go to: the window falls back to page
             // 0, reports text 530 and disables both table buttons.
             s.wizard().Destination()->setDatabase(QString());
         },
         0, {true, true, false, false}, false, true, 18, {true, true}, {false, false}, {GetText(530)}},
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScope s;
        const QString db = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
        // Must exist before setUp runs, since building the columns needs the tables on both sides.
        makeCustomerDb(s.dir.file("out.db"), {});
        c.setUp(s, db);
        // Drops messages from the setup, so that the final check sees those of the opening window.
        s.site().clear();
        frmMain w;
        EXPECT_EQ(w.frame().state().page, c.page);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w.ribSelection[size_t(i)]->isEnabled(), c.ribbon[size_t(i)]) << "ribbon " << i;
            EXPECT_EQ(w.ribSelection[size_t(i)]->isChecked(), i == c.page);
        }
        // The window is never shown, so isVisible() would be false for every control. isHidden()
        // tells whether the button itself was hidden.
        EXPECT_EQ(!w.cmdIndietro->isHidden(), c.back);
        EXPECT_FALSE(w.cmdAvanti->isHidden());
        EXPECT_EQ(w.cmdAvanti->isEnabled(), c.goEnabled);
        EXPECT_EQ(w.cmdAvanti->text(), GetText(c.goCaption));
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(w.sides[size_t(side)].cmdInsertConn->isEnabled(), c.databaseButtons[size_t(side)]) << "side " << side;
            EXPECT_EQ(w.sides[size_t(side)].cmdInsertTable->isEnabled(), c.tableButtons[size_t(side)]) << "side " << side;
        }
        EXPECT_EQ(s.site().texts(), c.messages);
    }
}

TEST(Opening, ShowsTheConnectionsWithoutTheirPasswords)
{
    WindowScope s;
    const QString db = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
    auto source = accessConnection(db, "tCustomer");
    source->setUser("reader");
    // Nine characters long, while the label shows eight stars: the number of stars does not follow
    // the password.
    source->setPassword("s3cret;pw");
    s.wizard().setSource(source);
    frmMain w;
    const frmMain::SideControls& c = w.sides[0];
    EXPECT_EQ(c.lblConnection->text(), "ACCESS");
    // The label holds the file name without its folder.
    EXPECT_EQ(c.lblDatabase->text(), "in.db");
    EXPECT_EQ(c.lblUser->text(), "reader");
    EXPECT_EQ(c.lblTable->text(), "tCustomer");
    // Only stars, and as many whatever the password: neither it nor its length is there.
    EXPECT_FALSE(c.lblPassword->text().contains("s3cret"));
    EXPECT_EQ(c.lblPassword->text(), QString(8, QLatin1Char('*')));
    EXPECT_EQ(c.lblPassword->focusPolicy(), Qt::NoFocus);
}

TEST(Opening, FirstPageLeadsToTheDestinationWhereGoWaitsForBothTables)
{
    WindowScope s;
    frmMain w;
    // Go is enabled on page 0 even without a connection; on page 1 it is disabled as long as the
    // tables are missing.
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    EXPECT_EQ(w.frame().state().page, 1);
    EXPECT_FALSE(w.cmdAvanti->isEnabled());
    EXPECT_FALSE(w.cmdIndietro->isHidden());
    QTest::mouseClick(w.cmdIndietro, Qt::LeftButton);
    EXPECT_EQ(w.frame().state().page, 0);
}

TEST(Opening, ItalianCaptions)
{
    WindowScope s;
    // Set before the window is built, because the captions are filled in from the wizard's
    // language at that moment.
    s.wizard().setLanguage(qevLanguageItalian);
    frmMain w;
    EXPECT_EQ(w.windowTitle(), "DRAVELLO - Version 1.0.1");
    EXPECT_EQ(w.ribSelection[0]->text(), "Origine");
    EXPECT_EQ(w.cmdAvanti->text(), "Avanti");
    EXPECT_EQ(w.cmdEsci->text(), "Esci");
}
