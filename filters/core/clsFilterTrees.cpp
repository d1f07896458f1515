/*
 * Fills the item tree and guards what enters the filter tree. Items pass through the editor, whose
 * signals call onBeforeMoveNodes, which can refuse, and onAfterMoveNodes, which sets the operator,
 * opens the branch and marks the change; an item absent from both trees is added by hand with the
 * same two calls around it. The operator has no field of its own: it is the group node's image.
 * ClearTree(true) has to come first, because group nodes are added under the roots it creates.
 */
#include "clsFilterTrees.h"

#include "modGroups.h"
#include "modNodeKeys.h"

#include <modResource.h>
#include <modStandard.h>
#include <platform/Error.h>

using namespace modNodeKeys;
using modGroups::gColGroups;

namespace {
constexpr int kTextCustomers = 115;
constexpr int kTextProduct = 284;
constexpr int kTextPeriod = 285;
constexpr int kTextDifferentPeriod = 278;
constexpr int kStyleInformation = 64;

// The most recent year among the items of the YEAR group (their codes are years).
const TreeNode* LatestYear(const TreeNode& yearGroup)
{
    const TreeNode* best = nullptr;
    for (const TreeNode* item : yearGroup.children) {
        if (!best) {
            best = item;
            continue;
        }
        const QString a = ItemCodeOfKey(item->key);
        const QString b = ItemCodeOfKey(best->key);
        bool aNum = false, bNum = false;
        const qlonglong an = a.toLongLong(&aNum), bn = b.toLongLong(&bNum);
        // Two numeric codes compare as numbers: 2003 beats 999, which would win as text. If either
        // is not a number, the text decides.
        if (aNum && bNum ? an > bn : a > b)
            best = item;
    }
    return best;
}
}

clsFilterTrees::clsFilterTrees(QObject* parent) : QObject(parent)
{
    m_editor.InitTrees(&m_itemTree, &m_filterTree);
    // The item tree is a fixed catalogue: moving right copies, moving back
    // deletes; items are the movable level and a group moves with its items.
    m_editor.setMoveEffect(false);
    m_editor.setMoveGroup(true);
    m_editor.setMinLevel(3);
    m_editor.setUseNodeIcon(true);
    connect(&m_editor, &clsTrees::BeforeMoveNodes, this, &clsFilterTrees::onBeforeMoveNodes);
    connect(&m_editor, &clsTrees::AfterMoveNodes, this, &clsFilterTrees::onAfterMoveNodes);
}

void clsFilterTrees::DefaultFilter()
{
    try {
        if (ActiveFilterEmpty()) {
            const TreeNode* year = m_itemTree.find(QStringLiteral("YEAR"));
            // A single year is not taken as a default. With at least two children LatestYear
            // cannot return null.
            if (year && year->children.size() > 1) {
                QString key = LatestYear(*year)->key;
                m_editor.AddNode(key);
            }
        }
        for (const QString& root : {kRootPeriod, kRootProduct, kRootCustomer})
            m_itemTree.setExpanded(root, true);
    } catch (const std::exception&) {
        // The default filter is a convenience: a failing step leaves it out.
    }
}

void clsFilterTrees::ClearTree(bool StaticTree)
{
    if (!StaticTree) {
        m_filterTree.clear();
        return;
    }
    m_itemTree.clear();
    // Each root's key serves as its image key too.
    m_itemTree.add({}, kRootCustomer, modResource::LoadText(kTextCustomers), kRootCustomer);
    m_itemTree.add({}, kRootProduct, modResource::LoadText(kTextProduct), kRootProduct);
    m_itemTree.add({}, kRootPeriod, modResource::LoadText(kTextPeriod), kRootPeriod);
}

void clsFilterTrees::AddGroupNode(const QString& GroupCode, QString& Description)
{
    // A group already present leaves Description as the caller passed it, even if empty.
    if (m_itemTree.contains(GroupCode))
        return;
    if (Description.isEmpty()) {
        if (const clsGroup* group = gColGroups.item(GroupCode))
            Description = group->Description();
    }
    AddStaticNode(GroupCode, QString(), Description);
}

void clsFilterTrees::AddItemNode(const QString& GroupCode, const QString& ItemName, const QString& Description)
{
    // AddStaticNode would read an empty name as a request for a group node.
    if (ItemName.isEmpty())
        return;
    QString groupText;
    AddGroupNode(GroupCode, groupText);
    AddStaticNode(GroupCode, ItemName, Description);
}

void clsFilterTrees::AddStaticNode(const QString& groupCode, const QString& itemName, const QString& text)
{
    if (!itemName.isEmpty()) {
        m_itemTree.add(groupCode, ItemKey(groupCode, itemName), text, kItem);
        return;
    }
    const clsGroup* group = gColGroups.item(groupCode);
    if (!group)
        throw platform::Error(5, QStringLiteral("Unknown filter group: ") + groupCode);
    m_itemTree.add(group->Root(), groupCode, text, group->Search() ? kGroupSel : kGroup);
}

void clsFilterTrees::SelectFilterNode(const QString& GroupCode, const QString& ItemName,
                                      const QString& Description, const QString& GroupIcon)
{
    QString key = ItemKey(GroupCode, ItemName);
    // An item the item tree knows goes through the editor; one found in neither tree is added by
    // hand; one found just in the filter tree stays as it is.
    if (m_itemTree.contains(key)) {
        m_editor.AddNode(key);
    } else if (!m_filterTree.contains(key)) {
        bool cancel = false;
        onBeforeMoveNodes(key, true, 3, true, cancel);
        if (!cancel) {
            AddFilterItemNode(GroupCode, ItemName, Description);
            onAfterMoveNodes(key, true, 3, true);
        }
    }
    // This comes last because onAfterMoveNodes gives a new group Equal; a passed NotEqual then
    // replaces it.
    if (!GroupIcon.isEmpty())
        m_filterTree.setImage(GroupCode, GroupIcon);
}

void clsFilterTrees::AddFilterItemNode(const QString& groupCode, const QString& itemName, const QString& text)
{
    if (!m_filterTree.contains(groupCode)) {
        // The group has no items in the item tree: move the group node itself.
        m_editor.setMinLevel(2);
        QString key = groupCode;
        // Level 2 lets the group itself move; level 3, the constructor's setting, must be back
        // before the next item moves.
        m_editor.AddNode(key);
        m_editor.setMinLevel(3);
    }
    m_filterTree.add(groupCode, ItemKey(groupCode, itemName), text, kItem);
}

void clsFilterTrees::SetGroupOperator(bool equal)
{
    if (const TreeNode* node = m_filterTree.selected())
        m_filterTree.setImage(node->key, equal ? kEqual : kNotEqual);
    m_changed = true;
}

void clsFilterTrees::onBeforeMoveNodes(const QString& key, bool moveAdd, int level, bool, bool& cancel)
{
    if (!moveAdd)
        return;
    // Roots, at level 1, cannot be moved in. Moves out have returned above and meet no rule here.
    if (level == 1) {
        cancel = true;
        return;
    }
    // One period type at a time: any number of years, or of months, not both.
    const QString code = GroupCodeOfKey(key);
    const clsGroup* group = gColGroups.item(code);
    if (!group || group->Root() != kRootPeriod)
        return;
    const TreeNode* periodRoot = m_filterTree.find(kRootPeriod);
    if (!periodRoot || periodRoot->children.empty())
        return;
    // The first child is enough to compare with, as this rule keeps a second period group from
    // joining it. With YEAR there, another YEAR item passes and an item of a different period
    // group is refused.
    if (periodRoot->children.front()->key != code) {
        modStandard::ShowUserMessage(modResource::LoadText(kTextDifferentPeriod), kStyleInformation,
                                     QStringLiteral("Orvalis"));
        cancel = true;
    }
}

void clsFilterTrees::onAfterMoveNodes(const QString& key, bool moveAdd, int, bool)
{
    if (moveAdd) {
        const QString code = GroupCodeOfKey(key);
        if (const TreeNode* group = m_filterTree.find(code)) {
            // A group that already has an operator keeps it: a second item under NotEqual leaves
            // NotEqual in place.
            if (group->image != kEqual && group->image != kNotEqual)
                m_filterTree.setImage(code, kEqual);
            // The moved items in sight: the group and its root open.
            if (group->parent)
                m_filterTree.setExpanded(group->parent->key, true);
            m_filterTree.setExpanded(code, true);
        }
    }
    // Moves out of the filter count as changes too.
    m_changed = true;
}
