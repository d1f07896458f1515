// The product summary behind the grid's product tabs: whatever writes the sell-out
// or the customers, it holds what tSellout and tCustomer add up to.
#include "GridFixture.h"

#include <gtest/gtest.h>

namespace {

const QStringList kFields = {"fCode",        "fYear",      "fProduct_Group", "fProduct_Number", "fProduct_Description",
                             "fNielsen_cd",  "fRegion_cd", "fSubRegion_cd",  "fTown_cd",        "fValue",
                             "fQuantity",    "fRows"};

QStringList summary(const GridFixture& fx)
{
    // Codes compare without case: which spelling of one a row keeps is no matter.
    return fx.rows("SELECT *, upper(fCustomer_ID) AS fCode FROM tSelloutProductSummary "
                   "ORDER BY fCode, fYear, fProduct_Number, fProduct_Description",
                   kFields);
}

// The same rows added up from the base tables.
QStringList recomputed(const GridFixture& fx)
{
    return fx.rows("SELECT upper(s.fCustomer_ID) AS fCode, s.fYear, s.fProduct_Group, s.fProduct_Number, s.fProduct_Description, "
                   "c.fNielsen_cd, c.fRegion_cd, c.fSubRegion_cd, c.fTown_cd, IFNULL(Sum(s.fValue), 0) AS fValue, "
                   "IFNULL(Sum(s.fQuantity), 0) AS fQuantity, Count(*) AS fRows "
                   "FROM tSellout s LEFT JOIN tCustomer c ON c.fCustomer_ID = s.fCustomer_ID "
                   "GROUP BY s.fCustomer_ID, s.fYear, s.fProduct_Group, s.fProduct_Line, s.fProduct_Family, "
                   "s.fProduct_SubFamily, s.fProduct_Number, s.fProduct_Description "
                   "ORDER BY fCode, s.fYear, s.fProduct_Number, s.fProduct_Description",
                   kFields);
}

} // namespace

TEST(ProductSummary, FollowsEveryWriteOfTheSelloutAndTheCustomers)
{
    GridFixture fx;
    ASSERT_EQ(summary(fx), recomputed(fx));
    const char* steps[] = {
        // Sell-out imported before its customer, which then comes with its place.
        "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fProduct_Number, fProduct_Description, fYear, fQuantity, "
        "fValue) VALUES ('N1','G1','P1','Pen','2024',1,10), ('n1','G1','P1','Pen','2024',NULL,5)",
        "INSERT INTO tCustomer (fCustomer_ID, fRegion_cd, fSubRegion_cd, fNielsen_cd, fTown_cd) "
        "VALUES ('N1','03','013','2','013001')",
        // The geographic-code update moves a customer; a new code leaves its old sell-out without one.
        "UPDATE tCustomer SET fSubRegion_cd = '014', fTown_cd = '014002' WHERE fCustomer_ID = 'N1'",
        "UPDATE tCustomer SET fCustomer_ID = 'C2B' WHERE fCustomer_ID = 'C2'",
        "DELETE FROM tCustomer WHERE fCustomer_ID = 'C4'",
        // A product renamed in one year only, as the renaming window may leave it.
        "UPDATE tSellout SET fProduct_Description = 'Biro' WHERE fProduct_Number = 'P1' AND fYear = '2023'",
        "UPDATE tSellout SET fProduct_Group = 'G9', fProduct_Number = 'P9' WHERE fProduct_Number = 'P2'",
        "UPDATE tSellout SET fValue = fValue * 2, fQuantity = NULL WHERE fCustomer_ID = 'C1'",
        "UPDATE tSellout SET fYear = '2022' WHERE fCustomer_ID = 'C3'",
        // The last rows of a summary row go: so does it.
        "DELETE FROM tSellout WHERE fCustomer_ID = 'C6'",
        "DELETE FROM tSellout WHERE fCustomer_ID IN ('N1', 'C1')",
    };
    for (const char* step : steps) {
        fx.db().exec(QString::fromLatin1(step));
        EXPECT_EQ(summary(fx), recomputed(fx)) << step;
    }
    EXPECT_EQ(fx.db().value("SELECT count(*) FROM tSelloutProductSummary WHERE fCustomer_ID IN ('C6', 'N1', 'C1')").toInt(),
              0);
}
