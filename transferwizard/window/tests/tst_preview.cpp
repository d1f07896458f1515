// The text-file preview: the ruler and its tens, scrolling, and the fixed-width layout
// with the checks of OK.
#include "ConnectionForm.h"
#include "QevGlobals.h"
#include "QevText.h"
#include "TextPreview.h"
#include "WindowTestSupport.h"
#include "frmConnection.h"
#include "frmTesto.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <platform/Error.h>
#include <gtest/gtest.h>

using namespace Dravello;

// Tests the text-file preview from its parts up to the dialog. The ruler and the line of tens are
// plain functions of a width, scrolling is tested on a TextPreview object, and the layout checks
// return the number of a message or 0. The last test types a layout into the real dialog and
// follows it back into the connection dialog's memory. The scroll position and that memory are
// shared between objects, so tests set them to a known state first.
TEST(Preview, RulerAndTensForSeveralWidths)
{
    const QString dots8(8, QLatin1Char('.')), dots7(7, QLatin1Char('.'));
    struct Case {
        int width;
        QString ruler, tens;
    };
    const QList<Case> cases = {
        {0, "", ""},
        {7, "1234567", ""},
        {10, "1234567890", dots8 + "10"},
        {25, "1234567890123456789012345", dots8 + "10" + dots8 + "20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rulerText(c.width), c.ruler) << c.width;
        EXPECT_EQ(tensText(c.width), c.tens) << c.width;
    }
    // Past the ninth ten the cells have seven points; none from the hundredth ten on.
    EXPECT_EQ(tensText(105).mid(90), dots7 + "100");
    // Width 1015 holds 101 full tens, but the cells stop after the 99th: 99 × 10 = 990 characters,
    // ending in "990".
    EXPECT_EQ(tensText(1015).size(), 990);
    EXPECT_EQ(tensText(1015).right(10), dots7 + "990");
    for (int w : {3, 10, 99, 1015})
        EXPECT_EQ(rulerText(w).size(), w);
}

TEST(Preview, LongestLineAndScrolling)
{
    // The last scroll value outlives a single preview, so a value left by another one is cleared
    // first.
    TextPreview::lastScrollValue() = 0;
    TextPreview p({"abc", "0123456789AB", "short", "0123456789XY", ""});
    EXPECT_EQ(p.GetLengthLabel(), (QList<int>{3, 12, 5, 12, 0}));
    EXPECT_EQ(p.longestLine(), 1); // the first of equal ones
    EXPECT_EQ(p.maximumLength(), 12);
    EXPECT_EQ(p.shownRuler(), "123456789012");
    p.scrollChange(1);
    // Position 1 hides one character: twelve become eleven, and the ruler begins with 2 to stay
    // aligned with the text.
    EXPECT_EQ(p.shownLine(1), "123456789AB");
    EXPECT_EQ(p.shownRuler(), "23456789012");
    p.scrollChange(0);
    EXPECT_EQ(p.firstColumn(), 1);
    // A drag shows from the thumb; the change that ends it moves one character back.
    p.scrollDrag(6);
    // The thumb value is taken as the first column, counted from 1: column 6 of "0123456789XY" is
    // the "5".
    EXPECT_EQ(p.shownLine(3), "56789XY");
    p.scrollChange(6);
    EXPECT_EQ(p.firstColumn(), 5);
    EXPECT_EQ(TextPreview::lastScrollValue(), 6);
}

TEST(Preview, LayoutChecksOfOk)
{
    struct Case {
        QList<LayoutRow> rows;
        int message;
    };
    // An empty layout gives 521, a missing name or length 519, and names that differ only in case
    // 520.
    const QList<Case> cases = {
        {{}, 521},
        {{{"Field1", ""}}, 519},
        {{{"Code", "4"}, {"", "5"}}, 519},
        {{{"Code", "4"}, {"CODE", "5"}}, 520},
        {{{"Code", "4"}, {"Name", "0"}}, 527},
        {{{"Code", "4"}, {"Name", "00"}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkLayout(c.rows), c.message);
    const FixedLayout f = layoutText({{"Code", "4"}, {"Name", "10"}, {"Town", "20"}});
    EXPECT_EQ(f.names, "Code,Name,Town");
    EXPECT_EQ(f.lengths, "4,10,20");
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(storedLayout(2, "Code,Name", "4,10").value(1).length, "10");
    // The stored count says three columns but two names and lengths are stored; the mismatch
    // throws instead of giving a shortened layout.
    EXPECT_THROW(storedLayout(3, "Code,Name", "4,10"), platform::Error);
}

TEST(Preview, LayoutTypedIntoTheGridGoesBackToTheConnectionDialog)
{
    WindowScope s;
    // Cleared here and again at the end, so that the layout neither comes from nor reaches another
    // dialog.
    connectionMemory() = ConnectionMemory();
    const QString file = s.dir.write("fixed.txt", "C001Rossi     12\r\nC002Bianchi    7\r\n");
    frmConnection d(SourceSide, false);
    activate(&d);
    const int at = d.cmbConnection->findText("TEXT FILE");
    d.cmbConnection->setCurrentIndex(at);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test emits it.
    emit d.cmbConnection->activated(at);
    d.txtDatabase->setText(file);
    QTest::mouseClick(d.optFisso, Qt::LeftButton);
    // The steps are prepared before the click on Properties, because that click returns only after
    // the modal dialog has closed.
    ModalScript script;
    script.then<frmTesto>([](frmTesto* t) {
        activate(t);
        EXPECT_EQ(t->lblTesto[0]->text(), "C001Rossi     12");
        EXPECT_EQ(t->lblScala->text(), "1234567890123456");
        EXPECT_EQ(t->layoutModel->rows().size(), 1); // "Field1" with no length
        QTest::mouseClick(t->cmdOK, Qt::LeftButton);  // 519: stays
        t->tdbFixText->setFocus();
        t->tdbFixText->setCurrentIndex(t->layoutModel->index(0, 0));
        // Tab moves from cell to cell and on into a new second row. The "x" is refused by the
        // length cell: the stored lengths are "4,10".
        typeKeys("Code\t4x\tName\t10\n");
        QTest::mouseClick(t->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(d.cmdProperty, Qt::LeftButton);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(s.site().texts(), QStringList{GetText(519)});
    EXPECT_EQ(connectionMemory().FixedColumnNames, "Code,Name");
    EXPECT_EQ(connectionMemory().FixedColumnLengths, "4,10");
    EXPECT_EQ(connectionMemory().FixedNumberColumns, 2);
    connectionMemory() = ConnectionMemory();
}
