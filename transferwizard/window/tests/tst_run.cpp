// Transfers run from the window as a user runs them: a CSV file into a new SQLite table
// with a constant, a Cancel that leaves the destination as it was, and a PostgreSQL
// table whose rows are replaced.
#include "ExecutionRun.h"
#include "QevText.h"
#include "WindowTestSupport.h"
#include "frmConnection.h"
#include "frmMain.h"
#include "frmTabelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <odbc/Odbc.h>

using namespace Dravello;

namespace {

// Runs complete transfers through the window's own controls and checks the result in the
// destination database as well as on the Execution page. Small helpers imitate the user: choosing
// from a list by keyboard, double-clicking a grid cell, producing many rows. Steps inside modal
// dialogs are scripted before the click that opens the dialog, since that click blocks until it
// closes. The tests cover a CSV file copied into a new table, a cancelled run, and the replacement
// of rows on a server; a separate one covers the progress bar's maximum.
void chooseIn(QComboBox* box, const QString& text)
{
    box->setFocus();
    for (int i = 0; i <= box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), text);
}

// The cell's rectangle is in viewport coordinates, so the events go to the viewport and not to the
// view. The final settle lets the editor open before the caller goes on.
void doubleClick(MappingView* view, int row, int column)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    // A double click is a press and release, then the second press as a double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
}

// Row i is "K" + i, "Customer " + i and i itself, so any copied row can be checked from its
// number.
QList<QStringList> manyCustomers(int n)
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{QStringLiteral("K%1").arg(i), QStringLiteral("Customer %1").arg(i), QString::number(i)};
    return rows;
}

} // namespace

// The bar's maximum after each notification of rows processed, then at the finish.
TEST(Run, ProgressMaximumRule)
{
    struct Case {
        QList<qint64> counts;
        QList<double> maximums;
    };
    // The maximum starts at 10000 and doubles when the count reaches it: 9000 leaves it, 10000
    // makes it 20000, and 20000 makes it 40000.
    const QList<Case> cases = {
        {{1000, 2000, 2500}, {10000, 10000, 10000}},
        {{1000, 9000, 10000, 11000, 20000, 21000}, {10000, 10000, 20000, 20000, 40000, 40000}},
        {{500}, {10000}},
    };
    for (const Case& c : cases) {
        ProgressRule rule;
        rule.start();
        for (qsizetype i = 0; i < c.counts.size(); ++i) {
            rule.progress(c.counts[i]);
            EXPECT_EQ(rule.maximum, c.maximums[i]) << "after " << c.counts[i] << " rows";
            EXPECT_EQ(rule.value, double(c.counts[i]));
        }
        // Finishing fills the bar: after 2500 rows the value jumps to the maximum of 10000.
        rule.finish();
        EXPECT_EQ(rule.value, rule.maximum);
    }
}

TEST(Run, CsvIntoANewSqliteTableWithAConstant)
{
    WindowScope s;
    const QString csv = writeCsv(s.dir, "customers.csv", manyCustomers(2500));
    const QString target = s.dir.file("target.db");
    frmMain w;
    activate(&w);

    ModalScript sourceSteps;
    sourceSteps.then<frmConnection>([&](frmConnection* d) {
        chooseIn(d->cmbConnection, "TEXT FILE");
        QTest::keyClicks(d->txtDatabase, csv);
        // The first line of the file then supplies the column names instead of being a row, as the
        // 2500 rows counted at the end confirm.
        QTest::mouseClick(d->chkFirstRow, Qt::LeftButton);
        QTest::mouseClick(d->cmdInsert, Qt::LeftButton);
    });
    QTest::mouseClick(w.sides[0].cmdInsertConn, Qt::LeftButton);
    ASSERT_TRUE(sourceSteps.done());
    EXPECT_TRUE(s.site().messages.isEmpty()) << s.site().texts().join("|").toStdString();
    EXPECT_EQ(w.sides[0].lblConnection->text(), "TEXT FILE");
    EXPECT_TRUE(w.sides[0].cmdInsertTable->isHidden()); // a text file has no table to choose

    // Two answers, because both Create and Search ask for a file, and both are to give the same
    // path.
    s.files.answers = {target, target};
    ModalScript destinationSteps;
    // Insert in the connection dialog leads on to the table dialog, so one click on the window
    // runs both steps in turn.
    destinationSteps
        .then<frmConnection>([&](frmConnection* d) {
            chooseIn(d->cmbConnection, "ACCESS");
            QTest::mouseClick(d->cmdCreateDestination, Qt::LeftButton);
            QTest::mouseClick(d->cmdSearch, Qt::LeftButton);
            QTest::mouseClick(d->cmdInsert, Qt::LeftButton);
        })
        .then<frmTabelle>([&](frmTabelle* t) {
            EXPECT_EQ(t->List1->item(0)->text(), GetText(68));
            // The first entry stands for a new table. It takes its name from the CSV file:
            // customers.csv becomes "customers".
            t->List1->setCurrentRow(0);
            QTest::mouseClick(t->cmdSeleziona, Qt::LeftButton);
        });
    QTest::mouseClick(w.sides[1].cmdInsertConn, Qt::LeftButton);
    ASSERT_TRUE(destinationSteps.done());
    EXPECT_EQ(w.sides[1].lblTable->text(), "customers");

    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(w.frame().state().page, 2);
    ASSERT_EQ(w.CreateTable(), 1);
    ASSERT_EQ(w.mappingModel->rowCount(), 3);
    // Visits gives way to a constant Region.
    activate(&w); // the dialogs were the active windows
    doubleClick(w.tdbMain, 2, ColSource);
    // The Source cell's list, opened at once.
    auto* sources = w.tdbMain->findChild<QComboBox*>("mappingEditor0");
    ASSERT_NE(sources, nullptr);
    // Home selects the first entry of the source list, the constant. The Constant column then
    // appears and takes the cursor, so the value can be typed directly.
    QTest::keyClick(sources, Qt::Key_Home);
    settle();
    EXPECT_FALSE(w.tdbMain->isColumnHidden(ColConstant));
    EXPECT_EQ(w.tdbMain->currentIndex().column(), ColConstant);
    typeKeys("Nord\n");
    doubleClick(w.tdbMain, 2, ColDestination);
    // Selects the old name in the cell's editor, so that typing replaces it instead of adding to
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    typeKeys("Region\n");
    settle();
    EXPECT_EQ(w.mappingModel->data(w.mappingModel->index(2, ColDestination), Qt::DisplayRole), "Region");

    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(w.frame().state().page, 3) << s.site().texts().join("|").toStdString();
    EXPECT_EQ(w.lblRTable2->text(), "customers");
    EXPECT_EQ(s.wizard().Transformations()->Count(), 3);
    // Starts as true, so the check below also fails if the hook never runs.
    bool busyBehindTheMessage = true;
    // Called while the closing message is open. A maximum of 0 would be Qt's busy display, so the
    // page must already have left its running state by then.
    s.site().whileShown = [&] { busyBehindTheMessage = !w.cmdCancel->isHidden() || w.ProgressBar1->maximum() == 0; };
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    // The hook refers to local variables of this test and is removed before they go out of scope.
    s.site().whileShown = nullptr;
    EXPECT_EQ(s.site().texts(), QStringList{GetText(504)});
    EXPECT_FALSE(busyBehindTheMessage) << "the page still shows the run behind the closing message";
    // Counts the transfer and not its rows: 2500 rows give 1.
    EXPECT_EQ(s.wizard().CountCorrectImport(), 1);
    const QList<QStringList> rows = sqliteRows(target, "SELECT Code, Name, Region FROM customers ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2500);
    EXPECT_EQ(rows[0], (QStringList{"K0", "Customer 0", "Nord"}));
    // One step per progress notification (1000, 2000, then the end), all completed.
    ASSERT_EQ(w.lstSteps->topLevelItemCount(), 3);
    EXPECT_EQ(w.lstSteps->topLevelItem(2)->text(2), GetText(71));
    // 2500 rows never reach the first maximum, so it is still 10000, and finishing has set the
    // value to the same number.
    EXPECT_EQ(w.ProgressBar1->maximum(), 10000);
    EXPECT_EQ(w.ProgressBar1->value(), 10000);
    EXPECT_TRUE(w.cmdCancel->isHidden());
}

TEST(Run, CancelLeavesTheDestinationAsItWas)
{
    WindowScope s;
    QList<QStringList> source;
    // 3000 rows are enough for a progress notification, which comes every 1000 rows, to arrive
    // while the copy is still running. The two added fields fill the table's remaining columns.
    for (const QStringList& r : manyCustomers(3000))
        source << QStringList{r[0], r[1], r[2], "", ""};
    const QString in = makeCustomerDb(s.dir.file("in.db"), source);
    const QString out = makeCustomerDb(s.dir.file("out.db"), {{"OLD1", "Old", "1", "", ""}});
    s.wizard().setSource(accessConnection(in, "tCustomer"));
    s.wizard().setDestination(accessConnection(out, "tCustomer"));
    frmMain w;
    w.show();
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(w.frame().state().page, 2);
    ASSERT_FALSE(w.fraOption->isHidden());
    QTest::mouseClick(w.optHowModifyTable[0], Qt::LeftButton); // replace the rows
    EXPECT_TRUE(s.wizard().ReplaceDestinationRows());
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(w.frame().state().page, 3);
    // Leaving the Mapping page deleted nothing: the rows go with the copy.
    EXPECT_EQ(sqliteRows(out, "SELECT Code FROM tCustomer"), QList<QStringList>{{"OLD1"}});

    bool sawRunningState = false;
    // Connected before the run starts and called from within it, so Cancel is clicked while the
    // copy is going on. Later notifications return at once, which keeps it to a single click.
    QObject::connect(&s.wizard(), &cQEVWizard::OnProgress, &w, [&] {
        if (sawRunningState)
            return;
        sawRunningState = true;
        EXPECT_FALSE(w.cmdCancel->isHidden());
        EXPECT_FALSE(w.cmdEsci->isEnabled());
        EXPECT_FALSE(w.ribSelection[0]->isEnabled());
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        // Cancel is disabled by its own click, so a second request cannot follow while the run
        // winds down.
        EXPECT_FALSE(w.cmdCancel->isEnabled());
    });
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    EXPECT_TRUE(sawRunningState);
    EXPECT_EQ(s.site().texts(), QStringList{GetText(557)});
    // The old row is back with its name and no new row remains: deleting and copying are undone
    // together.
    EXPECT_EQ(sqliteRows(out, "SELECT Code, Name FROM tCustomer"), (QList<QStringList>{{"OLD1", "Old"}}));
    EXPECT_EQ(s.wizard().CountCorrectImport(), 0);
    const int n = w.lstSteps->topLevelItemCount();
    ASSERT_GE(n, 1);
    // The last step carries text 70, where a completed one shows text 71.
    EXPECT_EQ(w.lstSteps->topLevelItem(n - 1)->text(2), GetText(70));
    EXPECT_TRUE(w.cmdEsci->isEnabled());
}

TEST(Run, ReplacesTheRowsOfAPostgreSqlTable)
{
    const std::optional<PgServer> pg = pgServer();
    // A missing server fails the test where one is required and skips it otherwise. Both macros
    // return, so pg is not read when it is empty.
    if (!pg) {
        if (pgServerRequired())
            FAIL() << "testsupport/pgserver is not running";
        GTEST_SKIP() << "no PostgreSQL test server";
    }
    // A connection of the test's own, apart from the wizard's. It prepares the table and later
    // reads what the transfer left there.
    odbc::Connection server;
    server.connect(odbc::connectionString({{"DSN", pg->dsn}, {"UID", pg->user}, {"PWD", pg->password}}));
    // Removes a table left over from an earlier run, which would make the CREATE fail.
    server.execute("DROP TABLE IF EXISTS \"tWindowCopy\"");
    server.execute("CREATE TABLE \"tWindowCopy\" (\"Code\" varchar(20) NOT NULL, \"Name\" varchar(100), \"Visits\" integer)");
    server.execute("INSERT INTO \"tWindowCopy\" VALUES ('OLD1', 'Old', 1)");

    WindowScope s;
    s.wizard().setSource(accessConnection(makeCustomerDb(s.dir.file("in.db"), defaultCustomers()), "tCustomer"));
    auto d = std::make_shared<clsConnection>();
    d->setProvider(CONN_SQLServer);
    // The data source name serves as both server and database, since the connection is made
    // through ODBC.
    d->setServer(pg->dsn);
    d->setDatabase(pg->dsn);
    d->setUser(pg->user);
    d->setPassword(pg->password);
    d->setTableName("tWindowCopy");
    d->setTableType(qevTypeTable);
    s.wizard().setDestination(d);
    frmMain w;
    w.show();
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    ASSERT_EQ(w.frame().state().page, 2);
    ASSERT_EQ(w.mappingModel->rowCount(), 5); // three destination columns, five source columns
    // Chooses to replace the rows, so OLD1 must be missing from the result.
    QTest::mouseClick(w.optHowModifyTable[0], Qt::LeftButton);
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    bool busyBehindTheMessage = true;
    s.site().whileShown = [&] { busyBehindTheMessage = !w.cmdCancel->isHidden() || w.ProgressBar1->maximum() == 0; };
    QTest::mouseClick(w.cmdAvanti, Qt::LeftButton);
    s.site().whileShown = nullptr;
    EXPECT_EQ(s.site().texts(), QStringList{GetText(504)});
    EXPECT_FALSE(busyBehindTheMessage) << "the page still shows the run behind the closing message";
    // Sorted, because without ORDER BY the server may return the rows in any order and the
    // comparison depends on it.
    odbc::Cursor rows = server.query("SELECT \"Code\", \"Visits\" FROM \"tWindowCopy\" ORDER BY \"Code\"");
    QStringList got;
    while (rows.next())
        got << rows.value(0).toString() + "=" + rows.value(1).toString();
    EXPECT_EQ(got, (QStringList{"C001=12", "C002=3", "C003=0"}));
}
