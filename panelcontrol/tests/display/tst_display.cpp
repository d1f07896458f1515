// The visible control offscreen: a panel built from a small script and a
// pack made here, driven with QTest mouse and key events; looks are read
// from the window's picture and from grab().
#include "CQuennaCtrl.h"
#include "QuennaCore.h"
#include "QuennaPack.h"
#include "QuennaView.h"

#include <TempDir.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Frame k of a strip is filled with frameColour(k).
QRgb frameColour(int k)
{
    static const QRgb colours[] = {0xFF2040A0, 0xFF20A040, 0xFFA04020, 0xFF8080F0,
                                   0xFFF08080, 0xFF80F080, 0xFF606060, 0xFFC0C000};
    return colours[k % 8];
}

QImage strip(int w, int h, int frames)
{
    QImage img(w, h * frames, QImage::Format_RGB32);
    QPainter p(&img);
    for (int k = 0; k < frames; ++k)
        p.fillRect(QRect(0, k * h, w, h), QColor(frameColour(k)));
    return img;
}

// A mask-tested button (type 9): three images, then a mask that is black
// except for its left half.
QImage maskedStrip(int w, int h)
{
    QImage img = strip(w, h, 4);
    QPainter p(&img);
    p.fillRect(QRect(0, 3 * h, w, h), Qt::black);
    p.fillRect(QRect(0, 3 * h, w / 2, h), Qt::white);
    return img;
}

// A map area (type 111, three frames and the disabled one): two colours, a
// mask whose right third is white, then the disabled frame.
QImage areaStrip(int w, int h)
{
    QImage img = strip(w, h, 4);
    QPainter p(&img);
    p.fillRect(QRect(0, 2 * h, w, h), Qt::black);
    p.fillRect(QRect(2 * w / 3, 2 * h, w - 2 * w / 3, h), Qt::white);
    return img;
}

constexpr QRgb kBackground = 0xFFFFFFFF;

struct DisplayTest : ::testing::Test {
    TempDir dir;
    CQuennaCtrl ctrl;
    QStringList events;

    void SetUp() override
    {
        const QList<QuennaPack::Picture> pictures = {
            QuennaPack::Picture::fromImage(QStringLiteral("btn.bmp"), strip(40, 20, 3)),
            QuennaPack::Picture::fromImage(QStringLiteral("tog.bmp"), strip(40, 20, 6)),
            QuennaPack::Picture::fromImage(QStringLiteral("mask.bmp"), maskedStrip(40, 20)),
            QuennaPack::Picture::fromImage(QStringLiteral("knob.bmp"), strip(40, 40, 1)),
            QuennaPack::Picture::fromImage(QStringLiteral("thumb.bmp"), strip(10, 20, 1)),
            QuennaPack::Picture::fromImage(QStringLiteral("anim.bmp"), strip(10, 10, 4)),
            QuennaPack::Picture::fromImage(QStringLiteral("bar.bmp"), strip(100, 10, 1)),
            QuennaPack::Picture::fromImage(QStringLiteral("area.bmp"), areaStrip(30, 20)),
        };
        ASSERT_TRUE(QuennaPack::write(dir.file(QStringLiteral("panel.res")), pictures));
        dir.write(QStringLiteral("panel.qns"),
                  "StartForm \"Main\"\n"
                  "AddButton \"a\", \"2, btn.bmp, 10, 10\"\n"
                  "AddButton \"b\", \"2, btn.bmp, 60, 10\"\n"
                  "AddButton \"t\", \"3, tog.bmp, 110, 10\"\n"
                  "AddButton \"m\", \"9, mask.bmp, 10, 50\"\n"
                  "AddButton \"c\", \"2, btn.bmp, 10, 80\"\n"
                  "AddButton \"poly\", \"12, , 100, 50, 60, 30, 100 50 120 50 100 70;130 50 150 50 150 70\"\n"
                  "AddButton \"k\", \"1, knob.bmp, 200, 10\"\n"
                  "AddButton \"s\", \"1, thumb.bmp, 10, 150\"\n"
                  "EndForm\n");
        ctrl.resize(320, 240);
        ctrl.setBitmapPath(dir.path());
        ctrl.setBitmapResource(QStringLiteral("panel.res"));
        ASSERT_EQ(ctrl.LoadScript(dir.file(QStringLiteral("panel.qns"))), 1);
        ctrl.SetKnob(QStringLiteral("k"), QStringLiteral("20,20,-135,135,0,1000,500,255,0,0,15,6"));
        ctrl.SetSlider(QStringLiteral("s"), QStringLiteral("10,150,210,150,0,100,0"));
        ctrl.SetButtonStatusbar(QStringLiteral("a"), QStringLiteral("Alpha area"));
        ctrl.SetButtonToolTip(QStringLiteral("a"), QStringLiteral("Alpha"));
        ctrl.setStatusbarX(10);
        ctrl.setStatusbarY(200);
        ctrl.setStatusbarW(300);
        ctrl.setStatusbarH(30);
        record();
        ASSERT_EQ(ctrl.OpenForm(QStringLiteral("Main")), 1);
        ctrl.move(0, 0);
        ctrl.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctrl));
        events.clear();
    }

    void record()
    {
        auto two = [this](const char* what) {
            return [this, what](const QString& n, const QString&) { events << QLatin1String(what) + QLatin1Char(' ') + n; };
        };
        QObject::connect(&ctrl, &CQuennaCtrl::ButtonPress, two("Press"));
        QObject::connect(&ctrl, &CQuennaCtrl::ButtonGotFocus, two("Got"));
        QObject::connect(&ctrl, &CQuennaCtrl::ButtonLostFocus, two("Lost"));
        QObject::connect(&ctrl, &CQuennaCtrl::ButtonDown, two("Down"));
        QObject::connect(&ctrl, &CQuennaCtrl::ButtonUp, two("Up"));
        QObject::connect(&ctrl, &CQuennaCtrl::ButtonMouseMove,
                         [this](const QString& n, const QString&, short) { events << QStringLiteral("Move ") + n; });
    }

    QRgb screen(int x, int y) const { return ctrl.core().view().screenImage().pixel(x, y); }
    QRgb panel(int x, int y) const { return ctrl.core().panelImage().pixel(x, y); }
    void moveTo(int x, int y)
    {
        QCursor::setPos(ctrl.mapToGlobal(QPoint(x, y)));
        QTest::mouseMove(&ctrl, QPoint(x, y));
    }
    void click(int x, int y)
    {
        moveTo(x, y);
        QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(x, y));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(&ctrl, k, mods);
    }
};

TEST_F(DisplayTest, LooksFollowThePointerAndTheToggle)
{
    // Resting, hovered, pressed, then hovered again after the release.
    EXPECT_EQ(screen(20, 20), frameColour(0));
    moveTo(20, 20);
    EXPECT_EQ(screen(20, 20), frameColour(1));
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(screen(20, 20), frameColour(2));
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(screen(20, 20), frameColour(1));
    moveTo(5, 5);
    EXPECT_EQ(screen(20, 20), frameColour(0));

    // A toggle shows the on looks until it is clicked again; grab() shows
    // the same picture as the window.
    click(120, 20);
    EXPECT_EQ(ctrl.GetButtonOn(QStringLiteral("t")), 1);
    EXPECT_EQ(ctrl.GetButtonState(QStringLiteral("t")), 2);
    EXPECT_EQ(screen(120, 20), frameColour(4));
    moveTo(5, 5);
    EXPECT_EQ(screen(120, 20), frameColour(3));
    EXPECT_EQ(ctrl.grab().toImage().pixel(120, 20), frameColour(3));
    click(120, 20);
    moveTo(5, 5);
    EXPECT_EQ(ctrl.GetButtonOn(QStringLiteral("t")), 0);
    EXPECT_EQ(screen(120, 20), frameColour(0));

    // A full repaint draws resting looks; locked (hidden) buttons vanish.
    ctrl.SetButtonState(QStringLiteral("b"), 3, true);
    EXPECT_EQ(screen(70, 20), kBackground);
    ctrl.core().view().repaintWindow();
    EXPECT_EQ(screen(70, 20), kBackground);
    EXPECT_EQ(screen(20, 20), frameColour(0));
    EXPECT_EQ(ctrl.IsInsideButton(70, 20), QString());
}

TEST_F(DisplayTest, AClickFiresItsEventsInOrder)
{
    moveTo(20, 20);
    moveTo(22, 20); // moving within the button fires nothing more
    EXPECT_EQ(events, (QStringList{"Got a", "Move a"}));
    events.clear();
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(22, 20));
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(22, 20));
    EXPECT_EQ(events, (QStringList{"Down a", "Up a", "Lost a", "Got a", "Move a", "Press a"}));
    events.clear();
    moveTo(70, 20); // straight from a onto b
    EXPECT_EQ(events, (QStringList{"Lost a", "Got b", "Move b"}));

    // Held on b, off onto empty panel and back: no press.
    events.clear();
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(70, 20));
    moveTo(70, 45);
    moveTo(70, 20);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(70, 20));
    EXPECT_FALSE(events.contains(QStringLiteral("Press b")));
}

TEST_F(DisplayTest, DoubleClickFiresMouseEventsAndOnePress)
{
    QSignalSpy mouse(&ctrl, &CQuennaCtrl::MouseEvent);
    moveTo(20, 20);
    mouse.clear();
    // What the window system delivers for a double click.
    const QPointF at(20, 20);
    auto send = [&](QEvent::Type type, Qt::MouseButtons held, ulong time) {
        QMouseEvent e(type, at, ctrl.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        e.setTimestamp(time);
        QApplication::sendEvent(&ctrl, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, 100000);
    send(QEvent::MouseButtonRelease, Qt::NoButton, 100050);
    send(QEvent::MouseButtonPress, Qt::LeftButton, 100150);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, 100150);
    send(QEvent::MouseButtonRelease, Qt::NoButton, 100200);
    QList<int> types;
    for (const auto& args : mouse)
        types << args.at(0).toInt();
    EXPECT_EQ(types, (QList<int>{1, 3, 5, 3}));
    EXPECT_EQ(events.count(QStringLiteral("Press a")), 1);
}

TEST_F(DisplayTest, MaskAndEdgePixelsDecideTheHit)
{
    struct Case {
        int x, y;
        const char* expected;
    } cases[] = {
        {10, 60, ""},   // left edge of every button lies outside
        {11, 60, ""},   // inside the rectangle but the mask is white
        {35, 60, "m"},  // black mask pixel
        {49, 60, "m"},  // last pixel inside
        {50, 60, ""},   // right edge
        {35, 50, ""},   // top edge
        {30, 20, "a"},  // a plain button has no mask
        {105, 55, "poly"}, {140, 55, "poly"}, {125, 55, ""}, // two triangles and the gap
        {155, 75, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ctrl.IsInsideButton(short(c.x), short(c.y)), QLatin1String(c.expected)) << c.x << "," << c.y;

    // Only the black part of the masked button is drawn.
    EXPECT_EQ(screen(15, 60), kBackground);
    EXPECT_EQ(screen(40, 60), frameColour(0));
}

TEST_F(DisplayTest, PolygonHighlightInvertsThePanelAndTheHostColourStays)
{
    moveTo(104, 54);
    EXPECT_EQ(screen(104, 54) & 0xFFFFFF, 0u); // white panel inverted
    EXPECT_EQ(screen(125, 55), kBackground);   // the gap stays
    moveTo(5, 5);
    EXPECT_EQ(screen(104, 54), kBackground);

    ctrl.SetButtonColor(QStringLiteral("poly"), 255, 0, 0);
    ctrl.SetButtonFrame(QStringLiteral("poly"), 1, 1);
    EXPECT_EQ(screen(104, 54), qRgb(255, 0, 0));
    moveTo(104, 54);
    EXPECT_EQ(screen(104, 54), qRgb(255, 0, 0)); // flag 1: no highlight
    ctrl.SetButtonFrame(QStringLiteral("poly"), 1, 0);
    moveTo(140, 55);
    EXPECT_EQ(screen(140, 55) & 0xFFFFFF, 0u);   // flag 0: the highlight replaces the red
    moveTo(5, 5);
    EXPECT_EQ(screen(140, 55), qRgb(255, 0, 0)); // and the red comes back
}

TEST_F(DisplayTest, KeyboardMovesTheFocusAndEnterPresses)
{
    key(Qt::Key_Tab);
    EXPECT_EQ(events.first(), QStringLiteral("Got a"));
    key(Qt::Key_Tab);
    EXPECT_TRUE(events.contains(QStringLiteral("Got b")));
    events.clear();
    QTest::keyPress(&ctrl, Qt::Key_Shift);
    QTest::keyClick(&ctrl, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyRelease(&ctrl, Qt::Key_Shift);
    EXPECT_TRUE(events.contains(QStringLiteral("Got a")));
    events.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(events.last(), QStringLiteral("Press a"));

    // Right from a reaches b, down from a reaches m.
    events.clear();
    key(Qt::Key_Right);
    EXPECT_TRUE(events.contains(QStringLiteral("Got b")));
    key(Qt::Key_Left);
    events.clear();
    key(Qt::Key_Down);
    EXPECT_TRUE(events.contains(QStringLiteral("Got m")));

    // Shift+Tab from the first entry wraps to the last one.
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    events.clear();
    QTest::keyPress(&ctrl, Qt::Key_Shift);
    QTest::keyClick(&ctrl, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyRelease(&ctrl, Qt::Key_Shift);
    EXPECT_TRUE(events.contains(QStringLiteral("Got s"))) << events.join(QLatin1Char(',')).toStdString();
}

TEST_F(DisplayTest, NavigationKeysActAsEnter)
{
    ctrl.SetNavigationKeys(QStringLiteral("65,66,67,68,69,70,71,72,73"));
    key(Qt::Key_Tab);
    events.clear();
    key(Qt::Key_A); // the first code is Enter
    EXPECT_EQ(events.last(), QStringLiteral("Press a"));
    key(Qt::Key_B); // the second code is right
    EXPECT_TRUE(events.contains(QStringLiteral("Got b")));
}

TEST_F(DisplayTest, StatusBarAndToolTip)
{
    const QRgb before = screen(160, 215);
    ctrl.setShowToolTip(true);
    ctrl.setToolTipTime(30);
    moveTo(20, 20);
    bool drawn = false;
    for (int x = 10; x < 310 && !drawn; ++x)
        for (int y = 200; y < 230 && !drawn; ++y)
            drawn = screen(x, y) != panel(x, y);
    EXPECT_TRUE(drawn);
    QTRY_VERIFY_WITH_TIMEOUT(ctrl.core().view().toolTipShown(), 1000);
    const QRect box = ctrl.core().view().toolTipBox();
    const QPoint org = ctrl.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(box.left(), org.x() + 10 + 20);
    EXPECT_EQ(box.top(), org.y() + 10 + 20 + 5);
    EXPECT_EQ(ctrl.core().view().toolTipPicture().pixel(1, 1), qRgb(0xFF, 0xFF, 0xDF));

    moveTo(20, 45); // off the button: tip gone, status bar clean again
    EXPECT_FALSE(ctrl.core().view().toolTipShown());
    EXPECT_EQ(screen(160, 215), before);
    for (int x = 10; x < 310; x += 7)
        for (int y = 200; y < 230; y += 3)
            ASSERT_EQ(screen(x, y), panel(x, y)) << x << "," << y;
}

TEST_F(DisplayTest, KnobTurnsWhileTheRightButtonIsHeld)
{
    QSignalSpy ramp(&ctrl, &CQuennaCtrl::RampButton);
    moveTo(220, 30);
    QTest::mousePress(&ctrl, Qt::RightButton, {}, QPoint(220, 30));
    EXPECT_EQ(ramp.count(), 1); // the press itself only fires RampButton
    QTest::qWait(350);
    QTest::mouseRelease(&ctrl, Qt::RightButton, {}, QPoint(220, 30));
    const int ticks = ramp.count() - 1;
    ASSERT_GE(ticks, 1);
    EXPECT_EQ(ctrl.GetButtonValue(QStringLiteral("k")), 500 + 20 * ticks);
    QTest::qWait(150);
    EXPECT_EQ(ramp.count(), ticks + 1); // released: no more steps

    // At the middle value the needle points straight up: its tip lies on the
    // centre column above the centre.
    ctrl.SetKnobValue(QStringLiteral("k"), 500);
    EXPECT_EQ(screen(220, 17), qRgb(255, 0, 0));
    EXPECT_EQ(screen(228, 30), frameColour(0));
}

TEST_F(DisplayTest, SliderDraggedToAValue)
{
    EXPECT_EQ(ctrl.GetButtonX(QStringLiteral("s")), 10);
    moveTo(15, 160);
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(15, 160));
    moveTo(165, 190); // off the track: held on it
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(165, 190));
    EXPECT_EQ(ctrl.GetButtonX(QStringLiteral("s")), 160);
    EXPECT_EQ(ctrl.GetButtonY(QStringLiteral("s")), 150);
    EXPECT_EQ(ctrl.GetButtonValue(QStringLiteral("s")), 75);
    EXPECT_EQ(screen(165, 160), frameColour(0));
    EXPECT_EQ(screen(15, 160), kBackground); // the old place is clean

    ctrl.SetSliderValue(QStringLiteral("s"), 50);
    EXPECT_EQ(ctrl.GetButtonX(QStringLiteral("s")), 110);
}

TEST_F(DisplayTest, TimerAndAnimationStep)
{
    QStringList ticks;
    QList<int> frames;
    QObject::connect(&ctrl, &CQuennaCtrl::Timer, [&](const QString& n) { ticks << n; });
    QObject::connect(&ctrl, &CQuennaCtrl::AnimationAfter, [&](const QString&, short k) { frames << k; });
    EXPECT_EQ(ctrl.SetTimer(QStringLiteral("Refresh"), 20), 1);
    EXPECT_EQ(ctrl.SetTimer(QStringLiteral("Refresh"), 20), 0);
    ctrl.SetAnimation(QStringLiteral("spin"), 15, 250, 200, QStringLiteral("anim.bmp,4,0"));
    QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 5, 2000);
    EXPECT_EQ(frames.mid(0, 5), (QList<int>{1, 2, 3, 4, 1}));
    EXPECT_FALSE(ticks.isEmpty());
    EXPECT_EQ(ticks.first(), QStringLiteral("Refresh"));

    ctrl.EnableAnimation(QStringLiteral("spin"), 0);
    const int seen = int(frames.size());
    const QRgb shown = screen(255, 205);
    EXPECT_EQ(shown, frameColour(frames.last() - 1));
    QTest::qWait(80);
    EXPECT_EQ(frames.size(), seen); // paused where it is
    EXPECT_EQ(ctrl.DeleteAnimation(QStringLiteral("spin")), 1);
    EXPECT_EQ(screen(255, 205), kBackground);
    EXPECT_EQ(ctrl.DeleteTimer(QStringLiteral("Refresh")), 1);
}

TEST_F(DisplayTest, DrawingGoesToTheWindowAndThePanel)
{
    ctrl.setForeColor(0x0000FF); // red in 0x00BBGGRR
    ctrl.setDrawMode(Quenna::enumDrawMode(15)); // xor
    const QImage before = ctrl.core().panelImage().copy();
    ctrl.DrawLine(20, 120, 200, 130);
    EXPECT_NE(ctrl.core().panelImage(), before);
    ctrl.DrawLine(20, 120, 200, 130);
    EXPECT_EQ(ctrl.core().panelImage(), before);

    ctrl.setDrawMode(Quenna::enumDrawMode(5));
    ctrl.setFillStyle(Quenna::enumFillStyle(1));
    ctrl.DrawRectangle(250, 100, 260, 110);
    EXPECT_EQ(screen(250, 100), qRgb(255, 0, 0));
    EXPECT_EQ(screen(259, 109), qRgb(255, 0, 0));
    EXPECT_EQ(screen(260, 110), kBackground); // right and bottom edges excluded
    // Paint from the wallpaper erases it on the window only; a repaint brings it back.
    ctrl.Paint(240, 90, 40, 40, 2);
    EXPECT_EQ(screen(255, 105), kBackground);
    EXPECT_EQ(panel(255, 105), qRgb(255, 0, 0));
    ctrl.core().view().repaintWindow();
    EXPECT_EQ(screen(255, 105), qRgb(255, 0, 0));

    // The host draws over the finished panel in PaintAfter.
    QObject::connect(&ctrl, &CQuennaCtrl::PaintAfter, [this] { ctrl.DrawText(200, 120, QStringLiteral("Legend")); });
    ctrl.core().view().repaintWindow();
    bool text = false;
    for (int x = 200; x < 260 && !text; ++x)
        for (int y = 120; y < 140 && !text; ++y)
            text = screen(x, y) != kBackground;
    EXPECT_TRUE(text);
}

TEST_F(DisplayTest, ParentsAndGroupsLayOutTheirSubButtons)
{
    QuennaCore& core = ctrl.core();
    core.ResetControl();
    core.StartForm(QStringLiteral("G"));
    core.AddButton(QStringLiteral("p1"), QStringLiteral("3, ") + dir.file(QStringLiteral("tog.bmp")) + QStringLiteral(", 10, 10"));
    core.AddButton(QStringLiteral("s1;p1"), QStringLiteral("0, , 10, 40, 30, 20"));
    core.AddButton(QStringLiteral("p2"), QStringLiteral("3, ") + dir.file(QStringLiteral("tog.bmp")) + QStringLiteral(", 60, 10"));
    core.AddButton(QStringLiteral("s2;p2"), QStringLiteral("0, , 60, 40, 30, 20"));
    core.EndForm();
    core.SetButtonGroup(QStringLiteral("p1;p2"));
    ASSERT_EQ(core.OpenForm(QStringLiteral("G")), 1);
    EXPECT_FALSE(core.IsButtonActive(QStringLiteral("s1")));
    core.PressButton(QStringLiteral("p1"));
    EXPECT_TRUE(core.IsButtonActive(QStringLiteral("s1")));
    core.PressButton(QStringLiteral("p2"));
    EXPECT_EQ(core.GetButtonOn(QStringLiteral("p1")), 0);
    EXPECT_FALSE(core.IsButtonActive(QStringLiteral("s1")));
    EXPECT_TRUE(core.IsButtonActive(QStringLiteral("s2")));
    core.PressButton(QStringLiteral("p2")); // a group member already on: nothing
    EXPECT_TRUE(core.IsButtonActive(QStringLiteral("s2")));
}

// A second form made by method calls: a menu, a movable button, a gauge.
struct MenuTest : DisplayTest {
    void SetUp() override
    {
        DisplayTest::SetUp();
        QuennaCore& core = ctrl.core();
        core.StartForm(QStringLiteral("Menus"));
        core.AddButton(QStringLiteral("menu"), QStringLiteral("3, tog.bmp, 10, 10"));
        core.SetMenu(QString()); // before its items, which then lie inside a menu
        core.AddButton(QStringLiteral("i1;menu"), QStringLiteral("2, btn.bmp, 10, 40"));
        core.AddButton(QStringLiteral("i2;menu"), QStringLiteral("2, btn.bmp, 10, 70"));
        core.AddButton(QStringLiteral("x"), QStringLiteral("2, btn.bmp, 100, 10"));
        core.AddButton(QStringLiteral("g"), QStringLiteral("1, bar.bmp, 100, 150"));
        core.EndForm();
        ASSERT_EQ(ctrl.OpenForm(QStringLiteral("Menus")), 1);
        ctrl.core().view().repaintWindow();
        events.clear();
    }
};

TEST_F(MenuTest, AMenuOpensAndClosesWithThePointer)
{
    click(20, 20);
    EXPECT_EQ(ctrl.GetButtonOn(QStringLiteral("menu")), 1);
    EXPECT_TRUE(ctrl.IsButtonActive(QStringLiteral("i1")));
    moveTo(20, 50);
    EXPECT_TRUE(events.contains(QStringLiteral("Got i1")));
    EXPECT_EQ(screen(20, 50), frameColour(1));

    // A press on a plain button closes the menu and is not a click.
    events.clear();
    click(120, 20);
    EXPECT_FALSE(ctrl.IsButtonActive(QStringLiteral("i1")));
    EXPECT_EQ(ctrl.GetButtonOn(QStringLiteral("menu")), 0);
    EXPECT_EQ(screen(20, 50), kBackground);
    EXPECT_FALSE(events.contains(QStringLiteral("Press x")));

    // Choosing an item fires its press and closes the menu.
    click(20, 20);
    events.clear();
    click(20, 80);
    EXPECT_TRUE(events.contains(QStringLiteral("Press i2")));
    EXPECT_FALSE(ctrl.IsButtonActive(QStringLiteral("i2")));
    EXPECT_EQ(screen(20, 80), kBackground);
}

TEST_F(MenuTest, MovableButtonStopsWhereItWouldOverlap)
{
    // Dragged left along its row towards the menu button: it stops at the
    // last place where it overlapped nothing.
    ctrl.SetMovable(QStringLiteral("x"));
    moveTo(120, 20);
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(120, 20));
    for (int x = 118; x >= 60; x -= 2)
        moveTo(x, 20);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_EQ(ctrl.GetButtonX(QStringLiteral("x")), 50);
    EXPECT_EQ(ctrl.GetButtonY(QStringLiteral("x")), 10);
    EXPECT_EQ(screen(55, 20), frameColour(1));
    EXPECT_EQ(screen(130, 20), kBackground);
}

TEST_F(MenuTest, FocusPictureShowsWhileThePointerIsOver)
{
    ctrl.SetButtonFocus(QStringLiteral("x"), QStringLiteral("anim.bmp,250,150"));
    moveTo(120, 20);
    EXPECT_EQ(screen(255, 155), frameColour(0));
    EXPECT_EQ(screen(255, 185), frameColour(3));
    moveTo(120, 45);
    EXPECT_EQ(screen(255, 155), kBackground);
}

TEST_F(MenuTest, GaugeFillsInProportionAndIsNeverHit)
{
    ctrl.SetGauge(QStringLiteral("g"), QStringLiteral("0,0,100,10,0,100,50,1,255,0,0,0,0,255"));
    ctrl.core().view().repaintWindow(); // the entry is made again with the gauge's state
    EXPECT_EQ(screen(100 + 48, 155), qRgb(255, 0, 0));
    EXPECT_EQ(screen(100 + 49, 155), qRgb(0, 0, 255));
    EXPECT_EQ(screen(100 + 98, 155), qRgb(0, 0, 255));
    EXPECT_EQ(screen(100 + 99, 155), frameColour(0)); // right column and bottom row stay
    EXPECT_EQ(screen(100 + 10, 159), frameColour(0));
    EXPECT_EQ(ctrl.GetButtonValue(QStringLiteral("g")), 50);
    ctrl.SetGaugeValue(QStringLiteral("g"), 500); // held at the maximum
    EXPECT_EQ(ctrl.GetButtonValue(QStringLiteral("g")), 100);
    EXPECT_EQ(screen(100 + 90, 155), qRgb(255, 0, 0));
}

TEST_F(MenuTest, MapAreasShowTheirFrameAndStampedButtonsStayInThePanel)
{
    QuennaCore& core = ctrl.core();
    core.StartForm(QStringLiteral("Map"));
    core.AddButton(QStringLiteral("area"), QStringLiteral("111, area.bmp, 20, 20, 3"));
    core.AddButton(QStringLiteral("plain"), QStringLiteral("2, btn.bmp, 100, 20"));
    core.EndForm();
    ASSERT_EQ(ctrl.OpenForm(QStringLiteral("Map")), 1);
    core.view().repaintWindow();
    EXPECT_EQ(screen(25, 30), frameColour(0));
    EXPECT_EQ(screen(45, 30), kBackground); // white mask pixels show what lies under
    ctrl.SetButtonFrame(QStringLiteral("area"), 2, 1);
    EXPECT_EQ(screen(25, 30), frameColour(1));
    EXPECT_EQ(ctrl.SetButtonFrame(QStringLiteral("area"), 9, 1), 0);
    EXPECT_EQ(ctrl.GetButtonFrame(QStringLiteral("area")), 2); // beyond the frame count: ignored
    EXPECT_EQ(ctrl.IsInsideButton(25, 30), QStringLiteral("area"));
    EXPECT_EQ(ctrl.IsInsideButton(45, 30), QString());

    // A stamped button is drawn into the panel image and is never hit; on,
    // it shows its on look.
    ctrl.SetButtonState(QStringLiteral("plain"), 4, true);
    ctrl.SetButtonOn(QStringLiteral("plain"), 1);
    EXPECT_EQ(panel(110, 25), frameColour(0)); // type 2 has no on frames: look 3 is frame 0
    EXPECT_EQ(ctrl.IsInsideButton(110, 25), QString());

    // Disabled without a disabled frame: reported at every drawing, nothing drawn.
    QSignalSpy errors(&ctrl, &CQuennaCtrl::ErrorEvent);
    ctrl.SetButtonState(QStringLiteral("area"), 1, true);
    EXPECT_EQ(errors.count(), 0); // type 111 has its disabled frame
    EXPECT_EQ(screen(25, 30), frameColour(3));
    ctrl.SetButtonState(QStringLiteral("plain"), 1, true);
    ctrl.SetButtonState(QStringLiteral("plain"), 1, true);
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("There is no frame for disabled state for button: plain"));
}

TEST_F(DisplayTest, MovingAnimationFollowsItsLineAndStartsAgain)
{
    // Ticks are driven by hand here: slot 1 is window timer 101. The picture
    // moves ten pixels right a tick from 0, 0, y following the line to 100, 50.
    QuennaView& view = ctrl.core().view();
    ctrl.SetAnimation(QStringLiteral("ball"), 100000, 0, 0, QStringLiteral("anim.bmp,0,0,100,50,0,10"));
    for (int k = 1; k <= 10; ++k) {
        view.dispatchTimer(101);
        ASSERT_EQ(screen(10 * k + 2, 5 * k + 2), frameColour(0)) << k;
    }
    view.dispatchTimer(101); // past the end: back to the start
    EXPECT_EQ(screen(2, 2), frameColour(0));
    EXPECT_EQ(screen(108, 88), kBackground);
    view.dispatchTimer(101);
    EXPECT_EQ(screen(12, 7), frameColour(0));
    EXPECT_EQ(ctrl.DeleteAnimation(QStringLiteral("ball")), 1);
    EXPECT_EQ(screen(12, 7), kBackground);
    EXPECT_EQ(ctrl.DeleteAnimation(QStringLiteral("ball")), 0);
}

TEST_F(DisplayTest, PressedAreaSinksWithTheAutomaticEdge)
{
    QuennaCore& core = ctrl.core();
    core.StartForm(QStringLiteral("Areas"));
    core.AddButton(QStringLiteral("zone"), QStringLiteral("0, , 200, 150, 30, 20"));
    core.EndForm();
    ctrl.setAutoButtonBorder(true);
    ASSERT_EQ(ctrl.OpenForm(QStringLiteral("Areas")), 1);
    ctrl.setForeColor(0x0000FF);
    ctrl.setFillStyle(Quenna::enumFillStyle(1));
    ctrl.DrawRectangle(200, 150, 205, 155);
    core.view().repaintWindow();

    moveTo(215, 160);
    EXPECT_EQ(screen(200, 160), 0xFFFFFFFFu); // raised: white left edge
    EXPECT_EQ(screen(229, 160), 0xFF808080u); // grey right edge
    QTest::mousePress(&ctrl, Qt::LeftButton, {}, QPoint(215, 160));
    EXPECT_EQ(screen(210, 150), 0xFF808080u); // sunken: grey top edge
    EXPECT_EQ(screen(205, 155), qRgb(255, 0, 0)); // the area shifted by one pixel
    EXPECT_EQ(panel(205, 155), kBackground);
    QTest::mouseRelease(&ctrl, Qt::LeftButton, {}, QPoint(215, 160));
    moveTo(5, 5);
    EXPECT_EQ(screen(205, 155), kBackground);
    EXPECT_EQ(screen(210, 150), kBackground);
}

} // namespace
