// Forms, buttons, the attribute text and the symbol tables.
#include "QuennaTestSupport.h"

#include "QuennaText.h"

#include <TempDir.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {
// Checks how the text passed to AddButton, StartForm and AddObject becomes records in the core's
// symbol table: names, keys, parents, positions, frames and polygon masks. The tests define
// symbols through the core and then read the records with findRecord or a getter, while the site
// collects the error reports. A form has to be started before buttons are added. Bitmap and script
// files are written to the temporary folder and BitmapPath is set before the button that uses them
// is added, since names are looked up at that moment.
struct ModelTest : ::testing::Test {
    RecordingSite site;
    QuennaCore core{&site};
    TempDir dir;

    void addBitmap(const QString& name, const QImage& img) { dir.write(name, bmp(img, 24)); }
    void useFolder() { core.putProperty(QuennaProperties::P_BitmapPath, dir.path()); }
};
} // namespace

// A button name has three parts: own name, parent and reference button. Empty parts count as
// absent, so "a;;" and "a" both define a and the second is refused.
TEST_F(ModelTest, NameWithEmptyPartsDefinesTheSameUserName)
{
    core.StartForm(QStringLiteral("F"));
    EXPECT_EQ(core.AddButton(QStringLiteral("a;;"), QStringLiteral("0, , 1, 2, 3, 4")), 1);
    EXPECT_EQ(core.AddButton(QStringLiteral("a"), QStringLiteral("0, , 1, 2, 3, 4")), 0);
    EXPECT_TRUE(site.hasError(QStringLiteral("Button already defined: a")));
    const SymbolRecord* r = core.model().findRecord(QStringLiteral("a"));
    ASSERT_NE(r, nullptr);
    // The attribute text keeps the name as it was passed in, with its semicolons.
    EXPECT_EQ(QuennaText::item(r->attributeText, QStringLiteral("Name")), QStringLiteral("a;;"));
}

TEST_F(ModelTest, NamesAreMatchedWithoutCase)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("AREA"), QStringLiteral("0, , 7, 8, 3, 4"));
    EXPECT_EQ(core.GetButtonX(QStringLiteral("area")), 7);
    // Spaces around the name are trimmed as well.
    EXPECT_EQ(core.GetButtonY(QStringLiteral(" Area ")), 8);
}

TEST_F(ModelTest, StartFormWithAButtonsNameIsRefused)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("b"), QStringLiteral("0, , 1, 2, 3, 4"));
    // Forms and buttons share one set of names, compared without case, so form B collides with
    // button b.
    core.StartForm(QStringLiteral("B"));
    EXPECT_TRUE(site.hasError(QStringLiteral("Form already defined: B")));
    // The refused form is not counted: only F remains.
    EXPECT_EQ(core.EndForm(), 1);
    EXPECT_EQ(site.errors.first().second, 0);
}

TEST_F(ModelTest, ButtonsAfterEndFormJoinTheLastForm)
{
    core.StartForm(QStringLiteral("F1"));
    core.StartForm(QStringLiteral("F2"));
    EXPECT_EQ(core.EndForm(), 2);
    core.AddButton(QStringLiteral("x"), QStringLiteral("0, , 1, 2, 3, 4"));
    // The key holds the form number and then the button's place in it: first button of form 2.
    // EndForm does not close the form to later buttons.
    EXPECT_EQ(core.model().findRecord(QStringLiteral("x"))->key, QStringLiteral("button_2_1"));
    EXPECT_EQ(core.model().form(2)->count, 1);
}

TEST_F(ModelTest, StartFormDoesNotTrimItsName)
{
    // The space becomes part of the name. OpenForm trims what it is given, so it looks for F and
    // cannot reach this form.
    core.StartForm(QStringLiteral(" F"));
    EXPECT_EQ(core.model().findRecord(QStringLiteral("F")), nullptr);
    EXPECT_NE(core.model().findRecord(QStringLiteral(" F")), nullptr);
    EXPECT_EQ(core.OpenForm(QStringLiteral(" F")), 0); // OpenForm trims
    EXPECT_TRUE(site.hasError(QStringLiteral("Cannot find form: F")));
}

TEST_F(ModelTest, AddButtonBeforeAnyFormFailsSilently)
{
    EXPECT_EQ(core.AddButton(QStringLiteral("x"), QStringLiteral("0, , 1, 2, 3, 4")), 0);
    EXPECT_TRUE(site.errors.isEmpty());
    // The name is remembered although no record was made.
    EXPECT_EQ(core.model().lastAddedButton, QStringLiteral("x"));
}

TEST_F(ModelTest, SubButtonKeysGoDeep)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("0, , 0, 0, 1, 1"));
    core.AddButton(QStringLiteral("b"), QStringLiteral("0, , 0, 0, 1, 1"));
    core.AddButton(QStringLiteral("b1;b"), QStringLiteral("0, , 0, 0, 1, 1"));
    core.AddButton(QStringLiteral("b2;b"), QStringLiteral("0, , 0, 0, 1, 1"));
    core.AddButton(QStringLiteral("b21;b2"), QStringLiteral("0, , 0, 0, 1, 1"));
    // The key follows the path down: form 1, second button b, its second sub-button b2, and the
    // first one below that.
    EXPECT_EQ(core.model().findRecord(QStringLiteral("b21"))->key, QStringLiteral("button_1_2_2_1"));
    EXPECT_TRUE(core.model().findRecord(QStringLiteral("b"))->hasFlag(QuennaFlag::HasSubButtons));
    // Only direct sub-buttons count: b1 and b2, but not b21.
    EXPECT_EQ(core.model().findRecord(QStringLiteral("b"))->count, 2);
    EXPECT_EQ(core.model().parentOf(*core.model().findRecord(QStringLiteral("b21")))->userName, QStringLiteral("b2"));
    // The parent of a top-level button is its form.
    EXPECT_EQ(core.model().parentOf(*core.model().findRecord(QStringLiteral("a")))->userName, QStringLiteral("F"));
    core.AddButton(QStringLiteral("c;nobody"), QStringLiteral("0, , 0, 0, 1, 1"));
    EXPECT_TRUE(site.hasError(QStringLiteral("Parent button not defined: nobody for c")));
}

TEST_F(ModelTest, ReferenceButtonMovesAndMarksTheButton)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("base"), QStringLiteral("0, , 100, 200, 1, 1"));
    // The position is an offset from the reference button: 100 + 5 and 200 + 6.
    core.AddButton(QStringLiteral("r;;base"), QStringLiteral("0, , 5, 6, 1, 1"));
    core.AddButton(QStringLiteral("s;;missing"), QStringLiteral("0, , 5, 6, 1, 1"));
    const SymbolRecord* r = core.model().findRecord(QStringLiteral("r"));
    EXPECT_EQ(r->x, 105);
    EXPECT_EQ(r->y, 206);
    EXPECT_TRUE(r->hasFlag(QuennaFlag::Relative));
    const SymbolRecord* s = core.model().findRecord(QStringLiteral("s"));
    // With an unknown reference the button is still defined, at the position as given and without
    // the Relative flag.
    EXPECT_EQ(s->x, 5);
    EXPECT_FALSE(s->hasFlag(QuennaFlag::Relative));
}

TEST_F(ModelTest, MenuMarksItsSubButtons)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("m"), QStringLiteral("0, , 0, 0, 1, 1"));
    // The empty name means m, the last button added. It is made a menu before its sub-buttons
    // exist, and they take the mark when they are added: m1 from the menu, m11 through m1.
    EXPECT_EQ(core.SetMenu(QString()), 1);
    core.AddButton(QStringLiteral("m1;m"), QStringLiteral("0, , 0, 0, 1, 1"));
    core.AddButton(QStringLiteral("m11;m1"), QStringLiteral("0, , 0, 0, 1, 1"));
    EXPECT_TRUE(core.model().findRecord(QStringLiteral("m1"))->hasFlag(QuennaFlag::InsideMenu));
    EXPECT_TRUE(core.model().findRecord(QStringLiteral("m11"))->hasFlag(QuennaFlag::InsideMenu));
    // The menu button itself is not inside the menu.
    EXPECT_FALSE(core.model().findRecord(QStringLiteral("m"))->hasFlag(QuennaFlag::InsideMenu));
    EXPECT_EQ(core.SetMenu(QStringLiteral("none")), -1);
}

TEST_F(ModelTest, TypeZeroIsAnAreaOfGivenSize)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("z"), QStringLiteral("0, , 10, 20, 30, 40"));
    EXPECT_EQ(core.GetButtonX(QStringLiteral("z")), 10);
    EXPECT_EQ(core.GetButtonY(QStringLiteral("z")), 20);
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("z")), 30);
    EXPECT_EQ(core.GetButtonHeight(QStringLiteral("z")), 40);
    EXPECT_TRUE(site.errors.isEmpty());
}

TEST_F(ModelTest, FramesOfTheTypesAndTheDisabledFrame)
{
    addBitmap(QStringLiteral("b.bmp"), strip(40, 30, 4));
    useFolder();
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("t102"), QStringLiteral("102, b.bmp, 0, 0"));
    const SymbolRecord* r = core.model().findRecord(QStringLiteral("t102"));
    // Four frames lie one above the other, so a single frame is a quarter of the image height: 120
    // / 4 = 30.
    EXPECT_EQ(r->frameRows, 4);
    EXPECT_EQ(r->frameColumns, 1);
    EXPECT_EQ(r->width, 40);
    EXPECT_EQ(r->height, 30);

    // The orientation applies to the buttons added after it. With 1 the frames lie side by side,
    // and 70 / 7 gives a width of 10.
    core.SetFrameOrientation(1);
    addBitmap(QStringLiteral("s.bmp"), strip(10, 12, 7, true));
    core.AddButton(QStringLiteral("t6"), QStringLiteral("6, s.bmp, 0, 0"));
    r = core.model().findRecord(QStringLiteral("t6"));
    EXPECT_EQ(r->frameColumns, 7);
    EXPECT_EQ(r->frameRows, 1);
    EXPECT_EQ(r->width, 10);
    EXPECT_EQ(r->height, 12);
    EXPECT_TRUE(r->hasFlag(QuennaFlag::Toggle));

    core.SetFrameOrientation(0);
    addBitmap(QStringLiteral("e.bmp"), strip(16, 10, 9));
    // The last number gives 8 frames, and type 111 adds a disabled frame. The strip therefore has
    // 9 rows, and the height is 90 / 9 = 10.
    core.AddButton(QStringLiteral("t111"), QStringLiteral("111, e.bmp, 3, 4, 8"));
    r = core.model().findRecord(QStringLiteral("t111"));
    EXPECT_EQ(r->frameCount, 8);
    EXPECT_EQ(r->frameFlag, 1);
    EXPECT_EQ(r->frameRows, 9);
    EXPECT_EQ(r->height, 10);
    EXPECT_FALSE(r->hasFlag(QuennaFlag::Toggle));
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
}

TEST_F(ModelTest, BitmapNamesTakeTheFolderUnlessTheyHaveAColon)
{
    useFolder();
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, missing.bmp, 1, 2"));
    ASSERT_EQ(site.errors.size(), 1);
    // The folder is joined with a backslash whatever the platform, and the report shows that full
    // name.
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Can not find file: ") + dir.path() + QStringLiteral("\\missing.bmp for a"));
    EXPECT_EQ(site.errors[0].second, 102);
    const SymbolRecord* r = core.model().findRecord(QStringLiteral("a"));
    ASSERT_NE(r, nullptr); // defined all the same
    // Without a bitmap there is no size, but the position from the text is kept.
    EXPECT_EQ(r->width, 0);
    EXPECT_EQ(r->x, 1);
    // The colon marks a full name, so BitmapPath is not put in front.
    core.AddButton(QStringLiteral("b"), QStringLiteral("1, C:\\maps\\x.bmp, 1, 2"));
    EXPECT_EQ(site.errors.last().first, QStringLiteral("Can not find file: C:\\maps\\x.bmp for b"));
}

TEST_F(ModelTest, BitmapNamesAreFoundInAnyLetterCase)
{
    QDir().mkpath(dir.file(QStringLiteral("Res/IT")));
    addBitmap(QStringLiteral("Res/IT/Area01.BMP"), strip(8, 8, 1));
    // The folder part is matched without case too, and backslashes are accepted as separators:
    // \\res\\it leads to Res/IT.
    core.putProperty(QuennaProperties::P_BitmapPath, dir.path() + QStringLiteral("\\res\\it"));
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("1, AREA01.bmp, 0, 0"));
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("a")), 8);
}

TEST_F(ModelTest, ObjectsPrefixTheirButtons)
{
    dir.write(QStringLiteral("obj.qns"), "AddButton \"a\", \"0, , 1000, 1000, 5, 5\"\n"
                                        "AddButton \"b;x;a\", \"0, , 3, 4, 5, 5\"\n"
                                        "AddButton \"c\", \"0, , 50, 60, 5, 5\"\n");
    useFolder();
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("frame"), QStringLiteral("0, , 0, 0, 100, 100"));
    // The script's buttons are added under the object's name: a becomes obj.a. The object's
    // parent, frame, replaces any parent written in the script.
    EXPECT_EQ(core.AddObject(QStringLiteral("obj;frame"), QStringLiteral("obj.qns, 10, 20")), 1);
    const SymbolRecord* a = core.model().findRecord(QStringLiteral("obj.a"));
    const SymbolRecord* b = core.model().findRecord(QStringLiteral("obj.b"));
    const SymbolRecord* c = core.model().findRecord(QStringLiteral("obj.c"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->x, 10); // the object's position, whatever the line says
    EXPECT_EQ(a->y, 20);
    EXPECT_TRUE(a->hasFlag(QuennaFlag::ObjectFirst));
    EXPECT_EQ(core.model().parentOf(*b)->userName, QStringLiteral("frame"));
    // b refers to the script's a, which means obj.a here. Its offset counts from the object's
    // position: 10 + 3 and 20 + 4.
    EXPECT_EQ(b->x, 13);
    EXPECT_EQ(b->y, 24);
    EXPECT_TRUE(b->hasFlag(QuennaFlag::ObjectFurther));
    EXPECT_EQ(QuennaText::item(b->attributeText, QStringLiteral("Name")), QStringLiteral("obj.b;frame;obj.a"));
    // c names no reference button, so its position is taken as it stands and does not move with
    // the object.
    EXPECT_EQ(c->x, 50);
    // The stored attribute is rewritten with the position really used, 10, 20 instead of 1000,
    // 1000. The object's own text is kept beside it.
    EXPECT_EQ(QuennaText::item(a->attributeText, QStringLiteral("Attribute")), QStringLiteral("0, , 10, 20, 5, 5"));
    EXPECT_EQ(QuennaText::item(a->attributeText, QStringLiteral("ObjectAttrib")), QStringLiteral("obj.qns, 10, 20"));
    // The context ends with the object.
    core.AddButton(QStringLiteral("after"), QStringLiteral("0, , 1, 1, 1, 1"));
    // Had the prefix stayed in force, this button would be called obj.after.
    EXPECT_NE(core.model().findRecord(QStringLiteral("after")), nullptr);
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
}

TEST_F(ModelTest, MissingObjectScriptIsReportedAndAddObjectStillAnswersOne)
{
    useFolder();
    core.StartForm(QStringLiteral("F"));
    // The result does not tell whether the script was found. Only the report with code 103 does.
    EXPECT_EQ(core.AddObject(QStringLiteral("o"), QStringLiteral("nothere.qns,1,2")), 1);
    ASSERT_EQ(site.errors.size(), 1);
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Cannot find script file: ") + dir.path() + QStringLiteral("\\nothere.qns"));
    EXPECT_EQ(site.errors[0].second, 103);
}

TEST_F(ModelTest, GeometryOfUndefinedNamesIsZeroWithoutReport)
{
    // The geometry getters stay silent about unknown names, so a caller cannot tell a missing
    // button from one at 0.
    EXPECT_EQ(core.GetButtonWidth(QStringLiteral("nothing")), 0);
    EXPECT_EQ(core.GetButtonX(QString()), 0);
    EXPECT_TRUE(site.errors.isEmpty());
}

TEST_F(ModelTest, PolygonButtonMasks)
{
    core.StartForm(QStringLiteral("F"));
    // Two triangles with a gap between them.
    core.AddButton(QStringLiteral("p"), QStringLiteral("12, , 10, 10, 100, 50, 10 10 40 10 10 50;70 10 100 10 100 50"));
    const SymbolRecord* p = core.model().findRecord(QStringLiteral("p"));
    ASSERT_FALSE(p->frameStrip.isNull());
    EXPECT_EQ(p->frameCount, 1);
    EXPECT_EQ(p->frameColumns, 1);
    // The polygon points are panel coordinates, but the mask starts at the button's corner. Point
    // 15,15 is therefore pixel 5,5 for a button at 10,10. Black marks the inside.
    auto black = [p](int x, int y) { return qGray(p->frameStrip.pixel(x - p->x, y - p->y)) < 128; };
    EXPECT_TRUE(black(15, 15));   // first triangle
    EXPECT_TRUE(black(95, 15));   // second triangle
    EXPECT_FALSE(black(55, 15));  // the gap
    EXPECT_TRUE(p->borderRingMask.isNull()); // no border property set
    // The answer is left, top, width and height with both edges counted: 30 - 10 + 1 = 21 and 50 -
    // 20 + 1 = 31.
    EXPECT_EQ(core.GetPolygonBound(QStringLiteral("10 20 30 20 30 50")), QStringLiteral("10,20,21,31"));
    // A part with only three numbers is no polygon and is skipped. Its 1 and 2 do not widen the
    // bound.
    EXPECT_EQ(core.GetPolygonBound(QStringLiteral("1 2 3;10 20 30 20 30 50")), QStringLiteral("10,20,21,31"));
}

TEST_F(ModelTest, PolygonBorderRingInsideThePolygon)
{
    // The border properties are set before AddButton, which builds the ring and copies the width
    // into the record.
    core.putProperty(QuennaProperties::P_PolygonBorder, 1);
    core.putProperty(QuennaProperties::P_PolygonBorderWidth, 3);
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("p"), QStringLiteral("12, , 0, 0, 60, 60, 10 10 50 10 50 50 10 50"));
    const SymbolRecord* p = core.model().findRecord(QStringLiteral("p"));
    ASSERT_FALSE(p->borderRingMask.isNull());
    EXPECT_EQ(p->polygonBorderWidth, 3);
    auto ring = [p](int x, int y) { return qGray(p->borderRingMask.pixel(x, y)) < 128; };
    // The outline runs along x 10 and the ring is 3 wide, so 11 is on it, 8 lies outside the
    // square and 30 is too far in. The button stands at 0,0, so no offset is needed.
    EXPECT_TRUE(ring(11, 30));  // inside, on the outline
    EXPECT_FALSE(ring(8, 30));  // outside the polygon: cut away
    EXPECT_FALSE(ring(30, 30)); // the middle
}
