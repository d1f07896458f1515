/*
 * Supplies two choices for the reports: the fiscal years found in the item tree, and whether any
 * free field is offered for the wholesaler reports.
 */
#include "ReportChoices.h"

#include <clsGroup.h>
#include <clsTreeNodes.h>
#include <modFreeFields.h>

namespace modReport {

QStringList FiscalYearEntries(const clsTreeNodes& itemTree, const QString& allText)
{
    QStringList entries;
    if (const TreeNode* years = itemTree.find(QStringLiteral("YEAR"))) {
        for (const TreeNode* year : years->children)
            entries << year->text;
    }
    // Comes last, and is the only entry when the tree has no YEAR node.
    entries << allText;
    return entries;
}

bool WholesalerReportsAvailable(const clsGroups& groups) { return !modFreeFields::OfferedFields(groups).isEmpty(); }

} // namespace modReport
