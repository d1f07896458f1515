#pragma once
// What both roads do once a transfer component has filled a staging table, and
// the presses that import nothing.
#include "DerivedCodes.h"
#include "ImportSite.h"
#include "ImportTables.h"

#include <localdb/Database.h>

#include <exception>

namespace StagedImport {

enum class Result {
    Appended, // the rows are in the target table, its codes and the filter model rebuilt
    Refused,  // a check refused rows: the error view shows them, nothing was appended
    Empty,    // the staging table held no row (text 967 said so)
};

// Texts of this stage.
enum : int { TextNotFound = 682, TextNothingToImport = 967 };

// The checks (a refusal empties the staging table and opens the error view), for
// customers in append mode the codes already there, then the append with its
// derived codes, the free-field descriptions and the filter model rebuilt
// (InitFilter(False)); replace: the target's rows are replaced (DataReplaced).
// Throws platform::Error; the target tables are then as they were.
Result ImportStagedRows(ImportKind kind, bool replace, ImportSite& site);

// Presses 2 and 3: the free fields of the table brought in line, then the renaming
// window; 4: the geographic links; any other: nothing.
void RunOtherPress(int index, ImportSite& site);

// A run that failed: the error's description in a critical message box.
void ReportFailure(const std::exception& error, ImportSite& site);

// A connection of the run's own to the local database (LocalDbPath).
localdb::Database OpenLocalDatabase(bool readOnly);
// FYStartMonth and FYOffset as loaded.
FiscalCalendar CurrentCalendar();

} // namespace StagedImport
