#pragma once
// The staged rows into their target table.
#include "DerivedCodes.h"
#include "ImportTables.h"

namespace localdb {
class Database;
}

namespace StagingAppend {

// In one transaction: in replace mode the target table emptied, every staged row
// inserted, the staging table emptied and the derived codes of the target computed
// (the geography of the customers, the fiscal periods of the sell-out). A failure
// anywhere leaves every table as it was and throws platform::Error.
void AppendImportedRows(localdb::Database& db, ImportKind kind, bool replace, const FiscalCalendar& calendar);

// Empties the staging table of the kind. Throws platform::Error.
void ClearImportTables(localdb::Database& db, ImportKind kind);

qint64 StagedRowCount(localdb::Database& db, ImportKind kind);
qint64 TargetRowCount(localdb::Database& db, ImportKind kind);

} // namespace StagingAppend
