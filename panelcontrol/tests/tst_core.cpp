// The control object without a widget: ReportError, ResetControl, properties,
// timers, forms shown and the bitmap services.
#include "QuennaTestSupport.h"

#include "QuennaBmp.h"
#include "QuennaText.h"

#include <TempDir.h>

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {
// Exercises a QuennaCore with no widget: a RecordingSite takes the place of the host, and the
// tests compare return values and the core's state with what the site recorded, such as errors,
// message boxes, events and killed timers. The site is declared before the core because the core
// is built with its address, and members are destroyed in reverse order, so the core goes first.
// Most button tests follow one path: StartForm, AddButton, then a setter and its getter. An empty
// button name mostly stands for the last button added, so the order of the AddButton calls
// matters.
struct CoreTest : ::testing::Test {
    RecordingSite site;
    QuennaCore core{&site};
    TempDir dir;
    // SaveBitmap writes only below the folders listed here. The wallpaper test relies on this when
    // it tries a second temporary folder and expects a refusal.
    void SetUp() override { core.setWriteFolders({dir.path()}); }
    // Adds a 10 by 10 area that needs no bitmap: the text gives type 0, an empty bitmap name, x,
    // y, width and height. A form must have been started first, or AddButton defines nothing.
    void area(const QString& name, int x, int y)
    {
        core.AddButton(name, QStringLiteral("0, , %1, %2, 10, 10").arg(x).arg(y));
    }
};
} // namespace

// Every error reaches the site as an event, but only the first since the last reset opens a box.
// Here none1 and none3 open one, none2 comes second and stays quiet, and none4 comes with the
// boxes switched off: two boxes for four errors.
TEST_F(CoreTest, FirstErrorShowsOneMessageBoxEveryErrorAnEvent)
{
    core.putProperty(QuennaProperties::P_ErrorDialogBox, true);
    core.OpenForm(QStringLiteral("none1"));
    core.OpenForm(QStringLiteral("none2"));
    EXPECT_EQ(site.messageBoxes, QStringList{QStringLiteral("Cannot find form: none1")});
    ASSERT_EQ(site.errors.size(), 2);
    EXPECT_EQ(site.errors[1].first, QStringLiteral("Cannot find form: none2"));
    core.ResetControl();
    core.OpenForm(QStringLiteral("none3"));
    EXPECT_EQ(site.messageBoxes.size(), 2);
    core.putProperty(QuennaProperties::P_ErrorDialogBox, false);
    // Without this second reset the box for none3 would already have used up the turn, and the
    // unchanged count would say nothing about the property.
    core.ResetControl();
    core.OpenForm(QStringLiteral("none4"));
    EXPECT_EQ(site.messageBoxes.size(), 2);
    EXPECT_EQ(site.errors.size(), 4);
}

TEST_F(CoreTest, ResetControlKeepsPropertiesForgetsTheModel)
{
    core.putProperty(QuennaProperties::P_BitmapPath, QStringLiteral("/maps"));
    core.putProperty(QuennaProperties::P_BitmapResource, QStringLiteral("a.res"));
    core.StartForm(QStringLiteral("F"));
    area(QStringLiteral("a"), 5, 5);
    core.SetTimer(QStringLiteral("t"), 100);
    core.ResetControl();
    // The button stood at x 5, and an undefined name answers 0, so 0 shows that the record is
    // gone.
    EXPECT_EQ(core.GetButtonX(QStringLiteral("a")), 0);
    EXPECT_EQ(core.props().BitmapPath, QStringLiteral("/maps"));
    EXPECT_EQ(core.props().BitmapResource, QStringLiteral("a.res"));
    // EndForm answers the number of forms, so 0 means that F was forgotten too.
    EXPECT_EQ(core.EndForm(), 0);
    EXPECT_TRUE(core.timerName(1).isEmpty());
    // Id 1 is the slot that t occupied. The reset also has to kill 200 and 110, although SetTimer
    // handed out neither of them here.
    EXPECT_TRUE(site.timersKilled.contains(1));
    EXPECT_TRUE(site.timersKilled.contains(200));
    EXPECT_TRUE(site.timersKilled.contains(110));
}

TEST_F(CoreTest, LabelForeColorOverwritesTheLabelColourTable)
{
    // Red goes into the lowest byte: 1, 2, 3 becomes 0x030201. The last argument selects the table
    // entry, and the valid ones run from 1 to 7.
    core.SetButtonLabelColor(1, 2, 3, 2);
    core.SetButtonLabelColor(1, 2, 3, 8); // ignored
    EXPECT_EQ(core.labelColour(2), 0x030201u);
    // Setting the property writes all seven entries at once, so the colour given to entry 2 above
    // is lost.
    core.putProperty(QuennaProperties::P_LabelForeColor, 0x00FFFFu);
    for (int s = 1; s <= 7; ++s)
        EXPECT_EQ(core.labelColour(s), 0x00FFFFu);
    core.ResetControl();
    EXPECT_EQ(core.labelColour(1), 0u); // black, not LabelForeColor
}

TEST_F(CoreTest, PictureAndControlInfo)
{
    // While run is false a new picture leaves ObjectWidth at 0. The same call with run true takes
    // over the 10 by 20 size.
    site.run = false;
    core.putPicture(strip(10, 20, 1));
    EXPECT_EQ(core.props().ObjectWidth, 0);
    site.run = true;
    core.putPicture(strip(10, 20, 1));
    EXPECT_EQ(core.props().ObjectWidth, 10);
    EXPECT_EQ(core.props().ObjectHeight, 20);
    core.StartForm(QStringLiteral("F"));
    // The bitmap name Picture stands for the picture put above and not for a file, which is why
    // the button is 10 wide without any BitmapPath.
    core.AddButton(QStringLiteral("p"), QStringLiteral("1, Picture, 0, 0"));
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("p")), 10);
    // The leading digits are read and the rest is dropped, so "42abc" gives 42. Number 7 is not
    // accepted and leaves the 42 in place.
    core.SetControlInfo(1018, QStringLiteral("42abc"));
    EXPECT_EQ(core.controlInfo(), 42);
    core.SetControlInfo(7, QStringLiteral("9"));
    EXPECT_EQ(core.controlInfo(), 42);
    // The value is kept but cannot be read back this way: the getter answers an empty text even
    // for 1018.
    EXPECT_EQ(core.GetControlInfo(1018), QString());
}

TEST_F(CoreTest, PropertyBagRoundTripAndDefaults)
{
    QuennaProperties p;
    // Both the count and the two ends of the table are fixed here. A property added or moved
    // changes these lines and the bag size below.
    EXPECT_EQ(QuennaProperties::descriptors().size(), 64);
    EXPECT_EQ(QLatin1String(QuennaProperties::descriptors()[0].name), QLatin1String("BitmapPath"));
    EXPECT_EQ(QLatin1String(QuennaProperties::descriptors()[63].name), QLatin1String("PolygonBorderWidth"));
    EXPECT_EQ(p.ToolTipBackColor, 0xDFFFFFu);
    EXPECT_EQ(p.ToolTipTime, 1500);
    EXPECT_EQ(p.DrawMode, 5);
    EXPECT_TRUE(p.Visible);
    EXPECT_EQ(p.StatusbarY, 400);
    p.BitmapPath = QStringLiteral("/x");
    p.LabelFontSize = 24;
    p.FullBackground = true;
    p.LabelForeColor = 0x00FFFF;
    const QVariantMap bag = p.toMap();
    EXPECT_EQ(bag.value(QStringLiteral("_Version")).toInt(), 0x10000);
    // The 64 properties and the _Version entry.
    EXPECT_EQ(bag.size(), 65);
    QuennaProperties q;
    q.fromMap(bag);
    // Comparing whole bags covers all stored properties, including those not set above.
    EXPECT_EQ(q.toMap(), bag);
    // Missing names take their defaults.
    QVariantMap partial;
    partial.insert(QStringLiteral("FontSize"), 20);
    // q still holds "/x" and size 24 from the full bag. fromMap therefore has to put defaults in
    // place of absent names instead of overwriting only the names it finds.
    q.fromMap(partial);
    EXPECT_EQ(q.FontSize, 20);
    EXPECT_EQ(q.BitmapPath, QString());
    EXPECT_EQ(q.LabelFontSize, 14);
    core.putProperty(QuennaProperties::P_FontSize, 30);
    core.resetPropertiesToDefaults();
    EXPECT_EQ(core.props().FontSize, 8);
}

TEST_F(CoreTest, NamedTimerSlots)
{
    // There are ten slots, filled from 1 upwards, so t1 to t10 take slots 1 to 10 and t11 finds no
    // room.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(core.SetTimer(QStringLiteral("t%1").arg(i), 100), 1);
    EXPECT_EQ(core.SetTimer(QStringLiteral("t11"), 100), 0);
    // A name that already has a timer gets no special treatment when the table is full: t3 is
    // refused just like t11.
    EXPECT_EQ(core.SetTimer(QStringLiteral("t3"), 100), 0);
    EXPECT_EQ(core.DeleteTimer(QStringLiteral("t2")), 1);
    EXPECT_EQ(core.DeleteTimer(QStringLiteral("t2")), 0);
    // A name in slot 5 while slot 2 is free takes slot 2.
    EXPECT_EQ(core.SetTimer(QStringLiteral("t5"), 100), 1);
    EXPECT_EQ(core.timerName(2), QStringLiteral("t5"));
    // An empty name matches a free slot's empty name. The 0 therefore also shows that slot 5 is
    // still taken: t5 now holds slots 2 and 5.
    EXPECT_EQ(core.DeleteTimer(QString()), 0); // no free slot
    core.DeleteTimer(QStringLiteral("t9"));
    EXPECT_EQ(core.DeleteTimer(QStringLiteral("  ")), 1); // matches the first free slot
    // Slot 9 is free at this point, so the refusal comes from the empty name and not from a full
    // table.
    EXPECT_EQ(core.SetTimer(QString(), 100), 0);
    // The timer id is the slot number, and the event carries the name stored in that slot.
    core.DispatchTimer(3);
    EXPECT_EQ(site.events.last(), QStringLiteral("Timer t3"));
    // In design mode a timer that fires raises no event. The count is compared because the last
    // event would still read "Timer t3".
    core.SetDesign(true);
    const int before = int(site.events.size());
    core.DispatchTimer(3);
    EXPECT_EQ(site.events.size(), before);
}

TEST_F(CoreTest, OpenFormWithAPathAndTheHistory)
{
    core.StartForm(QStringLiteral("A"));
    area(QStringLiteral("a1"), 0, 0);
    area(QStringLiteral("a2"), 20, 0);
    core.AddButton(QStringLiteral("sub;a1"), QStringLiteral("0, , 0, 20, 5, 5"));
    core.StartForm(QStringLiteral("B"));
    area(QStringLiteral("b1"), 0, 0);
    // The first part is the form and the others are buttons pressed in turn, each trimmed. A part
    // that fails is reported and the next one is still tried: nobody does not exist, and sub stays
    // hidden because its parent a1 was not pressed. The result is 1 in spite of both errors.
    EXPECT_EQ(core.OpenForm(QStringLiteral("A ; a2; nobody ; sub")), 1);
    EXPECT_EQ(site.errorTexts(), (QStringList{QStringLiteral("Cannot find button: nobody"),
                                              QStringLiteral("Cannot press hidden button: sub")}));
    // Only a1 and a2 are shown. The sub-button exists in the model but is not on display.
    EXPECT_EQ(core.displayList().count(), 2);
    EXPECT_EQ(core.GetCurrentForm(), QStringLiteral("A"));
    // Opening the form that is already shown answers 0.
    EXPECT_EQ(core.OpenForm(QStringLiteral("A")), 0);
    EXPECT_EQ(core.OpenForm(QStringLiteral("B")), 1);
    EXPECT_EQ(core.GetPrevForm(), QStringLiteral("A"));
    // Going back answers 0 even when it works, so the change has to be read from GetCurrentForm.
    // The two forms swap places, and a second call therefore returns to B.
    EXPECT_EQ(core.OpenPrevForm(), 0);
    EXPECT_EQ(core.GetCurrentForm(), QStringLiteral("A"));
    EXPECT_EQ(core.GetPrevForm(), QStringLiteral("B"));
    EXPECT_EQ(core.displayList().count(), 2);
    EXPECT_TRUE(core.IsButtonActive(QStringLiteral("a1")));
    EXPECT_FALSE(core.IsButtonActive(QStringLiteral("b1")));
    core.OpenPrevForm();
    EXPECT_EQ(core.GetCurrentForm(), QStringLiteral("B"));
    core.ResetControl();
    // The answer is the same 0 as above, but now there is no earlier form to go to.
    EXPECT_EQ(core.OpenPrevForm(), 0);
    EXPECT_EQ(core.GetPrevForm(), QString());
}

TEST_F(CoreTest, ButtonStateMethods)
{
    core.StartForm(QStringLiteral("F"));
    area(QStringLiteral("a"), 0, 0);
    area(QStringLiteral("hidden"), 30, 0);
    // The state is stored although the result is 0, because the button is not on display yet.
    EXPECT_EQ(core.SetButtonState(QString(), 3, true), 0); // "" = the last added button
    EXPECT_EQ(core.GetButtonState(QStringLiteral("hidden")), 3);
    EXPECT_EQ(core.GetButtonState(QStringLiteral(" hidden")), -1); // not trimmed
    EXPECT_EQ(core.Toggle(QStringLiteral("a")), -1);                // not shown: -1, record changed
    EXPECT_EQ(core.GetButtonOn(QStringLiteral("a")), 1);
    core.OpenForm(QStringLiteral("F"));
    // Toggle answers the state from before the switch. The call before OpenForm left a in state 2,
    // so this one answers 2 and leaves 0, and the next answers 0 and leaves 2.
    EXPECT_EQ(core.Toggle(QStringLiteral("a")), 2);
    EXPECT_EQ(core.GetButtonState(QStringLiteral("a")), 0);
    EXPECT_EQ(core.Toggle(QStringLiteral("a")), 0);
    EXPECT_EQ(core.GetButtonState(QStringLiteral("a")), 2);
    // This button still has state 3 from the start of the test, and Toggle answers -1 for it even
    // with the form open.
    EXPECT_EQ(core.Toggle(QStringLiteral("hidden")), -1);
    EXPECT_EQ(core.SetButtonOn(QStringLiteral("a"), 0), 1);
    EXPECT_EQ(core.SetButtonState(QStringLiteral("zz"), 1, false), -1);
    // Here the spaces around the name are trimmed, unlike in GetButtonState above.
    EXPECT_EQ(core.SetRampButton(QStringLiteral(" a ")), 1);
    EXPECT_EQ(core.SetButtonXY(QStringLiteral("a"), 7, 8), 1);
    EXPECT_EQ(core.displayList().at(1).x, 7);
    EXPECT_EQ(core.GetButtonFrame(QStringLiteral("none")), 0);
    // The report names GetVisibleFrame although GetButtonFrame was called.
    EXPECT_TRUE(site.hasError(QStringLiteral("Button not defined for GetVisibleFrame: none")));
    EXPECT_EQ(core.PressButton(QStringLiteral("A")), 1);
    // The event carries the name as it was defined, a, and not the A that was passed in.
    EXPECT_EQ(site.events.last(), QStringLiteral("ButtonPress a|"));
    EXPECT_EQ(core.PressButton(QStringLiteral("nobody")), 0);
}

TEST_F(CoreTest, FramesOfImageStripAndPolygonButtons)
{
    dir.write(QStringLiteral("e.bmp"), bmp(strip(4, 4, 3)));
    core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("e"), QStringLiteral("11, e.bmp, 0, 0, 3"));
    // The button was given 3 frames, so 4 is out of range and the frame stays at 0, while 3 is
    // accepted.
    core.SetButtonFrame(QStringLiteral("e"), 4, 1);
    EXPECT_EQ(core.GetButtonFrame(QStringLiteral("e")), 0);
    core.SetButtonFrame(QStringLiteral("e"), 3, 1);
    EXPECT_EQ(core.GetButtonFrame(QStringLiteral("e")), 3);
    core.AddButton(QStringLiteral("p"), QStringLiteral("12, , 0, 0, 10, 10, 0 0 9 0 9 9"));
    // A polygon button does not limit the frame by a count of strip images, so 250 is kept.
    core.SetButtonFrame(QString(), 250, 1);
    EXPECT_EQ(core.GetButtonFrame(QStringLiteral("p")), 250);
    core.SetButtonColor(QString(), 255, 0, 0);
    EXPECT_EQ(core.model().findRecord(QStringLiteral("p"))->buttonColor, 0x0000FFu);
}

TEST_F(CoreTest, SliderAndGaugeValues)
{
    dir.write(QStringLiteral("thumb.bmp"), bmp(strip(8, 8, 1)));
    QImage bar(100, 10, QImage::Format_RGB32);
    bar.fill(Qt::white);
    dir.write(QStringLiteral("bar.bmp"), bmp(bar, 24));
    core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("s"), QStringLiteral("1, thumb.bmp, 0, 0"));
    // The slider runs from 10,100 to 210,100 for values 0 to 100, starting at 0. Value 50 gives x
    // = 10 + 200 * 50 / 100 = 110.
    core.SetSlider(QString(), QStringLiteral("10,100,210,100,0,100,0"));
    core.SetSliderValue(QStringLiteral("s"), 50);
    EXPECT_EQ(core.GetButtonX(QStringLiteral("s")), 110);
    EXPECT_EQ(core.GetButtonY(QStringLiteral("s")), 100);
    // A value past the end is cut to the maximum: 500 becomes 100, which puts the button at x 210.
    core.SetSliderValue(QStringLiteral("s"), 500);
    EXPECT_EQ(core.GetButtonX(QStringLiteral("s")), 210);
    EXPECT_EQ(core.GetButtonValue(QStringLiteral("s")), 100);

    core.AddButton(QStringLiteral("g"), QStringLiteral("1, bar.bmp, 0, 50"));
    // The gauge covers 100 by 10 pixels for values 0 to 100 and starts at 50, with red for the
    // reached part and blue for the rest. Columns 0 to 48 come out red and 49 to 98 blue.
    core.SetGauge(QString(), QStringLiteral("0,0,100,10,0,100,50,1,255,0,0,0,0,255"));
    const SymbolRecord* g = core.model().findRecord(QStringLiteral("g"));
    EXPECT_EQ(g->state, 4);
    EXPECT_EQ(g->frameStrip.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(g->frameStrip.pixel(48, 8), qRgb(255, 0, 0));
    EXPECT_EQ(g->frameStrip.pixel(49, 0), qRgb(0, 0, 255));
    EXPECT_EQ(g->frameStrip.pixel(98, 0), qRgb(0, 0, 255));
    EXPECT_EQ(g->frameStrip.pixel(99, 0), qRgb(255, 255, 255)); // last column untouched
    EXPECT_EQ(g->frameStrip.pixel(10, 9), qRgb(255, 255, 255)); // bottom row untouched
    EXPECT_EQ(core.GetButtonValue(QStringLiteral("g")), 50);
    // Gauge and slider values share their report texts, so a gauge call is reported as
    // SetSliderValue.
    core.SetGaugeValue(QStringLiteral("nothing"), 1);
    EXPECT_TRUE(site.hasError(QStringLiteral("Button not defined for SetSliderValue: nothing")));
    EXPECT_EQ(core.GetButtonValue(QStringLiteral("nothing")), 0);
    EXPECT_TRUE(site.hasError(QStringLiteral("Button not defined for GetSliderValue: nothing")));
}

TEST_F(CoreTest, StatusbarTextsAndReports)
{
    core.StartForm(QStringLiteral("F"));
    area(QStringLiteral("a"), 0, 0);
    EXPECT_EQ(core.SetButtonStatusbar(QString(), QStringLiteral("Lazio")), 1);
    EXPECT_EQ(core.GetButtonStatusbar(QStringLiteral("A")), QStringLiteral("Lazio"));
    EXPECT_EQ(core.SetButtonStatusbar(QStringLiteral(" _Statusbar "), QStringLiteral("now")), 0);
    // The text setters report the name first and then the method. SetMovable and the knob, meter,
    // slider and gauge setters put the name at the end.
    EXPECT_EQ(core.SetButtonStatusbar(QStringLiteral("zz"), QStringLiteral("x")), 0);
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined: zz for SetButtonStatusbar"));
    EXPECT_EQ(core.SetButtonToolTip(QStringLiteral("zz"), QStringLiteral("x")), 0);
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined: zz for SetButtonToolTip"));
    EXPECT_EQ(core.SetButtonFocus(QStringLiteral("zz"), QStringLiteral("x")), 0);
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined: zz for SetButtonFocus"));
    EXPECT_EQ(core.SetButtonLabel(QStringLiteral("zz"), QStringLiteral("x")), 0);
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined: zz for SetButtonLabel"));
    core.SetMovable(QStringLiteral("zz"));
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined for SetMovable: zz"));
    core.SetKnob(QStringLiteral("zz"), QString());
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined for knob: zz"));
    core.SetMeter(QStringLiteral("zz"), QString());
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined for meter: zz"));
    core.SetSlider(QStringLiteral("zz"), QString());
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined for slider: zz"));
    core.SetGauge(QStringLiteral("zz"), QString());
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Button not defined for gauge: zz"));
    // A label of a defined button that is not shown is stored, result 0.
    EXPECT_EQ(core.SetButtonLabel(QStringLiteral("a"), QStringLiteral("Roma")), 0);
    core.OpenForm(QStringLiteral("F"));
    EXPECT_EQ(core.SetButtonLabel(QStringLiteral("a"), QStringLiteral("Roma")), 1);
    EXPECT_EQ(core.SetButtonLabel(QString(), QStringLiteral("Roma")), 0); // "" untrimmed names no shown button
}

TEST_F(CoreTest, WallpaperPanelImageAndSaveBitmap)
{
    QImage wp(50, 40, QImage::Format_RGB32);
    wp.fill(qRgb(10, 200, 30));
    dir.write(QStringLiteral("wall.bmp"), bmp(wp, 24));
    core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    core.putProperty(QuennaProperties::P_BackgroundColor, 0x0000FFu);
    EXPECT_EQ(core.SaveBitmap(dir.file(QStringLiteral("x.bmp")), 24), 0); // no panel image yet: no report
    EXPECT_TRUE(site.errors.isEmpty());
    // Setting the property stores the full name, joined with a backslash, and builds the panel
    // image straight away.
    core.putProperty(QuennaProperties::P_Wallpaper, QStringLiteral("wall.bmp"));
    EXPECT_EQ(core.props().Wallpaper, dir.path() + QStringLiteral("\\wall.bmp"));
    ASSERT_FALSE(core.panelImage().isNull());
    EXPECT_EQ(core.panelImage().size(), site.client);
    // The 50 by 40 wallpaper lies unscaled in the top left corner and is not repeated. At x 60 the
    // background shows: 0x0000FF is red, since red is the lowest byte.
    EXPECT_EQ(core.panelImage().pixel(5, 5), qRgb(10, 200, 30));
    EXPECT_EQ(core.panelImage().pixel(60, 5), qRgb(255, 0, 0));
    EXPECT_EQ(core.wallpaperImage(), core.panelImage());

    EXPECT_EQ(core.SaveBitmap(dir.file(QStringLiteral("x.bmp")), 32), 0);
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Invalid color bits: 32"));
    // The refused depth must not leave a file behind.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("x.bmp"))));
    for (short bits : {1, 4, 8, 16, 24}) {
        const QString out = dir.file(QStringLiteral("shot%1.bmp").arg(bits));
        ASSERT_EQ(core.SaveBitmap(out, bits), 1) << bits;
        QuennaBmp::Dib d;
        // Reading the file back checks the depth that was really written and not only the result
        // of SaveBitmap.
        ASSERT_TRUE(QuennaBmp::decodeBmpFile(readFile(out), d));
        EXPECT_EQ(d.bitCount, bits);
        EXPECT_EQ(d.image.size(), site.client);
    }
    TempDir elsewhere;
    EXPECT_EQ(core.SaveBitmap(elsewhere.file(QStringLiteral("x.bmp")), 24), 0);
    EXPECT_TRUE(site.hasError(QStringLiteral("Writing is not allowed in this folder: ")));

    // A wallpaper with a drive letter stays as given; a missing one is reported.
    core.putProperty(QuennaProperties::P_Wallpaper, QStringLiteral("C:\\w.bmp"));
    EXPECT_EQ(core.props().Wallpaper, QStringLiteral("C:\\w.bmp"));
    // A missing wallpaper is reported with code 102, as a missing button bitmap is.
    EXPECT_EQ(site.errors.last(), qMakePair(QStringLiteral("Cannot find file: C:\\w.bmp"), 102));
}

TEST_F(CoreTest, FullBackgroundUsesTheScreenSize)
{
    core.putProperty(QuennaProperties::P_FullBackground, true);
    // The image is built by hand here, since no wallpaper is set that would do it.
    core.buildPanelImage();
    EXPECT_EQ(core.panelImage().size(), site.screen);
}

TEST_F(CoreTest, ScreensOfMoreThanEightBitsDropTheCustomPalette)
{
    dir.write(QStringLiteral("p.bmp"), bmp(strip(4, 4, 3), 0)); // 8 bits, its own colours first
    core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    // The file is found in spite of the capitals, yet no palette is kept, because this site's
    // screen has more than 8 bits.
    EXPECT_EQ(core.SetCustomColorPalette(QStringLiteral("P.BMP")), 0);
    EXPECT_FALSE(core.props().CustomColorPalette);
    EXPECT_TRUE(core.customPalette().isEmpty());
    RecordingSite eight;
    // The same file on an 8-bit screen is kept with all 256 entries, in the file's own order as
    // far as entry 1 shows.
    eight.colorBits = 8;
    QuennaCore c8(&eight);
    c8.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    c8.SetCustomColorPalette(QStringLiteral("p.bmp"));
    EXPECT_TRUE(c8.props().CustomColorPalette);
    ASSERT_EQ(c8.customPalette().size(), 256);
    EXPECT_EQ(c8.customPalette()[1], colourOf(1));
}
