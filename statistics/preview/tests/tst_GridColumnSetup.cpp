// The grid set-up's column list without the dialog, and the page buttons of the
// preview tab.
#include "GridColumnSetup.h"
#include "PageButtons.h"

#include <gtest/gtest.h>

namespace {

// Checks the column list and the page-button rules as plain values. Each column test loads the
// same five-column grid, changes the list through select, move and check calls, then compares
// either a compact text form ("Company+" is checked, "Town-" is not) or the layout that results.
// The page-button test hands the page and buttons returned by one move to the next, so an error in
// one step carries into the steps after it.
QStringList texts(const GridColumnSetup& s)
{
    QStringList out;
    for (const auto& e : s.entries())
        out << e.text + (e.checked ? QStringLiteral("+") : QStringLiteral("-"));
    return out;
}

// Collection index, caption, display position, shown, listed.
QList<GridColumnSetup::Column> grid()
{
    // Only the last column has the same collection index and display position, so a list kept in
    // collection order would not match the expected texts.
    return {{"Code", 0, 2, true, true},
            {"Company", 1, 0, true, true},
            {"Group 1", 2, 3, false, false},
            {"Town", 3, 1, false, true},
            {"Invoiced", 4, 4, true, true}};
}

} // namespace

TEST(GridColumnSetup, ListsTheOfferedColumnsInDisplayOrder)
{
    GridColumnSetup s;
    s.load(grid());
    EXPECT_EQ(texts(s), (QStringList{"Company+", "Town-", "Code+", "Invoiced+"})) << "Group 1 is not offered";
    EXPECT_EQ(s.selected(), 0);
    // Code stands third on display but keeps collection index 0, by which the layout names it.
    EXPECT_EQ(s.entries()[2].index, 0);
}

TEST(GridColumnSetup, MovingEntriesAndTheLayoutTheyGive)
{
    GridColumnSetup s;
    s.load(grid());
    EXPECT_FALSE(s.moveUp()) << "up on the first entry";
    s.select(3);
    EXPECT_FALSE(s.moveDown()) << "down on the last";
    // Entry 2 is Code; two moves carry it past Town and Company to the top.
    s.select(2);
    EXPECT_TRUE(s.moveUp());
    EXPECT_TRUE(s.moveUp()) << "the selection moves with the entry";
    EXPECT_EQ(s.selected(), 0);
    EXPECT_EQ(texts(s), (QStringList{"Code+", "Company+", "Town-", "Invoiced+"}));

    s.setChecked(0, false);
    s.setChecked(2, true);
    const GridColumnSetup::Layout l = s.layout();
    // The list is now Code-, Company+, Town+, Invoiced+, so indexes 0, 1, 3 and 4 take positions 0
    // to 3.
    EXPECT_EQ(l.columns, (QList<GridColumnSetup::Placement>{{0, 0, false}, {1, 1, true}, {3, 2, true}, {4, 3, true}}))
        << "listed columns get positions 0, 1, 2 ...; the unlisted one is not written";
    EXPECT_EQ(l.currentColumn, 1) << "the first shown column";
}

TEST(GridColumnSetup, NothingCheckedIsRefused)
{
    GridColumnSetup s;
    s.load(grid());
    for (int i = 0; i < s.entries().size(); ++i)
        s.setChecked(i, false);
    EXPECT_FALSE(s.anyChecked());
    EXPECT_EQ(s.layout().currentColumn, -1);
    s.setChecked(1, true);
    EXPECT_TRUE(s.anyChecked());
}

TEST(PageButtons, EachMoveAndTheButtonsAfterIt)
{
    const PageButtons start = PageButtons::onPreviewShown();
    EXPECT_EQ(start, (PageButtons{false, false, true, true}));

    // The first two flags belong to the backward buttons, the last two to the forward ones.
    PageMove m = nextPage(1, 3, start);
    EXPECT_EQ(m.page, 2);
    EXPECT_EQ(m.buttons, (PageButtons{true, true, true, true}));
    m = nextPage(m.page, 3, m.buttons);
    EXPECT_EQ(m.page, 3);
    EXPECT_EQ(m.buttons, (PageButtons{true, true, false, false})) << "the last page reached";
    m = previousPage(m.page, 3, m.buttons);
    EXPECT_EQ(m.page, 2);
    EXPECT_EQ(m.buttons, (PageButtons{true, true, true, true}));
    m = previousPage(m.page, 3, m.buttons);
    EXPECT_EQ(m.buttons, (PageButtons{false, false, true, true}));
    EXPECT_EQ(previousPage(1, 3, m.buttons).page, 1);

    EXPECT_EQ(lastPage(1, 3, start).page, 3);
    EXPECT_EQ(lastPage(1, 3, start).buttons, (PageButtons{true, true, false, false}));
    EXPECT_EQ(firstPage(3, 3, m.buttons).buttons, (PageButtons{false, false, true, true}));
    // One page: the first "next" disables both forward buttons at once.
    EXPECT_EQ(nextPage(1, 1, start).buttons, (PageButtons{true, true, false, false}));
    EXPECT_EQ(nextPage(1, 1, start).page, 1);
}
