#pragma once
// The free-field rows of tGroup kept in step with the data: a free field whose
// column holds a value that is not blank has a description and its field name,
// an empty one neither.
#include "ImportTables.h"

#include <QString>

namespace localdb {
class Database;
}

namespace FreeFieldDescriptions {

// True when the column "f" & groupCode of the table holds a value that is not
// empty or blanks only. Throws platform::Error.
bool HoldsData(localdb::Database& db, const QString& table, const QString& groupCode);

// For each free field of the set: one that holds data gets its code as description
// (after a replace always, otherwise only where the description is empty, so that
// a name the user gave stays) and its field name; one that is empty loses both.
// All in one transaction; a failure changes nothing and throws platform::Error.
// Returns the query of the free fields that hold data, which the renaming window
// lists (modFreeFields::gFreeFieldQuery), "" when none does.
QString ManageFreeFields(localdb::Database& db, const ImportTables::FreeFieldSet& set, bool dataReplaced);

} // namespace FreeFieldDescriptions
