#pragma once
// The checks of the staged rows before they are appended: each finds the rows
// that stop the import, which the import window then lists under the check's
// title.
#include "ImportTables.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace localdb {
class Database;
}

// The rows a check refused: the title of its list (a text id) and two columns
// per row.
struct StagingProblem {
    int titleTextId = 0;
    QList<QPair<QString, QString>> rows;
};

namespace StagingChecks {

// Title texts of the checks.
enum : int {
    TitleUnknownLink = 680,     // customers whose country and link code are no link
    TitleUnknownCustomer = 681, // sell-out rows of customers not in tCustomer
    TitleExistingCustomer = 684,
    TitleInvalidMonth = 968, // sell-out rows whose month is no year and month
};

// Customers (code, company) whose pair of country and geographic link code is not
// a row of tCustomSubRegion; for the sell-out the rows of customers that are not
// in tCustomer, each with notFoundText beside its code (text 682), by code, then
// the rows (code, month) whose month is not "YYYYMM". Nothing when every row may
// be appended. Throws platform::Error.
std::optional<StagingProblem> CheckImportedRows(localdb::Database& db, ImportKind kind, const QString& notFoundText);

// The staged customers whose code is already in tCustomer (code and company as
// stored there), one row per staged occurrence, by code. Throws platform::Error.
std::optional<StagingProblem> FindExistingCustomers(localdb::Database& db);

// The entries of the error list: each row's first column followed by blanks up to
// one more than the longest first column, then its second column (only the second
// when every first column is empty), so that in a fixed-pitch font the second
// column lines up.
QStringList ListEntries(const StagingProblem& problem);

} // namespace StagingChecks
