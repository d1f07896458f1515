#pragma once
// The condition texts and descriptions of the filter in force (FilterTexts, held
// by the program's state), built from the filter tree.
#include <ProgramState.h>

#include <QString>

class clsTreeNodes;
class clsGroups;

namespace modFilterWhere {
// Rebuilds the texts from the filter tree. AllPeriod true (a report run)
// computes only WhereCustomer and WhereSelloutNoFY and leaves the rest as the
// filter in force left them; false empties WhereSelloutNoFY. header is the
// interface text "Selected filter".
void BuildSQLWhere(const clsTreeNodes& filterTree, const clsGroups& groups, bool AllPeriod,
                   const QString& header, FilterTexts& texts);

bool IsPeriodGroup(const QString& groupCode);
}
