#pragma once
#include <QString>

class clsFilterTrees;
namespace localdb {
class Database;
}

// Filling the item tree, from the database or from the cache file.
namespace modFilterStartup {
// The item tree from the groups' items queries.
void FillStaticTree(clsFilterTrees& trees, localdb::Database& db);
// Adds the items of one group; the rows the query returned, or -1 after an
// error (reported; the items read so far stay).
long FillGroupItems(clsFilterTrees& trees, const QString& groupCode, const QString& query, localdb::Database& db);
// The item's text in the tree: quarter and month names for QUARTER and
// MONTH codes ("YYYYQQ", "YYYYMM"), else "code - description" or the code.
QString ItemText(const QString& groupCode, const QString& code, const QString& description);

// The start-up of the filter model without its window: both trees emptied,
// the groups loaded, the item tree read from the cache (start-up form, when
// the file holds a good tree) or built and the cache rewritten, the default
// filter put in and stored as the active filter.
void LoadFilterModel(clsFilterTrees& trees, bool reload, const QString& cachePath);
}
