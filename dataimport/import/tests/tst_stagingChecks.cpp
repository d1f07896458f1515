// The checks of the staged rows: which rows each refuses, under which title, and
// how the error list shows them.
#include "ImportFixture.h"
#include "StagingChecks.h"

namespace {

using StagingChecks::CheckImportedRows;
using StagingChecks::FindExistingCustomers;
using StagingChecks::ListEntries;

class StagingChecksTest : public ImportFixture {
protected:
    // An empty result means the rows passed. notFound is the text shown beside an unknown
    // customer; the default serves the tests that do not look at it.
    std::optional<StagingProblem> check(ImportKind kind, const QString& notFound = QStringLiteral("Customer not found"))
    {
        localdb::Database conn = db->connect();
        return CheckImportedRows(conn, kind, notFound);
    }
};

// Country and link code must match as a pair, without regard to case. FR and MI both occur in
// links but not together, so C2 is listed, while "mi" for C1 passes. C3 has no link code at all: a
// comparison with null is never true in SQL, so such a row needs its own care to be listed.
TEST_F(StagingChecksTest, CustomersWhoseCountryAndLinkAreNoLinkAreListed)
{
    stageCustomer(QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("IT"), QStringLiteral("mi"));
    stageCustomer(QStringLiteral("C2"), QStringLiteral("Bianchi"), QStringLiteral("FR"), QStringLiteral("MI"));
    stageCustomer(QStringLiteral("C3"), QStringLiteral("Verdi"), QStringLiteral("IT"), QVariant());
    stageCustomer(QStringLiteral("C4"), QStringLiteral("Neri"), QStringLiteral("FR"), QStringLiteral("ROMA"));
    const auto problem = check(ImportKind::Customers);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->titleTextId, 680);
    EXPECT_EQ(ListEntries(*problem), (QStringList{"C2 Bianchi", "C3 Verdi"}));
}

TEST_F(StagingChecksTest, CustomersThatAllLinkPass)
{
    stageCustomer(QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("IT"), QStringLiteral("MI"));
    EXPECT_FALSE(check(ImportKind::Customers));
}

// "k1" counts as the known K1. X9 is staged before A1 but listed after it, since the list is
// sorted by code, and its three rows give three lines.
TEST_F(StagingChecksTest, SelloutOfUnknownCustomersIsListedOncePerRowWithTheTextAsItStands)
{
    addCustomer(QStringLiteral("K1"), QStringLiteral("Known"));
    for (int i = 0; i < 3; ++i)
        stageSellout(QStringLiteral("X9"), QStringLiteral("200401"), 1, 10);
    stageSellout(QStringLiteral("k1"), QStringLiteral("200401"), 1, 10);
    stageSellout(QStringLiteral("A1"), QStringLiteral("200401"), 1, 10);
    // The French text holds an apostrophe; it is a value, not SQL.
    const QString text = QString::fromUtf8("Client introuvable dans l'annuaire des clients");
    const auto problem = check(ImportKind::Sellout, text);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->titleTextId, 681);
    EXPECT_EQ(ListEntries(*problem), (QStringList{"A1 " + text, "X9 " + text, "X9 " + text, "X9 " + text}));
}

// K1 exists, so the customer check finds nothing and the month check decides the title. 200413 and
// 200400 have a month outside 01 to 12, "2004" is too short, and "2004-1" has six characters but
// not six digits. 200401 and 200412, the two ends of the range, pass.
TEST_F(StagingChecksTest, SelloutWhoseMonthIsNoYearAndMonthIsListed)
{
    addCustomer(QStringLiteral("K1"), QStringLiteral("Known"));
    const QVariant months[] = {QStringLiteral("200401"),
                               QStringLiteral("200413"),
                               QStringLiteral("2004"),
                               QStringLiteral("2004-1"),
                               QVariant(),
                               QStringLiteral("200400"),
                               QStringLiteral("200412")};
    for (const QVariant& m : months)
        stageSellout(QStringLiteral("K1"), m, 1, 1);
    const auto problem = check(ImportKind::Sellout);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->titleTextId, 968);
    // These lines keep the order of staging. The missing month leaves its column empty, so that
    // line ends in the space between the columns.
    EXPECT_EQ(ListEntries(*problem), (QStringList{"K1 200413", "K1 2004", "K1 2004-1", "K1 ", "K1 200400"}));
}

// Both spellings of C10 match the stored customer, and each staged row gives a line with the code
// and company from tCustomer. C2 is stored but not staged, and C3 is staged but not stored, so
// neither is listed.
TEST_F(StagingChecksTest, ExistingCustomersAreListedWithTheirStoredCompany)
{
    addCustomer(QStringLiteral("C10"), QStringLiteral("Stored name"));
    addCustomer(QStringLiteral("C2"), QStringLiteral("Other"));
    stageCustomer(QStringLiteral("c10"), QStringLiteral("File name"), QStringLiteral("IT"), QStringLiteral("MI"));
    stageCustomer(QStringLiteral("C10"), QStringLiteral("File name"), QStringLiteral("IT"), QStringLiteral("MI"));
    stageCustomer(QStringLiteral("C3"), QStringLiteral("New"), QStringLiteral("IT"), QStringLiteral("MI"));
    localdb::Database conn = db->connect();
    const auto problem = FindExistingCustomers(conn);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->titleTextId, 684);
    EXPECT_EQ(ListEntries(*problem), (QStringList{"C10 Stored name", "C10 Stored name"}));
    // Deletes through the fixture while conn stays open; the second call must see the table as it
    // is now, with C3 alone.
    db->exec(QStringLiteral("DELETE FROM tCustomerImport WHERE \"01_Customer_ID\" <> 'C3'"));
    EXPECT_FALSE(FindExistingCustomers(conn));
}

// ListEntries works on the problem alone, so this test needs no fixture and no database.
TEST(StagingChecksList, SecondColumnLinesUpAfterTheLongestFirst)
{
    const StagingProblem p{681,
                           {{QStringLiteral("A"), QStringLiteral("x")}, {QStringLiteral("ABCD"), QStringLiteral("y")}}};
    // The longest code, "ABCD", sets a width of 4, and one space follows it: "A" is padded with 3
    // spaces and then the separating one.
    EXPECT_EQ(ListEntries(p), (QStringList{"A    x", "ABCD y"}));
    // When no row has a code the width is 0, and the separating space must go too, or each line
    // would start with a blank.
    const StagingProblem noCodes{681, {{QString(), QStringLiteral("x")}}};
    EXPECT_EQ(ListEntries(noCodes), QStringList{"x"});
}

} // namespace
