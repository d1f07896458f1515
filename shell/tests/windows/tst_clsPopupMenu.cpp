/*
 * Opens real popup menus and drives them with simulated keys. Showing a menu blocks until it
 * closes, so a zero-interval timer is started beforehand and works from inside the popup's event
 * loop: it waits for the popup, notes or presses what the test needs, and ends itself. The test
 * then goes on and reads the chosen id or the noted position. The last test needs no popup and
 * looks at the actions directly.
 */
#include "clsPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Compares only actions that carry data: an action without any would convert to 0 and pass for id
// 0. Gives null when the id is not in the menu, which the removal check relies on.
QAction* actionWithId(clsPopupMenu& menu, int id)
{
    for (QAction* a : menu.GetMenuHandle()->actions())
        if (a->data().isValid() && a->data().toInt() == id)
            return a;
    return nullptr;
}

// Presses keys in the popup as soon as it is open: a timer without interval runs
// inside the popup's own event loop, round after round until the popup is there.
void pressInPopup(std::initializer_list<Qt::Key> keys)
{
    auto* timer = new QTimer;
    timer->setInterval(0);
    const QList<Qt::Key> toPress(keys);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, toPress] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        // Stopped before the keys are sent, so that a nested event loop cannot fire it again and
        // press them twice.
        timer->stop();
        timer->deleteLater();
        for (Qt::Key key : toPress)
            QTest::keyClick(popup, key);
    });
    timer->start();
}

TEST(ClsPopupMenu, ShowMenuGivesTheChosenIdOrZero)
{
    QWidget owner;
    clsPopupMenu menu;
    menu.CreateMenu();
    menu.AddItem(100, QStringLiteral("Equal"));
    menu.AddItem(7, QString());
    menu.AddItem(101, QStringLiteral("Not equal"));

    // Nothing is highlighted at first: the first Down reaches 100, the second passes over the
    // separator 7 and reaches 101, and Return picks it.
    pressInPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    menu.ShowMenuSpecial(&owner, 100, 100);
    int id = -1;
    menu.GetItemId(&owner, id);
    EXPECT_EQ(id, 101) << "the separator is skipped";

    // Escape closes the menu without a choice, and the id 101 left from the first round must give
    // way to 0.
    pressInPopup({Qt::Key_Escape});
    menu.ShowMenu(&owner);
    menu.GetItemId(&owner, id);
    EXPECT_EQ(id, 0);
    menu.DeleteMenu();
    EXPECT_EQ(menu.GetMenuHandle(), nullptr);
}

// Where the menu opens for a pointer at that point of the screen.
QRect OpenedAt(clsPopupMenu& menu, QWidget* owner, const QPoint& pointer)
{
    QCursor::setPos(pointer);
    QRect shown;
    auto* timer = new QTimer;
    timer->setInterval(0);
    // The lambda may write to a local by reference because ShowMenu returns only after the popup
    // has closed, and it is this lambda that closes it with Escape.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        timer->stop();
        timer->deleteLater();
        shown = popup->geometry();
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    timer->start();
    menu.ShowMenu(owner);
    return shown;
}

TEST(ClsPopupMenu, ShowMenuOpensBesideThePointerInsideTheScreen)
{
    QWidget owner;
    clsPopupMenu menu;
    menu.CreateMenu();
    for (int id = 1; id <= 8; ++id)
        menu.AddItem(id, QStringLiteral("Sort by column %1").arg(id));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint middle = screen.center();
    const QPoint corners[] = {middle, screen.topLeft() + QPoint(4, 4), screen.bottomLeft() + QPoint(4, -4),
                              screen.bottomRight() - QPoint(4, 4)};
    for (const QPoint& pointer : corners) {
        const QRect shown = OpenedAt(menu, &owner, pointer);
        ASSERT_FALSE(shown.isNull());
        EXPECT_TRUE(screen.contains(shown)) << "inside the screen at " << pointer.x() << "," << pointer.y();
        // One pixel is taken off each side, so a pointer on the border still counts as outside.
        EXPECT_FALSE(shown.adjusted(1, 1, -1, -1).contains(pointer)) << "the pointer stays outside the menu";
        // QRect::right() is left + width - 1. A menu 120 wide that opens left of a pointer at x
        // 500 covers 380 to 499, so right() + 1 gives 500; one that opens to the right has its
        // left at 500.
        EXPECT_TRUE(shown.right() + 1 == pointer.x() || shown.left() == pointer.x()) << "a side at the pointer";
        EXPECT_TRUE(shown.top() == pointer.y() || shown.bottom() + 1 == pointer.y()) << "a corner at the pointer";
    }
    // With room on the left, the right edge is at the pointer.
    EXPECT_EQ(OpenedAt(menu, &owner, middle).right() + 1, middle.x());
    menu.DeleteMenu();
}

TEST(ClsPopupMenu, StateSettersReplaceTheWholeState)
{
    clsPopupMenu menu;
    menu.CreateMenu();
    menu.AddItem(1, QStringLiteral("A caption longer than thirty-one characters"));
    menu.AddItem(2, QString());
    ASSERT_NE(actionWithId(menu, 2), nullptr);
    EXPECT_TRUE(actionWithId(menu, 2)->isSeparator()) << "a separator keeps its id";

    // The item is now grayed and unchecked. Each setter below writes both properties, so changing
    // one resets the other; only SetItem can leave an item grayed and checked together.
    menu.EnableItem(1, false);
    menu.CheckItem(1, false);
    EXPECT_TRUE(actionWithId(menu, 1)->isEnabled()) << "CheckItem enables a grayed item";
    menu.CheckItem(1, true);
    EXPECT_TRUE(actionWithId(menu, 1)->isChecked());
    menu.EnableItem(1, true);
    EXPECT_FALSE(actionWithId(menu, 1)->isChecked()) << "EnableItem removes the check mark";
    menu.SetItem(1, false, true);
    EXPECT_FALSE(actionWithId(menu, 1)->isEnabled());
    EXPECT_TRUE(actionWithId(menu, 1)->isChecked());
    EXPECT_EQ(actionWithId(menu, 1)->text(), QStringLiteral("A caption longer than thirty-one characters"));

    menu.RemoveItem(1);
    EXPECT_EQ(actionWithId(menu, 1), nullptr);
    menu.CheckItem(99, true); // not in the menu: nothing happens
}

} // namespace
