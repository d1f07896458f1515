/*
 * Exercises the resizer, which stores a window's design geometry in the Tag properties and
 * computes later layouts from it. InitResize must run first, once the sizes and markers are set;
 * ResizeControls then shifts or stretches the children by the difference to the design size, and
 * RestoreLayout returns to it. The first character of the window's Tag decides how far the window
 * may shrink or grow.
 */
#include "modResizer.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The geometry and tags are set before InitResize, which reads them. The children are members
// declared after the window, so they are destroyed first and the window does not delete them.
struct ResizerWindow {
    explicit ResizerWindow(const char* marker)
    {
        window.setProperty("Tag", QString::fromLatin1(marker));
        window.resize(6000, 4000);
        moving.setParent(&window);
        moving.setGeometry(360, 120, 1215, 315);
        moving.setProperty("Tag", QStringLiteral("#tl"));
        stretching.setParent(&window);
        stretching.setGeometry(10, 20, 300, 200);
        stretching.setProperty("Tag", QStringLiteral("#"));
        fixed.setParent(&window);
        fixed.setGeometry(50, 60, 70, 80);
        fixed.setProperty("Tag", QStringLiteral("keep"));
        modResizer::InitResize(&window);
    }
    QWidget window;
    QPushButton moving, stretching, fixed;
};

TEST(ModResizer, RecordsTheDesignLayoutInTheTags)
{
    ResizerWindow w("]");
    // Factors, then Top, Left, Height, Width in five digits.
    EXPECT_EQ(w.moving.property("Tag").toString(), QStringLiteral("#1100") + "00120" + "00360" + "00315" + "01215");
    EXPECT_EQ(w.window.property("Tag").toString(), QStringLiteral("]0400006000"));
    EXPECT_EQ(w.fixed.property("Tag").toString(), QStringLiteral("keep"));
    // The fields have five digits, so a longer number keeps its last five.
    EXPECT_EQ(modResizer::PadNumber(123456), QStringLiteral("23456"));
}

TEST(ModResizer, ControlsFollowTheWindowByTheirAnchors)
{
    ResizerWindow w("#");
    w.window.resize(6500, 4300);
    modResizer::ResizeControls(&w.window);
    // The window grew by 500 by 300, so #tl moves the button: 360 + 500 = 860 and 120 + 300 = 420.
    EXPECT_EQ(w.moving.geometry(), QRect(860, 420, 1215, 315));
    // A bare # keeps the position and stretches: 300 + 500 = 800 and 200 + 300 = 500.
    EXPECT_EQ(w.stretching.geometry(), QRect(10, 20, 800, 500));
    EXPECT_EQ(w.fixed.geometry(), QRect(50, 60, 70, 80));
}

TEST(ModResizer, ShrinkingStopsAtTheMarkersLimit)
{
    ResizerWindow sixty("]");
    sixty.window.resize(6000, 2000);
    modResizer::ResizeControls(&sixty.window);
    EXPECT_EQ(sixty.window.height(), 2400) << "60 % of the design height";
    // The shift follows the corrected height: 2400 - 4000 = -1600.
    EXPECT_EQ(sixty.moving.y(), 120 - 1600);

    ResizerWindow never("#");
    never.window.resize(5000, 3000);
    modResizer::ResizeControls(&never.window);
    // The marker # allows growing but no shrinking; O below allows neither.
    EXPECT_EQ(never.window.size(), QSize(6000, 4000));
    EXPECT_EQ(never.moving.geometry(), QRect(360, 120, 1215, 315));

    ResizerWindow fixedSize("O");
    fixedSize.window.resize(7000, 5000);
    modResizer::ResizeControls(&fixedSize.window);
    EXPECT_EQ(fixedSize.window.size(), QSize(6000, 4000));
}

TEST(ModResizer, RestoreLayoutPutsTheDesignBack)
{
    ResizerWindow w("]");
    w.window.resize(7000, 5000);
    modResizer::ResizeControls(&w.window);
    modResizer::RestoreLayout(&w.window);
    EXPECT_EQ(w.window.size(), QSize(6000, 4000));
    EXPECT_EQ(w.moving.geometry(), QRect(360, 120, 1215, 315));
}

TEST(ModResizer, WindowsWithoutAMarkerAreLeftAlone)
{
    ResizerWindow w("x");
    EXPECT_EQ(w.moving.property("Tag").toString(), QStringLiteral("#tl"));
    w.window.resize(7000, 5000);
    modResizer::ResizeControls(&w.window);
    EXPECT_EQ(w.moving.geometry(), QRect(360, 120, 1215, 315));
}

} // namespace
