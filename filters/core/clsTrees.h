#pragma once
#include "clsTreeNodes.h"

#include <QIcon>
#include <QObject>

// Number of the errors the editor raises for refused property values
// (the first user-defined object error), with source "clsTrees".
constexpr long kTreesObjectError = long(int32_t(0x80040000));

enum class TreeSide { Static, Dinamic };

// Two-tree editor: a static tree holds the catalogue, a dynamic tree the
// selection. Nodes move between them by methods or by the gestures a view
// forwards; a node always arrives under copies of its ancestors, with its
// descendants, and ancestors left without children go. The owner sees every
// move through the three signals and may cancel it in BeforeMoveNodes.
class clsTrees : public QObject {
    Q_OBJECT
public:
    explicit clsTrees(QObject* parent = nullptr);

    void InitTrees(clsTreeNodes* StaticTreeView, clsTreeNodes* DinamicTreeView);
    clsTreeNodes* tvwStatic() const { return m_static; }
    clsTreeNodes* tvwDinamic() const { return m_dinamic; }

    bool Locked() const { return m_locked; }
    void setLocked(bool v) { m_locked = v; }
    bool MoveEffect() const { return m_moveEffect; }
    void setMoveEffect(bool v); // throws platform::Error
    bool MoveGroup() const { return m_moveGroup; }
    void setMoveGroup(bool v) { m_moveGroup = v; }
    int MinLevel() const { return m_minLevel; }
    void setMinLevel(int v); // throws platform::Error
    bool UseNodeIcon() const { return m_useNodeIcon; }
    void setUseNodeIcon(bool v) { m_useNodeIcon = v; }
    QIcon DragIconAdd() const { return m_dragIconAdd; }
    QIcon DragIconRemove() const { return m_dragIconRemove; }
    void setDragIconAdd(const QIcon& icon);
    void setDragIconRemove(const QIcon& icon);

    // With a key, moves that static node in (the key is emptied when the
    // static tree lacks it); without one, the static tree's selected node,
    // whose key is handed back. Returns whether anything moved.
    bool AddNode(QString& strStartNodeKey);
    bool RemoveNode(QString& strStartNodeKey);
    void AddAllNode();
    void RemoveAllNode();

    // Gestures, forwarded by the views. Clicks, expands and collapses still
    // count while Locked; everything else is ignored then.
    void NodeClick(TreeSide side, const QString& key);
    void MousePress(TreeSide side, const QString& keyUnderPointer, bool leftButton);
    // True when the view should start dragging its selected node now.
    bool MouseMoveStartsDrag(TreeSide side, bool leftButton) const;
    void Drop(TreeSide target, TreeSide draggedFrom);
    void DoubleClick(TreeSide side);
    // Key codes as the original's: Space 32 on the static tree, Delete 46 on the dynamic one.
    void KeyPress(TreeSide side, int keyCode);

    static constexpr int kKeySpace = 32;
    static constexpr int kKeyDelete = 46;

signals:
    void BeforeMoveNodes(const QString& strNodeKey, bool blnMoveAdd, int NodeLevel, bool Selectable,
                         bool& Cancel);
    void MoveNode(const QString& strNodeKey, bool blnMoveAdd, int NodeLevel, bool Selectable);
    void AfterMoveNodes(const QString& strNodeKey, bool blnMoveAdd, int NodeLevel, bool Selectable);

private:
    bool IsMovableLevel(const TreeNode* node) const;
    bool CanMoveNode(const TreeNode* node, bool wholeGroup) const;
    bool MoveNodes(clsTreeNodes* source, clsTreeNodes* destination, QString key, bool moveAdd);
    void CopyAncestors(clsTreeNodes* source, clsTreeNodes* destination, const QString& key, bool moveAdd);
    void CopyChildren(clsTreeNodes* source, clsTreeNodes* destination, const QString& key, bool moveAdd);
    TreeNode& CopyNode(const TreeNode& from, clsTreeNodes* destination, const QString& parentKey);
    void RemoveNodeTree(clsTreeNodes* tree, const QString& key, bool moveAdd);
    void RemoveEmptyParents(clsTreeNodes* tree, TreeNode* node, bool moveAdd);
    void RaiseMoveNode(const TreeNode& node, bool moveAdd);
    clsTreeNodes* tree(TreeSide side) const { return side == TreeSide::Static ? m_static : m_dinamic; }

    clsTreeNodes* m_static = nullptr;
    clsTreeNodes* m_dinamic = nullptr;
    bool m_locked = false;
    bool m_moveEffect = false;
    bool m_moveGroup = false;
    int m_minLevel = 1;
    bool m_useNodeIcon = false;
    QIcon m_dragIconAdd;
    QIcon m_dragIconRemove;
    bool m_dragArmed = false;
    bool m_dragFromStatic = false;
    int m_movedCount = 0;
};
