// The free-field rows of tGroup after an import: fields with data described,
// empty ones cleared, a user's name kept on append and reset on replace, and the
// query the renaming window lists.
#include "FreeFieldDescriptions.h"
#include "ImportFixture.h"

namespace {

class FreeFieldsTest : public ImportFixture {
protected:
    // Runs the description pass on a connection of its own and hands back the query text for the
    // renaming window. ImportTables::FreeFields picks the fields of the kind, and replaced decides
    // whether names a user gave survive.
    QString manage(ImportKind kind, bool replaced)
    {
        localdb::Database conn = db->connect();
        return FreeFieldDescriptions::ManageFreeFields(conn, ImportTables::FreeFields(kind), replaced);
    }
    // Leaves out rows whose description and field name are both null, so a field that was cleared
    // disappears from the result instead of showing up as "<null>". The rows come back in the
    // order of fGroupCode.
    QStringList groups(const QString& table)
    {
        return rows(QStringLiteral("SELECT fGroupCode, fGroupDescr, fFieldName FROM tGroup WHERE fTableName = '%1'"
                                   " AND (fGroupDescr IS NOT NULL OR fFieldName IS NOT NULL) ORDER BY fGroupCode")
                        .arg(table));
    }
};

// Group2 holds three spaces and an empty string, Group10 a null and two spaces: neither counts as
// data, although the columns are not all null. One filled row is enough for Group1 and Group3.
TEST_F(FreeFieldsTest, FieldsWithDataAreDescribedAndBlanksCountAsEmpty)
{
    db->exec(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fGroup1, fGroup2, fGroup3, fGroup10) VALUES"
                            " ('C1', 'gold', '   ', 'north', NULL), ('C2', NULL, '', NULL, '  ')"));
    // Group2 had a description; its column holds only blanks now.
    db->exec(QStringLiteral(
        "UPDATE tGroup SET fGroupDescr = 'Old name', fFieldName = 'fGroup2' WHERE fGroupCode = 'Group2'"));
    const QString query = manage(ImportKind::Customers, false);
    EXPECT_EQ(groups(QStringLiteral("tCustomer")), (QStringList{"Group1|Group1|fGroup1", "Group3|Group3|fGroup3"}));
    // The text is compared character by character, double space before WHERE included, so a change
    // in its layout fails here even if it selects the same rows.
    EXPECT_EQ(query,
              QStringLiteral("SELECT tGroup.fGroupCode,tGroup.fGroupDescr,tGroup.fFieldName From tGroup "
                             " WHERE tGroup.fGroupCode In ('Group1','Group3') AND tGroup.fTableName='tCustomer'"));
    EXPECT_EQ(rows(query), (QStringList{"Group1|Group1|fGroup1", "Group3|Group3|fGroup3"}));
}

TEST_F(FreeFieldsTest, AppendKeepsAUsersNameAndReplaceResetsIt)
{
    // Both fields hold data, but just the first gets a user's name below; the fifth shows what a
    // field without a name receives.
    db->exec(QStringLiteral(
        "INSERT INTO tSellout (fCustomer_ID, fSelloutGroup1, fSelloutGroup5) VALUES ('C1', 'web', 'promo')"));
    db->exec(QStringLiteral("UPDATE tGroup SET fGroupDescr = 'Channel', fFieldName = 'fSelloutGroup1'"
                            " WHERE fGroupCode = 'SelloutGroup1'"));
    manage(ImportKind::Sellout, false);
    EXPECT_EQ(groups(QStringLiteral("tSellout")),
              (QStringList{"SelloutGroup1|Channel|fSelloutGroup1", "SelloutGroup5|SelloutGroup5|fSelloutGroup5"}));
    // The data are the same as in the first call. The replaced flag alone turns "Channel" back
    // into the field's own code.
    const QString query = manage(ImportKind::Sellout, true);
    EXPECT_EQ(groups(QStringLiteral("tSellout")), (QStringList{"SelloutGroup1|SelloutGroup1|fSelloutGroup1",
                                                               "SelloutGroup5|SelloutGroup5|fSelloutGroup5"}));
    EXPECT_TRUE(
        query.endsWith(QStringLiteral("In ('SelloutGroup1','SelloutGroup5') AND tGroup.fTableName='tSellout'")));
}

// The test adds no customer, so no field has data. The old name of Group4 must still be cleared,
// and the query must be an empty string, not a SELECT with an empty In list.
TEST_F(FreeFieldsTest, NoFieldWithDataGivesNoQuery)
{
    db->exec(
        QStringLiteral("UPDATE tGroup SET fGroupDescr = 'Name', fFieldName = 'fGroup4' WHERE fGroupCode = 'Group4'"));
    EXPECT_EQ(manage(ImportKind::Customers, false), QString());
    EXPECT_EQ(groups(QStringLiteral("tCustomer")), QStringList());
}

} // namespace
