#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// One node of a filter tree.
struct TreeNode {
    QString key;
    QString text;
    QString image;
    QString selectedImage;
    QString expandedImage;
    QVariant tag;
    bool expanded = false;
    TreeNode* parent = nullptr;
    std::vector<TreeNode*> children;
    std::vector<TreeNode*>* siblings = nullptr; // the list this node sits in

    int level() const; // 1 for a root
};

// Error numbers of the tree control, raised as platform::Error.
constexpr long kTreeElementNotFound = 35601;
constexpr long kTreeKeyNotUnique = 35602;

// The node collection behind a tree view: keys unique within the tree,
// nodes numbered in the order they were added (as the cache file and the
// stored filters number them). The view only mirrors it, so the filter logic
// runs without a window.
class clsTreeNodes : public QObject {
    Q_OBJECT
public:
    explicit clsTreeNodes(QObject* parent = nullptr);
    ~clsTreeNodes() override;

    // Adds a node as the last child of parentKey (a root when parentKey is
    // empty); throws platform::Error on a duplicate key or a missing parent.
    TreeNode& add(const QString& parentKey, const QString& key, const QString& text,
                  const QString& image = {});
    // Removes the node and its subtree; nothing when the key is unknown.
    void remove(const QString& key);
    void clear();

    TreeNode* find(const QString& key) const;
    bool contains(const QString& key) const { return find(key) != nullptr; }
    int count() const { return int(m_order.size()); }
    // Node n in the order of adding, counted from 0.
    TreeNode* at(int index) const { return m_order[size_t(index)]; }
    const std::vector<TreeNode*>& roots() const { return m_roots; }

    TreeNode* selected() const { return m_selected; }
    void setSelected(const QString& key);

    void setImage(const QString& key, const QString& image);
    void setExpanded(const QString& key, bool expanded);
    // Asks the view to bring the tree forward (after a move landed in it).
    void bringToFront() { emit frontRequested(); }

signals:
    void nodeAdded(TreeNode* node);
    void nodeAboutToBeRemoved(TreeNode* node);
    void nodeChanged(TreeNode* node);
    void cleared();
    void selectionChanged(TreeNode* node);
    void frontRequested();

private:
    void removeSubtree(TreeNode* node);

    std::vector<std::unique_ptr<TreeNode>> m_storage;
    std::vector<TreeNode*> m_order;
    std::vector<TreeNode*> m_roots;
    QHash<QString, TreeNode*> m_byKey;
    TreeNode* m_selected = nullptr;
};
