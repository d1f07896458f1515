// The list, record and renaming logic without a window: the item search's
// literal prefixes, saved lists and their comparison, customer records and the
// rows that refer to them, product and free-field renaming.
#include "ListFixtures.h"

#include <modResource.h>

using modResource::LoadText;

// Calls the functions behind the windows directly and then reads the database back to see what was
// really written. The fixtures supply the tables and small helpers such as members(), geo() and
// column(), which turn stored rows into short texts to compare. Several tests are sequences in
// which a later step relies on the rows left by an earlier one, so their statements cannot be
// reordered. Refusals are checked twice, by the returned result and by the rows that must not have
// changed.
TEST(ItemSearchPattern, WildcardsAreEscaped)
{
    EXPECT_EQ(modItemSearch::PrefixPattern("AB"), "AB%");
    EXPECT_EQ(modItemSearch::PrefixPattern("a%b_c"), "a\\%b\\_c%");
    EXPECT_EQ(modItemSearch::PrefixPattern("x\\y"), "x\\\\y%");
    EXPECT_EQ(modItemSearch::PrefixPattern("[*?#'"), "[*?#'%");
}

TEST_F(ItemSearchTest, SearchesAreLiteralPrefixes)
{
    struct Case {
        const char* code;
        const char* descr;
        QStringList found;
    } cases[] = {
        {"AB", "CO", {"ab3", "AB1"}}, // letter case as the database compares; by company
        {" AB ", "", {"ab3", "AB1", "AB2"}},
        {"Q'", "", {"Q'1"}},
        {"B[", "", {"B[1"}},
        {"[", "", {}},
        {"'", "", {}},
        {"P%", "", {"P%1"}},
        {"P_", "", {}},
        {"*", "", {}},
        {"", "Bra", {"B[1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search("CUST", c.code, c.descr), c.found) << c.code << "|" << c.descr;
    // Both blank: every item in the group's order (company).
    const QStringList all = search("CUST", "", "");
    EXPECT_EQ(all.size(), 13);
    EXPECT_EQ(all.first(), "N1"); // Null company first
}

TEST_F(ItemSearchTest, TheGroupsOwnWhereClauseIsLeftOut)
{
    // LINE lists only L* lines in the tree; the search statement has no WHERE of its own.
    EXPECT_EQ(search("LINE", "X", ""), QStringList{"X9"});
    EXPECT_TRUE(modItemSearch::SingleField(*modGroups::gColGroups.item("LINE")));
}

TEST_F(SavedListsTest, IdsAreTheHighestPlusOneAndReplacingGivesANewId)
{
    // The last argument is the id of the list to replace; 0 stands for a new list.
    EXPECT_EQ(sl::SaveList("A", {{"C1", 1}}, 0), 1);
    EXPECT_EQ(sl::SaveList("B", {{"C2", 2}}, 0), 2);
    sl::DeleteList(2);
    EXPECT_EQ(sl::SaveList("C", {}, 0), 2); // the highest id is free again
    EXPECT_EQ(sl::FindListId("a"), 1);       // the database compares without case
    // List C holds the highest id, 2, so the replacement of list 1 is stored as 3. The members of
    // list 1 go with it, and two lists remain: C and the new A.
    const int replaced = sl::SaveList("A", {{"C3", 3}}, 1);
    EXPECT_EQ(replaced, 3);
    EXPECT_TRUE(members(1).isEmpty());
    EXPECT_EQ(members(3), QStringList{"C3=3"});
    EXPECT_EQ(listCount(), 2);
    // 0 means not found, which fits the ids starting at 1.
    EXPECT_EQ(sl::FindListId("nothing"), 0);
}

TEST_F(SavedListsTest, MembersAreStoredTrimmedWithNullAsEmptyAndZero)
{
    // Four members, one for each conversion: a code with blanks around it and a quote inside, a
    // Null code, a Null value and an empty text as value. They come back as O'Brien=2.5, =7, C9=0
    // and C8=0.
    const int id = sl::SaveList("L", {{" O'Brien ", 2.5}, {QVariant(), 7}, {"C9", QVariant()}, {"C8", ""}}, 0);
    EXPECT_EQ(members(id), (QStringList{"=7", "C8=0", "C9=0", "O'Brien=2.5"}));
}

TEST_F(SavedListsTest, ReadingRecordsWithoutTheValueColumnFails)
{
    EXPECT_THROW(sl::ReadMembers("SELECT fCustomer_ID FROM tCustomer", "fInvoiced"), platform::Error);
    // No row comes back here, so the missing column must be noticed from the columns of the
    // recordset and not while reading a row.
    EXPECT_THROW(sl::ReadMembers("SELECT fCustomer_ID, 1 AS fInvoiced FROM tCustomer WHERE 0", "fInvoiced2"),
                 platform::Error);
    EXPECT_EQ(sl::ReadMembers("SELECT fCustomer_ID, 1 AS fInvoiced FROM tCustomer", "fInvoiced").size(), 4);
}

TEST_F(SavedListsTest, ComparisonSets)
{
    // By the rows expected below, C2 is in both lists with 20 and 200, C1 only in the first with
    // 10 and C3 only in the second with 300. The side without a member gives an empty value.
    const auto [a, b] = twoLists();
    sl::SetListQueries(a, b);
    struct Case {
        sl::Join join;
        QStringList rows; // code:first:second, by company
    } cases[] = {
        {sl::Join::Both, {"C2:20:200"}},
        {sl::Join::OnlyFirst, {"C1:10:"}}, // GHOST is no customer: never shown
        {sl::Join::OnlySecond, {"C3::300"}},
    };
    for (const Case& c : cases) {
        localdb::Recordset rs = State().localDatabase().openRecordset(sl::ComparisonSql(c.join));
        QStringList rows;
        for (; !rs.eof(); rs.moveNext())
            rows << rs.value("fCustomer_ID").toString() + ":" + rs.value("fInvoiced1").toString() + ":" +
                        rs.value("fInvoiced2").toString();
        EXPECT_EQ(rows, c.rows) << int(c.join);
    }
    // The other way round, the first set is the second.
    sl::SetListQueries(b, a);
    // The stored queries now hold the lists in swapped places, so the same join that gave C1
    // before gives C3, the member only list b has.
    EXPECT_EQ(State().localDatabase().openRecordset(sl::ComparisonSql(sl::Join::OnlyFirst)).value(0).toString(), "C3");
}

TEST_F(SavedListsTest, MissingStoredQueriesAreCreated)
{
    // Without the two views the comparison has nothing to read from; SetListQueries has to create
    // them and not just change them. The one row expected is again C2.
    db.exec("DROP VIEW qListCustomer1; DROP VIEW qListCustomer2;");
    const auto [a, b] = twoLists();
    sl::SetListQueries(a, b);
    EXPECT_EQ(State().localDatabase().openRecordset(sl::ComparisonSql(sl::Join::Both)).recordCount(), 1);
}

TEST_F(SavedListsTest, NameBoxRefusesTheCharactersNamesCannotHold)
{
    // The control character 1 is refused, yet the backspace in the second string passes although
    // it is a control character too: a key filter that refused it would stop the user from
    // deleting.
    for (QChar c : QString("!.[]`\r\x01"))
        EXPECT_TRUE(sl::IsRefusedNameChar(c)) << int(c.unicode());
    for (QChar c : QString("a'- \b"))
        EXPECT_FALSE(sl::IsRefusedNameChar(c)) << int(c.unicode());
}

TEST_F(CustomerRecordsTest, CodeAndCompanyMustNotBeBlank)
{
    // box is the index of the first box that is not acceptable, 0 for the code and 1 for the
    // company, or -1 when both hold text. With both blank the code is named first, and blanks
    // around a text do not make it blank.
    struct Case {
        const char* code;
        const char* company;
        int box;
    } cases[] = {{"", "X", 0}, {"   ", "", 0}, {"C", "  ", 1}, {" C ", "X", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(rec::InvalidBox(values(c.code, c.company)), c.box) << c.code << "|" << c.company;
    // The insert checks the code itself and does not depend on InvalidBox having been called; the
    // count of 5 shows that no row was added.
    EXPECT_EQ(rec::InsertCustomer(local(), values(" ", "X"), "MI", "IT"), rec::SaveResult::BlankCode);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer").toInt(), 5);
}

TEST_F(CustomerRecordsTest, SubRegionEntriesAndDerivedCodes)
{
    const QStringList entries = rec::SubRegionEntries(local());
    // The entries are sorted by name and not by code: AO comes last because of Zeta. EntryCode
    // takes the part before the bar without its blanks.
    EXPECT_EQ(entries, (QStringList{"MI  |  Milano", "RM  |  Roma", "AO  |  Zeta"}));
    EXPECT_EQ(rec::EntryCode(entries[1]), "RM");
    EXPECT_EQ(rec::FindSubRegion(entries, "RM"), 1);
    EXPECT_EQ(rec::FindSubRegion(entries, "rm"), -1); // exact
    EXPECT_EQ(rec::getRegionCD(local(), "MI").toString(), "LOM");
    EXPECT_EQ(rec::getNielsenCD(local(), "RM").toString(), "3");
    // AO is a listed sub-region without a region, and O'X is not listed at all; both lookups give
    // Null, and the quote in the code does not break the query.
    EXPECT_TRUE(rec::getRegionCD(local(), "AO").isNull());
    EXPECT_TRUE(rec::getNielsenCD(local(), "O'X").isNull());
}

TEST_F(CustomerRecordsTest, InsertTrimsTheCodeAndFillsTheCountry)
{
    // Only the code is trimmed, so the row is found as N1 while the company keeps its blanks. The
    // country comes from the last argument, and region and Nielsen code are derived from MI, which
    // gives MI/LOM/1.
    rec::Values v = values("  N1 ", " Name ");
    EXPECT_EQ(rec::InsertCustomer(local(), v, "MI", "IT"), rec::SaveResult::Saved);
    EXPECT_EQ(db.value("SELECT fCompany || '|' || fCountry FROM tCustomer WHERE fCustomer_ID = 'N1'").toString(),
              " Name |IT");
    EXPECT_EQ(geo("N1"), "MI/LOM/1");
    EXPECT_EQ(rec::InsertCustomer(local(), values("N2", "X"), "AO", "IT"), rec::SaveResult::Saved);
    EXPECT_EQ(geo("N2"), "AO//");
    // A code that exists (in another case too) is refused and nothing is written.
    EXPECT_EQ(rec::InsertCustomer(local(), values("n1", "Other"), "RM", "IT"), rec::SaveResult::Duplicate);
    // The 5 customers of the fixture plus N1 and N2; the refused n1 adds none.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer").toInt(), 7);
}

TEST_F(CustomerRecordsTest, ModifyWritesAsTypedAndKeepsAnUnlistedSubRegion)
{
    // C1 carries a sub-region, X99, that the list of entries does not offer. The empty sub-region
    // passed below means that none was chosen.
    localdb::TableRecordset rs = customer("C1");
    rec::Values v = rec::RecordValues(rs);
    EXPECT_EQ(v[1], "Alpha");
    EXPECT_EQ(v[2], ""); // Null as an empty box
    v[1] = " Alpha 2 ";
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Saved);
    EXPECT_EQ(db.value("SELECT fCompany FROM tCustomer WHERE fCustomer_ID = 'C1'").toString(), " Alpha 2 ");
    // With no sub-region chosen, all three codes stay as stored. Deriving them again from X99
    // would lose OLD and 9.
    EXPECT_EQ(geo("C1"), "X99/OLD/9");
    // Unlike an insert, a modification does not fill in the country.
    EXPECT_TRUE(db.value("SELECT fCountry FROM tCustomer WHERE fCustomer_ID = 'C1'").toString().isEmpty());
    // A chosen sub-region replaces all three codes together, so region and Nielsen code cannot
    // stay behind from the old one.
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, "RM"), rec::SaveResult::Saved);
    EXPECT_EQ(geo("C1"), "RM/LAZ/3");
}

TEST_F(CustomerRecordsTest, AChangedCodeIsCarriedIntoEveryRowOfTheCustomer)
{
    // The same recordset serves all three saves, so it must still stand on this customer after a
    // change of code and after a refusal.
    localdb::TableRecordset rs = customer("C1");
    rec::Values v = rec::RecordValues(rs);
    v[0] = "C1-NEW";
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Saved);
    EXPECT_EQ(orphans(), 0);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tSellout WHERE fCustomer_ID = 'C1-NEW'").toInt(), 2);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomerKeyword WHERE fCustomer_ID = 'C1-NEW'").toInt(), 1);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tListCustomer WHERE fCustomer_ID = 'C1-NEW'").toInt(), 1);

    // A code already used: refused, nothing of the customer or its rows changes.
    v[0] = "C2";
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Duplicate);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tSellout WHERE fCustomer_ID = 'C1-NEW'").toInt(), 2);
    // C2 still has its single sale. Had the rows been moved before the code was refused, the two
    // sales of C1-NEW would be counted here as well.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tSellout WHERE fCustomer_ID = 'C2'").toInt(), 1);
    EXPECT_EQ(orphans(), 0);
    // And the record can still be saved afterwards.
    v[0] = "C1";
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Saved);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(CustomerRecordsTest, AModifiedCodeIsTrimmedAsOnInsert)
{
    localdb::TableRecordset rs = customer("C1");
    rec::Values v = rec::RecordValues(rs);
    // The rows that refer to the customer must get the trimmed code too; with the blanks they
    // would no longer match the customer.
    v[0] = "  C1-NEW ";
    EXPECT_EQ(rec::ModifyCustomer(local(), rs, v, QString()), rec::SaveResult::Saved);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer WHERE fCustomer_ID = 'C1-NEW'").toInt(), 1);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tSellout WHERE fCustomer_ID = 'C1-NEW'").toInt(), 2);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(CustomerRecordsTest, ACustomerWithSalesIsKeptOthersGoWithTheirRows)
{
    localdb::TableRecordset withSales = customer("C1");
    EXPECT_FALSE(rec::DeleteCustomer(local(), withSales));
    // The list row is still there, so the refusal comes before any dependent row is deleted.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tListCustomer WHERE fCustomer_ID = 'C1'").toInt(), 1);
    localdb::TableRecordset without = customer("C5");
    EXPECT_TRUE(rec::DeleteCustomer(local(), without));
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM tCustomer WHERE fCustomer_ID = 'C5'").toInt(), 0);
    EXPECT_EQ(orphans(), 0);
}

TEST_F(CustomerRecordsTest, SortDirectionOfColumnHeadClicks)
{
    struct Click {
        int column;
        const char* direction;
    } clicks[] = {{0, " ASC"}, {1, " ASC"}, {1, " DESC"}, {1, " ASC"}, {2, " ASC"}, {2, " DESC"}, {0, " ASC"}};
    // The function keeps no state: the caller hands in the column and direction of the click
    // before. A second click on the same column turns ASC into DESC and a third turns it back,
    // while another column starts with ASC. The first click gives ASC although its column equals
    // the starting 0, because no direction is set yet.
    int last = 0;
    QString direction;
    for (const Click& c : clicks) {
        direction = rec::NextSortDirection(last, direction, c.column);
        last = c.column;
        EXPECT_EQ(direction, c.direction) << c.column;
    }
}

TEST_F(ProductRenameTest, LevelValuesKeepTheStoredValue)
{
    // The five rows of the fixture hold AB twice, O'K, Null and a blank text, hence four values.
    // Null and blank show the same text, so only the stored value kept beside it can tell them
    // apart when one is replaced.
    const QList<pr::Value> values = pr::LevelValues(local(), 1);
    QStringList texts;
    int nullEntries = 0;
    for (const auto& v : values) {
        texts << v.text;
        nullEntries += v.text == pr::kNullEntry;
    }
    EXPECT_EQ(values.size(), 4);
    EXPECT_EQ(nullEntries, 2); // Null and blank, each its own entry
    EXPECT_TRUE(texts.contains("O'K"));
    // The length allowed for a new text differs by level.
    EXPECT_EQ(pr::LevelColumnSize(local(), 1), 50);
    EXPECT_EQ(pr::LevelColumnSize(local(), 4), 30);
}

TEST_F(ProductRenameTest, ReplaceChangesExactlyTheRowsOfTheValue)
{
    // The return value is the number of rows changed, here the two rows with AB.
    EXPECT_EQ(pr::Replace(local(), 1, "AB", "CD", QString()), 2);
    EXPECT_EQ(column("fProduct_Line"), (QStringList{"CD", "CD", "O'K", "<null>", "  "}));
    EXPECT_EQ(column("fProduct_Group"), (QStringList{"G1", "G1", "G2", "G2", "G3"})); // only that level
    EXPECT_EQ(pr::Replace(local(), 1, "O'K", "OK", QString()), 1);
    // An empty QVariant stands for Null and reaches only the Null row; the blank row is left for
    // the next call. A comparison with = would never find Null.
    EXPECT_EQ(pr::Replace(local(), 1, QVariant(), "N", QString()), 1);
    EXPECT_EQ(pr::Replace(local(), 1, "  ", "B", QString()), 1);
    EXPECT_EQ(column("fProduct_Line"), (QStringList{"CD", "CD", "OK", "N", "B"}));
    // A value that no row holds any more is no error, it gives 0. The window uses this to tell the
    // user that nothing was changed.
    EXPECT_EQ(pr::Replace(local(), 1, "gone", "X", QString()), 0);
}

TEST_F(ProductRenameTest, ProductNumberLevelAlsoReplacesTheDescription)
{
    EXPECT_EQ(pr::FirstDescription(local(), "P1"), "Pen");
    EXPECT_EQ(pr::FirstDescription(local(), "P2"), ""); // no description: an empty box
    // At level 4 the last argument is written as the description along with the new number, in
    // both rows of P1.
    EXPECT_EQ(pr::Replace(local(), 4, "P1", "P9", "Pencil"), 2);
    EXPECT_EQ(column("fProduct_Number || ':' || fProduct_Description").mid(0, 2), (QStringList{"P9:Pencil", "P9:Pencil"}));
}

TEST_F(FreeFieldsTest, ColumnNameFollowsTheName)
{
    // The column name is an f before the group code, but only while the field has a name; Group2
    // with a blank name gives an empty column name, which the rename below stores as Null.
    EXPECT_EQ(ff::FieldNameFor("Group2", "Channel"), "fGroup2");
    EXPECT_EQ(ff::FieldNameFor("Group2", ""), "");
    ff::RenameFreeField(State().localDatabase(), "Group2", "");
    EXPECT_TRUE(db.value("SELECT fFieldName FROM tGroup WHERE fGroupCode = 'Group2'").isNull());
    // The quote must arrive in the table as typed. The query joins both columns, so Chan'nel and
    // fGroup2 come back as one text.
    ff::RenameFreeField(State().localDatabase(), "Group2", "Chan'nel");
    EXPECT_EQ(db.value("SELECT fGroupDescr || fFieldName FROM tGroup WHERE fGroupCode = 'Group2'").toString(),
              "Chan'nelfGroup2");
}

TEST_F(FreeFieldsTest, ReportsAreOfferedTheSellOutFieldsWithItems)
{
    const QList<ff::SourceField> offered = ff::OfferedFields(modGroups::gColGroups);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].number, 1);
    EXPECT_EQ(offered[1].description, "Agent");
    // The name is put in lower case behind the caption of its report. Index 1 has no caption and
    // gives an empty text.
    EXPECT_EQ(ff::ReportCaption(0, "Wholesaler"), LoadText(910) + "wholesaler");
    EXPECT_EQ(ff::ReportCaption(1, "Wholesaler"), "");
}
