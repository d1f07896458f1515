#include "clsPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

clsPopupMenu::~clsPopupMenu()
{
    // Callers delete the menu themselves; this only keeps a forgotten one from leaking.
    DeleteMenu();
}

void clsPopupMenu::CreateMenu()
{
    DeleteMenu();
    m_menu = new QMenu;
    m_chosenId = 0;
}

void clsPopupMenu::AddItem(int id, const QString& caption)
{
    if (!m_menu)
        return;
    QAction* action = caption.isEmpty() ? m_menu->addSeparator() : m_menu->addAction(caption);
    action->setData(id);
}

void clsPopupMenu::RemoveItem(int id)
{
    if (QAction* action = itemById(id)) {
        m_menu->removeAction(action);
        delete action;
    }
}

namespace {
// The menu's top left corner for a pointer: its right edge at the pointer, or its
// left edge where the screen has no room on the left; below the pointer, or above
// it where there is no room below. The menu never covers the pointer, whose button
// release would choose an item.
QPoint besidePointer(const QPoint& pointer, const QSize& size, const QRect& screen)
{
    int x = pointer.x() - size.width();
    if (x < screen.left())
        x = qMin(pointer.x(), screen.right() + 1 - size.width());
    int y = pointer.y();
    if (y + size.height() > screen.bottom() + 1)
        y = qMax(screen.top(), pointer.y() - size.height());
    return {x, y};
}
} // namespace

void clsPopupMenu::ShowMenu(QWidget* owner)
{
    if (!m_menu)
        return;
    const QPoint cursor = QCursor::pos();
    m_menu->ensurePolished();
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    exec(owner, screen ? besidePointer(cursor, m_menu->sizeHint(), screen->geometry())
                       : cursor - QPoint(m_menu->sizeHint().width(), 0));
}

void clsPopupMenu::ShowMenuSpecial(QWidget* owner, int x, int y)
{
    exec(owner, QPoint(x, y));
}

void clsPopupMenu::exec(QWidget* owner, const QPoint& globalPos)
{
    m_chosenId = 0;
    if (!m_menu)
        return;
    // The owner is only the anchor for the window system; the choice is kept here.
    Q_UNUSED(owner);
    if (QAction* chosen = m_menu->exec(globalPos); chosen && !chosen->isSeparator())
        m_chosenId = chosen->data().toInt();
}

void clsPopupMenu::GetItemId(QWidget* owner, int& id) const
{
    Q_UNUSED(owner);
    id = m_chosenId;
}

void clsPopupMenu::EnableItem(int id, bool enabled)
{
    EnableCheckItem(id, enabled, false);
}

void clsPopupMenu::CheckItem(int id, bool marked)
{
    EnableCheckItem(id, true, marked);
}

void clsPopupMenu::EnableCheckItem(int id, bool enabled, bool marked)
{
    QAction* action = itemById(id);
    if (!action)
        return;
    action->setEnabled(enabled);
    action->setCheckable(marked || action->isCheckable());
    action->setChecked(marked);
}

void clsPopupMenu::SetItem(int id, bool enabled, bool marked)
{
    EnableCheckItem(id, enabled, marked);
}

void clsPopupMenu::TextItem(int id, const QString& text)
{
    // A new text gives back a plain item, as the state setters do.
    if (QAction* action = itemById(id)) {
        action->setText(text);
        action->setEnabled(true);
        action->setChecked(false);
    }
}

QMenu* clsPopupMenu::GetMenuHandle() const
{
    return m_menu;
}

void clsPopupMenu::LinkSubMenu(const QString& caption, QMenu* subMenu)
{
    if (!m_menu || !subMenu)
        return;
    subMenu->setTitle(caption);
    subMenu->setParent(m_menu, subMenu->windowFlags());
    m_menu->addMenu(subMenu);
}

void clsPopupMenu::DeleteMenu()
{
    delete m_menu.data();
    m_menu = nullptr;
}

QAction* clsPopupMenu::itemById(int id) const
{
    if (!m_menu)
        return nullptr;
    for (QAction* action : m_menu->actions()) {
        if (action->data().isValid() && action->data().toInt() == id)
            return action;
    }
    return nullptr;
}
