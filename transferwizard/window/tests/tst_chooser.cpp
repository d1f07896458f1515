// The table and query chooser: the entries it offers, the checks of a source query, and
// the name and columns of a new destination table.
#include "Catalog.h"
#include "QevGlobals.h"
#include "QevText.h"
#include "TableChooser.h"
#include "WindowTestSupport.h"
#include "frmTabelle.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Dravello;

namespace {

// Both databases come from the same fixture, so each holds tCustomer and tTarget. The source has
// the default customers and starts on tCustomer; the destination is given no customers and starts
// on tTarget.
struct ChooserScope {
    WindowScope s;
    QString source, destination;
    ChooserScope()
    {
        source = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
        destination = makeCustomerDb(s.dir.file("out.db"), {});
        s.wizard().setSource(accessConnection(source, "tCustomer"));
        s.wizard().setDestination(accessConnection(destination, "tTarget"));
    }
    TableChooser open(int side)
    {
        // The chooser works on the database that is open, so the side's own must be opened before
        // the chooser is built.
        OpenDatabase(side == SourceSide ? *s.wizard().Source() : *s.wizard().Destination());
        return TableChooser(side);
    }
};

} // namespace

TEST(Chooser, QueryChecks)
{
    struct Case {
        QString query;
        long message;   // 0: accepted
        int start, length; // the selection after a refusal
    };
    const QString wrongTable = "SELECT Code FROM tNothing";
    // Start and length mark the part of the query at fault; -1 and 0 mean no selection. The
    // unknown table is marked alone: the query has 25 characters, so its 8-character name starts
    // at 17. Other refusals mark the whole query without its outer blanks: "  SELECT Code FROM  "
    // gives 0 and 16.
    const QList<Case> cases = {
        {"", 515, -1, 0},
        {"SELECT Code", 517, 0, 11},
        {"  SELECT Code FROM  ", 517, 0, 16},
        {wrongTable, 502, int(wrongTable.size()) - 8, 8},
        {"SELECT Code, Town FROM tCustomer", 516, 0, 32},
        {"SELECT Code AS X FROM tCustomer", 516, 0, 31},
        {"SELECT * FROM tCustomer; DELETE FROM tCustomer", 553, 0, 46},
        {"SELECT Code, Name FROM tCustomer", 0, -1, 0},
        {"SELECT * FROM tCustomer WHERE Visits > 1", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        // A new scope for each case, since an accepted query is written to the source connection
        // and messages accumulate in the site.
        ChooserScope cs;
        TableChooser chooser = cs.open(SourceSide);
        const TableChooser::Outcome o = chooser.select("tCustomer", true, true, c.query);
        const clsConnection& src = *cs.s.wizard().Source();
        // A refusal gives exactly one message and leaves both the connection and the chooser's
        // result as they were. Only the empty query (515) is reported as information.
        if (c.message) {
            EXPECT_EQ(cs.s.site().texts(), QStringList{GetText(c.message)});
            EXPECT_EQ(cs.s.site().messages.first().style, c.message == 515 ? vbInformation : vbExclamation);
            EXPECT_FALSE(o.close);
            EXPECT_EQ(o.selectionStart, c.start);
            EXPECT_EQ(o.selectionLength, c.length);
            EXPECT_EQ(src.TableName(), "tCustomer");
            EXPECT_FALSE(chooser.result().sourceChosen);
        } else {
            EXPECT_TRUE(cs.s.site().messages.isEmpty()) << cs.s.site().texts().join("|").toStdString();
            EXPECT_TRUE(o.close);
            // An accepted query is stored where a table's name would be; the table type tells the
            // two apart.
            EXPECT_EQ(src.TableName(), c.query);
            EXPECT_EQ(src.TableType(), qevTypeQuery);
            EXPECT_TRUE(chooser.result().sourceChosen);
            EXPECT_EQ(chooser.result().sourceUnchanged, false);
        }
    }
}

TEST(Chooser, TheSameTableOrQueryAgainIsUnchanged)
{
    ChooserScope cs;
    TableChooser chooser = cs.open(SourceSide);
    // The scope has already put the source on tCustomer, so this choice closes the chooser but
    // counts as no change.
    EXPECT_TRUE(chooser.select("tCustomer", true, false, QString()).close);
    EXPECT_EQ(chooser.result().sourceUnchanged, true);
    TableChooser other = cs.open(SourceSide);
    EXPECT_TRUE(other.select("tTarget", false, false, QString()).close);
    EXPECT_EQ(other.result().sourceUnchanged, false);
    EXPECT_EQ(cs.s.wizard().Source()->TableName(), "tTarget");
}

TEST(Chooser, NewTableEntryOnlyWithASourceDatabase)
{
    ChooserScope cs;
    TableChooser chooser = cs.open(DestinationSide);
    EXPECT_EQ(chooser.subTable().value(0), GetText(68));
    EXPECT_TRUE(chooser.subTable().contains("tTarget"));
    // The same chooser is asked again, so the list must follow the source connection as it is at
    // each call.
    cs.s.wizard().Source()->setDatabase(QString());
    EXPECT_FALSE(chooser.subTable().contains(GetText(68)));
}

TEST(Chooser, ProposedNewTableNames)
{
    ChooserScope cs;
    clsConnection& src = *cs.s.wizard().Source();
    // A table passes on its own name. A query has none to pass on and gets a fixed one, and a text
    // file gives its name without folder and extension.
    EXPECT_EQ(TableChooser::proposedName(src), "tCustomer");
    src.setTableType(qevTypeQuery);
    EXPECT_EQ(TableChooser::proposedName(src), "Risultati");
    EXPECT_EQ(TableChooser::proposedName(*csvConnection("/data/in/customers.csv")), "customers");
}

TEST(Chooser, NewTableFromTheSourceColumns)
{
    ChooserScope cs;
    TableChooser chooser = cs.open(DestinationSide);
    // Choosing the "new table" entry itself takes the name and columns from the source, here
    // tCustomer.
    const TableChooser::Outcome o = chooser.select(GetText(68), true, false, QString());
    ASSERT_TRUE(o.close) << cs.s.site().texts().join("|").toStdString();
    const clsConnection& d = *cs.s.wizard().Destination();
    EXPECT_EQ(d.TableName(), "tCustomer");
    EXPECT_TRUE(d.CreatedDestinationTable());
    EXPECT_TRUE(NewTableRequested());
    // The destination holds a tCustomer already (the fixture makes both tables).
    EXPECT_TRUE(globals().NewTableNameExists);
    // One entry for each source column, the column's name first.
    ASSERT_EQ(globals().NewTableColumns.size(), 5);
    EXPECT_EQ(globals().NewTableColumns[0].value(0), "Code");
    EXPECT_TRUE(chooser.result().destinationChosen);
    EXPECT_EQ(chooser.result().destinationUnchanged, false);

    // Then an existing table: the request for a new one is withdrawn.
    TableChooser again = cs.open(DestinationSide);
    EXPECT_TRUE(again.select("tTarget", false, false, QString()).close);
    // d still refers to the wizard's destination, so it shows what the second chooser wrote.
    EXPECT_FALSE(d.CreatedDestinationTable());
    EXPECT_FALSE(NewTableRequested());
}

TEST(Chooser, NewTableNeedsASourceTable)
{
    ChooserScope cs;
    // With no table or query on the source there are no columns to copy, so the choice is refused
    // and the query box is asked for.
    cs.s.wizard().Source()->setTableName(QString());
    TableChooser chooser = cs.open(DestinationSide);
    const TableChooser::Outcome o = chooser.select(GetText(68), true, false, QString());
    EXPECT_FALSE(o.close);
    EXPECT_TRUE(o.showQueryBox);
    EXPECT_EQ(cs.s.site().texts(), QStringList{GetText(518)});
}

TEST(Chooser, DialogPathsAndItsCloseBox)
{
    ChooserScope cs;
    // This flag is shared by all choosers, so it is put back to the state of a first opening,
    // whatever earlier tests left in it.
    TableChooser::UnloadAllowed() = false;
    OpenDatabase(*cs.s.wizard().Source());
    frmTabelle d(SourceSide);
    d.show();
    EXPECT_EQ(d.label1->text(), GetText(47));
    EXPECT_EQ(d.List1->currentItem()->text(), "tCustomer"); // the stored table is current
    // The first opening refuses its close box until Select or Undo was used.
    d.close();
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(d.ribSelection[1], Qt::LeftButton);
    EXPECT_FALSE(d.txtScript->isHidden());
    EXPECT_TRUE(d.List1->isHidden());
    QTest::keyClicks(d.txtScript, "SELECT Code FROM tCustomer");
    // The accepted query closes the dialog, and using Select also lifts the refusal of the close
    // box for later openings.
    QTest::mouseClick(d.cmdSeleziona, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(cs.s.wizard().Source()->TableName(), "SELECT Code FROM tCustomer");
    // Opened again on the stored query; now its close box closes it.
    OpenDatabase(*cs.s.wizard().Source());
    frmTabelle again(SourceSide);
    again.show();
    EXPECT_TRUE(again.ribSelection[1]->isChecked());
    EXPECT_EQ(again.txtScript->toPlainText(), "SELECT Code FROM tCustomer");
    again.close();
    EXPECT_FALSE(again.isVisible());
    // Leaving by the close box chooses nothing, although the dialog opened on a stored query.
    EXPECT_FALSE(again.result().sourceChosen);
}
