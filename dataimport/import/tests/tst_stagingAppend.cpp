// The append of staged rows: append and replace, the staging table emptied, the
// derived codes, the summary of the sell-out kept right, and a replace that
// fails or is killed halfway leaving the old rows whole.
#include "ImportFixture.h"
#include "StagingAppend.h"

#include <platform/Error.h>

#include <QProcess>

namespace {

class StagingAppendTest : public ImportFixture {
protected:
    // The calendar {1, 0} is the plain calendar year, so the expected periods can be read off the
    // month: 200403 gives year 2004 and quarter 200401.
    void append(ImportKind kind, bool replace)
    {
        localdb::Database conn = db->connect();
        StagingAppend::AppendImportedRows(conn, kind, replace, {1, 0});
    }
    // Year and quarter are already right for the calendar that append uses, so recomputing the
    // periods does not alter this row.
    void oldSellout()
    {
        db->exec(QStringLiteral("INSERT INTO tSellout (fCustomer_ID, fMonth, fYear, fQuarter, fValue, fQuantity) VALUES"
                                " ('OLD', '200201', '2002', '200201', 100, 1)"));
    }
};

// IT with MI becomes sub-region 015, region 03 and Nielsen 2. OLD already holds 015, which is no
// link code, so it keeps it and gets no region. The empty second free field must arrive as null.
TEST_F(StagingAppendTest, CustomersAppendedWithTheirGeographyAndTheStagingEmptied)
{
    addCustomer(QStringLiteral("OLD"), QStringLiteral("Old"));
    stageCustomer(QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("IT"), QStringLiteral("MI"),
                  {QStringLiteral("gold"), QVariant(), QStringLiteral("north")});
    append(ImportKind::Customers, false);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT fCustomer_ID, fCompany, fCountry, fSubRegion_cd, fRegion_cd, fNielsen_cd,"
                            " fGroup1, fGroup2, fGroup3 FROM tCustomer ORDER BY 1")),
        (QStringList{"C1|Rossi|IT|015|03|2|gold|<null>|north", "OLD|Old|IT|015|<null>|<null>|<null>|<null>|<null>"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tCustomerImport")), QStringList{"0"});
}

// The two staged rows share customer and month. They stay two rows in tSellout but meet in one
// line of the summary, 20 + 30 = 50 over 2 rows, and nothing of the old 100 may remain in it.
TEST_F(StagingAppendTest, ReplaceEmptiesTheWholeTargetFirst)
{
    oldSellout();
    stageSellout(QStringLiteral("NEW"), QStringLiteral("200403"), 2, 20, {QStringLiteral("web")});
    stageSellout(QStringLiteral("NEW"), QStringLiteral("200403"), 3, 30);
    append(ImportKind::Sellout, true);
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID, fMonth, fYear, fQuarter, fQuantity, fValue, fSelloutGroup1"
                                  " FROM tSellout ORDER BY fValue")),
              (QStringList{"NEW|200403|2004|200401|2|20|web", "NEW|200403|2004|200401|3|30|<null>"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID, fValue, fRows FROM tSelloutSummary")), QStringList{"NEW|50|2"});
    EXPECT_EQ(summaryDifferences(), QStringList());
}

// The new row has the customer and month of the old one. It is added beside it, not merged or
// refused as a duplicate, and the summary's line grows to 100 + 5 = 105 over 2 rows.
TEST_F(StagingAppendTest, AppendKeepsTheRowsThereAndTheSummaryAddsUp)
{
    oldSellout();
    stageSellout(QStringLiteral("OLD"), QStringLiteral("200201"), 1, 5);
    append(ImportKind::Sellout, false);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*), sum(fValue) FROM tSellout")), QStringList{"2|105"});
    EXPECT_EQ(rows(QStringLiteral("SELECT fValue, fRows FROM tSelloutSummary")), QStringList{"105|2"});
    EXPECT_EQ(summaryDifferences(), QStringList());
}

// The customer without a code makes the insert fail once the replace has deleted the old rows. OLD
// can be there afterwards only if delete and insert share one transaction. C1, valid in itself,
// must not stay either, and both staged rows are kept.
TEST_F(StagingAppendTest, AFailingInsertAfterTheDeleteKeepsTheOldRows)
{
    addCustomer(QStringLiteral("OLD"), QStringLiteral("Old"));
    stageCustomer(QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("IT"), QStringLiteral("MI"));
    stageCustomer(QVariant(), QStringLiteral("No code"), QStringLiteral("IT"), QStringLiteral("MI"));
    EXPECT_THROW(append(ImportKind::Customers, true), platform::Error);
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID FROM tCustomer")), QStringList{"OLD"});
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tCustomerImport")), QStringList{"2"});
}

// The delete and the insert run in another process, on the same database file, because being
// killed cannot be tried out inside the test's own process.
TEST_F(StagingAppendTest, ReplaceKilledHalfwayLeavesTheOldData)
{
    oldSellout();
    // The child stops at the first row inserted, so with 200 staged rows the insert is far from
    // done when it is killed.
    for (int i = 0; i < 200; ++i)
        stageSellout(QStringLiteral("NEW"), QStringLiteral("200401"), 1, i);
    QProcess child;
    child.start(QStringLiteral(IMPORT_REPLACE_CHILD), {db->dbPath()});
    ASSERT_TRUE(child.waitForStarted());
    // The child says "halfway" from inside the insert, after the delete ran.
    while (!child.canReadLine() && child.state() == QProcess::Running)
        child.waitForReadyRead(-1);
    // If the child ended early, the loop above stops as well; the comparison then fails and shows
    // what the child wrote to its error output.
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("halfway")) << child.readAllStandardError().toStdString();
    child.kill();
    // The process must be gone before the tables are read, so that its locks on the file are
    // released. Its transaction was never committed, and SQLite discards it when the database is
    // next read.
    ASSERT_TRUE(child.waitForFinished(-1));

    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID, fValue FROM tSellout")), QStringList{"OLD|100"});
    // The staged rows are emptied in the same transaction as the replace, so all 200 are back and
    // the import could be repeated.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tSelloutImport")), QStringList{"200"});
    EXPECT_EQ(summaryDifferences(), QStringList());
}

} // namespace
