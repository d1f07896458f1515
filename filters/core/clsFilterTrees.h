#pragma once
#include "clsTreeNodes.h"
#include "clsTrees.h"

#include <QObject>

// The two trees of the filter window and the editor between them: the item
// tree (every group with its items) and the filter tree (the active filter),
// the rules that guard a move into the filter, the group operator and the
// changed flag. Plain logic; the window only shows the trees.
class clsFilterTrees : public QObject {
    Q_OBJECT
public:
    explicit clsFilterTrees(QObject* parent = nullptr);

    clsTreeNodes& TreeView1() { return m_itemTree; }
    clsTreeNodes& TreeView2() { return m_filterTree; }
    const clsTreeNodes& TreeView1() const { return m_itemTree; }
    const clsTreeNodes& TreeView2() const { return m_filterTree; }
    clsTrees& Editor() { return m_editor; }

    bool ActiveFilterEmpty() const { return m_filterTree.count() == 0; }
    // Puts the default filter (the latest year) into an empty filter tree and
    // expands the item tree's roots.
    void DefaultFilter();
    // True: the item tree back to its three roots; False: the filter tree emptied.
    void ClearTree(bool StaticTree);
    // Adds the group node to the item tree when missing; an empty description
    // takes the group's own, also in the caller's variable.
    void AddGroupNode(const QString& GroupCode, QString& Description);
    // Adds an item (and its group) to the item tree; an item already there
    // throws the tree's duplicate-key error.
    void AddItemNode(const QString& GroupCode, const QString& ItemName, const QString& Description);
    // Puts one item into the filter tree (items of search groups are not in
    // the item tree) and, when GroupIcon is given, sets its group's operator.
    void SelectFilterNode(const QString& GroupCode, const QString& ItemName, const QString& Description,
                          const QString& GroupIcon);
    // Operator of the filter tree's selected group: "Equal" or "NotEqual".
    void SetGroupOperator(bool equal);

    bool Changed() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

    static inline const QString kEqual = QStringLiteral("Equal");
    static inline const QString kNotEqual = QStringLiteral("NotEqual");
    static inline const QString kGroup = QStringLiteral("Group");
    static inline const QString kGroupSel = QStringLiteral("GroupSel");
    static inline const QString kItem = QStringLiteral("Item");

private:
    void AddStaticNode(const QString& groupCode, const QString& itemName, const QString& text);
    void AddFilterItemNode(const QString& groupCode, const QString& itemName, const QString& text);
    void onBeforeMoveNodes(const QString& key, bool moveAdd, int level, bool selectable, bool& cancel);
    void onAfterMoveNodes(const QString& key, bool moveAdd, int level, bool selectable);

    clsTreeNodes m_itemTree;
    clsTreeNodes m_filterTree;
    clsTrees m_editor;
    bool m_changed = false;
};
