// The script reader and interpreter.
#include "QuennaTestSupport.h"

#include "QuennaScript.h"
#include "QuennaText.h"

#include <TempDir.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace QuennaScript;

namespace {
// A target that only records what the interpreter asks for.
struct RecordingTarget : Target {
    // One string per call, in the order the interpreter made them; a script line that was ignored
    // leaves no entry, so the list's length is a check too.
    QStringList calls;
    // Writes the command's number, then text=number for each argument, so both readings of an
    // argument can be checked. SetButtonState "a", 4, 1 becomes 19|a=0|4=4|1=1, where the 0 is
    // what the text a gives as a number.
    void scriptCommand(Command c, const QVector<ScriptArg>& a) override
    {
        QString s = QString::number(int(c));
        for (const ScriptArg& x : a)
            s += QLatin1Char('|') + x.text + QLatin1Char('=') + QString::number(x.number);
        calls << s;
    }
    // The name comes from the table row, so it appears in the table's spelling whatever the script
    // wrote.
    void scriptAssign(const AssignmentInfo& row, const QVariant& v) override
    {
        calls << QLatin1String(row.name) + QLatin1Char('=') + v.toString();
    }
};

// For tests that need a script's effect on the whole control; the ScriptLines tests call the
// reader's functions directly and do without a core.
struct ScriptTest : ::testing::Test {
    RecordingSite site;
    QuennaCore core{&site};
    TempDir dir;
};
} // namespace

TEST(ScriptTables, CommandAndAssignmentTablesHaveTheirRows)
{
    // Adding or removing a table row must change these counts. The first and last ids below also
    // catch a row put at either end.
    EXPECT_EQ(commands().size(), 62);
    EXPECT_EQ(assignments().size(), 62);
    EXPECT_EQ(commands().first().id, Command::AddButton);
    EXPECT_EQ(commands().last().id, Command::SetCustomFontName);
    // Lookups ignore letter case and return null for an unknown word, so callers must test the
    // pointer before using it.
    EXPECT_EQ(findCommand(QStringLiteral("endform"))->id, Command::EndForm);
    EXPECT_EQ(findCommand(QStringLiteral("DRAWARC"))->args.size(), 8);
    EXPECT_EQ(findCommand(QStringLiteral("RunScript")), nullptr);
    EXPECT_EQ(findAssignment(QStringLiteral("polygonborderwidth")), nullptr);
    EXPECT_EQ(findAssignment(QStringLiteral("labelforecolor"))->handler, Handler::LabelColour);
}

// cleanLine returns false when nothing is left to run, and true with the trimmed text in out
// otherwise. A comment starts at an apostrophe that opens the line or follows a blank.
TEST(ScriptLines, CleaningTabsBlanksAndComments)
{
    QString out;
    EXPECT_TRUE(cleanLine(QStringLiteral(" \t  AddButton \"a\", \"1\"\t "), out));
    EXPECT_EQ(out, QStringLiteral("AddButton \"a\", \"1\""));
    EXPECT_FALSE(cleanLine(QStringLiteral("'AddButton \"a\", \"1\""), out));
    EXPECT_FALSE(cleanLine(QStringLiteral("   \t "), out));
    EXPECT_TRUE(cleanLine(QStringLiteral("EndForm 'a note"), out));
    EXPECT_EQ(out, QStringLiteral("EndForm"));
    // A blank with two apostrophes further along keeps the whole line. The first possible cut is
    // before 's, but the later ''y prevents it, so nothing is removed.
    EXPECT_TRUE(cleanLine(QStringLiteral("SetButtonToolTip \"\", \"it 's\" 'x ''y"), out));
    EXPECT_EQ(out, QStringLiteral("SetButtonToolTip \"\", \"it 's\" 'x ''y"));
    // Quotes do not protect: " '" inside a quoted argument cuts the line.
    EXPECT_TRUE(cleanLine(QStringLiteral("SetButtonToolTip \"\", \"l 'Aquila\""), out));
    EXPECT_EQ(out, QStringLiteral("SetButtonToolTip \"\", \"l"));
    // " ''" at the cut itself does not save the line.
    EXPECT_TRUE(cleanLine(QStringLiteral("EndForm ''note"), out));
    EXPECT_EQ(out, QStringLiteral("EndForm"));
}

// The result has as many entries as were asked for, with empty texts for missing arguments, so
// callers can index it without checking its size.
TEST(ScriptLines, ArgumentSplitting)
{
    // Blanks are trimmed inside the quotes as well as around bare words. The extra parentheses
    // keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(splitArguments(QStringLiteral("\" a \" , b ,c"), 3), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(splitArguments(QStringLiteral("a"), 3), (QStringList{"a", "", ""}));
    EXPECT_EQ(splitArguments(QStringLiteral("\"a, b\", \"c\""), 2), (QStringList{"a, b", "c"}));
    // A quote that is never closed empties its own argument and the ones after it.
    EXPECT_EQ(splitArguments(QStringLiteral("\"open, b"), 2), (QStringList{"", ""}));
    // Text between a closing quote and the next comma ends the reading: a is kept, while x and b
    // are lost.
    EXPECT_EQ(splitArguments(QStringLiteral("\"a\"x, b"), 2), (QStringList{"a", ""}));
}

TEST(ScriptLines, ValueConversions)
{
    EXPECT_EQ(colourValue(QStringLiteral("RGB(255, 0, 0)")), 0x0000FFu);
    // Red is the lowest byte, so rgb(1,2,3) gives 0x030201. Parts above 255 keep their low byte:
    // 257 becomes 1 in the next check.
    EXPECT_EQ(colourValue(QStringLiteral("rgb(1,2,3)")), 0x030201u);
    EXPECT_EQ(colourValue(QStringLiteral("rgb(257,0,0)")), 1u);
    // A bare number is not a colour here and gives 0, which is black.
    EXPECT_EQ(colourValue(QStringLiteral("255")), 0u);
    EXPECT_EQ(textValue(QStringLiteral("\" /maps/it \"")), QStringLiteral("/maps/it"));
    // Text values must stand in closed quotes; without them, or with one missing, the result is
    // empty rather than the raw text.
    EXPECT_EQ(textValue(QStringLiteral("/maps/it")), QString());
    EXPECT_EQ(textValue(QStringLiteral("\"open")), QString());
    // True is the word in any letter case or a number other than 0. The word yes is neither: it
    // reads as 0 and counts as false.
    for (const char* t : {"TRUE", "true", "1", " 7"})
        EXPECT_TRUE(booleanValue(QString::fromLatin1(t))) << t;
    for (const char* f : {"false", "0", "yes", ""})
        EXPECT_FALSE(booleanValue(QString::fromLatin1(f))) << f;
}

TEST(ScriptLines, CommandsAssignmentsAndTheirConversions)
{
    RecordingTarget t;
    // Numbers are cut to 16 bits: 70000 - 65536 = 4464. The word true has no digits, so its number
    // is 0.
    runRawLine(t, QStringLiteral("SetButtonState \"a\", 70000, true"));
    runRawLine(t, QStringLiteral("SetButtonState \"a\", 4, 1"));
    runRawLine(t, QStringLiteral("endform"));
    runRawLine(t, QStringLiteral("SetTimer  RefrashData , 1000"));
    // The equals sign within the argument must not turn the command into an assignment.
    runRawLine(t, QStringLiteral("SetButtonStatusbar \"\", \"a=b\""));
    runRawLine(t, QStringLiteral("FontSize = 12"));
    runRawLine(t, QStringLiteral("NoSuchWord 1, 2"));
    runRawLine(t, QStringLiteral("NoSuchProperty = 1"));
    runRawLine(t, QStringLiteral("AddButton\"a\", \"1\""));
    // Nine lines go in and six calls come out. The unknown command, the unknown property and
    // AddButton with no blank before its quote are dropped silently. ASSERT protects the indexing
    // below.
    ASSERT_EQ(t.calls.size(), 6) << t.calls.join('\n').toStdString();
    EXPECT_EQ(t.calls[0], QStringLiteral("19|a=0|70000=%1|true=0").arg(short(70000 - 65536)));
    EXPECT_EQ(t.calls[1], QStringLiteral("19|a=0|4=4|1=1"));
    EXPECT_EQ(t.calls[2], QStringLiteral("16"));
    EXPECT_EQ(t.calls[3], QStringLiteral("47|RefrashData=0|1000=1000"));
    EXPECT_EQ(t.calls[4], QStringLiteral("4|=0|a=b=0"));
    EXPECT_EQ(t.calls[5], QStringLiteral("FontSize=12"));
}

TEST(ScriptLines, FileLinesCutAt511Characters)
{
    const QByteArray line(600, 'x');
    const QStringList lines = fileLines(line + "\r\nEndForm\r\n\r\nlast");
    // The 600 characters become pieces of 511 and 89, and the empty line is kept, which makes
    // five.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].size(), 511);
    EXPECT_EQ(lines[1].size(), 89);
    EXPECT_EQ(lines[2], QStringLiteral("EndForm"));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QStringLiteral("last"));
    // A line of exactly 511 characters is one piece; a NUL ends a piece.
    EXPECT_EQ(fileLines(QByteArray(511, 'y')).size(), 1);
    // The length 8 is given because a QByteArray built from the bare literal would stop at the
    // NUL. What follows the NUL, here cd, is lost up to the line end.
    EXPECT_EQ(fileLines(QByteArray("ab\0cd\nef", 8)), (QStringList{"ab", "ef"}));
}

TEST_F(ScriptTest, RunScriptLineEnds)
{
    // The line holding nothing but blanks is skipped, and the last line runs although no line end
    // follows it.
    core.RunScript(QStringLiteral("StartForm \"F\"\r\nAddButton \"a\", \"0, , 1, 2, 3, 4\"\r\n  \r\n"
                                  "AddButton \"b\", \"0, , 5, 6, 3, 4\""));
    EXPECT_EQ(core.GetButtonX(QStringLiteral("a")), 1);
    EXPECT_EQ(core.GetButtonX(QStringLiteral("b")), 5);
    // Carriage returns alone do not separate lines.
    EXPECT_EQ(core.RunScript(QStringLiteral("AddButton \"c\", \"0, , 7, 8, 3, 4\"\rAddButton \"d\", \"0, , 7, 8, 3, 4\"")), 0);
    EXPECT_EQ(core.GetButtonX(QStringLiteral("c")), 7);
    // The carriage return and the second AddButton stand after c's closing quote, where splitting
    // stops, so d is never created and nothing is reported.
    EXPECT_EQ(core.model().findRecord(QStringLiteral("d")), nullptr);
    EXPECT_TRUE(site.errors.isEmpty());
}

TEST_F(ScriptTest, AssignmentsSetProperties)
{
    core.RunScript(QStringLiteral("BitmapPath = \"/maps/it\"\nFullBackground = TRUE\nLabelFontSize = 24\n"
                                  "StatusbarY = -10\nErrorDialogBox = yes\nPolygonBorderWidth = 5"));
    EXPECT_EQ(core.props().BitmapPath, QStringLiteral("/maps/it"));
    EXPECT_TRUE(core.props().FullBackground);
    EXPECT_EQ(core.props().LabelFontSize, 24);
    EXPECT_EQ(core.props().StatusbarY, -10);
    // The value yes is not a true word, so the assignment sets false.
    EXPECT_FALSE(core.props().ErrorDialogBox);
    EXPECT_EQ(core.props().PolygonBorderWidth, 1); // not assignable from a script
    EXPECT_FALSE(core.isModified());               // plain assignments do not mark it
    // Without quotes the value reads as empty, and that empties the path set above instead of
    // leaving it alone.
    core.RunScript(QStringLiteral("BitmapPath = /maps/it"));
    EXPECT_EQ(core.props().BitmapPath, QString());
    // This property does mark the control as modified, unlike the assignments run so far, so the
    // flag depends on the property.
    core.RunScript(QStringLiteral("ToolTipTime = 200"));
    EXPECT_TRUE(core.isModified());
}

TEST_F(ScriptTest, LabelForeColorFillsTheLabelColourTable)
{
    // Changes the colours beforehand, so the loop shows that the assignment overwrites the label
    // colours and does not just find defaults.
    core.SetButtonLabelColor(0, 255, 0, 3);
    core.RunScript(QStringLiteral("LabelForeColor = rgb(255, 0, 0)"));
    for (int slot = 1; slot <= 7; ++slot)
        EXPECT_EQ(core.labelColour(slot), 0x0000FFu);
    // A bare number is no colour, so the assignment still takes place and stores 0, black.
    core.RunScript(QStringLiteral("LabelForeColor = 255"));
    EXPECT_EQ(core.labelColour(1), 0u);
}

TEST_F(ScriptTest, SetTimerWithoutQuotes)
{
    core.RunScript(QStringLiteral("SetTimer   RefrashData  , 1000"));
    EXPECT_EQ(core.timerName(1), QStringLiteral("RefrashData"));
    ASSERT_EQ(site.timersStarted.size(), 1);
    // The first timer gets number 1, and the blanks around its unquoted name are gone.
    EXPECT_EQ(site.timersStarted[0], qMakePair(1, 1000));
}

TEST_F(ScriptTest, LoadScriptOfAMissingFileOrAFolder)
{
    EXPECT_EQ(core.LoadScript(dir.file(QStringLiteral("none.qns"))), 0);
    ASSERT_EQ(site.errors.size(), 1);
    EXPECT_EQ(site.errors[0].first, QStringLiteral("Cannot find script file: ") + dir.file(QStringLiteral("none.qns")));
    EXPECT_EQ(site.errors[0].second, 103);
    // A folder exists but is no script: the call fails like a missing file and adds its own
    // report.
    EXPECT_EQ(core.LoadScript(dir.path()), 0);
    EXPECT_EQ(site.errors.size(), 2);
}

TEST_F(ScriptTest, LoadScriptRunsAFileWithWindowsLineEndsAndPaths)
{
    QDir().mkpath(dir.file(QStringLiteral("Maps/Sub")));
    dir.write(QStringLiteral("Maps/Sub/Nested.qns"), "AddButton \"n\", \"0, , 9, 9, 1, 1\"\r\n");
    // Backslashes and letter case both differ from the path created above, so the loader must
    // resolve them even where the file system tells case apart.
    const QString nested = dir.path() + QStringLiteral("\\MAPS\\sub\\nested.QNS");
    dir.write(QStringLiteral("main.qns"), QStringLiteral("' a map\r\nStartForm \"F\"\r\n\tAddButton \"a\", \"0, , 1, 2, 3, 4\" ' note\r\n"
                                                         "LoadScript \"%1\"\r\nEndForm\r\n")
                                              .arg(nested)
                                              .toUtf8());
    EXPECT_EQ(core.LoadScript(dir.file(QStringLiteral("MAIN.QNS"))), 1);
    EXPECT_EQ(core.GetButtonX(QStringLiteral("a")), 1);
    EXPECT_EQ(core.GetButtonX(QStringLiteral("n")), 9);
    EXPECT_TRUE(site.errors.isEmpty()) << site.errorTexts().join('\n').toStdString();
}

TEST_F(ScriptTest, ScriptsInWindows1252)
{
    // The byte EC is ì in Windows-1252. Followed by a hyphen it is not valid UTF-8, so the file
    // must be read in the older encoding.
    dir.write(QStringLiteral("w.qns"), QByteArray("StartForm \"F\"\nAddButton \"a\", \"0, , 1, 2, 3, 4\"\n"
                                                  "SetButtonStatusbar \"\", \"Forl\xec-Cesena\"\n"));
    EXPECT_EQ(core.LoadScript(dir.file(QStringLiteral("w.qns"))), 1);
    EXPECT_EQ(core.GetButtonStatusbar(QStringLiteral("a")), QString::fromUtf8("Forl\xc3\xac-Cesena"));
}

TEST_F(ScriptTest, AScriptThatLoadsItselfStops)
{
    const QString self = dir.file(QStringLiteral("self.qns"));
    dir.write(QStringLiteral("self.qns"), (QStringLiteral("LoadScript \"") + self + QStringLiteral("\"\n")).toUtf8());
    // The outermost call still returns 1, because its own file was found and run; the nesting
    // limit is reported from a deeper level.
    EXPECT_EQ(core.LoadScript(self), 1);
    EXPECT_TRUE(site.hasError(QStringLiteral("Scripts nested too deep")));
    // And the control goes on working.
    core.StartForm(QStringLiteral("F"));
    EXPECT_EQ(core.AddButton(QStringLiteral("a"), QStringLiteral("0, , 1, 1, 1, 1")), 1);
}

TEST_F(ScriptTest, ScriptSetButtonLabelStoresOnly)
{
    core.RunScript(QStringLiteral("LabelFontSize = 20\nStartForm \"F\"\nAddButton \"a\", \"0, , 1, 2, 3, 4\"\n"
                                  "SetButtonLabel \"\", \"Roma, x\""));
    // Two fields were given but the stored label has 19, so the rest are filled in. The blank
    // before x stays, since fields are not trimmed.
    const SymbolRecord* r = core.model().findRecord(QStringLiteral("a"));
    EXPECT_EQ(QuennaText::field(r->labelString, 1, QStringLiteral(",")), QStringLiteral("Roma"));
    EXPECT_EQ(QuennaText::field(r->labelString, 2, QStringLiteral(",")), QStringLiteral(" x"));
    EXPECT_EQ(QuennaText::field(r->labelString, 7, QStringLiteral(",")), QStringLiteral("1"));
    EXPECT_EQ(QuennaText::fieldCount(r->labelString, QStringLiteral(",")), 19);
}
