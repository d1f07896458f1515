// The wizard's stages without a window: the checks of each Next as tables,
// the previews, the column grid's keys, the field association and the Import
// button's questions and results.
#include "FieldAssociation.h"
#include "LumendaTestSupport.h"
#include "LumendaText.h"
#include "WizardSession.h"

#include <gtest/gtest.h>

namespace {

using LumendaText::text;
using LumendaTest::rows;

// Drives a WizardSession as the window would, with the scripted site in place of message boxes.
// Session and tests work on the same shared LumendaState, pointed anew at a fresh database with
// the fields F0 to F2 for code, name and qty. The site must be declared before the session, which
// is built with it.
class Stages : public testing::Test {
protected:
    Stages() : db(LumendaTest::makeDatabase(dir)), session(LumendaState::instance(), site)
    {
        LumendaTest::pointAt(db, {"code", "name", "qty"});
    }
    // Always writes the same in.txt, so a second call replaces the text behind the path already
    // accepted.
    QString file(const QByteArray& text) { return dir.write(QStringLiteral("in.txt"), text); }
    // Returns the live matrix, so a cell set here is what the session sees at its next step.
    InfoFieldMatrix& info() { return LumendaState::instance().infoFields(); }

    TempDir dir;
    QString db;
    LumendaTest::Site site;
    WizardSession session;
};

// The checks run in a fixed order: an unusable name gives 107, then a missing type gives 108, and
// only then is the file itself tried, with 107 again. A type of -1 stands for no choice.
TEST_F(Stages, FileChoice)
{
    const QString good = file("a\n");
    const QString noExtension = dir.write(QStringLiteral("customers"), "a\n");
    struct Case {
        QString name;
        int type;
        bool accepted;
        int message; // -1: none
    } cases[] = {
        {QString(), -1, false, 107},           // the name is checked first
        {QStringLiteral("*.txt"), 0, false, 107},
        {good + QStringLiteral(".missing"), -1, false, 108}, // no type: 108 before the file is tried
        {good + QStringLiteral(".missing"), 0, false, 107},
        {dir.path(), 0, false, 107},           // a folder
        {noExtension, 1, true, -1},            // no three-letter extension needed
        {good, 0, true, -1},
    };
    for (const Case& c : cases) {
        // Each case must see only its own message.
        site.messages.clear();
        const WizardSession::FileCheck check = session.acceptFile(c.name, c.type);
        EXPECT_EQ(check.accepted, c.accepted) << c.name.toStdString();
        EXPECT_EQ(site.messages, c.message < 0 ? QStringList() : QStringList{text(c.message)}) << c.name.toStdString();
    }
    // The last accepted case had type 0, which replaced the type 1 accepted before it.
    EXPECT_EQ(session.fileType(), Lumenda::fDelimited);
}

// Each refused choice has its own cause: 215 for the separator, 216 for the qualifier, 502 for a
// missing number of lines, 217 for a number that is no valid count and for lines that do not fit
// together.
TEST_F(Stages, DelimitedNextChecksAndPreview)
{
    session.acceptFile(file("h1\nh2\n1;\"a;b\";3\n\n2;c\n"), Lumenda::fDelimited);
    struct Case {
        StageTwoChoice choice;
        int message;
    } refusals[] = {
        {{QString(), "\"", "0"}, 215},
        {{text(10), "\"", "0"}, 215},
        {{";", QString(), "0"}, 216},
        {{";", "\"", QString()}, 502},
        {{";", "\"", "abc"}, 217},
        {{";", "\"", "-1"}, 217},
        {{";", text(10), "0"}, 217}, // without the qualifier line 3 has more fields than line 1
    };
    for (const Case& c : refusals) {
        site.messages.clear();
        EXPECT_FALSE(session.nextDelimited(c.choice));
        EXPECT_EQ(site.messages, QStringList{text(c.message)}) << c.message;
    }
    // Blanks around a choice are ignored. Skipping 2 lines makes the third the first one shown,
    // and its three fields set the number of columns; the shorter line keeps its two.
    ASSERT_TRUE(session.nextDelimited({";", " \" ", "2"}));
    EXPECT_EQ(session.preview().columns, 3);
    ASSERT_EQ(session.preview().rows.size(), 2); // the empty line is not shown
    EXPECT_EQ(session.preview().rows[0], (QStringList{"1", "a;b", "3"}));
    EXPECT_EQ(session.preview().rows[1], (QStringList{"2", "c"}));
    EXPECT_EQ(session.layout().qualifier, U'"');
    EXPECT_EQ(session.layout().rowsToSkip, 2);
    // The list entries are turned into characters: text(14) becomes the tab. No line holds a tab,
    // so each is one field and the check passes.
    ASSERT_TRUE(session.nextDelimited({text(14), text(10), "0"}));
    EXPECT_EQ(session.layout().separator, U'\t');
}

// One grid is corrected step by step, so each refusal depends on what the steps before it left in
// the cells.
TEST_F(Stages, FixedNextChecksAndPreview)
{
    session.acceptFile(file("A001Rossi     12;\nA002Bianchi   7 ;\n"), Lumenda::fFixedWidth);
    ColumnLimitGrid grid;
    grid.reset(2);
    const StageTwoChoice choice{";", "\"", "0"};
    EXPECT_FALSE(session.nextFixed({QString(), "\"", "0"}, grid));
    grid.setStart(1, "0");
    EXPECT_FALSE(session.nextFixed(choice, grid)); // no END
    // The correction is written into the grid even though this Next is refused.
    EXPECT_EQ(grid.start(1), QStringLiteral("1")); // a first START of 0 is 1
    EXPECT_EQ(site.messages.last(), text(218));
    grid.setEnd(1, "4");
    grid.setStart(2, "9");
    grid.setEnd(2, "5");
    EXPECT_FALSE(session.nextFixed(choice, grid));
    EXPECT_EQ(site.messages.last(), cPreparaGrdPreview::endBeforeStartText());
    // Only the first START may be 0; in a later row it is refused.
    grid.setStart(2, "0");
    EXPECT_FALSE(session.nextFixed(choice, grid));
    EXPECT_EQ(site.messages.last(), text(217));
    grid.setStart(2, "5");
    grid.setEnd(2, "14");
    grid.setStart(3, "15");
    grid.setEnd(3, "17");
    // Reading stops at the first empty row, here row 4, so row 5 is left out of the three columns.
    grid.setStart(5, "1"); // after an empty row: not a column
    grid.setEnd(5, "2");
    ASSERT_TRUE(session.nextFixed({text(10), "\"", "0"}, grid));
    EXPECT_EQ(session.preview().columns, 3);
    // Characters 15 to 17 are "12;" and stay whole without a closing character. In the next call
    // ";" is the closing one, and "7 ;" becomes "7".
    EXPECT_EQ(session.preview().rows.value(0), (QStringList{"A001", "Rossi", "12;"})); // {NONE}: nothing removed
    ASSERT_TRUE(session.nextFixed(choice, grid));
    EXPECT_EQ(session.preview().rows.value(1), (QStringList{"A002", "Bianchi", "7"}));
    EXPECT_EQ(session.layout().columns, (QVector<FixedColumn>{{1, 4}, {5, 14}, {15, 17}}));
    EXPECT_EQ(session.layout().closing, U';');
}

// Feeds keys one at a time, each from the cell the last one returned. The x is ignored and
// Backspace takes the 2 away, which leaves 15. Enter goes from START to END and from END to the
// START of the next row.
TEST_F(Stages, ColumnGridKeys)
{
    ColumnLimitGrid grid;
    grid.reset(0); // 5 rows and the header
    ASSERT_EQ(grid.rowCount(), 6);
    ColumnLimitGrid::Cell at{1, 1};
    const int keys[] = {'1', 'x', '2', ColumnLimitGrid::Backspace, '5', ColumnLimitGrid::Enter, '9', ColumnLimitGrid::Enter};
    for (int key : keys)
        at = grid.key(at, key);
    EXPECT_EQ(grid.start(1), QStringLiteral("15"));
    EXPECT_EQ(grid.end(1), QStringLiteral("9"));
    EXPECT_EQ(at, (ColumnLimitGrid::Cell{2, 1}));
    at = grid.key({5, 2}, ColumnLimitGrid::Enter); // the last row grows the grid first
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(at, (ColumnLimitGrid::Cell{6, 1}));
    // Row 5 gets its number when the grid grows past it; the new last row has none yet.
    EXPECT_EQ(grid.number(5), QStringLiteral("5"));
    EXPECT_TRUE(grid.number(6).isEmpty());
    // Only row 1 holds limits, so there is one column however many rows the grid has.
    EXPECT_EQ(grid.columnCount(), 1);
}

// The ruler runs 10 characters past the width: 25 gives 35 digits and the labels 10, 20 and 30
// above them.
TEST_F(Stages, PreviewRuler)
{
    EXPECT_EQ(previewRuler(25), QString(8, u' ') + "10" + QString(8, u' ') + "20" + QString(8, u' ') + "30\n"
                                    + "123456789012345678901234567890" + "12345\n");
    // Three-digit labels still end above their character.
    const QString tens = previewRuler(105).section(u'\n', 0, 0);
    // Positions count from 0, so "100" fills 97 to 99 and its last digit stands above character
    // 100.
    EXPECT_EQ(tens.indexOf(QStringLiteral("100")), 97);
    EXPECT_EQ(tens.size(), 110);
}

// Fields are found by their caption, and with a repeated caption only the first row is read or
// changed.
TEST_F(Stages, FieldAssociation)
{
    FieldAssociation a(info());
    info().setCell(0, InfoFieldMatrix::MayRename, "1");
    info().setCell(0, InfoFieldMatrix::TypedName, "typed");
    info().setCell(1, InfoFieldMatrix::Caption, "F0"); // the same caption: the first row wins
    EXPECT_EQ(a.fieldList(), (QStringList{text(10), "F0", "F0", "F2"}));
    EXPECT_FALSE(a.choose(text(10)).has_value());
    const auto boxes = a.choose("F0");
    ASSERT_TRUE(boxes.has_value());
    EXPECT_EQ(*boxes, (FieldAssociation::Boxes{true, "typed", false, {}, {}, false}));
    // The column is shown counting from 1 but stored counting from 0: a click on column 2 gives
    // "3" and stores "2".
    EXPECT_EQ(a.clickColumn("F0", 2).value_or(QString()), QStringLiteral("3"));
    EXPECT_EQ(info().cell(0, InfoFieldMatrix::FileColumn), QStringLiteral("2"));
    EXPECT_TRUE(info().cell(1, InfoFieldMatrix::FileColumn).isEmpty());
    // Takes no argument: it clears the column of the field chosen last.
    a.disassociate();
    EXPECT_TRUE(info().cell(0, InfoFieldMatrix::FileColumn).isEmpty());
    a.storeName(text(10), "lost"); // {NONE} stores nothing
    EXPECT_EQ(info().cell(0, InfoFieldMatrix::TypedName), QStringLiteral("typed"));
}

// One session goes through refusals, a partly written import, a repeated one, one with no good
// line and a cancelled one. The order matters, because each import finds the rows the one before
// it left.
TEST_F(Stages, ImportQuestionsAndResults)
{
    FieldAssociation a(info());
    info().setCell(1, InfoFieldMatrix::Mandatory, "1");
    session.acceptFile(file("a;Anna;1\nb;Bruno;x\n"), Lumenda::fDelimited);
    ASSERT_TRUE(session.nextDelimited({";", "\"", "0"}));
    int show = -1;
    // A mandatory field without a column, even with a constant.
    info().setCell(1, InfoFieldMatrix::Constant, "c");
    EXPECT_EQ(session.import(&show), WizardSession::ImportEnd::StayAtStage3);
    // Tells the caller which field to bring into view: row 1, the mandatory one.
    EXPECT_EQ(show, 1);
    EXPECT_EQ(site.messages.last(), text(308) + "F1" + text(509));
    info().setCell(1, InfoFieldMatrix::Mandatory, "");
    // With no mandatory field left, at least one column must still be associated; the constant on
    // F1 is not enough.
    EXPECT_EQ(session.import(), WizardSession::ImportEnd::StayAtStage3);
    EXPECT_EQ(site.messages.last(), text(510));

    a.clickColumn("F0", 0);
    a.clickColumn("F1", 1);
    a.clickColumn("F2", 2);
    // Column and constant for F1: Yes takes the column; then No to "Start import?".
    site.answers = {true, false};
    EXPECT_EQ(session.import(), WizardSession::ImportEnd::StayAtStage3);
    EXPECT_EQ(site.questions, (QStringList{text(520) + "F1" + text(521), text(314)}));
    // The constant is dropped as soon as the first question is answered, and stays dropped
    // although the import is then declined.
    EXPECT_TRUE(info().cell(1, InfoFieldMatrix::Constant).isEmpty());
    EXPECT_TRUE(rows(db, "SELECT * FROM tImport").isEmpty());

    site.questions.clear();
    // With no scripted answers left the site says Yes. The table is still empty, so nothing is
    // asked about deleting rows.
    EXPECT_EQ(session.import(), WizardSession::ImportEnd::Closed);
    // One line written and one rejected is neither Success nor Failure.
    EXPECT_EQ(LumendaState::instance().importResult(), Lumenda::SError);
    EXPECT_EQ(rows(db, "SELECT code, name FROM tImport"), QStringList{"a|Anna"});
    EXPECT_EQ(rows(db, "SELECT NumRiga FROM tImportError"), QStringList{"2"});

    // Rows in the table: asked whether to delete them; the error table is emptied anyway.
    site.questions.clear();
    site.answers = {true, true};
    EXPECT_EQ(session.import(), WizardSession::ImportEnd::Closed);
    EXPECT_EQ(site.questions, (QStringList{text(314), text(312) + "\n" + text(313)}));
    // One row and not two: the old one was deleted before the file was read in again.
    EXPECT_EQ(rows(db, "SELECT count(*) FROM tImport"), QStringList{"1"});
    EXPECT_EQ(rows(db, "SELECT count(*) FROM tImportError"), QStringList{"1"});

    // Every line rejected: a failure, whatever the run before it did.
    session.acceptFile(file("x;y;bad\n"), Lumenda::fDelimited);
    ASSERT_TRUE(session.nextDelimited({";", "\"", "0"}));
    // Start, but keep the rows already in the table; they do not save the result from being a
    // Failure, since this run wrote none.
    site.answers = {true, false};
    EXPECT_EQ(session.import(), WizardSession::ImportEnd::Closed);
    EXPECT_EQ(LumendaState::instance().importResult(), Lumenda::Failure);

    // Cancelled from the progress: the tables stay as they were and the wizard stays open.
    QByteArray many;
    // Long enough for progress to be reported more than once.
    for (int i = 0; i < 10000; ++i)
        many += "c;n;1\n";
    session.acceptFile(file(many), Lumenda::fDelimited);
    ASSERT_TRUE(session.nextDelimited({";", "\"", "0"}));
    const QStringList before = rows(db, "SELECT * FROM tImport");
    site.answers = {true, true};
    // The site counts progress calls only once this is set, so the earlier imports use none up:
    // the first report passes and the second cancels.
    site.cancelAfter = 1;
    EXPECT_EQ(session.import(), WizardSession::ImportEnd::StayAtStage3);
    EXPECT_EQ(site.messages.last(), text(601));
    // Deleting the old rows had been agreed to, and the cancel brings them back.
    EXPECT_EQ(rows(db, "SELECT * FROM tImport"), before);
}

} // namespace
