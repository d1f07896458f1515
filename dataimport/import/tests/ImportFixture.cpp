/*
 * Gives each test a fresh database with a few areas, links and free-field groups, and helpers that
 * stage rows, add stored customers and read results back. The program's global state is set on
 * construction and put back on destruction, and a hook counts the rebuilds of the filter model.
 */
#include "ImportFixture.h"

#include "TableRows.h"

#include <modFilterLink.h>
#include <modFreeFields.h>
#include <modParam.h>
#include <modResource.h>

namespace {
// The hook is a plain function without access to the fixture, so it reaches the counter through
// this pointer. It is null while no fixture lives, and two fixtures at once would share the later
// one's counter.
int* g_rebuilds = nullptr;
// The expectation is not fatal: a rebuild in the wrong form fails the test but is still counted.
void CountRebuild(bool reload)
{
    EXPECT_FALSE(reload) << "an import rebuilds the filter model in its data-change form";
    if (g_rebuilds)
        ++*g_rebuilds;
}
} // namespace

ImportFixture::ImportFixture() : db(std::make_unique<FixtureDb>())
{
    modResource::UITextBase = 1000; // English
    modFreeFields::DataReplaced = false;
    modFreeFields::gFreeFieldQuery.clear();
    g_rebuilds = &filterRebuilds;
    modFilterLink::SetInitFilter(&CountRebuild);
    db->exec(QStringLiteral("INSERT INTO tArea (fTown_cd, fSubRegion_cd, fRegion_cd, fCountry_cd, fNielsen_cd) VALUES"
                            " ('015146', '015', '03', 'IT', '2'), ('015002', '015', '03', 'IT', '2'),"
                            " ('058091', '058', '12', 'IT', '3')"));
    // RM and ROMA both lead to sub-region 058, but under different countries, so IT/ROMA and FR/RM
    // are no links although each half exists.
    db->exec(QStringLiteral("INSERT INTO tCustomSubRegion (fSubRegion_cd, fCountry, fCustomSubRegion_cd) VALUES"
                            " ('015', 'IT', 'MI'), ('058', 'IT', 'RM'), ('058', 'FR', 'ROMA')"));
    // Ten customer groups and five sell-out groups, as many as the staging tables have free-field
    // columns.
    for (int n = 1; n <= 10; ++n)
        db->exec(
            QStringLiteral("INSERT INTO tGroup (fGroupCode, fRoot, fTableName) VALUES (?, 'CUSTOMER', 'tCustomer')"),
            {QStringLiteral("Group%1").arg(n)});
    for (int n = 1; n <= 5; ++n)
        db->exec(QStringLiteral("INSERT INTO tGroup (fGroupCode, fRoot, fTableName) VALUES (?, 'PRODUCT', 'tSellout')"),
                 {QStringLiteral("SelloutGroup%1").arg(n)});
}

ImportFixture::~ImportFixture()
{
    // The hook is taken out first, so no rebuild can arrive once the counter is gone.
    modFilterLink::SetInitFilter(nullptr);
    g_rebuilds = nullptr;
    modFreeFields::DataReplaced = false;
    modFreeFields::gFreeFieldQuery.clear();
}

void ImportFixture::stageCustomer(const QVariant& code, const QString& company, const QString& country,
                                  const QVariant& link, const QVariantList& freeFields)
{
    QVariantList values{code, company, country, link};
    QString columns = QStringLiteral("\"01_Customer_ID\", \"02_Company\", \"07_Country\", \"11_GeographicLink_cd\"");
    for (int i = 0; i < freeFields.size(); ++i) {
        // The column number and the group number rise together: i = 0 gives 12_Group1 and i = 9
        // gives 21_Group10, the last one there is.
        columns += QStringLiteral(", \"%1_Group%2\"").arg(12 + i).arg(i + 1);
        values << freeFields[i];
    }
    // One mark per value: four values give three times "?, " and a closing "?".
    const QString marks = QStringLiteral("?, ").repeated(int(values.size()) - 1) + QLatin1Char('?');
    db->exec(QStringLiteral("INSERT INTO tCustomerImport (%1) VALUES (%2)").arg(columns, marks), values);
}

void ImportFixture::stageSellout(const QString& customer, const QVariant& month, double quantity, double value,
                                 const QVariantList& freeFields)
{
    QVariantList values{customer, month, quantity, value};
    QString columns = QStringLiteral("\"01_Customer_ID\", \"09_Month\", \"10_Quantity\", \"11_Value\"");
    for (int i = 0; i < freeFields.size(); ++i) {
        // Unlike the customer columns, these all share the prefix 02; only the group number
        // changes, from 02_Group1 to 02_Group5.
        columns += QStringLiteral(", \"02_Group%1\"").arg(i + 1);
        values << freeFields[i];
    }
    const QString marks = QStringLiteral("?, ").repeated(int(values.size()) - 1) + QLatin1Char('?');
    db->exec(QStringLiteral("INSERT INTO tSelloutImport (%1) VALUES (%2)").arg(columns, marks), values);
}

// Goes straight into tCustomer, past staging and checks, with the country fixed to IT and the
// sub-region given rather than derived.
void ImportFixture::addCustomer(const QString& code, const QString& company, const QString& subRegion)
{
    db->exec(QStringLiteral(
                 "INSERT INTO tCustomer (fCustomer_ID, fCompany, fCountry, fSubRegion_cd) VALUES (?, ?, 'IT', ?)"),
             {code, company, subRegion});
}

QStringList ImportFixture::rows(const QString& sql) const { return TableRows(*db, sql); }

// Compares the summary table with sums made afresh from tSellout and is empty when they agree. Two
// rows of value 10 and 15 for the same customer and month need one summary row with 25 and fRows
// 2; if it held 10, both the computed and the stored row would be listed.
QStringList ImportFixture::summaryDifferences() const
{
    const QString sums = QStringLiteral(
        "SELECT fCustomer_ID, fYear, fQuarter, fMonth, total(fValue) AS v, total(fQuantity) AS q, Count(*) AS n"
        " FROM tSellout GROUP BY fCustomer_ID, fYear, fQuarter, fMonth");
    const QString summary =
        QStringLiteral("SELECT fCustomer_ID, fYear, fQuarter, fMonth, fValue, fQuantity, fRows FROM tSelloutSummary");
    // The difference is taken both ways, so a missing summary row shows up as well as a surplus
    // one.
    return rows(
        QStringLiteral("SELECT * FROM (%1 EXCEPT %2) UNION ALL SELECT * FROM (%2 EXCEPT %1)").arg(sums, summary));
}

void ImportFixture::setParam(const QString& name, const QVariant& value)
{
    // Stored first, so that the load that follows can find the new value.
    db->setStored(name, value);
    modParam::LoadParam(name, QVariant(), true);
}
