/*
 * Looks for staged rows that must not reach the target table. Each check is a query of two text
 * columns run through one helper, which gives nothing when no row comes back, so a caller can test
 * the result like a flag. Only the first check that fails is reported. The rows found are later
 * padded into lines for the error list.
 */
#include "StagingChecks.h"

#include "DerivedCodes.h"

#include <localdb/Database.h>
#include <modUtility.h>

#include <algorithm>

namespace StagingChecks {

namespace {

std::optional<StagingProblem> Rows(localdb::Database& db, int title, const QString& sql,
                                   const QVariantList& params = {})
{
    StagingProblem problem{title, {}};
    localdb::Statement rows = db.query(sql, params);
    while (rows.next())
        problem.rows.append({modUtility::NullToStr(rows.value(0)), modUtility::NullToStr(rows.value(1))});
    if (problem.rows.isEmpty())
        return std::nullopt;
    return problem;
}

} // namespace

std::optional<StagingProblem> CheckImportedRows(localdb::Database& db, ImportKind kind, const QString& notFoundText)
{
    if (kind == ImportKind::Customers) {
        // The left join leaves fCountry null where the pair has no link. Both parts must match in
        // the same row: with the links IT/MI and FR/ROMA, a staged FR/MI is refused. An empty
        // (null) country or code equals nothing and is refused as well.
        return Rows(
            db, TitleUnknownLink,
            QStringLiteral("SELECT s.\"01_Customer_ID\", s.\"02_Company\" FROM tCustomerImport AS s"
                           " LEFT JOIN tCustomSubRegion AS l"
                           "   ON s.\"07_Country\" = l.fCountry AND s.\"11_GeographicLink_cd\" = l.fCustomSubRegion_cd"
                           " WHERE l.fCountry IS NULL ORDER BY s.rowid"));
    }
    // The bound text is a constant second column. Months are looked at only once every customer is
    // known, so one refusal never mixes the two lists.
    if (auto unknown = Rows(db, TitleUnknownCustomer,
                            QStringLiteral("SELECT s.\"01_Customer_ID\", ? FROM tSelloutImport AS s"
                                           " LEFT JOIN tCustomer AS c ON s.\"01_Customer_ID\" = c.fCustomer_ID"
                                           " WHERE c.fCustomer_ID IS NULL ORDER BY s.\"01_Customer_ID\", s.rowid"),
                            {notFoundText}))
        return unknown;
    const QString month = QStringLiteral("\"09_Month\"");
    return Rows(db, TitleInvalidMonth,
                QStringLiteral("SELECT \"01_Customer_ID\", %1 FROM tSelloutImport WHERE NOT %2 ORDER BY rowid")
                    .arg(month, DerivedCodes::ValidMonthExpr(month)));
}

std::optional<StagingProblem> FindExistingCustomers(localdb::Database& db)
{
    // The inner join repeats a stored customer for each staged row with its code; rowid settles
    // the order among those repeats.
    return Rows(db, TitleExistingCustomer,
                QStringLiteral("SELECT c.fCustomer_ID, c.fCompany FROM tCustomer AS c"
                               " JOIN tCustomerImport AS s ON c.fCustomer_ID = s.\"01_Customer_ID\""
                               " ORDER BY c.fCustomer_ID, s.rowid"));
}

QStringList ListEntries(const StagingProblem& problem)
{
    qsizetype width = 0;
    for (const auto& row : problem.rows)
        width = std::max(width, row.first.size());
    QStringList entries;
    // With the codes "A1" and "B234" the width is 4, so each is padded to 5 characters and the
    // second column starts at the sixth. Width 0 is handled apart, or each line would begin with a
    // blank.
    for (const auto& row : problem.rows)
        entries << (width == 0 ? row.second : row.first.leftJustified(width + 1) + row.second);
    return entries;
}

} // namespace StagingChecks
