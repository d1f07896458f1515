/*
 * Turns the filter tree into SQL conditions and a readable description of the same choice.
 * BuildSQLWhere walks the roots and their group nodes: BuildItemList gathers a group's quoted
 * codes and display texts, Operator picks the comparison, and Clause forms the condition. Clauses
 * under the customer root go into both the customer and the sell-out text, those under other roots
 * into the sell-out text alone. They are joined with AND, so adding a group narrows the result.
 */
#include "modFilterWhere.h"

#include "clsGroup.h"
#include "clsTreeNodes.h"
#include "modNodeKeys.h"

#include <modUtility.h>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kEqualImage = QStringLiteral("Equal");
const QString kKeywordTable = QStringLiteral("tCustomerKeyword");

// The quoted codes of a group's items; texts gets their display list.
QString BuildItemList(const TreeNode& group, QString& texts)
{
    QString codes;
    // Empty for the first child and ", " afterwards, so codes A1 and B2 become 'A1', 'B2' with no
    // stray comma.
    QString separator;
    texts.clear();
    for (const TreeNode* child : group.children) {
        texts += separator + QLatin1Char('<') + child->text + QLatin1Char('>');
        codes += separator + QLatin1Char('\'') + modUtility::SqlEscape(modNodeKeys::ItemCodeOfKey(child->key)) +
                 QLatin1Char('\'');
        separator = QStringLiteral(", ");
    }
    return codes;
}

QString Operator(const TreeNode& group)
{
    // Any image other than "Equal" means the listed items are excluded.
    return group.image == kEqualImage ? QStringLiteral(" IN ") : QStringLiteral(" NOT IN ");
}

QString Clause(const clsGroup& group, const QString& op, const QString& codes)
{
    // The keywords are tested through a subquery on the customer. With NOT IN, a customer holding
    // even one listed keyword drops out, whatever other keywords it has.
    if (group.ParentTable() == kKeywordTable)
        return QStringLiteral("( tCustomer.fCustomer_ID") + op + QStringLiteral("( SELECT fCustomer_ID FROM ") +
               kKeywordTable + QStringLiteral(" WHERE fKeywordCode IN (") + codes + QStringLiteral(")) )");
    return QStringLiteral("( ") + group.ParentTable() + QLatin1Char('.') + group.FieldCode() + op +
           QStringLiteral("( ") + codes + QStringLiteral(" ) )");
}

void Append(QString& text, QString& separator, const QString& clause)
{
    text += separator + clause;
    separator = QStringLiteral(" AND ");
}

void Wrap(QString& text)
{
    // Empty text stays empty, since a bare pair of brackets would not be a valid condition.
    if (!text.isEmpty())
        text = QStringLiteral(" ( ") + text + QStringLiteral(" ) ");
}
}

namespace modFilterWhere {
bool IsPeriodGroup(const QString& groupCode)
{
    return groupCode == QLatin1String("YEAR") || groupCode == QLatin1String("MONTH") ||
           groupCode == QLatin1String("QUARTER");
}

void BuildSQLWhere(const clsTreeNodes& filterTree, const clsGroups& groups, bool AllPeriod,
                   const QString& header, FilterTexts& texts)
{
    texts.WhereCustomer.clear();
    texts.WhereSelloutNoFY.clear();
    if (!AllPeriod) {
        texts.WhereSellout.clear();
        texts.FilterDescription = header + QStringLiteral(" :") + kCrLf;
        texts.FilterSubtitle.clear();
    }
    if (filterTree.count() == 0)
        return;

    QString customerSeparator;
    QString selloutSeparator;
    // One loop serves both modes by writing through this reference to whichever sell-out text is
    // being built.
    QString& sellout = AllPeriod ? texts.WhereSelloutNoFY : texts.WhereSellout;
    for (const TreeNode* root : filterTree.roots()) {
        const bool customerRoot = root->key == modNodeKeys::kRootCustomer;
        for (const TreeNode* node : root->children) {
            const QString code = modNodeKeys::GroupCodeOfKey(node->key);
            const bool period = IsPeriodGroup(code);
            // Year, quarter and month groups are left out here, so WhereSelloutNoFY carries no
            // period condition.
            if (AllPeriod && period)
                continue;
            const QString op = Operator(*node);
            if (!AllPeriod) {
                texts.FilterDescription += node->text + QStringLiteral(" :") + op;
                if (!period)
                    texts.FilterSubtitle += node->text + QStringLiteral(" :") + op;
            }
            QString itemTexts;
            const QString codes = BuildItemList(*node, itemTexts);
            // A group node without items adds no clause, which avoids an empty IN list.
            if (codes.isEmpty())
                continue;
            if (!AllPeriod) {
                texts.FilterDescription += QLatin1Char('(') + itemTexts + QLatin1Char(')') + kCrLf;
                if (!period)
                    texts.FilterSubtitle += QLatin1Char('(') + itemTexts + QStringLiteral(") * ");
            }
            // A group that is no longer in tGroup has no field to filter on.
            const clsGroup* group = groups.item(code);
            if (!group)
                continue;
            const QString clause = Clause(*group, op, codes);
            if (customerRoot)
                Append(texts.WhereCustomer, customerSeparator, clause);
            Append(sellout, selloutSeparator, clause);
        }
    }
    // Wrapping waits until all clauses are in, so the brackets enclose the whole AND chain.
    Wrap(texts.WhereCustomer);
    Wrap(sellout);
}
}
