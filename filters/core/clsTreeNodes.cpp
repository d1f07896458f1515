/*
 * Keeps a tree of nodes in four linked views: owning storage, order of adding, root list and key
 * lookup. add enters a node in all of them and remove takes it out again with its subtree, so a
 * change to one view needs the same change in the others. Signals report the changes to listeners,
 * and node pointers stay valid until the node is removed or the tree is cleared.
 */
#include "clsTreeNodes.h"

#include <platform/Error.h>

#include <algorithm>

int TreeNode::level() const
{
    int n = 1;
    for (const TreeNode* p = parent; p; p = p->parent)
        ++n;
    return n;
}

clsTreeNodes::clsTreeNodes(QObject* parent) : QObject(parent) {}
clsTreeNodes::~clsTreeNodes() = default;

TreeNode& clsTreeNodes::add(const QString& parentKey, const QString& key, const QString& text,
                            const QString& image)
{
    // Both checks come before any change, so a refused add leaves the tree as it was.
    if (m_byKey.contains(key))
        throw platform::Error(kTreeKeyNotUnique, QStringLiteral("Key is not unique in collection"),
                              QStringLiteral("TreeView"));
    TreeNode* parentNode = nullptr;
    if (!parentKey.isEmpty()) {
        parentNode = find(parentKey);
        if (!parentNode)
            throw platform::Error(kTreeElementNotFound, QStringLiteral("Element not found"),
                                  QStringLiteral("TreeView"));
    }
    auto owned = std::make_unique<TreeNode>();
    TreeNode* node = owned.get();
    node->key = key;
    node->text = text;
    node->image = image;
    node->parent = parentNode;
    m_storage.push_back(std::move(owned));
    m_order.push_back(node);
    m_byKey.insert(key, node);
    node->siblings = parentNode ? &parentNode->children : &m_roots;
    node->siblings->push_back(node);
    emit nodeAdded(node);
    return *node;
}

void clsTreeNodes::remove(const QString& key)
{
    TreeNode* node = find(key);
    if (!node)
        return;
    // Raised while the subtree is still whole, and once only, for its top node; descendants get no
    // signal of their own.
    emit nodeAboutToBeRemoved(node);
    // Only the top node has to leave a sibling list, since the lists below it vanish with their
    // owners.
    node->siblings->erase(std::find(node->siblings->begin(), node->siblings->end(), node));
    removeSubtree(node);
}

void clsTreeNodes::removeSubtree(TreeNode* node)
{
    for (TreeNode* child : node->children)
        removeSubtree(child);
    // The selection is dropped without selectionChanged.
    if (m_selected == node)
        m_selected = nullptr;
    m_byKey.remove(node->key);
    // Later nodes move down one place, so an index for at() taken before a removal may name
    // another node afterwards.
    m_order.erase(std::find(m_order.begin(), m_order.end(), node));
    auto it = std::find_if(m_storage.begin(), m_storage.end(),
                           [node](const auto& p) { return p.get() == node; });
    m_storage.erase(it);
}

void clsTreeNodes::clear()
{
    m_selected = nullptr;
    m_byKey.clear();
    m_roots.clear();
    m_order.clear();
    m_storage.clear();
    emit cleared();
}

TreeNode* clsTreeNodes::find(const QString& key) const { return m_byKey.value(key, nullptr); }

void clsTreeNodes::setSelected(const QString& key)
{
    // An unknown key finds null and so clears the selection.
    TreeNode* node = find(key);
    if (node == m_selected)
        return;
    m_selected = node;
    emit selectionChanged(node);
}

void clsTreeNodes::setImage(const QString& key, const QString& image)
{
    if (TreeNode* node = find(key)) {
        node->image = image;
        emit nodeChanged(node);
    }
}

void clsTreeNodes::setExpanded(const QString& key, bool expanded)
{
    if (TreeNode* node = find(key)) {
        node->expanded = expanded;
        emit nodeChanged(node);
    }
}
