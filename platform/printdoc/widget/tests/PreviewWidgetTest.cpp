// The preview as a user drives it: page buttons, the page number, keys, the zoom
// lists, a click on a thumbnail; and a screenshot under a real display.
#include "SampleDocument.h"

#include <printdoc/PreviewWidget.h>

#include <TempDir.h>

#include <QComboBox>
#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace printdoc;

namespace {

// A document in a shown widget. The document is declared first and so destroyed last, which means
// it outlives the view that points to it.
struct Preview {
    Document doc;
    PreviewWidget widget;

    explicit Preview(int rows = 120)
    {
        buildSample(doc, rows);
        widget.resize(900, 700);
        widget.setDocument(&doc);
        widget.show();
        // Lets the pending show and layout events run, so the viewport has its real size before a
        // test measures or clicks.
        QCoreApplication::processEvents();
    }
    PreviewView* view() { return widget.view(); }
};

} // namespace

TEST(PreviewWidget, PageButtonsWalkThePagesAndKnowTheEnds)
{
    Preview p;
    const int last = p.doc.pageCount();
    // Three pages at least, so that after one step forward there is still a page on either side.
    ASSERT_GE(last, 3);
    EXPECT_EQ(p.view()->currentPage(), 1);
    EXPECT_FALSE(p.widget.firstButton()->isEnabled());
    EXPECT_FALSE(p.widget.previousButton()->isEnabled());
    EXPECT_TRUE(p.widget.nextButton()->isEnabled());

    QTest::mouseClick(p.widget.nextButton(), Qt::LeftButton);
    EXPECT_EQ(p.view()->currentPage(), 2);
    // The box was not touched: the view's currentPageChanged brought it up to date.
    EXPECT_EQ(p.widget.pageBox()->value(), 2);
    EXPECT_TRUE(p.widget.previousButton()->isEnabled());

    QTest::mouseClick(p.widget.lastButton(), Qt::LeftButton);
    EXPECT_EQ(p.view()->currentPage(), last);
    EXPECT_FALSE(p.widget.nextButton()->isEnabled());
    EXPECT_FALSE(p.widget.lastButton()->isEnabled());
    QTest::mouseClick(p.widget.nextButton(), Qt::LeftButton); // disabled: nothing
    EXPECT_EQ(p.view()->currentPage(), last);

    QTest::mouseClick(p.widget.previousButton(), Qt::LeftButton);
    EXPECT_EQ(p.view()->currentPage(), last - 1);
    QTest::mouseClick(p.widget.firstButton(), Qt::LeftButton);
    EXPECT_EQ(p.view()->currentPage(), 1);
}

TEST(PreviewWidget, ThePageNumberAndTheKeysChooseThePage)
{
    Preview p(300);
    ASSERT_GE(p.doc.pageCount(), 5);
    QSpinBox* box = p.widget.pageBox();
    // The typed 3 then replaces the number shown; otherwise it would join the 1 already there.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(p.view()->currentPage(), 3);

    // The keys go to the view itself, since the number box handles Page Up and Page Down in its
    // own way.
    p.view()->setFocus();
    QTest::keyClick(p.view(), Qt::Key_PageDown);
    EXPECT_EQ(p.view()->currentPage(), 4);
    QTest::keyClick(p.view(), Qt::Key_PageUp);
    EXPECT_EQ(p.view()->currentPage(), 3);
    QTest::keyClick(p.view(), Qt::Key_End);
    EXPECT_EQ(p.view()->currentPage(), p.doc.pageCount());
    QTest::keyClick(p.view(), Qt::Key_Home);
    EXPECT_EQ(p.view()->currentPage(), 1);
    // On the first page this asks for page 0, which is brought back to 1.
    QTest::keyClick(p.view(), Qt::Key_PageUp);
    EXPECT_EQ(p.view()->currentPage(), 1);
}

TEST(PreviewWidget, TheZoomListsSetTheModeAndThePercentageOnlyCountsForPercentage)
{
    Preview p;
    QComboBox* mode = p.widget.zoomModeBox();
    QComboBox* percent = p.widget.percentBox();
    ASSERT_EQ(mode->count(), 6);
    // The mode a view starts with, in which the percentage does not count and its box is off.
    EXPECT_EQ(p.view()->zoomMode(), ZoomMode::WholePage);
    EXPECT_FALSE(percent->isEnabled());

    // On a closed list Home, End and Down choose an entry as a user would, so activated is sent;
    // setCurrentIndex() would not reach the view.
    QTest::keyClick(mode, Qt::Key_Home); // to "Percentage"
    EXPECT_EQ(p.view()->zoomMode(), ZoomMode::Percentage);
    EXPECT_TRUE(percent->isEnabled());
    QTest::keyClick(percent, Qt::Key_Home); // 25%
    EXPECT_EQ(p.view()->zoomPercent(), 25);
    const double dpi = p.view()->logicalDpiX();
    const QRectF page = p.view()->currentLayout().pages.at(0).rect;
    // Twips to inches to pixels, then a quarter for 25 percent: a page of 11906 twips at 96 dpi
    // comes to about 198 pixels.
    EXPECT_NEAR(page.width(), p.doc.pageWidth() / 1440 * dpi / 4, 1);

    QTest::keyClick(mode, Qt::Key_Down); // "Thumbnail"
    EXPECT_EQ(p.view()->zoomMode(), ZoomMode::Thumbnail);
    EXPECT_FALSE(percent->isEnabled());
    EXPECT_EQ(p.view()->currentLayout().pages.size(), p.doc.pageCount());
    QTest::keyClick(mode, Qt::Key_Down); // "Two pages"
    // The current page is still 1 and not the last, so the page after it is shown too.
    EXPECT_EQ(p.view()->currentLayout().pages.size(), 2);
    QTest::keyClick(mode, Qt::Key_End); // "Stretch"
    EXPECT_EQ(p.view()->zoomMode(), ZoomMode::Stretch);
}

TEST(PreviewWidget, AClickOnAThumbnailChoosesItsPage)
{
    Preview p;
    p.view()->setZoomMode(ZoomMode::Thumbnail);
    const PreviewLayout l = p.view()->currentLayout();
    ASSERT_GE(l.pages.size(), 3);
    // currentLayout() is in viewport coordinates, so the click is sent to the viewport and not to
    // the view around it. Index 2 holds page 3.
    QTest::mouseClick(p.view()->viewport(), Qt::LeftButton, {}, l.pages[2].rect.center().toPoint());
    EXPECT_EQ(p.view()->currentPage(), 3);
}

TEST(PreviewWidget, ABuiltAgainDocumentShowsItsFirstPageAndALoadedOneKeepsThePage)
{
    Preview p(400);
    // Starting from the last page makes a return to page 1 visible.
    p.view()->lastPage();
    QSignalSpy count(p.view(), &PreviewView::pageCountChanged);
    buildSample(p.doc, 200);
    // Building may report more than one change of the count, so only a minimum is checked.
    EXPECT_GE(count.count(), 1);
    ASSERT_GE(p.doc.pageCount(), 2);
    EXPECT_EQ(p.view()->pageCount(), p.doc.pageCount());
    // The view merely keeps its page within the count, so it gets back to 1 only if the count
    // falls to 0 or 1 while the document is being built.
    EXPECT_EQ(p.view()->currentPage(), 1);
    EXPECT_EQ(p.widget.pageBox()->maximum(), p.doc.pageCount());
    EXPECT_TRUE(p.widget.nextButton()->isEnabled());

    TempDir dir;
    const QString file = dir.file(QStringLiteral("small.orv"));
    Document small;
    buildSample(small, 10);
    small.save(file);
    // From the last page of several, loading a document of one page has to pull the current page
    // back to 1.
    p.view()->lastPage();
    p.doc.load(file);
    EXPECT_EQ(p.view()->pageCount(), 1);
    EXPECT_EQ(p.view()->currentPage(), 1);
    EXPECT_FALSE(p.widget.nextButton()->isEnabled());
}

TEST(PreviewWidget, ADestroyedDocumentIsForgotten)
{
    // Declared outside the block so that it outlives the document.
    PreviewView view;
    {
        Document doc;
        buildSample(doc, 5);
        view.setDocument(&doc);
        EXPECT_EQ(view.pageCount(), doc.pageCount());
    }
    // The guarded pointer turned null by itself; nobody called setDocument(nullptr).
    EXPECT_EQ(view.document(), nullptr);
    view.resize(300, 300);
    view.grab(); // paints without a document
    EXPECT_EQ(view.pageCount(), 0);
}

// Under a real display (xvfb-run) with ORVALIS_SCREENSHOT_DIR set, the preview is
// written there to be looked at; offscreen the grab still has to work.
TEST(PreviewWidget, Screenshot)
{
    Preview p;
    p.view()->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    // Two pages with page 2 current puts pages 2 and 3 side by side in the picture.
    p.view()->setZoomMode(ZoomMode::TwoPages);
    p.view()->setCurrentPage(2);
    // grab() renders the widget into a pixmap, so no real display is needed for this check.
    const QImage shot = p.widget.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = qEnvironmentVariable("ORVALIS_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // Creates missing parent directories too; save() would fail without the directory.
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/printdoc-preview.png")));
        p.view()->setZoomMode(ZoomMode::Thumbnail);
        EXPECT_TRUE(p.widget.grab().save(dir + QStringLiteral("/printdoc-thumbnails.png")));
    }
}
