// The document as the builders use it: the flow of paragraphs down the pages, the
// header and footer with page numbers, text boxes, reopened pages, ending.
#include "ErrorNumber.h"
#include "RecordingDevice.h"

#include <printdoc/Document.h>

#include <platform/Error.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

using printdoc::Document;

namespace {

// Measures the text again with a font rebuilt from what was recorded. Kerning is off as in the
// layout's own fonts, otherwise the right and centre checks would drift from the drawn width.
double widthOf(const DrawnText& t)
{
    QFont f(t.family);
    f.setPixelSize(int(t.pixelSize));
    f.setBold(t.bold);
    f.setKerning(false);
    return QFontMetricsF(f).horizontalAdvance(t.text);
}

// Enough paragraphs for three pages.
void fillPages(Document& doc, int pages)
{
    while (doc.pageCount() < pages)
        doc.paragraph(QStringLiteral("Line %1").arg(doc.pageCount()));
}

} // namespace

TEST(DocumentHeader, PartsLeftCentreRightWithThePageNumber)
{
    Document doc;
    // The bars separate the left, centre and right parts, and line breaks inside a part stack its
    // lines. CR LF counts as one break, so the left part has three lines and no empty one.
    doc.setHeader(QStringLiteral("Source:Orvalis\r\nThe title\n1234|Middle|Page\n%d"));
    doc.setHeaderFont({QStringLiteral("Arial"), 10, false});
    doc.startDoc();
    fillPages(doc, 3);
    doc.endDoc();
    ASSERT_EQ(doc.pageCount(), 3);

    // Page 2 of 3 is recorded after the document has ended, so the number must be the page's own:
    // the total or the current page would print 3.
    const auto rec = recordPage(doc, 2);
    const DrawnText* source = rec->find(QStringLiteral("Source:Orvalis"));
    const DrawnText* title = rec->find(QStringLiteral("The title"));
    const DrawnText* count = rec->find(QStringLiteral("1234"));
    const DrawnText* middle = rec->find(QStringLiteral("Middle"));
    const DrawnText* label = rec->find(QStringLiteral("Page"));
    const DrawnText* number = rec->find(QStringLiteral("2"));
    ASSERT_TRUE(source && title && count && middle && label && number) << rec->allText().toStdString();
    EXPECT_EQ(rec->find(QStringLiteral("%d")), nullptr);

    // Left part: three lines at the left margin, one under the other.
    EXPECT_NEAR(source->baseline.x(), doc.leftMargin(), 0.5);
    EXPECT_NEAR(title->baseline.x(), doc.leftMargin(), 0.5);
    EXPECT_GT(title->baseline.y(), source->baseline.y());
    EXPECT_GT(count->baseline.y(), title->baseline.y());
    EXPECT_EQ(source->pixelSize, 200); // 10 points in twips
    // Centre part centred between the margins, right part against the right margin.
    const double centre = (doc.leftMargin() + doc.pageWidth() - doc.rightMargin()) / 2;
    EXPECT_NEAR(middle->baseline.x() + widthOf(*middle) / 2, centre, 2);
    EXPECT_NEAR(label->baseline.x() + widthOf(*label), doc.pageWidth() - doc.rightMargin(), 2);
    // "Page" and "2" differ in width, yet both end at the margin: each line of a part is aligned
    // by itself.
    EXPECT_NEAR(number->baseline.x() + widthOf(*number), doc.pageWidth() - doc.rightMargin(), 2);
    EXPECT_GT(number->baseline.y(), label->baseline.y());
    // The parts start level at the top, however many lines each one has.
    EXPECT_NEAR(label->baseline.y(), source->baseline.y(), 0.5);

    EXPECT_NE(recordPage(doc, 3)->find(QStringLiteral("3")), nullptr);
    EXPECT_EQ(recordPage(doc, 3)->find(QStringLiteral("2")), nullptr);
}

TEST(DocumentHeader, TextStartsBelowAHeaderTallerThanTheTopMargin)
{
    Document doc;
    doc.setHeaderFont({QStringLiteral("Arial"), 14, true});
    doc.setHeader(QStringLiteral("one\ntwo\nthree\nfour"));
    doc.startDoc();
    doc.paragraph(QStringLiteral("Body"));
    doc.endDoc();
    const auto rec = recordPage(doc, 1);
    // Four lines of 14 point bold are meant to reach below the top margin, so the body has to
    // start from the header's real height.
    EXPECT_GT(rec->find(QStringLiteral("Body"))->baseline.y(), rec->find(QStringLiteral("four"))->baseline.y());
}

TEST(DocumentHeader, FooterSitsAtTheFootAndAPageKeepsTheHeaderItBeganWith)
{
    Document doc;
    doc.setHeader(QStringLiteral("first"));
    doc.setFooter(QStringLiteral("||p. %d"));
    doc.startDoc();
    doc.paragraph(QStringLiteral("page one"));
    fillPages(doc, 2);
    // Page 2 has already begun here, so it keeps "first"; the new header appears from page 3 on.
    doc.setHeader(QStringLiteral("second"));
    fillPages(doc, 3);
    doc.endDoc();
    EXPECT_NE(recordPage(doc, 1)->find(QStringLiteral("first")), nullptr);
    EXPECT_NE(recordPage(doc, 2)->find(QStringLiteral("first")), nullptr);
    EXPECT_NE(recordPage(doc, 3)->find(QStringLiteral("second")), nullptr);
    const DrawnText* foot = recordPage(doc, 2)->find(QStringLiteral("p. 2"));
    ASSERT_NE(foot, nullptr);
    // The footer must lie between the text area's lower edge and its own distance from the foot of
    // the page. Both limits are measured up from the page height.
    EXPECT_GT(foot->baseline.y(), doc.pageHeight() - doc.bottomMargin());
    EXPECT_LT(foot->baseline.y(), doc.pageHeight() - doc.pageSetup().footer);
}

TEST(DocumentFlow, ParagraphsBreakOntoNewPagesAndWrapInTheTextArea)
{
    Document doc;
    doc.startDoc();
    // The text ends with a blank and is far wider than a line, so it tests wrapping as well as the
    // dropping of blanks at line ends.
    const QString longText = QStringLiteral("word ").repeated(400);
    doc.paragraph(longText);
    doc.endDoc();
    ASSERT_GE(doc.pageCount(), 1);
    for (int p = 1; p <= doc.pageCount(); ++p) {
        const auto rec = recordPage(doc, p);
        for (const DrawnText& t : rec->texts) {
            EXPECT_GE(t.baseline.x(), doc.leftMargin() - 0.5);
            // The 2 twips of slack are for rounding in the second measurement, not for text that
            // runs over the margin.
            EXPECT_LE(t.baseline.x() + widthOf(t), doc.pageWidth() - doc.rightMargin() + 2);
            EXPECT_LE(t.baseline.y(), doc.pageHeight() - doc.bottomMargin());
        }
    }
    // Every word is there once.
    QString all;
    // The blank keeps the last word of one page apart from the first of the next. A count of
    // exactly 400 shows that no word was lost, cut or drawn twice.
    for (int p = 1; p <= doc.pageCount(); ++p)
        all += recordPage(doc, p)->allText() + QLatin1Char(' ');
    EXPECT_EQ(all.count(QStringLiteral("word")), 400);
}

TEST(DocumentFlow, EmptyParagraphsMoveTheCursorAndTextBoxesDoNot)
{
    Document doc;
    doc.startDoc();
    doc.paragraph();
    // The first paragraph opens the page, so the line height is taken from the second, as the
    // difference between two cursor positions.
    const double y1 = doc.currentY();
    doc.paragraph();
    const double line = doc.currentY() - y1;
    EXPECT_GT(line, 0);
    EXPECT_DOUBLE_EQ(doc.textHeight(QStringLiteral("x")), line);
    doc.textBox(QStringLiteral("Placed"), 3000, 9000, 2000);
    doc.drawPicture(QImage(10, 10, QImage::Format_RGB32), 100, 100);
    EXPECT_DOUBLE_EQ(doc.currentY(), y1 + line);
    doc.paragraph(QStringLiteral("Flowed"));
    doc.endDoc();
    const auto rec = recordPage(doc, 1);
    EXPECT_NEAR(rec->find(QStringLiteral("Placed"))->baseline.x(), 3000, 0.5);
    EXPECT_GT(rec->find(QStringLiteral("Placed"))->baseline.y(), 9000);
    // "Flowed" is added after the box at 9000 but lands above it, because the flow continues from
    // the cursor and not from the last thing drawn.
    EXPECT_LT(rec->find(QStringLiteral("Flowed"))->baseline.y(), 9000);
    ASSERT_EQ(rec->images.size(), 1);
    EXPECT_EQ(rec->images[0], QRectF(100, 100, 150, 150)); // 15 twips a pixel at 96 dpi
}

TEST(DocumentFlow, TextHeightCountsTheLinesOfTheBrokenText)
{
    Document doc;
    doc.startDoc();
    const double one = doc.textHeight(QStringLiteral("a"));
    // 200 twips must hold one letter but not two with a blank between them, so eight letters take
    // eight lines. The default font has to stay in that range.
    EXPECT_DOUBLE_EQ(doc.textHeight(QStringLiteral("a b c d e f g h"), 200), 8 * one);
    EXPECT_DOUBLE_EQ(doc.textHeight(QStringLiteral("a\r\nb\nc")), 3 * one);
}

TEST(DocumentPages, AReopenedPageIsDrawnOverAndTheFlowGoesBack)
{
    Document doc;
    doc.startDoc();
    fillPages(doc, 3);
    // Kept to show that closePage() brings back both the page and the position the flow had before
    // reopenPage().
    const double y = doc.currentY();
    doc.endDoc();

    doc.reopenPage(1);
    doc.textBox(QStringLiteral("over page one"), 1440, 14000, 5000);
    doc.closePage();
    EXPECT_NE(recordPage(doc, 1)->find(QStringLiteral("over page one")), nullptr);
    EXPECT_EQ(doc.currentPage(), 3);
    EXPECT_DOUBLE_EQ(doc.currentY(), y);
    EXPECT_EQ(doc.pageCount(), 3);
    // Outside a reopened page an ended document takes nothing.
    EXPECT_EQ(errorNumber([&] { doc.paragraph(QStringLiteral("late")); }), 5);
    // The document has three pages, so this is a wrong value (380) and not a call at the wrong
    // time (5).
    EXPECT_EQ(errorNumber([&] { doc.reopenPage(4); }), 380);
}

TEST(DocumentPages, WhatFlowsPastAReopenedLastPageContinuesOnANewOne)
{
    Document doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("start"));
    doc.reopenPage(1);
    // Eighty lines are more than a page holds, so the overlay runs off page 1 and creates page 2.
    for (int i = 0; i < 80; ++i)
        doc.paragraph(QStringLiteral("overlay %1").arg(i));
    doc.closePage();
    EXPECT_EQ(doc.pageCount(), 2);
    // The flow is not sent back to its old place here: it goes on from the page the overlay
    // reached, so "after" cannot land on top of overlay text.
    EXPECT_EQ(doc.currentPage(), 2);
    doc.paragraph(QStringLiteral("after"));
    doc.endDoc();
    EXPECT_NE(recordPage(doc, 2)->find(QStringLiteral("after")), nullptr);
    EXPECT_NE(recordPage(doc, 2)->find(QStringLiteral("overlay 79")), nullptr);
}

TEST(DocumentState, EndingTwiceIsHarmless)
{
    Document doc;
    QSignalSpy changed(&doc, &Document::changed);
    doc.endDoc(); // never started
    // Ending a document that never started adds no page, unlike ending one that was started and
    // left empty.
    EXPECT_EQ(doc.pageCount(), 0);
    doc.startDoc();
    doc.paragraph(QStringLiteral("one"));
    doc.endDoc();
    const int pages = doc.pageCount();
    const int emitted = int(changed.count());
    doc.endDoc();
    EXPECT_EQ(doc.pageCount(), pages);
    // A repeated end must not signal either, or views would redraw for nothing.
    EXPECT_EQ(changed.count(), emitted);
    EXPECT_FALSE(doc.isOpen());
    // The builders' order: end inside a reopened page, close it, end again.
    doc.reopenPage(1);
    doc.endDoc();
    // endDoc() leaves the reopened page open, so this box is still accepted; only closePage()
    // shuts the page.
    doc.textBox(QStringLiteral("foot"), 1440, 15000, 5000);
    doc.closePage();
    doc.endDoc();
    EXPECT_EQ(doc.pageCount(), pages);
    EXPECT_NE(recordPage(doc, 1)->find(QStringLiteral("foot")), nullptr);
}

TEST(DocumentState, AnEmptyDocumentEndsWithOnePageAndStartingAgainClearsIt)
{
    Document doc;
    doc.setDocumentName(QStringLiteral("Grafica"));
    doc.startDoc();
    doc.endDoc();
    EXPECT_EQ(doc.pageCount(), 1);
    doc.startDoc();
    // Starting again drops the pages but keeps settings such as the name.
    EXPECT_EQ(doc.pageCount(), 0);
    EXPECT_EQ(doc.documentName(), QStringLiteral("Grafica"));
}

TEST(DocumentState, WrongCallsAndValuesThrowNumberedErrors)
{
    Document doc;
    // 5 stands for a call the document's state does not allow, 380 for a value out of range. The
    // setters check their values even before startDoc().
    EXPECT_EQ(errorNumber([&] { doc.paragraph(QStringLiteral("x")); }), 5);
    EXPECT_EQ(errorNumber([&] { doc.reopenPage(1); }), 5);
    EXPECT_EQ(errorNumber([&] { doc.table(); }), 5);
    EXPECT_EQ(errorNumber([&] { doc.setFontSize(0); }), 380);
    EXPECT_EQ(errorNumber([&] { doc.setLeftMargin(-1); }), 380);
    // NaN needs its own case, since NaN < 0 is false and a plain sign check would let it in.
    EXPECT_EQ(errorNumber([&] { doc.setLeftMargin(std::nan("")); }), 380);
    doc.startDoc();
    EXPECT_EQ(errorNumber([&] { doc.textBox(QStringLiteral("x"), 0, 0, -5); }), 380);
    EXPECT_EQ(errorNumber([&] { doc.page(2); }), 380);
}

TEST(DocumentPages, APageSquashedFarOutOfShapeStillDraws)
{
    Document doc;
    doc.startDoc();
    doc.setFontSize(40);
    doc.paragraph(QStringLiteral("Squashed"));
    doc.endDoc();
    QImage img(600, 3, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // An A4 page is about 16838 twips high, so 3 pixels leave a 40 point font (800 twips) about
    // 0.14 pixel tall. Text scaled that far could vanish, and one pixel that is not white is
    // enough to pass.
    doc.paintPage(p, 1, QRectF(0, 0, 600, 3));
    p.end();
    bool inked = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            inked = inked || img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
}

TEST(DocumentSetup, OrientationTurnsThePagesThatBeginAfterIt)
{
    Document doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("portrait"));
    // Taken as a copy, because the second startDoc() clears the pages.
    const QSizeF portrait = doc.page(1).size;
    EXPECT_NEAR(portrait.width(), 11906, 1); // A4
    doc.setOrientation(QPageLayout::Landscape);
    // The document's own width turns at once, before any new page begins.
    EXPECT_NEAR(doc.pageWidth(), portrait.height(), 0.01);
    doc.startDoc();
    doc.paragraph(QStringLiteral("landscape"));
    EXPECT_EQ(doc.page(1).size, portrait.transposed());
}
