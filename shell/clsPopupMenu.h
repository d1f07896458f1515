#pragma once
#include <QPoint>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// A popup menu built item by item with numeric ids, shown at the pointer, whose
// chosen id is read back afterwards. The menu lives from CreateMenu to DeleteMenu.
class clsPopupMenu {
public:
    clsPopupMenu() = default;
    ~clsPopupMenu();
    clsPopupMenu(const clsPopupMenu&) = delete;
    clsPopupMenu& operator=(const clsPopupMenu&) = delete;

    void CreateMenu();
    // An empty caption adds a separator line that still carries its id.
    void AddItem(int id, const QString& caption);
    void RemoveItem(int id);
    // Opens the menu with its right edge at the pointer (its left edge where the
    // screen has no room on the left, and above the pointer where none below) and
    // waits for the choice.
    void ShowMenu(QWidget* owner);
    // Opens the menu left-aligned at the given screen point.
    void ShowMenuSpecial(QWidget* owner, int x, int y);
    // The id chosen at the last showing; 0 when the menu was dismissed.
    void GetItemId(QWidget* owner, int& id) const;
    // Each of these replaces the whole state of the item: enabling clears the
    // check mark, checking enables the item.
    void EnableItem(int id, bool enabled);
    void CheckItem(int id, bool marked);
    void EnableCheckItem(int id, bool enabled, bool marked);
    void SetItem(int id, bool enabled, bool marked);
    void TextItem(int id, const QString& text);
    QMenu* GetMenuHandle() const;
    void LinkSubMenu(const QString& caption, QMenu* subMenu);
    // Destroys the menu and the submenus linked into it.
    void DeleteMenu();

private:
    QAction* itemById(int id) const;
    void exec(QWidget* owner, const QPoint& globalPos);

    QPointer<QMenu> m_menu;
    int m_chosenId = 0;
};
