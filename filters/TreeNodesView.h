#pragma once
#include "clsTrees.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

// The tree view of one side of a two-tree editor: it shows the node
// collection as it changes and hands the user's gestures (clicks, drags,
// double clicks, keys) to the editor, which decides what moves.
class TreeNodesView : public QTreeWidget {
    Q_OBJECT
public:
    TreeNodesView(clsTreeNodes& nodes, clsTrees& editor, TreeSide side, const QHash<QString, QIcon>& images,
                  QWidget* parent = nullptr);

    QTreeWidgetItem* itemOfKey(const QString& key) const { return m_items.value(key, nullptr); }
    QString keyAt(const QPoint& viewportPos) const;

signals:
    // The right button went down on a node (already selected); pos is global.
    void rightClicked(const QString& key, const QPoint& globalPos);
    void nodeDoubleClicked(const QString& key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void onNodeAdded(TreeNode* node);
    void onNodeRemoved(TreeNode* node);
    void onNodeChanged(TreeNode* node);
    void onSelectionChanged(TreeNode* node);
    void forget(QTreeWidgetItem* item);
    void updateItem(QTreeWidgetItem* item, const TreeNode& node);
    QString keyOf(const QTreeWidgetItem* item) const;
    bool acceptsDrag(const QMimeData* mime) const;

    clsTreeNodes& m_nodes;
    clsTrees& m_editor;
    TreeSide m_side;
    const QHash<QString, QIcon>& m_images;
    QHash<QString, QTreeWidgetItem*> m_items;
    bool m_syncing = false; // changes made from the collection raise no gestures
};

// The pictures of the filter trees by image key: the roots, Group, GroupSel,
// Item, Equal and NotEqual.
const QHash<QString, QIcon>& FilterTreeImages();
