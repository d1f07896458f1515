#pragma once
#include <QString>

class clsTreeNodes;
class clsGroups;

// The condition texts and descriptions of the filter in force. Each
// condition is empty or " ( … ) ", ready to follow WHERE or AND.
struct FilterTexts {
    QString WhereCustomer;    // groups under CUSTOMER
    QString WhereSellout;     // all groups, periods included
    QString WhereSelloutNoFY; // all groups but the periods (report runs)
    QString FilterDescription;
    QString FilterSubtitle;
};

namespace modFilter {
// Rebuilds the texts from the filter tree. AllPeriod true (a report run)
// computes only WhereCustomer and WhereSelloutNoFY and leaves the rest as the
// filter in force left them; false empties WhereSelloutNoFY. header is the
// interface text "Selected filter".
void BuildSQLWhere(const clsTreeNodes& filterTree, const clsGroups& groups, bool AllPeriod,
                   const QString& header, FilterTexts& texts);

bool IsPeriodGroup(const QString& groupCode);
}
