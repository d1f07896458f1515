// The window's page checks: the unchanged-tables rule, the leave check of the Mapping
// page, Execute without a mapping, and closing.
#include "QevText.h"
#include "WindowTestSupport.h"
#include "frmMain.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QLabel>
#include <gtest/gtest.h>

using namespace Dravello;

// Drives a real main window through its page changes with simulated mouse clicks and checks what
// the host's message site recorded. The first test pins the rule that decides whether a mapping
// survives: at least one side was chosen, and no chosen side changed. The tests of the Mapping
// page share a fixture that sets both connections on the wizard before it builds the window, then
// clicks Go twice to reach page 2. Closing and loading settings build their own window, because
// they depend on what is set beforehand.
TEST(Frame, UnchangedTablesRule)
{
    // chosen S, chosen D, unchanged S, unchanged D -> the mapping stays
    const QList<std::pair<std::array<bool, 4>, bool>> table = {
        {{false, false, false, false}, false}, {{false, false, true, true}, false},
        {{true, false, true, false}, true},    {{true, false, false, true}, false},
        {{false, true, false, true}, true},    {{false, true, true, false}, false},
        {{true, true, true, true}, true},      {{true, true, true, false}, false},
        {{true, true, false, true}, false},    {{true, true, false, false}, false},
        {{true, false, true, true}, true},     {{false, true, true, true}, true},
    };
    for (const auto& [in, stays] : table) {
        WindowFlags f;
        f.SourceTableChosen = in[0];
        f.DestinationTableChosen = in[1];
        f.SourceTableUnchanged = in[2];
        f.DestinationTableUnchanged = in[3];
        EXPECT_EQ(unchangedTables(f), stays) << in[0] << in[1] << in[2] << in[3];
    }
}

namespace {

// Both tables set: Go leads from the first page to the Mapping page.
struct MappingWindow {
    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the window still has its wizard and message site while it closes.
    WindowScope s;
    std::unique_ptr<frmMain> w;
    // Both connections must be on the wizard before the window is built. The first click on Go
    // then leads from page 0 to page 1, the second to page 2.
    explicit MappingWindow(bool textDestination = false)
    {
        const QString db = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
        s.wizard().setSource(accessConnection(db, "tCustomer"));
        if (textDestination) {
            auto d = csvConnection(s.dir.file("out.csv"));
            s.wizard().setDestination(d);
        } else {
            s.wizard().setDestination(accessConnection(makeCustomerDb(s.dir.file("out.db"), {}), "tTarget"));
        }
        w = std::make_unique<frmMain>();
        QTest::mouseClick(w->cmdAvanti, Qt::LeftButton);
        QTest::mouseClick(w->cmdAvanti, Qt::LeftButton);
    }
    int page() const { return w->frame().state().page; }
    MappingPage& mapping() { return w->frame().mapping(); }
    long transformations() { return s.wizard().Transformations()->Count(); }
};

} // namespace

TEST(Frame, LeavingTheMappingPage)
{
    MappingWindow m;
    ASSERT_EQ(m.page(), 2);
    EXPECT_EQ(m.mapping().rowCount(), 5);
    // To the Execution page: the mapping is taken over without a question.
    QTest::mouseClick(m.w->cmdAvanti, Qt::LeftButton);
    // Five rows with a source and a destination give five transformations; the wizard holds them
    // as soon as the page is left.
    EXPECT_EQ(m.page(), 3);
    EXPECT_EQ(m.transformations(), 5);
    EXPECT_TRUE(m.s.site().messages.isEmpty());
    EXPECT_EQ(m.w->cmdAvanti->text(), GetText(21));

    // Unchanged: back to the first page without a question.
    QTest::mouseClick(m.w->ribSelection[2], Qt::LeftButton);
    QTest::mouseClick(m.w->ribSelection[0], Qt::LeftButton);
    EXPECT_EQ(m.page(), 0);
    EXPECT_TRUE(m.s.site().messages.isEmpty());

    // Changed: the question; No keeps the wizard's mapping, Yes takes the grid's.
    for (const int answer : {vbNo, vbYes}) {
        // No has to come first: it leaves the wizard's five transformations in place, so the count
        // is still 5. Yes then takes the grid's rows, where row 1 is ignored, and the count drops
        // to 4.
        QTest::mouseClick(m.w->ribSelection[2], Qt::LeftButton);
        m.mapping().choose(1, ColSource, IgnoreCode);
        m.s.site().answer = answer;
        QTest::mouseClick(m.w->ribSelection[1], Qt::LeftButton);
        EXPECT_EQ(m.s.site().texts(), QStringList{GetText(532)});
        EXPECT_EQ(m.transformations(), answer == vbYes ? 4 : 5);
        // Without this the second pass would also find the first pass's question in texts().
        m.s.site().clear();
    }
}

TEST(Frame, AnInvalidGridSendsTheUserBackToTheDestination)
{
    MappingWindow m(true);
    ASSERT_EQ(m.page(), 2);
    ASSERT_GE(m.mapping().rowCount(), 1);
    // Row 0 keeps its source but loses its destination name, which makes the grid invalid. Go then
    // shows text 513, returns to page 1 and empties the table label there.
    m.mapping().choose(0, ColDestination, QString());
    QTest::mouseClick(m.w->cmdAvanti, Qt::LeftButton);
    EXPECT_EQ(m.s.site().texts(), QStringList{GetText(513)});
    EXPECT_EQ(m.page(), 1);
    EXPECT_TRUE(m.w->sides[1].lblTable->text().isEmpty());
}

TEST(Frame, ExecuteWithoutMappingRunsNothing)
{
    MappingWindow m;
    m.w->frame().selectPage(3);
    // Reset comes after the page change, so that a mapping taken over on the way to page 3 is gone
    // when Go is clicked.
    m.s.wizard().Transformations()->Reset();
    m.s.site().clear();
    QTest::mouseClick(m.w->cmdAvanti, Qt::LeftButton);
    EXPECT_EQ(m.s.site().texts(), QStringList{GetText(505)});
    EXPECT_EQ(m.s.wizard().CountCorrectImport(), 0);
}

TEST(Frame, ClosingAsksOnlyWhenTheHostWantsIt)
{
    struct Case {
        bool autoClose, ask;
        int answer;
        bool asked, closed;
    };
    // The question needs ask set and autoClose off. In the last case both are set, and the window
    // closes unasked although the prepared answer is No.
    for (const Case& c : {Case{false, true, vbNo, true, false}, Case{false, true, vbYes, true, true},
                          Case{false, false, vbNo, false, true}, Case{true, true, vbNo, false, true}}) {
        WindowScope s;
        s.wizard().setAutoCloseWizard(c.autoClose);
        s.wizard().setAskCloseConfirmation(c.ask);
        s.site().answer = c.answer;
        frmMain w;
        // The window must be shown first, or isVisible() would be false at the end whether or not
        // it closed.
        w.show();
        QTest::mouseClick(w.cmdEsci, Qt::LeftButton);
        EXPECT_EQ(s.site().shown(509), c.asked);
        if (c.asked) {
            // With Yes and No as buttons, the second one is No, so pressing Enter by mistake keeps
            // the window open.
            EXPECT_EQ(s.site().messages.first().style, vbYesNo | vbQuestion | vbDefaultButton2);
        }
        EXPECT_EQ(w.isVisible(), !c.closed);
    }
}

TEST(Frame, SettingsFileLoadOpensThePageItNeeds)
{
    WindowScope s;
    const QString db = makeCustomerDb(s.dir.file("in.db"), defaultCustomers());
    s.wizard().setSource(accessConnection(db, "tCustomer"));
    const QString only = s.dir.file("source.ini");
    ASSERT_TRUE(s.wizard().SaveIntoINIFile(only));
    // The source is reset before the window opens, so the table name checked below has to come
    // from the loaded file.
    s.wizard().Source()->ResetConnection();
    frmMain w;
    // One prepared answer serves the first click on Load; the second click finds none left, which
    // stands for Cancel.
    s.files.answers = {only};
    QTest::mouseClick(w.cmdLoad, Qt::LeftButton);
    EXPECT_EQ(s.files.filters.value(0), "File INI (*.INI *.ini)");
    EXPECT_EQ(w.frame().state().page, 0); // a source alone: the source page
    EXPECT_EQ(w.sides[0].lblTable->text(), "tCustomer");
    // Cancel in the file dialog: nothing happens.
    s.site().clear();
    QTest::mouseClick(w.cmdLoad, Qt::LeftButton);
    EXPECT_TRUE(s.site().messages.isEmpty());
}
