// The QWidget facade: properties by name, methods by name, signals, the
// property bag, painting, timers; and the host of the brief: a script with a
// pack gives the forms and buttons, written back and read into an equal model.
#include "CQuennaCtrl.h"
#include "CQuennaPropPage.h"
#include "QuennaCore.h"
#include "QuennaScriptWriter.h"
#include "QuennaTestSupport.h"

#include <TempDir.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMetaProperty>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {
// A host that never waits for a user.
class TestCtrl : public CQuennaCtrl {
public:
    // Collects the texts of message and about boxes in call order. The overrides add to it instead
    // of opening a dialog, so no modal loop can block a test and the tests can count what would
    // have been shown.
    QStringList boxes;

protected:
    void showMessageBox(const QString& text) override { boxes << text; }
    void showAboutBox() override { boxes << QStringLiteral("about"); }
};
} // namespace

TEST(QuennaWidget, DispatchInterfaceIsReachableByName)
{
    TestCtrl c;
    // TestCtrl has no Q_OBJECT of its own, so this is the meta-object of CQuennaCtrl. With the
    // macro added here, propertyOffset() would lie past the control's properties and the count
    // below would be 0.
    const QMetaObject* mo = c.metaObject();
    // 64 persisted-or-transient properties of ids 1-64, the 4 others and 3 stock ones.
    int own = 0;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        ++own;
    EXPECT_EQ(own, 71);
    // setProperty() returns true only for a declared, writable property. An undeclared name would
    // become a dynamic property and give false, so the result checks the declaration and the
    // getter checks the value.
    EXPECT_TRUE(c.setProperty("BitmapPath", QStringLiteral("/maps")));
    EXPECT_EQ(c.BitmapPath(), QStringLiteral("/maps"));
    EXPECT_TRUE(c.setProperty("LabelFontSize", 24));
    EXPECT_EQ(c.property("LabelFontSize").toInt(), 24);
    EXPECT_TRUE(c.setProperty("FullBackground", true));
    EXPECT_TRUE(c.FullBackground());
    // The plain number is converted to the enum by the property system, as happens for a host that
    // knows only integers.
    EXPECT_TRUE(c.setProperty("BackgroundMode", 1));
    EXPECT_EQ(c.BackgroundMode(), Quenna::enumBackgroundMode::Transparent);
    EXPECT_TRUE(c.setProperty("LabelForeColor", 0x00FFFF));
    EXPECT_EQ(c.LabelForeColor(), 0x00FFFFu);
    EXPECT_TRUE(c.setProperty("StatusbarY", -10));
    EXPECT_EQ(c.StatusbarY(), -10);
    EXPECT_FALSE(c.setProperty("ScreenWidth", 5)); // read-only
    EXPECT_GT(c.property("ScreenWidth").toInt(), 0);
    EXPECT_TRUE(c.Picture().isNull());
    EXPECT_TRUE(c.isModified());

    short r = 0;
    // invokeMethod() finds the slot by its name and the exact argument types, so changing short or
    // qint32 in a signature makes these calls return false.
    ASSERT_TRUE(QMetaObject::invokeMethod(&c, "StartForm", Q_ARG(QString, QStringLiteral("F"))));
    ASSERT_TRUE(QMetaObject::invokeMethod(&c, "AddButton", Q_RETURN_ARG(short, r), Q_ARG(QString, QStringLiteral("a")),
                                          Q_ARG(QString, QStringLiteral("0, , 3, 4, 5, 6"))));
    EXPECT_EQ(r, 1);
    qint32 x = 0;
    // The button was added as "a" with x in the third field, 3, and is found as "A": lookup by
    // name ignores letter case.
    ASSERT_TRUE(QMetaObject::invokeMethod(&c, "GetButtonX", Q_RETURN_ARG(qint32, x), Q_ARG(QString, QStringLiteral("A"))));
    EXPECT_EQ(x, 3);
    c.AboutBox();
    EXPECT_EQ(c.boxes, QStringList{QStringLiteral("about")});
}

TEST(QuennaWidget, ErrorEventSignalAndOneMessageBox)
{
    TestCtrl c;
    QSignalSpy spy(&c, &CQuennaCtrl::ErrorEvent);
    // Both failing calls below must raise ErrorEvent, yet together they may open one box only.
    c.setErrorDialogBox(true);
    c.OpenForm(QStringLiteral("nothing"));
    c.LoadScript(QStringLiteral("/no/such/file.qns"));
    // An ASSERT, because the lines below index spy[1].
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("Cannot find form: nothing"));
    EXPECT_EQ(spy[0][1].value<short>(), 0);
    EXPECT_EQ(spy[1][1].value<short>(), 103);
    EXPECT_EQ(c.boxes.size(), 1);
}

TEST(QuennaWidget, PropertyBagSaveAndRestore)
{
    TestCtrl a;
    a.setBitmapPath(QStringLiteral("/m"));
    a.setToolTipTime(900);
    a.setLabelShadow(true);
    a.setStatusbarForeColor(0xC0C0C0);
    const QVariantMap bag = a.saveProperties();
    // The bag has 65 entries against the 71 properties counted in the first test, so a property
    // can be declared without being saved. A change to the saved set has to change this number.
    EXPECT_EQ(bag.size(), 65);
    TestCtrl b;
    b.loadProperties(bag);
    EXPECT_EQ(b.BitmapPath(), QStringLiteral("/m"));
    EXPECT_EQ(b.ToolTipTime(), 900);
    EXPECT_TRUE(b.LabelShadow());
    EXPECT_EQ(b.StatusbarForeColor(), 0xC0C0C0u);
    // Comparing whole bags also covers the entries that this test never set by name.
    EXPECT_EQ(b.saveProperties(), bag);
    b.resetProperties();
    EXPECT_EQ(b.BitmapPath(), QString());
    EXPECT_EQ(b.ToolTipTime(), 1500);
}

TEST(QuennaWidget, PaintFiresPaintAfterAndTimersFireTimer)
{
    TestCtrl c;
    c.resize(200, 100);
    QSignalSpy paint(&c, &CQuennaCtrl::PaintAfter);
    QSignalSpy timer(&c, &CQuennaCtrl::Timer);
    c.show();
    // repaint() does nothing on a widget that is not visible, so the window has to be exposed
    // before the paint signal can be counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    c.repaint();
    EXPECT_GE(paint.count(), 1);
    EXPECT_EQ(c.core().panelImage().size(), QSize(200, 100));
    EXPECT_EQ(c.SetTimer(QStringLiteral("RefrashData"), 10), 1);
    // The timer runs every 10 ms; wait() returns at the first signal, and the 2000 ms are just the
    // limit for a slow machine.
    EXPECT_TRUE(timer.wait(2000));
    EXPECT_EQ(timer[0][0].toString(), QStringLiteral("RefrashData"));
    // The reset must stop the timer. The spy is cleared after it so that earlier signals do not
    // count, and the 60 ms of waiting would hold about six intervals of a timer still running.
    c.ResetControl();
    timer.clear();
    QTest::qWait(60);
    EXPECT_EQ(timer.count(), 0);
    c.setControlVisible(false);
    EXPECT_FALSE(c.isVisible());
}

// Done means: a host loads a script with a pack, gets the forms and buttons the
// script defines with the right types, frames and positions, writes them back
// with the writer and reads the result into an equal model.
TEST(QuennaWidget, HostLoadsAMapScriptWithItsPackAndWritesItBack)
{
    TempDir dir;
    QList<QuennaPack::Picture> pictures;
    QString script = QStringLiteral("' Province map\r\n");
    for (int i = 1; i <= 12; ++i) {
        const QString bmpName = QStringLiteral("Prov042_%1.bmp").arg(i, 3, 10, QLatin1Char('0'));
        // The width differs per picture, 21 to 32, so a button that got a neighbour's bitmap shows
        // up in the width check below.
        pictures << QuennaPack::Picture::fromImage(bmpName, strip(20 + i, 15, 9)); // 8 frames + disabled
        // For i = 7 this gives AddButton "007", "111, PROV042_007.BMP, 210, 49, 8". The upper-case
        // name differs on purpose from the Prov042_007.bmp in the pack, as the lookup must ignore
        // case.
        script += QStringLiteral("AddButton \"%1\", \"111, %2, %3, %4, 8\"\r\n")
                      .arg(i, 3, 10, QLatin1Char('0'))
                      .arg(bmpName.toUpper())
                      .arg(i * 30)
                      .arg(i * 7);
        // The empty name addresses the button added just before, so this line has to follow its
        // AddButton.
        script += QStringLiteral("SetButtonStatusbar \"\", \"Area %1\"\r\n").arg(i);
    }
    pictures << QuennaPack::Picture::fromImage(QStringLiteral("Frame.bmp"), strip(400, 300, 1));
    // The frame goes in front of the other buttons because the first button of an object is the
    // one that takes the object's position.
    script = QStringLiteral("AddButton \"frame\", \"1, frame.bmp, 0, 0\"\r\n") + script;
    ASSERT_TRUE(writePack(dir.file(QStringLiteral("Prov042.res")), pictures));
    dir.write(QStringLiteral("Prov042.qns"), script.toUtf8());

    TestCtrl c;
    c.resize(640, 480);
    // Set before ResetControl(), and SaveButtons() further down still succeeds, so the write
    // folders must survive a reset.
    c.setWriteFolders({dir.path()});
    QSignalSpy errors(&c, &CQuennaCtrl::ErrorEvent);
    c.ResetControl();
    c.setFullBackground(true);
    c.setBitmapPath(dir.path());
    // The letter case differs from the file on disk, Prov042.res, and so does that of PROV042.qns
    // below; both must still be found.
    c.setBitmapResource(QStringLiteral("prov042.RES"));
    c.StartForm(QStringLiteral("Province"));
    EXPECT_EQ(c.AddObject(QStringLiteral("Province"), QStringLiteral("PROV042.qns,10,20")), 1);
    EXPECT_EQ(c.EndForm(), 1);
    EXPECT_EQ(c.OpenForm(QStringLiteral("Province")), 1);
    EXPECT_EQ(errors.count(), 0) << (errors.isEmpty() ? std::string() : errors[0][0].toString().toStdString());

    const QuennaModel& m = c.core().model();
    EXPECT_EQ(m.formNames(), QStringList{QStringLiteral("Province")});
    // The frame and the 12 areas.
    EXPECT_EQ(c.core().displayList().count(), 13);
    // The object's first button takes the object's position.
    EXPECT_EQ(c.GetButtonX(QStringLiteral("Province.frame")), 10);
    EXPECT_EQ(c.GetButtonY(QStringLiteral("Province.frame")), 20);
    EXPECT_EQ(c.GetButtonWidth(QStringLiteral("Province.frame")), 400);
    for (int i = 1; i <= 12; ++i) {
        const QString name = QStringLiteral("Province.%1").arg(i, 3, 10, QLatin1Char('0'));
        const SymbolRecord* r = m.findRecord(name);
        // An ASSERT, because r is dereferenced right after.
        ASSERT_NE(r, nullptr) << name.toStdString();
        EXPECT_EQ(r->type, 111);
        // The count of 8 comes from the last field of the button line, while the 9 rows come from
        // the bitmap, whose extra row is the disabled picture.
        EXPECT_EQ(r->frameCount, 8);
        EXPECT_EQ(r->frameRows, 9);
        EXPECT_EQ(r->width, 20 + i);
        EXPECT_EQ(r->height, 15);
        // These positions are not shifted by the object's 10,20: button 007 stays at 210,49.
        EXPECT_EQ(r->x, i * 30);
        EXPECT_EQ(r->y, i * 7);
        // Row 60 is the top line of the frame with index 4, as frames are 15 high; its colour
        // shows that the strip was cut at the right height.
        EXPECT_EQ(r->frameStrip.pixel(0, 15 * 4), colourOf(4));
        EXPECT_EQ(c.GetButtonStatusbar(name), QStringLiteral("Area %1").arg(i));
    }
    const QStringList before = describe(m);

    // Write the model back, read it into a fresh control, compare.
    const QString saved = dir.file(QStringLiteral("saved.qns"));
    ASSERT_EQ(c.SaveButtons(saved), 1);
    TestCtrl d;
    // The saved script names its bitmaps and the object's script, so d gets the same folder and
    // pack as c before it loads.
    d.setBitmapPath(dir.path());
    d.setBitmapResource(QStringLiteral("Prov042.res"));
    ASSERT_EQ(d.LoadScript(saved), 1);
    EXPECT_EQ(describe(d.core().model()).join('\n').toStdString(), before.join('\n').toStdString());
    EXPECT_EQ(errors.count(), 0);

    // The object's own script written as plain buttons reads back equal too.
    TestCtrl e;
    e.setBitmapPath(dir.path());
    e.setBitmapResource(QStringLiteral("Prov042.res"));
    e.StartForm(QStringLiteral("Flat"));
    // RunScript() takes the script text itself, so the buttons land directly in form "Flat"
    // without an object around them.
    e.RunScript(script);
    QString text = QuennaScriptWriter::toText(e.core().model());
    TestCtrl f;
    f.setBitmapPath(dir.path());
    f.setBitmapResource(QStringLiteral("Prov042.res"));
    f.RunScript(text);
    EXPECT_EQ(describe(f.core().model()), describe(e.core().model()));
    // The form itself is a record too: 1 form, 1 frame and 12 areas.
    EXPECT_EQ(f.core().model().recordCount(), 14);
}

TEST(QuennaWidget, ThePropertiesVerbShowsTheGeneralPage)
{
    TestCtrl c;
    QString title, tab, text;
    bool closed = false;
    // The sheet is modal: it is looked at and closed from inside its own loop.
    QTimer closer;
    // An interval of 0 fires on each pass of the event loop, so the handler keeps looking until
    // the sheet is the active modal widget.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        // Stopped before the click, so the handler cannot run a second time on a sheet that is
        // closing.
        closer.stop();
        title = sheet->windowTitle();
        if (auto* tabs = sheet->findChild<QTabWidget*>())
            tab = tabs->tabText(0) + QLatin1Char('/') + QString::number(tabs->count());
        // text is filled only when the page has exactly one label, so the check for a non-empty
        // text also checks that count.
        const auto labels = sheet->findChild<CQuennaPropPage*>()->findChildren<QLabel*>();
        if (labels.size() == 1)
            text = labels.first()->text();
        auto* buttons = sheet->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        closed = true;
    });
    closer.start();
    // Blocks in the sheet's own loop until the handler has clicked OK. The locals captured by
    // reference therefore outlive their use.
    ASSERT_TRUE(QMetaObject::invokeMethod(&c, "ShowPropertyPages"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(title, QStringLiteral("Quenna Control Properties"));
    EXPECT_EQ(tab, QStringLiteral("General/1"));
    EXPECT_FALSE(text.isEmpty());
}
