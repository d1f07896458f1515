#pragma once
#include <QString>

class clsFilterTrees;

// Stored filters: tFilter names them, tFilterItems holds their nodes (root
// nodes left out, fOrder the node's position in its tree). Id 1 is reserved
// for the item tree, id 2 holds the active filter, 3 and above are the
// filters the user named. Failures are reported through ShowErrors.
namespace modStoredFilter {
constexpr int kElementsId = 1;
constexpr int kActiveFilterId = 2;
constexpr int kFirstUserFilterId = 3;
inline const QString kElementsName = QStringLiteral("__ELEMENTS__");
inline const QString kActiveFilterName = QStringLiteral("__ACTIVE_FILTER__");

// Saves the filter tree (the item tree for id 1) under id, replacing what
// was stored there; id 0 saves under a new id, handed back. Ids 1 and 2
// take their fixed names. True when saved; on failure nothing remains.
bool SaveFilter(clsFilterTrees& trees, QString& name, int& id);
// Rebuilds the filter tree (the item tree for id 1) from the stored rows;
// their number, or -1 after an error.
long LoadFilter(clsFilterTrees& trees, int id);
bool DeleteFilter(int id);
// Whether a filter of that name is stored among the user ids (or, with
// userRange false, among the reserved ones).
bool FindFilterId(const QString& name, bool userRange);
}
