/*
 * Each class holds a FilterFixture as a member, so the base data is there before SetUp adds the
 * rows its tests need, and it goes away after TearDown. Helpers that check results mostly read
 * through db, while the functions under test are handed the database of State(). Changes made
 * through one must therefore be committed before the other can show them.
 */
#pragma once
// The fixtures of the list, record and renaming tests: each a filter fixture
// database with what its tests need. They need no window; the window tests
// derive from them.
#include "FilterFixture.h"
#include "TestState.h"
#include "clsFilterTrees.h"
#include "modCustomerRecords.h"
#include "modFilterStartup.h"
#include "modFreeFields.h"
#include "modGroups.h"
#include "modItemSearch.h"
#include "modProductRename.h"
#include "modSavedLists.h"

#include <modMain.h>

#include <localdb/Database.h>

#include <gtest/gtest.h>

namespace sl = modSavedLists;
namespace rec = modCustomerRecords;
namespace pr = modProductRename;
namespace ff = modFreeFields;

// The added customers carry what a search can trip over: an apostrophe, a bracket, a percent sign,
// mixed case and a null company. P21 stands beside P%1 because a percent sign taken as a wildcard
// would find both.
class ItemSearchTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        db.exec("INSERT INTO tCustomer (fCustomer_ID, fCompany) VALUES ('AB1', 'Coca'), ('AB2', 'Pepsi'), "
                "('AX', 'Cola'), ('Q''1', 'Quote'), ('B[1', 'Bracket'), ('P%1', 'Pct'), ('P21', 'Two'), "
                "('ab3', 'cobalt'), ('N1', NULL)");
        modGroups::LoadGroups();
    }
    // Runs the statement built for the group and returns its first column in result order. The
    // group must be loaded, because the item is dereferenced at once; SetUp calls LoadGroups for
    // that.
    QStringList search(const QString& group, const QString& code, const QString& descr)
    {
        const auto st = modItemSearch::SearchStatement(*modGroups::gColGroups.item(group), code, descr);
        localdb::Recordset rs = State().localDatabase().openRecordset(st.sql, st.params);
        QStringList codes;
        for (; !rs.eof(); rs.moveNext())
            codes << rs.value(0).toString();
        return codes;
    }
};

class SavedListsTest : public ::testing::Test {
protected:
    FilterFixture db;
    // Gives each entry as code=value, sorted by code, so the first list of twoLists() reads C1=10,
    // C2=20, GHOST=5.
    QStringList members(int id) const
    {
        QStringList out;
        localdb::Database c = db.connect();
        localdb::Recordset rs =
            c.openRecordset("SELECT fCustomer_ID, fInvoiced FROM tListCustomer WHERE fList_ID = ? ORDER BY fCustomer_ID", {id});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + "=" + rs.value(1).toString();
        return out;
    }
    int listCount() const { return db.value("SELECT COUNT(*) FROM tList").toInt(); }
    // Two lists: first {C1 10, C2 20, GHOST 5}, second {C2 200, C3 300}.
    std::pair<int, int> twoLists()
    {
        // GHOST has no row in tCustomer, so a comparison also meets a code without a customer. C2
        // is the one code in both lists, with a different value in each, which shows whose value
        // lands in which column.
        const int a = sl::SaveList("First", {{"C1", 10}, {"C2", 20}, {"GHOST", 5}}, 0);
        const int b = sl::SaveList("Second", {{"C2", 200}, {"C3", 300}}, 0);
        return {a, b};
    }
};

class CustomerRecordsTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        // C1 has sales and a sub-region X99 that tSubRegion does not list; C5 has a keyword and a
        // list entry but no sales. AO is a listed sub-region without a tArea row, so no region or
        // Nielsen code can be derived for it.
        db.exec("INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_dn) VALUES ('MI', 'Milano'), ('RM', 'Roma'), "
                "('AO', 'Zeta');"
                "INSERT INTO tArea (fTown_cd, fSubRegion_cd, fRegion_cd, fNielsen_cd) VALUES "
                "('T1', 'MI', 'LOM', '1'), ('T2', 'RM', 'LAZ', '3');"
                "UPDATE tCustomer SET fSubRegion_cd = 'X99', fRegion_cd = 'OLD', fNielsen_cd = '9' WHERE fCustomer_ID = 'C1';"
                "INSERT INTO tCustomer (fCustomer_ID, fCompany) VALUES ('C5', 'Epsilon');"
                "INSERT INTO tList (fList_ID, fList_dn) VALUES (1, 'L');"
                "INSERT INTO tListCustomer (fList_ID, fCustomer_ID, fInvoiced) VALUES (1, 'C1', 1), (1, 'C5', 5);"
                "INSERT INTO tCustomerKeyword (fCustomer_ID, fKeywordCode) VALUES ('C5', 'K2');");
        modMain::CountryCode = "IT";
    }
    // Sets the code and the company; the other boxes keep their default.
    static rec::Values values(const QString& code, const QString& company)
    {
        rec::Values v;
        v[0] = code;
        v[1] = company;
        return v;
    }
    // Rows of the tables beside tCustomer whose code has no customer.
    int orphans() const
    {
        // In SQL a null code is neither in nor not in a set, so rows with a null fCustomer_ID are
        // not counted.
        int n = 0;
        for (const char* t : {"tSellout", "tCustomerKeyword", "tListCustomer"})
            n += db.value(QString("SELECT COUNT(*) FROM %1 WHERE fCustomer_ID NOT IN (SELECT fCustomer_ID FROM tCustomer)")
                              .arg(t))
                     .toInt();
        return n;
    }
    // Sub-region, region and Nielsen code joined by slashes. Nulls read as empty, so a customer
    // with just the sub-region AO gives AO//.
    QString geo(const QString& code) const
    {
        localdb::Database c = db.connect();
        localdb::Recordset rs = c.openRecordset(
            "SELECT fSubRegion_cd, fRegion_cd, fNielsen_cd FROM tCustomer WHERE fCustomer_ID = ?", {code});
        return rs.value(0).toString() + "/" + rs.value(1).toString() + "/" + rs.value(2).toString();
    }
    // Opens tCustomer limited to one code, on the same database that local() returns, so both can
    // be passed together to the save and delete functions.
    localdb::TableRecordset customer(const QString& code)
    {
        return State().localDatabase().openTable("tCustomer", "fCustomer_ID = ?", {code});
    }
    localdb::Database& local() { return State().localDatabase(); }
};

class ProductRenameTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        // The seed sales go first, so that column() returns exactly these five rows. P1 has two
        // descriptions and P2 none; the lines include one with an apostrophe, a null and one of
        // blanks.
        db.exec("DELETE FROM tSellout;"
                "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fProduct_Line, fProduct_Number, fProduct_Description, fYear) VALUES "
                "('C1', 'G1', 'AB', 'P1', 'Pen', '2023'), ('C2', 'G1', 'AB', 'P1', 'Pen old', '2023'),"
                "('C3', 'G2', 'O''K', 'P2', NULL, '2023'), ('C4', 'G2', NULL, 'P3', 'Ink', '2023'),"
                "('C4', 'G3', '  ', 'P3', 'Ink', '2023')");
    }
    localdb::Database& local() { return State().localDatabase(); }
    // Ordering by rowid keeps the order of insertion, so entry i belongs to the i-th row of SetUp.
    // A null is written as <null> to tell it from an empty text.
    QStringList column(const QString& col) const
    {
        QStringList out;
        localdb::Database c = db.connect();
        localdb::Recordset rs = c.openRecordset(QString("SELECT %1 FROM tSellout ORDER BY rowid").arg(col));
        for (; !rs.eof(); rs.moveNext())
            out << (rs.value(0).isNull() ? QString("<null>") : rs.value(0).toString());
        return out;
    }
};

class FreeFieldsTest : public ::testing::Test {
protected:
    FilterFixture db;
    void SetUp() override
    {
        db.exec("INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fFieldName, fTableName, fOrder) VALUES "
                "('Group2', 'CUSTOMER', 'Group2', 'fGroup2', 'tCustomer', 10),"
                "('SELLOUTGROUP1', 'PRODUCT', 'Wholesaler', 'fSelloutGroup1', 'tSellout', 11),"
                "('SELLOUTGROUP2', 'PRODUCT', NULL, NULL, 'tSellout', 12)," // no data: not named
                "('SELLOUTGROUP3', 'PRODUCT', 'Agent', 'fSelloutGroup3', 'tSellout', 13);"
                "UPDATE tCustomer SET fGroup2 = 'x';"
                "UPDATE tSellout SET fSelloutGroup1 = 'W1', fSelloutGroup3 = 'A1';");
        // The groups and whether each has items, as the filter start-up leaves them.
        clsFilterTrees trees;
        // Comes after the inserts, because the groups and their items are read from the data as it
        // stands now.
        modFilterStartup::LoadFilterModel(trees, true, db.cachePath());
        // These variables are global and outlive a test, so each test starts from the same values.
        ff::gFreeFieldQuery.clear();
        ff::DataReplaced = true;
        ff::ReportSourceField = {};
    }
    void TearDown() override { ff::gFreeFieldQuery.clear(); }
};
