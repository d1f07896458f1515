/*
 * Mirrors one side's node collection in a tree widget and passes the user's gestures to the
 * editor. Changes arrive as collection signals, and their handlers find the widget item by node
 * key in m_items. Gestures go the other way, as calls to the editor or a new selection in the
 * collection, so the items shown follow the collection. Both directions meet in m_syncing, raised
 * while a handler alters the widget so that the resulting widget signals are not taken for clicks.
 */
#include "TreeNodesView.h"

#include <QDrag>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace {
const QString kMime = QStringLiteral("application/x-orvalis-tree-side");
constexpr int kKeyRole = Qt::UserRole + 1;

QByteArray sideName(TreeSide side) { return side == TreeSide::Static ? "static" : "dinamic"; }

QIcon makeIcon(const QColor& fill, const QString& glyph)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(150));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    if (!glyph.isEmpty()) {
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, glyph);
    }
    return QIcon(pm);
}
}

const QHash<QString, QIcon>& FilterTreeImages()
{
    // Built on the first call, which must come after the application object exists because QPixmap
    // needs it. The table then lives until the program ends, so views can keep a reference to it.
    static const QHash<QString, QIcon> images = {
        {QStringLiteral("CUSTOMER"), makeIcon(QColor(0x2e, 0x7d, 0x32), QStringLiteral("C"))},
        {QStringLiteral("PRODUCT"), makeIcon(QColor(0x15, 0x65, 0xc0), QStringLiteral("P"))},
        {QStringLiteral("PERIOD"), makeIcon(QColor(0xef, 0x6c, 0x00), QStringLiteral("T"))},
        {QStringLiteral("Group"), makeIcon(QColor(0x75, 0x75, 0x75), QString())},
        {QStringLiteral("GroupSel"), makeIcon(QColor(0x6a, 0x1b, 0x9a), QStringLiteral("?"))},
        {QStringLiteral("Item"), makeIcon(QColor(0xb0, 0xbe, 0xc5), QString())},
        {QStringLiteral("Equal"), makeIcon(QColor(0x2e, 0x7d, 0x32), QStringLiteral("="))},
        {QStringLiteral("NotEqual"), makeIcon(QColor(0xc6, 0x28, 0x28), QStringLiteral("\u2260"))},
    };
    return images;
}

TreeNodesView::TreeNodesView(clsTreeNodes& nodes, clsTrees& editor, TreeSide side,
                             const QHash<QString, QIcon>& images, QWidget* parent)
    : QTreeWidget(parent), m_nodes(nodes), m_editor(editor), m_side(side), m_images(images)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setAcceptDrops(true);
    // Setting this mode also switches dragging on, so setDragEnabled(false) has to come after it.
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(false); // drags start from the editor's rules, not from Qt's
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setExpandsOnDoubleClick(true);

    connect(&m_nodes, &clsTreeNodes::nodeAdded, this, &TreeNodesView::onNodeAdded);
    connect(&m_nodes, &clsTreeNodes::nodeAboutToBeRemoved, this, &TreeNodesView::onNodeRemoved);
    connect(&m_nodes, &clsTreeNodes::nodeChanged, this, &TreeNodesView::onNodeChanged);
    connect(&m_nodes, &clsTreeNodes::selectionChanged, this, &TreeNodesView::onSelectionChanged);
    connect(&m_nodes, &clsTreeNodes::cleared, this, [this] {
        m_syncing = true;
        m_items.clear();
        clear();
        m_syncing = false;
    });
    connect(&m_nodes, &clsTreeNodes::frontRequested, this, [this] { setFocus(); });

    // One click on a new item can come through here twice, as currentItemChanged and then as
    // itemClicked. A null item, as when the current item is cleared, is dropped.
    auto userSelects = [this](QTreeWidgetItem* item) {
        if (!m_syncing && item)
            m_editor.NodeClick(m_side, keyOf(item));
    };
    connect(this, &QTreeWidget::itemClicked, this, userSelects);
    connect(this, &QTreeWidget::currentItemChanged, this, userSelects);
    connect(this, &QTreeWidget::itemExpanded, this, [this, userSelects](QTreeWidgetItem* item) {
        // The node's flag follows the widget even while m_syncing is set; updateItem expands to
        // the node's own value, so that echo changes nothing.
        if (TreeNode* node = m_nodes.find(keyOf(item)))
            node->expanded = true;
        userSelects(item);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this, userSelects](QTreeWidgetItem* item) {
        if (TreeNode* node = m_nodes.find(keyOf(item)))
            node->expanded = false;
        userSelects(item);
    });

    // Show what the collection already holds.
    for (int i = 0; i < m_nodes.count(); ++i)
        onNodeAdded(m_nodes.at(i));
}

QString TreeNodesView::keyOf(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QString TreeNodesView::keyAt(const QPoint& viewportPos) const { return keyOf(itemAt(viewportPos)); }

void TreeNodesView::updateItem(QTreeWidgetItem* item, const TreeNode& node)
{
    item->setText(0, node.text);
    item->setIcon(0, m_images.value(node.image));
    item->setExpanded(node.expanded);
}

void TreeNodesView::onNodeAdded(TreeNode* node)
{
    m_syncing = true;
    // A parent must have been added before its child: without an item for the parent, the child
    // lands at the top level.
    QTreeWidgetItem* parentItem = node->parent ? m_items.value(node->parent->key) : nullptr;
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
    // The key is stored before updateItem, whose expansion can fire itemExpanded and look the node
    // up by it.
    item->setData(0, kKeyRole, node->key);
    m_items.insert(node->key, item);
    updateItem(item, *node);
    m_syncing = false;
}

// Drops the whole subtree from m_items, since deleting an item deletes its children too. It reads
// the keys from the items and so must run before the delete.
void TreeNodesView::forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    m_items.remove(keyOf(item));
}

void TreeNodesView::onNodeRemoved(TreeNode* node)
{
    QTreeWidgetItem* item = m_items.value(node->key);
    if (!item)
        return;
    // Deleting the current item makes Qt choose another one; the flag keeps that from reaching the
    // editor as a click.
    m_syncing = true;
    forget(item);
    delete item;
    m_syncing = false;
}

void TreeNodesView::onNodeChanged(TreeNode* node)
{
    if (QTreeWidgetItem* item = m_items.value(node->key)) {
        m_syncing = true;
        updateItem(item, *node);
        m_syncing = false;
    }
}

void TreeNodesView::onSelectionChanged(TreeNode* node)
{
    m_syncing = true;
    setCurrentItem(node ? m_items.value(node->key) : nullptr);
    m_syncing = false;
}

void TreeNodesView::mousePressEvent(QMouseEvent* event)
{
    const QString key = keyAt(event->position().toPoint());
    m_editor.MousePress(m_side, key, event->button() == Qt::LeftButton);
    // A right press stays away from the base class: the node is selected through the collection
    // before rightClicked goes out. On blank space the signal is still sent, with an empty key.
    if (event->button() == Qt::RightButton) {
        if (!key.isEmpty())
            m_nodes.setSelected(key);
        emit rightClicked(key, event->globalPosition().toPoint());
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TreeNodesView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_editor.MouseMoveStartsDrag(m_side, event->buttons() & Qt::LeftButton)) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // What is dragged is the selected node, whatever node the pointer is over by now.
    const TreeNode* node = m_nodes.selected();
    if (!node)
        return;
    auto* mime = new QMimeData;
    mime->setData(kMime, sideName(m_side));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QIcon icon = m_editor.UseNodeIcon() ? m_images.value(node->image)
                       : m_side == TreeSide::Static ? m_editor.DragIconAdd()
                                                    : m_editor.DragIconRemove();
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(16, 16));
    // The call lasts until the drop, and the other view's dropEvent runs inside it, so node may be
    // gone afterwards.
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

void TreeNodesView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    const QString key = keyAt(event->position().toPoint());
    if (key.isEmpty() || event->button() != Qt::LeftButton)
        return;
    // DoubleClick receives just the side, so the node is selected beforehand.
    m_nodes.setSelected(key);
    emit nodeDoubleClicked(key);
    m_editor.DoubleClick(m_side);
}

void TreeNodesView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        m_editor.KeyPress(m_side, clsTrees::kKeySpace);
    else if (event->key() == Qt::Key_Delete)
        m_editor.KeyPress(m_side, clsTrees::kKeyDelete);
    QTreeWidget::keyPressEvent(event);
}

bool TreeNodesView::acceptsDrag(const QMimeData* mime) const
{
    // The payload is the name of the side the drag began on, and it must be the opposite one:
    // "static" is refused by the Static view and accepted by the Dinamic one.
    return mime && mime->hasFormat(kMime) && mime->data(kMime) != sideName(m_side);
}

void TreeNodesView::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeNodesView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TreeNodesView::dropEvent(QDropEvent* event)
{
    if (!acceptsDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const TreeSide from = event->mimeData()->data(kMime) == sideName(TreeSide::Static) ? TreeSide::Static
                                                                                          : TreeSide::Dinamic;
    // The base class is not called, so Qt inserts no items of its own; the editor gets the two
    // sides and makes the move.
    m_editor.Drop(m_side, from);
}
