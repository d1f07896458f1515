/*
 * Fills the fixture database with a few groups, keywords, customers and sales, then sets the
 * program-wide state that the filter code reads: text base, cache path, common texts and
 * parameters. Loaded groups live in a global collection, which the destructor empties so that the
 * next test does not see them.
 */
#include "FilterFixture.h"

#include "modGroups.h"

#include <modMain.h>
#include <modParam.h>
#include <modResource.h>

namespace {
// North and north differ just in case, O'Hara carries an apostrophe, and the LINE query keeps L1
// and L2 but drops X9 through its L* pattern.
const char* kSeed = R"sql(
INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fLangDescr, fSearch, fFieldName, fTableName, fItemsSQL, fOrder) VALUES
 ('GROUP1', 'CUSTOMER', 'Channel', 0, 0, 'fGroup1', 'tCustomer', NULL, 1),
 ('KW', 'CUSTOMER', 'Keywords', 0, 0, 'fKeywordCode', 'tKeyword', NULL, 2),
 ('CUST', 'CUSTOMER', 'Customer', 0, 1, NULL, NULL, 'SELECT fCustomer_ID, fCompany FROM tCustomer ORDER BY fCompany', 3),
 ('LINE', 'PRODUCT', 'Line', 0, 0, NULL, NULL, 'SELECT DISTINCT fProduct_Line FROM tSellout WHERE fProduct_Line LIKE ''L*'' ORDER BY fProduct_Line', 4),
 ('YEAR', 'PERIOD', 'Year', 0, 0, 'fYear', 'tSellout', NULL, 5),
 ('MONTH', 'PERIOD', 'Month', 0, 0, 'fMonth', 'tSellout', NULL, 6),
 ('NOTEXT', 'PRODUCT', NULL, 0, 0, 'fProduct_Group', 'tSellout', NULL, 7);
INSERT INTO tKeyword (fGroupCode, fKeywordCode, fKeywordDescr) VALUES ('KW', 'K1', 'Gold'), ('KW', 'K2', 'Silver');
INSERT INTO tCustomer (fCustomer_ID, fCompany, fGroup1) VALUES
 ('C1', 'Alpha', 'North'), ('C2', 'Beta', 'South'), ('C3', 'Gamma', 'north'), ('C4', 'Delta', 'O''Hara');
INSERT INTO tCustomerKeyword (fCustomer_ID, fKeywordCode) VALUES ('C1', 'K1'), ('C2', 'K1'), ('C2', 'K2');
INSERT INTO tSellout (fCustomer_ID, fProduct_Line, fProduct_Group, fYear, fMonth, fValue) VALUES
 ('C1', 'L1', 'P', '2022', '202201', 10), ('C1', 'L2', 'P', '2023', '202302', 20),
 ('C2', 'L1', 'P', '2023', '202303', 30), ('C3', 'L2', 'P', '2021', '202111', 40),
 ('C4', 'L1', 'P', '2023', '202312', 50), ('C4', 'X9', 'P', '2023', '202312', 60);
)sql";
}

FilterFixture::FilterFixture()
{
    exec(QString::fromUtf8(kSeed));
    modResource::UITextBase = 1000; // English
    modMain::ElementsIniPath = cachePath();
    modMain::LoadCommonTexts();
    modParam::LoadParam(QStringLiteral("ProfilesDate"), 0, true);
}

FilterFixture::~FilterFixture() { modGroups::gColGroups.clear(); }

QString FilterFixture::cachePath() const { return folder() + QStringLiteral("ElementsIT.ini"); }

// Both arguments go into the statement as written. With the seed, tSellout and fYear = '2023' give
// 4.
int FilterFixture::count(const QString& from, const QString& where) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + from;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return value(sql).toInt();
}
