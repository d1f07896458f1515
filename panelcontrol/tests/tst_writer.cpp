// The script writer and the round trip through the reader.
#include "QuennaTestSupport.h"

#include "QuennaScriptWriter.h"

#include <TempDir.h>

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace QuennaTest;

namespace {
// An apostrophe and 70 dashes: the line, a comment to the script reader, that the writer puts at
// the start and the end of its output.
const QString kRule = QLatin1Char('\'') + QString(70, QLatin1Char('-'));

// Gives each test a core that reports its errors to site and reads and writes in one temporary
// folder. site is declared before core because core holds a pointer to it: it is built first and
// destroyed last.
struct WriterTest : ::testing::Test {
    RecordingSite site;
    QuennaCore core{&site};
    TempDir dir;

    void SetUp() override
    {
        core.setWriteFolders({dir.path()});
        // The last argument of strip() is the number of rows, as in the widget tests: 3, 6 and 8
        // for the three bitmaps.
        dir.write(QStringLiteral("a.bmp"), bmp(strip(20, 10, 3), 8));
        dir.write(QStringLiteral("t.bmp"), bmp(strip(20, 10, 6), 8));
        dir.write(QStringLiteral("e.bmp"), bmp(strip(30, 12, 8), 8));
        // The script behind AddObject below. Its second button refers to the first through the
        // third part of its name, so the round trip also covers a relative button inside an
        // object.
        dir.write(QStringLiteral("obj.qns"), "AddButton \"o1\", \"2, a.bmp, 0, 0\"\n"
                                            "AddButton \"o2;;o1\", \"2, a.bmp, 25, 0\"\n"
                                            "SetButtonStatusbar \"\", \"second\"\n");
        core.putProperty(QuennaProperties::P_BitmapPath, dir.path());
    }

    // A model with every kind of line the writer knows.
    void buildRichModel(bool crossFormGroup = true)
    {
        // An empty name means the button added last, so each Set line here has to stay directly
        // behind its AddButton.
        core.StartForm(QStringLiteral("Main"));
        core.AddButton(QStringLiteral("plain"), QStringLiteral("2, a.bmp, 10, 20"));
        // Only the text before the comma is kept; the round trip test expects the line to come
        // back as "Label".
        core.SetButtonLabel(QString(), QStringLiteral("Label, ignored"));
        core.SetButtonStatusbar(QString(), QStringLiteral("Status text"));
        core.SetButtonFocus(QString(), QStringLiteral("f.bmp,1,2;g.bmp,3,4"));
        core.SetButtonToolTip(QString(), QStringLiteral("Tip"));
        core.AddButton(QStringLiteral("menu"), QStringLiteral("3, t.bmp, 100, 20"));
        core.SetMenu(QString());
        core.SetMovable(QString());
        // The second part of the name is the parent. item21 hangs under item2, which hangs under
        // menu, so the model holds a menu two levels deep.
        core.AddButton(QStringLiteral("item1;menu"), QStringLiteral("2, a.bmp, 100, 40"));
        core.AddButton(QStringLiteral("item2;menu"), QStringLiteral("2, a.bmp, 100, 60"));
        core.AddButton(QStringLiteral("item21;item2"), QStringLiteral("2, a.bmp, 130, 60"));
        core.SetRampButton(QString());
        core.AddButton(QStringLiteral("rel;;plain"), QStringLiteral("0, , 5, 5, 8, 8"));
        core.AddButton(QStringLiteral("slider"), QStringLiteral("1, a.bmp, 0, 0"));
        core.SetSlider(QString(), QStringLiteral("10,100,210,100,0,100,50"));
        core.AddButton(QStringLiteral("gauge"), QStringLiteral("1, e.bmp, 300, 0"));
        core.SetGauge(QString(), QStringLiteral("0,0,30,12,0,10,5,1,255,0,0,0,0,255"));
        core.AddButton(QStringLiteral("knob"), QStringLiteral("1, a.bmp, 300, 100"));
        core.SetKnob(QString(), QStringLiteral("10,10,-135,135,0,100,50,255,0,0,8,4"));
        core.AddButton(QStringLiteral("meter"), QStringLiteral("1, a.bmp, 300, 200"));
        core.SetMeter(QString(), QStringLiteral("10,10,-90,90,0,100,20,0,0,0,9,2,1,3,0"));
        core.AddButton(QStringLiteral("area"), QStringLiteral("111, e.bmp, 400, 10, 8"));
        core.SetButtonState(QString(), 5, false);
        // After the box come the corner points as x y pairs: 10,300, 50,300 and 50,340, a triangle
        // inside the 40 by 40 box at 10,300.
        core.AddButton(QStringLiteral("poly"), QStringLiteral("12, , 10, 300, 40, 40, 10 300 50 300 50 340"));
        core.AddObject(QStringLiteral("ob"), QStringLiteral("obj.qns, 500, 50"));
        core.AddButton(QStringLiteral("g1"), QStringLiteral("2, a.bmp, 10, 400"));
        core.AddButton(QStringLiteral("g2"), QStringLiteral("2, a.bmp, 40, 400"));
        // No button is called "nobody". The name must drop out without an error, and the group is
        // written back as "g1;g2".
        core.SetButtonGroup(QStringLiteral("g1; g2; nobody"));
        core.EndForm();
        core.StartForm(QStringLiteral("Second"));
        core.AddButton(QStringLiteral("s1"), QStringLiteral("0, , 1, 2, 3, 4"));
        // g1 lies on Main and s1 on Second, which makes this group span two forms.
        if (crossFormGroup)
            core.SetButtonGroup(QStringLiteral("g1;s1"));
        core.EndForm();
    }
};
} // namespace

TEST_F(WriterTest, EmptyModelWritesTheClosingLineOnly)
{
    ASSERT_EQ(core.SaveButtons(dir.file(QStringLiteral("empty.qns"))), 1);
    // Files end their lines with CR LF, whereas toText() gives plain LF, as the next test shows.
    EXPECT_EQ(readFile(dir.file(QStringLiteral("empty.qns"))), (kRule + QStringLiteral("\r\n\r\n")).toUtf8());
}

TEST_F(WriterTest, CanonicalFormOfASmallModel)
{
    // Fields 3 and 4 are replaced whole, their leading blanks too, as the
    // original's SetField did; the reader trims them again.
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("a"), QStringLiteral("0, , 1, 2, 3, 4"));
    core.SetButtonStatusbar(QString(), QStringLiteral("Area A"));
    core.AddButton(QStringLiteral("a1;a"), QStringLiteral("0, , 5, 6, 3, 4"));
    // The empty name means a1, so the state line is expected below a1 and not below a; true is
    // written as 1.
    core.SetButtonState(QString(), 4, true);
    core.AddButton(QStringLiteral("b"), QStringLiteral("0, , 7, 8, 3, 4"));
    core.SetButtonGroup(QStringLiteral("a;b"));
    // b was added at 7,8; the expected text has 70,80, so the writer must put the current position
    // in place of the fields first given.
    core.SetButtonXY(QStringLiteral("b"), 70, 80);
    // The nesting shows in the indent: 4 blanks for a button of the form and 8 for a1, the child
    // of a. The group line comes after EndForm, when both of its buttons exist for a reader going
    // from top to bottom.
    const QString expected = kRule + QStringLiteral("\n"
                                                    "StartForm \"F\"\n"
                                                    "\n"
                                                    "    AddButton \"a\", \"0, ,1,2, 3, 4\"\n"
                                                    "    SetButtonStatusbar \"\", \"Area A\"\n"
                                                    "\n"
                                                    "        AddButton \"a1;a\", \"0, ,5,6, 3, 4\"\n"
                                                    "        SetButtonState \"\", 4, 1\n"
                                                    "\n"
                                                    "    AddButton \"b\", \"0, ,70,80, 3, 4\"\n"
                                                    "\n"
                                                    "EndForm \n"
                                                    "\n"
                                                    "    SetButtonGroup \"a;b\"\n") +
                             kRule + QStringLiteral("\n\n");
    EXPECT_EQ(QuennaScriptWriter::toText(core.model()).toStdString(), expected.toStdString());
}

TEST_F(WriterTest, RelativeButtonsKeepTheirFields)
{
    core.StartForm(QStringLiteral("F"));
    core.AddButton(QStringLiteral("base"), QStringLiteral("0, , 100, 100, 3, 4"));
    core.AddButton(QStringLiteral("r;;base"), QStringLiteral("0, , 5, 6, 3, 4"));
    core.SetButtonXY(QStringLiteral("r"), 1, 1);
    // Unlike the button moved in the test before, r refers to base by the third part of its name,
    // so its line keeps 5, 6 as given although SetButtonXY set 1,1.
    EXPECT_TRUE(QuennaScriptWriter::toText(core.model()).contains(QStringLiteral("AddButton \"r;;base\", \"0, , 5, 6, 3, 4\"")));
}

TEST_F(WriterTest, RoundTripGivesTheSameModel)
{
    buildRichModel();
    // Checked first, so that an error found after the load can only come from saving or loading.
    ASSERT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
    const QStringList before = describe(core.model());
    const QString file = dir.file(QStringLiteral("saved.qns"));
    ASSERT_EQ(core.SaveButtons(file), 1);

    // The group that spans both forms is written after each of them.
    const QString text = QString::fromUtf8(readFile(file));
    EXPECT_EQ(text.count(QStringLiteral("SetButtonGroup \"g1;s1\"")), 2);
    EXPECT_EQ(text.count(QStringLiteral("SetButtonGroup \"g1;g2\"")), 1);
    // The blanks of "obj.qns, 500, 50" are gone: the writer builds this line anew.
    EXPECT_EQ(text.count(QStringLiteral("AddObject \"ob\", \"obj.qns,500,50\"")), 1);
    // The buttons of an object are not written one by one. The AddObject line stands for them, so
    // reading the file back needs obj.qns to be still in place.
    EXPECT_FALSE(text.contains(QStringLiteral("o2")));
    EXPECT_TRUE(text.contains(QStringLiteral("SetButtonLabel \"\", \"Label\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("SetRampButton \"\"\r\n        SetKnob")));

    // Emptying the model first makes sure that everything compared below comes from the file and
    // is not left over from building.
    core.ResetControl();
    EXPECT_EQ(core.model().recordCount(), 0);
    ASSERT_EQ(core.LoadScript(file), 1);
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
    const QStringList after = describe(core.model());
    // Joined to one string, so that a failure prints both models line by line.
    EXPECT_EQ(after.join('\n').toStdString(), before.join('\n').toStdString());
}

TEST_F(WriterTest, WritingTheReadBackModelGivesTheSameFile)
{
    // Without a group across forms: such a group is written after each form,
    // so the read-back list holds one more (smaller) group of the same pairs.
    buildRichModel(false);
    const QString file = dir.file(QStringLiteral("saved.qns"));
    ASSERT_EQ(core.SaveButtons(file), 1);
    core.ResetControl();
    ASSERT_EQ(core.LoadScript(file), 1);
    const QString again = dir.file(QStringLiteral("again.qns"));
    // SetUp() named the write folder before the reset, so this save also shows that ResetControl()
    // leaves the allowed folders as they are.
    ASSERT_EQ(core.SaveButtons(again), 1);
    // Comparing the text pins down more than comparing models: line order, indents and the
    // spelling of the fields must be stable too.
    EXPECT_EQ(QString::fromUtf8(readFile(again)).toStdString(), QString::fromUtf8(readFile(file)).toStdString());
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
}

TEST_F(WriterTest, SaveButtonsOnlyInAllowedFolders)
{
    // A second temporary folder, which SetUp() did not name as a write folder.
    TempDir other;
    EXPECT_EQ(core.SaveButtons(other.file(QStringLiteral("x.qns"))), 0);
    EXPECT_TRUE(site.hasError(QStringLiteral("Writing is not allowed in this folder: ")));
    EXPECT_FALSE(QFileInfo::exists(other.file(QStringLiteral("x.qns"))));
    // The path lies below the allowed folder, but its directories do not exist, so the save has to
    // fail with 0.
    EXPECT_EQ(core.SaveButtons(dir.file(QStringLiteral("no/such/folder/x.qns"))), 0);
    // A folder of that name is not overwritten.
    QDir().mkpath(dir.file(QStringLiteral("afolder")));
    EXPECT_EQ(core.SaveButtons(dir.file(QStringLiteral("afolder"))), 0);
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("afolder"))).isDir());
}

TEST_F(WriterTest, LongLinesAreNamed)
{
    core.StartForm(QStringLiteral("F"));
    QString poly;
    // Each pair takes 8 characters, such as "100 200 ", so 120 pairs give 960, well over the limit
    // of 511.
    for (int i = 0; i < 120; ++i)
        poly += QStringLiteral("%1 %2 ").arg(100 + i).arg(200 + i % 7);
    core.AddButton(QStringLiteral("p"), QStringLiteral("12, , 0, 0, 300, 300, ") + poly);
    QStringList longLines;
    QuennaScriptWriter::toText(core.model(), &longLines);
    EXPECT_EQ(longLines.size(), 1);
    site.errors.clear();
    // A long line is reported but does not stop the save: the result is 1 and the error arrives
    // all the same.
    EXPECT_EQ(core.SaveButtons(dir.file(QStringLiteral("long.qns"))), 1);
    EXPECT_TRUE(site.hasError(QStringLiteral("Script lines longer than 511 characters")));
}
