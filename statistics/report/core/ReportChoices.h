#pragma once
// What the report dialog offers: the fiscal years of the filter model's item tree
// and whether the wholesaler reports can be ticked.
#include <QString>
#include <QStringList>

class clsGroups;
class clsTreeNodes;

namespace modReport {

// The texts of the items under the item tree's group "YEAR", in tree order, then
// allText ("ALL"). Only allText when the tree has no such group or no year in it.
QStringList FiscalYearEntries(const clsTreeNodes& itemTree, const QString& allText);

// Reports 0 and 2 group by a sell-out free field: they are offered only when one of
// them holds data.
bool WholesalerReportsAvailable(const clsGroups& groups);

} // namespace modReport
