// The codes computed after an append, read back from the rows they produce: the
// fiscal year and quarter of a month under both forms of the offset, and the
// geography of customers from their link codes.
#include "DerivedCodes.h"
#include "ImportFixture.h"
#include "StagingAppend.h"

namespace {

struct FiscalCase {
    int start, offset;
    const char* month;
    const char* year;
    const char* quarter;
};

const FiscalCase kFiscalCases[] = {
    // A year from November, named after the calendar year it ends in.
    {11, 1, "200310", "2003", "200304"},
    {11, 1, "200311", "2004", "200401"},
    {11, 1, "200401", "2004", "200401"},
    {11, 1, "200402", "2004", "200402"},
    {11, 1, "200409", "2004", "200404"},
    // The calendar year.
    {1, 0, "200301", "2003", "200301"},
    {1, 0, "200303", "2003", "200301"},
    {1, 0, "200310", "2003", "200304"},
    {1, 0, "200312", "2003", "200304"},
    {1, 1, "200306", "2004", "200402"},
    // A year from April, named after the year it starts in.
    {4, 0, "200303", "2002", "200204"},
    {4, 0, "200304", "2003", "200301"},
    {4, 0, "200401", "2003", "200304"},
    {7, 1, "200306", "2003", "200304"},
    {7, 1, "200307", "2004", "200401"},
    {12, 0, "200311", "2002", "200204"},
    {12, 0, "200312", "2003", "200301"},
};

class DerivedCodesTest : public ImportFixture {};

TEST_F(DerivedCodesTest, FiscalPeriodsOfEveryMonthForBothOffsets)
{
    for (const FiscalCase& c : kFiscalCases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " offset " << c.offset << " month " << c.month);
        const FiscalCalendar calendar{c.start, c.offset};
        db->exec(QStringLiteral("DELETE FROM tSellout"));
        // Once through the update over the table, once as the append writes new rows.
        db->exec(QStringLiteral("INSERT INTO tSellout (fCustomer_ID, fMonth, fValue) VALUES ('OLD', ?, 1)"),
                 {QString::fromLatin1(c.month)});
        stageSellout(QStringLiteral("NEW"), QString::fromLatin1(c.month), 1, 2);
        localdb::Database conn = db->connect();
        StagingAppend::AppendImportedRows(conn, ImportKind::Sellout, false, calendar);
        const QString expected = QStringLiteral("%1|%2").arg(QLatin1String(c.year), QLatin1String(c.quarter));
        EXPECT_EQ(rows(QStringLiteral("SELECT fYear, fQuarter FROM tSellout ORDER BY fCustomer_ID")),
                  (QStringList{expected, expected}));
    }
    EXPECT_EQ(summaryDifferences(), QStringList());
}

TEST_F(DerivedCodesTest, NewParametersRecomputeOlderRowsAndLeaveMonthsThatAreNoMonth)
{
    db->exec(QStringLiteral(
        "INSERT INTO tSellout (fCustomer_ID, fMonth, fYear, fQuarter, fValue) VALUES"
        " ('A', '200311', '2003', '200304', 5), ('B', '2003', 'x', 'y', 7), ('C', NULL, NULL, NULL, 1)"));
    localdb::Database conn = db->connect();
    DerivedCodes::UpdateFiscalPeriods(conn, {11, 1});
    EXPECT_EQ(rows(QStringLiteral("SELECT fCustomer_ID, fYear, fQuarter FROM tSellout ORDER BY 1")),
              (QStringList{"A|2004|200401", "B|x|y", "C|<null>|<null>"}));
    EXPECT_EQ(summaryDifferences(), QStringList());
}

TEST_F(DerivedCodesTest, CustomersTakeTheGeographyOfTheirLink)
{
    // C1 and C3 link in Italy; C2 uses a French code for Rome; C4's pair is no link;
    // C5 was translated by an earlier import and its sub-region is no link code.
    db->exec(QStringLiteral(
        "INSERT INTO tCustomer (fCustomer_ID, fCountry, fSubRegion_cd) VALUES"
        " ('C1', 'IT', 'MI'), ('C2', 'FR', 'roma'), ('C3', 'it', 'rm'), ('C4', 'FR', 'MI'), ('C5', 'IT', '015')"));
    localdb::Database conn = db->connect();
    DerivedCodes::UpdateGeographicCodes(conn);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT fCustomer_ID, fSubRegion_cd, fRegion_cd, fNielsen_cd FROM tCustomer ORDER BY 1")),
        (QStringList{"C1|015|03|2", "C2|058|12|3", "C3|058|12|3", "C4|MI|<null>|<null>", "C5|015|<null>|<null>"}));
}

} // namespace
