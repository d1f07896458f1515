/*
 * Moves branches between a static and a dynamic tree, on request or by mouse and keyboard
 * gestures. The public methods and gestures pick a node, check whether it may move and hand its
 * key to MoveNodes, which asks the owner, copies to the destination, removes from the source or
 * does both, and then reports. Adding only copies and removing only deletes unless MoveEffect is
 * set, when the branch really changes trees. InitTrees has to come before any of this, as the tree
 * pointers start null.
 */
#include "clsTrees.h"

#include <QCursor>
#include <QGuiApplication>
#include <platform/Error.h>

namespace {
platform::Error treesError(const char* description)
{
    return platform::Error(kTreesObjectError, QString::fromLatin1(description), QStringLiteral("clsTrees"));
}

// Wait cursor for the length of one move; nests with the caller's own.
struct MoveCursor {
    MoveCursor()
    {
        // A program with only a QCoreApplication has no cursor to set, so moves also run without a
        // GUI.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~MoveCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

// Copies the keys, so that a caller can remove nodes while it walks the result.
QStringList keysOf(const std::vector<TreeNode*>& nodes)
{
    QStringList keys;
    for (const TreeNode* n : nodes)
        keys << n->key;
    return keys;
}
}

clsTrees::clsTrees(QObject* parent) : QObject(parent) {}

void clsTrees::InitTrees(clsTreeNodes* StaticTreeView, clsTreeNodes* DinamicTreeView)
{
    m_static = StaticTreeView;
    m_dinamic = DinamicTreeView;
}

void clsTrees::setMoveEffect(bool v)
{
    // MinLevel -1 judges nodes by whether they are leaves in the static tree, and MoveEffect takes
    // nodes out of that tree. To change from one to the other, switch the first off before setting
    // the second.
    if (v && m_minLevel == -1)
        throw treesError("Incompatible Move Effect with MinLevel -1 !");
    m_moveEffect = v;
}

void clsTrees::setMinLevel(int v)
{
    if (v < -1 || v == 0)
        throw treesError("Invalid Value for MinLevel !");
    if (v == -1 && m_moveEffect)
        throw treesError("Incompatible Move Effect with MinLevel -1 !");
    m_minLevel = v;
}

void clsTrees::setDragIconAdd(const QIcon& icon)
{
    m_dragIconAdd = icon;
    // The first icon set serves both directions until the other gets its own.
    if (m_dragIconRemove.isNull())
        m_dragIconRemove = icon;
}

void clsTrees::setDragIconRemove(const QIcon& icon)
{
    m_dragIconRemove = icon;
    if (m_dragIconAdd.isNull())
        m_dragIconAdd = icon;
}

bool clsTrees::IsMovableLevel(const TreeNode* node) const
{
    if (!node)
        return false;
    // With MinLevel -1 only leaves are movable. The static tree decides even for a dynamic node,
    // which may look like a leaf merely because few of its children were added. A node the static
    // tree lacks counts as movable.
    if (m_minLevel == -1) {
        const TreeNode* inStatic = m_static->find(node->key);
        return !inStatic || inStatic->children.empty();
    }
    return node->level() >= m_minLevel;
}

bool clsTrees::CanMoveNode(const TreeNode* node, bool wholeGroup) const
{
    if (!node)
        return false;
    if (m_minLevel == -1)
        return wholeGroup || m_moveGroup || IsMovableLevel(node);
    if (IsMovableLevel(node))
        return true;
    if (!wholeGroup && !m_moveGroup)
        return false;
    // A group above MinLevel may move if something in it can. With MinLevel 2 and MoveGroup set, a
    // root with a child on level 2 passes, while a root without children does not.
    for (const TreeNode* child : node->children)
        if (CanMoveNode(child, false))
            return true;
    return false;
}

bool clsTrees::AddNode(QString& strStartNodeKey)
{
    const TreeNode* node = nullptr;
    if (!strStartNodeKey.isEmpty()) {
        node = m_static->find(strStartNodeKey);
        if (!node) {
            strStartNodeKey.clear();
            return false;
        }
    } else {
        node = m_static->selected();
        if (!node)
            return false;
        strStartNodeKey = node->key;
    }
    return CanMoveNode(node, false) && MoveNodes(m_static, m_dinamic, strStartNodeKey, true);
}

// Unlike AddNode, this does not ask CanMoveNode: whatever is in the dynamic tree may be taken out.
bool clsTrees::RemoveNode(QString& strStartNodeKey)
{
    if (!strStartNodeKey.isEmpty()) {
        if (!m_dinamic->contains(strStartNodeKey)) {
            strStartNodeKey.clear();
            return false;
        }
    } else {
        const TreeNode* node = m_dinamic->selected();
        if (!node)
            return false;
        strStartNodeKey = node->key;
    }
    return MoveNodes(m_dinamic, m_static, strStartNodeKey, false);
}

void clsTrees::AddAllNode()
{
    // The keys are copied first because MoveEffect removes roots from the static tree during the
    // loop. Each root is a move of its own, so the owner can cancel one and let the others pass.
    for (const QString& key : keysOf(m_static->roots()))
        if (CanMoveNode(m_static->find(key), true))
            MoveNodes(m_static, m_dinamic, key, true);
}

void clsTrees::RemoveAllNode()
{
    for (const QString& key : keysOf(m_dinamic->roots()))
        MoveNodes(m_dinamic, m_static, key, false);
}

// The key is taken by value because callers pass the key of the very node that is deleted on the
// way.
bool clsTrees::MoveNodes(clsTreeNodes* source, clsTreeNodes* destination, QString key, bool moveAdd)
{
    MoveCursor cursor;
    m_dragArmed = false;
    if (key.isEmpty())
        return false;
    const TreeNode* start = source->find(key);
    if (!start)
        return false;
    // Level and movability are read now, since the node may be gone from the source when
    // AfterMoveNodes reports them.
    const int level = start->level();
    const bool selectable = IsMovableLevel(start);
    bool cancel = false;
    emit BeforeMoveNodes(key, moveAdd, level, selectable, cancel);
    if (cancel)
        return false;

    // Counts the MoveNode signals of this move. They come from the copying when adding and from
    // the deleting when removing, so with MoveEffect a node is still not counted twice.
    m_movedCount = 0;
    if (moveAdd || m_moveEffect) {
        CopyAncestors(source, destination, key, moveAdd);
        CopyChildren(source, destination, key, moveAdd);
    }
    if (!moveAdd || m_moveEffect) {
        // The parent is fetched before the branch goes, as the node that knows it is deleted by
        // the next call.
        TreeNode* parent = source->find(key)->parent;
        RemoveNodeTree(source, key, moveAdd);
        RemoveEmptyParents(source, parent, moveAdd);
    }
    // Zero means that an add found the whole branch in the destination already; then there is no
    // new selection and no AfterMoveNodes.
    if (m_movedCount <= 0)
        return false;
    destination->setSelected(key);
    destination->bringToFront();
    emit AfterMoveNodes(key, moveAdd, level, selectable);
    m_movedCount = 0;
    return true;
}

TreeNode& clsTrees::CopyNode(const TreeNode& from, clsTreeNodes* destination, const QString& parentKey)
{
    TreeNode& copy = destination->add(parentKey, from.key, from.text, from.image);
    copy.selectedImage = from.selectedImage;
    copy.expandedImage = from.expandedImage;
    copy.tag = from.tag;
    if (from.expanded)
        destination->setExpanded(copy.key, true);
    return copy;
}

void clsTrees::CopyAncestors(clsTreeNodes* source, clsTreeNodes* destination, const QString& key, bool moveAdd)
{
    // Recursion climbs to the nearest ancestor already present, then copies downwards, because add
    // refuses a child whose parent is missing. The start node itself is copied last.
    if (destination->contains(key))
        return;
    const TreeNode* from = source->find(key);
    QString parentKey;
    if (from->parent) {
        parentKey = from->parent->key;
        CopyAncestors(source, destination, parentKey, moveAdd);
    }
    TreeNode& copy = CopyNode(*from, destination, parentKey);
    if (moveAdd)
        RaiseMoveNode(copy, moveAdd);
}

void clsTrees::CopyChildren(clsTreeNodes* source, clsTreeNodes* destination, const QString& key, bool moveAdd)
{
    const TreeNode* from = source->find(key);
    for (const TreeNode* child : from->children) {
        if (!destination->contains(child->key)) {
            TreeNode& copy = CopyNode(*child, destination, key);
            if (moveAdd)
                RaiseMoveNode(copy, moveAdd);
        }
        // Descends even into a child that was already there, since an earlier move may have
        // brought only some of its descendants.
        CopyChildren(source, destination, child->key, moveAdd);
    }
}

void clsTrees::RemoveNodeTree(clsTreeNodes* tree, const QString& key, bool moveAdd)
{
    const TreeNode* node = tree->find(key);
    if (!node)
        return;
    // Children go before their parent, so MoveNode is raised from the leaves upwards while each
    // node still has its ancestors and its level can be computed.
    for (const QString& childKey : keysOf(node->children))
        RemoveNodeTree(tree, childKey, moveAdd);
    if (!moveAdd)
        RaiseMoveNode(*node, moveAdd);
    tree->remove(key);
}

void clsTrees::RemoveEmptyParents(clsTreeNodes* tree, TreeNode* node, bool moveAdd)
{
    while (node) {
        // Climbs until a parent still has children. When removing, it also stops at a parent that
        // is movable itself: with MinLevel 2, taking out the last level 3 node leaves its level 2
        // parent, but taking out that parent removes an emptied root too.
        if (!node->children.empty() || (IsMovableLevel(node) && !moveAdd))
            return;
        if (!moveAdd)
            RaiseMoveNode(*node, moveAdd);
        TreeNode* parent = node->parent;
        tree->remove(node->key);
        node = parent;
    }
}

void clsTrees::RaiseMoveNode(const TreeNode& node, bool moveAdd)
{
    emit MoveNode(node.key, moveAdd, node.level(), IsMovableLevel(&node));
    ++m_movedCount;
}

void clsTrees::NodeClick(TreeSide side, const QString& key)
{
    tree(side)->setSelected(key);
    m_dragArmed = false;
    m_dragFromStatic = side == TreeSide::Static;
}

void clsTrees::MousePress(TreeSide side, const QString& keyUnderPointer, bool leftButton)
{
    if (m_locked)
        return;
    m_dragArmed = false;
    m_dragFromStatic = side == TreeSide::Static;
    if (!leftButton)
        return;
    const TreeNode* node = tree(side)->find(keyUnderPointer);
    if (!node)
        return;
    // The pressed node becomes the selection because Drop moves the selected node, not a
    // remembered one.
    tree(side)->setSelected(keyUnderPointer);
    // A static node arms the drag only if it may move; a dynamic node always does.
    m_dragArmed = side == TreeSide::Static ? CanMoveNode(node, false) : true;
}

bool clsTrees::MouseMoveStartsDrag(TreeSide side, bool leftButton) const
{
    return !m_locked && leftButton && m_dragArmed && (side == TreeSide::Static) == m_dragFromStatic;
}

void clsTrees::Drop(TreeSide target, TreeSide draggedFrom)
{
    if (m_locked)
        return;
    // The origin the view names has to match the side of the last press or click. A drop on the
    // tree the drag came from does nothing.
    if (target == TreeSide::Static && draggedFrom == TreeSide::Dinamic && !m_dragFromStatic) {
        if (const TreeNode* node = m_dinamic->selected())
            MoveNodes(m_dinamic, m_static, node->key, false);
    } else if (target == TreeSide::Dinamic && draggedFrom == TreeSide::Static && m_dragFromStatic) {
        if (const TreeNode* node = m_static->selected())
            MoveNodes(m_static, m_dinamic, node->key, true);
    }
}

void clsTrees::DoubleClick(TreeSide side)
{
    if (m_locked)
        return;
    const TreeNode* node = tree(side)->selected();
    // A double click moves leaves only, whereas the keys below also move whole branches.
    if (!node || !node->children.empty())
        return;
    if (side == TreeSide::Static) {
        if (!node->key.isEmpty() && CanMoveNode(node, false))
            MoveNodes(m_static, m_dinamic, node->key, true);
    } else {
        MoveNodes(m_dinamic, m_static, node->key, false);
    }
}

void clsTrees::KeyPress(TreeSide side, int keyCode)
{
    if (m_locked)
        return;
    const TreeNode* node = tree(side)->selected();
    if (!node)
        return;
    if (side == TreeSide::Static && keyCode == kKeySpace && CanMoveNode(node, false))
        MoveNodes(m_static, m_dinamic, node->key, true);
    else if (side == TreeSide::Dinamic && keyCode == kKeyDelete)
        MoveNodes(m_dinamic, m_static, node->key, false);
}
