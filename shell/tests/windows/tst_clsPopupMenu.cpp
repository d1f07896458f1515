#include "clsPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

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

    pressInPopup({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    menu.ShowMenuSpecial(&owner, 100, 100);
    int id = -1;
    menu.GetItemId(&owner, id);
    EXPECT_EQ(id, 101) << "the separator is skipped";

    pressInPopup({Qt::Key_Escape});
    menu.ShowMenu(&owner);
    menu.GetItemId(&owner, id);
    EXPECT_EQ(id, 0);
    menu.DeleteMenu();
    EXPECT_EQ(menu.GetMenuHandle(), nullptr);
}

TEST(ClsPopupMenu, StateSettersReplaceTheWholeState)
{
    clsPopupMenu menu;
    menu.CreateMenu();
    menu.AddItem(1, QStringLiteral("A caption longer than thirty-one characters"));
    menu.AddItem(2, QString());
    ASSERT_NE(actionWithId(menu, 2), nullptr);
    EXPECT_TRUE(actionWithId(menu, 2)->isSeparator()) << "a separator keeps its id";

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
