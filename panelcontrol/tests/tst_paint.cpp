// Nothing opens a window or runs an event loop inside a paint: errors met while
// the control paints, its own message box included, are reported after it, and
// a host that reacts to PaintAfter cannot make the paint run again inside itself.
#include "QuennaTestSupport.h"

#include "CQuennaCtrl.h"
#include "QuennaView.h"

#include <TempDir.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A host whose PaintAfter handler does what the map window once did: call the
// control, which then reports an error, from inside the paint.
struct PaintingSite : RecordingSite {
    QuennaCore* core = nullptr;
    std::function<void()> onPaintAfter;
    int paintAfters = 0;
    QList<bool> paintingAtError; // core->painting() when each report arrived
    QList<bool> paintingAtBox;

    void paintAfter() override
    {
        ++paintAfters;
        if (onPaintAfter)
            onPaintAfter();
    }
    void errorEvent(const QString& d, qint16 code) override
    {
        paintingAtError << core->painting();
        RecordingSite::errorEvent(d, code);
    }
    void messageBox(const QString& text) override
    {
        paintingAtBox << core->painting();
        RecordingSite::messageBox(text);
    }
};

struct PaintTest : ::testing::Test {
    PaintingSite site;
    QuennaCore core{&site};
    void SetUp() override
    {
        site.core = &core;
        core.putProperty(QuennaProperties::P_ErrorDialogBox, true);
    }
};

} // namespace

TEST_F(PaintTest, AnErrorRaisedInPaintAfterIsReportedAfterThePaint)
{
    site.onPaintAfter = [&] {
        core.OpenForm(QStringLiteral("Missing"));
        EXPECT_TRUE(site.errors.isEmpty()); // not yet: the paint is still on the stack
        EXPECT_TRUE(site.messageBoxes.isEmpty());
    };
    core.view().repaintWindow();
    EXPECT_EQ(site.paintAfters, 1);
    ASSERT_EQ(site.errors.size(), 1);
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Cannot find form: Missing"));
    EXPECT_EQ(site.messageBoxes, QStringList{QStringLiteral("Cannot find form: Missing")});
    EXPECT_EQ(site.paintingAtError, QList<bool>{false});
    EXPECT_EQ(site.paintingAtBox, QList<bool>{false});
    EXPECT_FALSE(core.painting());

    // Outside a paint, reports come at once, as before.
    core.OpenForm(QStringLiteral("Other"));
    EXPECT_EQ(site.errors.size(), 2);
    EXPECT_EQ(site.messageBoxes.size(), 1); // one box between two resets
}

TEST_F(PaintTest, APaintAfterHandlerCannotRunThePaintAgainInsideIt)
{
    site.onPaintAfter = [&] {
        EXPECT_TRUE(core.painting());
        core.view().repaintWindow(); // the host asking for the paint it is in
        core.Repaint();              // and for one later: that one is fine
    };
    core.view().repaintWindow();
    EXPECT_EQ(site.paintAfters, 1);
    core.view().repaintWindow();
    EXPECT_EQ(site.paintAfters, 2);
}

TEST_F(PaintTest, ErrorsOfTheControlsOwnDrawingWaitForTheEndOfThePaint)
{
    TempDir dir;
    dir.write(QStringLiteral("b.bmp"), QuennaTest::bmp(QuennaTest::strip(20, 10, 3), 24));
    core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("2, b.bmp, 5, 5")); // no disabled frame
    core.SetButtonState(QString(), 1, false);
    core.EndForm();
    core.OpenForm(QStringLiteral("F"));
    site.errors.clear();
    core.view().repaintWindow(); // draws the disabled button
    ASSERT_FALSE(site.errors.isEmpty());
    EXPECT_TRUE(site.hasError(QStringLiteral("There is no frame for disabled state for button: a")));
    EXPECT_EQ(site.paintingAtError, QList<bool>(site.paintingAtError.size(), false));
    EXPECT_EQ(site.paintingAtBox, QList<bool>{false});
}

namespace {
class BoxCountingCtrl : public CQuennaCtrl {
public:
    QList<bool> paintingAtBox;

protected:
    void showMessageBox(const QString&) override { paintingAtBox << isPainting(); }
};
} // namespace

TEST(PaintWidget, AHostRaisingAnErrorInPaintAfterGetsItAfterThePaintEvent)
{
    BoxCountingCtrl c;
    c.resize(120, 80);
    c.setErrorDialogBox(true);
    int paintAfters = 0;
    QList<bool> paintingAtError;
    QObject::connect(&c, &CQuennaCtrl::PaintAfter, &c, [&] {
        ++paintAfters;
        c.OpenForm(QStringLiteral("Missing"));
        c.grab(); // a nested paint of the window while this one runs
    });
    QObject::connect(&c, &CQuennaCtrl::ErrorEvent, &c, [&](const QString&, short) { paintingAtError << c.isPainting(); });

    c.grab(); // one paint event, as the window system asks for
    EXPECT_EQ(paintAfters, 1);
    EXPECT_TRUE(paintingAtError.isEmpty());
    EXPECT_TRUE(c.paintingAtBox.isEmpty());
    EXPECT_FALSE(c.isPainting());

    QCoreApplication::processEvents(); // the report posted by the paint
    EXPECT_EQ(paintingAtError, QList<bool>{false});
    EXPECT_EQ(c.paintingAtBox, QList<bool>{false});
}
