// Labels over buttons, the status bar, the tool tip, and the host's text
// (DrawText, GetTextWidth, GetTextHeight).
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaText.h"
#include "QuennaViewSupport.h"

#include <QFontMetrics>
#include <QPainter>

using namespace QuennaText;
using namespace QuennaViewSupport;

// The view builds the font from the current properties on each of these calls, so a changed font
// property needs no further step before measuring or drawing.
qint32 QuennaCore::GetTextHeight() { return view().textHeight(); }
qint32 QuennaCore::GetTextWidth(const QString& Text) { return view().textWidth(Text); }
short QuennaCore::DrawText(qint32 x, qint32 y, const QString& Text) { return view().drawText(x, y, Text); }

namespace {
QColor colourOf(quint32 bgr) { return toQColor(plainRgb(bgr)); }

// Text with its top at y and x as its left end, centre (align 1) or right
// end (align 2); returns the rectangle it covers.
QRect drawAligned(QPainter& p, const QFont& font, const QColor& colour, int x, int y, const QString& text, int align,
                  const QColor* opaqueBack = nullptr)
{
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(text);
    // With x = 100 and a text 40 wide, the left end is 80 for align 1, 60 for align 2 and 100
    // otherwise.
    const int left = align == 1 ? x - w / 2 : (align == 2 ? x - w : x);
    const QRect box(left, y, w, fm.height());
    p.setFont(font);
    if (opaqueBack)
        p.fillRect(box, *opaqueBack);
    p.setPen(colour);
    // QPainter places text by its baseline, so the ascent is added to turn the top y into one.
    p.drawText(QPoint(left, y + fm.ascent()), text);
    return box;
}
} // namespace

// Besides returning the font it stores it in m_textFont, so each label, status text or measurement
// replaces the one kept there.
QFont QuennaView::makeTextFont(int index, int size, bool bold, bool italic, bool underline, bool strikeout)
{
    // Sizes outside 0 to 1000 become 16. A size of 0 passes this test and is raised to 1 below,
    // since Qt needs a pixel size above zero.
    if (size < 0 || size > 1000)
        size = 16;
    const QString face = c.fontFace(index);
    // The original asked the face list for the character set of every font it
    // made, which filled the list; Qt finds the glyphs itself.
    c.GetCharSetType(face);
    QFont f(face);
    f.setPixelSize(qMax(1, size));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeout);
    c.m_textFont = f;
    c.m_hasTextFont = true;
    return f;
}

qint32 QuennaView::textWidth(const QString& text)
{
    const QuennaProperties& p = c.m_p;
    const QFont f = makeTextFont(p.FontName, p.FontSize, p.FontBold, p.FontItalic, p.FontUnderline, p.FontStrikeout);
    // The advance is how far the pen moves, which may differ from the width of the visible ink.
    // drawAligned() uses the same measure, so the host can predict where text ends.
    return QFontMetrics(f).horizontalAdvance(text);
}

qint32 QuennaView::textHeight()
{
    const QuennaProperties& p = c.m_p;
    const QFont f = makeTextFont(p.FontName, p.FontSize, p.FontBold, p.FontItalic, p.FontUnderline, p.FontStrikeout);
    // The height of the sample "I am here": the font's line height.
    return QFontMetrics(f).size(Qt::TextSingleLine, QStringLiteral("I am here")).height();
}

short QuennaView::drawText(qint32 x, qint32 y, const QString& text)
{
    const QuennaProperties& p = c.m_p;
    const QFont f = makeTextFont(p.FontName, p.FontSize, p.FontBold, p.FontItalic, p.FontUnderline, p.FontStrikeout);
    // Alignments other than 1 and 2 count as left.
    const int align = (p.TextAlign == 1 || p.TextAlign == 2) ? p.TextAlign : 0;
    const QColor back = colourOf(p.BackColor);
    const QColor* opaque = p.BackgroundMode == 0 ? &back : nullptr;
    ensureScreen();
    QRect box;
    // The text goes into the panel as well as the screen, and so becomes part of the background
    // that drawStatusText() copies from the panel. A null image is skipped because it cannot be
    // painted on; the result is 1 even then.
    for (QImage* target : {&m_screen, &c.m_panel}) {
        if (target->isNull())
            continue;
        QPainter painter(target);
        box = drawAligned(painter, f, colourOf(p.ForeColor), x, y, text, align, opaque);
    }
    changed(box);
    return 1;
}

void QuennaView::drawLabel(QImage& device, const DisplayEntry& e, int look)
{
    if (e.labelString.isEmpty())
        return;
    auto f = [&e](int n) { return atoi(field(e.labelString, n, QStringLiteral(","))); };
    const QString text = field(e.labelString, 1, QStringLiteral(","));
    const QFont font = makeTextFont(f(6), f(7), f(8) != 0, f(9) != 0, false, false);
    // Looks 0 to 5 take their colour from fields 12 to 17, so look 3 reads field 15 and look 9 is
    // held at 17. Look 100 must be tested first or the bound would turn it into 5.
    const int colourField = look == 100 ? 18 : 12 + qBound(0, look, 5);
    const QColor colour = colourOf(quint32(f(colourField)));
    // Looks 2 and 5 shift the label one pixel right and down; its shadow moves with it.
    const QPoint origin = (look == 2 || look == 5) ? QPoint(e.x + 1, e.y + 1) : QPoint(e.x, e.y);
    const int th = QFontMetrics(font).height(); // of the text followed by one blank
    const int alignH = f(2), alignV = f(3), marginH = f(4), marginV = f(5);
    // dx is the anchor that drawAligned() expects, not always the left end: width 80 and margin 6
    // give 6, 40 or 74. dy is the top of the text in each case: height 30, text height 16 and
    // margin 2 give 2, 7 or 12.
    const int dx = alignH == 0 ? marginH : (alignH == 1 ? e.width / 2 : (alignH == 2 ? e.width - marginH : 0));
    const int dy = alignV == 0 ? marginV : (alignV == 1 ? (e.height - th) / 2 : (alignV == 2 ? e.height - th - marginV : 0));
    const int align = (alignH == 1 || alignH == 2) ? alignH : 0;
    QPainter p(&device);
    // The shadow is drawn first so that the text covers it where they overlap.
    if (f(10) != 0)
        drawAligned(p, font, colourOf(quint32(f(11))), origin.x() + dx + 2, origin.y() + dy + 1, text, align);
    drawAligned(p, font, colour, origin.x() + dx, origin.y() + dy, text, align);
}

// ---------------------------------------------------------------- status bar

void QuennaView::drawStatusText(const QString& text)
{
    const QuennaProperties& p = c.m_p;
    ensureScreen();
    // Status text is painted on the screen image alone. The panel keeps the bar without text and
    // so can supply the background; without a panel, or with a negative position, nothing is
    // drawn.
    if (c.m_panel.isNull() || p.StatusbarX < 0 || p.StatusbarY < 0)
        return;
    const QFont font = makeTextFont(p.StatusbarFontName, p.StatusbarFontSize, p.StatusbarFontBold, false, false, false);
    const int th = QFontMetrics(font).height();
    // As in drawLabel(), x is an anchor and y the top: a bar at 10 with width 200 and margin 5
    // gives x = 15, 110 or 205.
    const int x = p.StatusbarAlignHorz == 1   ? p.StatusbarX + p.StatusbarW / 2
                  : p.StatusbarAlignHorz == 2 ? p.StatusbarX + p.StatusbarW - p.StatusbarMarginHorz
                                              : p.StatusbarX + p.StatusbarMarginHorz;
    const int y = p.StatusbarAlignVert == 1   ? p.StatusbarY + (p.StatusbarH - th) / 2
                  : p.StatusbarAlignVert == 2 ? p.StatusbarY + p.StatusbarH - th - p.StatusbarMarginVert
                                              : p.StatusbarY + p.StatusbarMarginVert;
    const int align = (p.StatusbarAlignHorz == 1 || p.StatusbarAlignHorz == 2) ? p.StatusbarAlignHorz : 0;
    const QRect bar(p.StatusbarX, p.StatusbarY, p.StatusbarW, p.StatusbarH);
    // The first text saves the bar's background from the panel; later ones put that copy back
    // first, or the old text would show through. The copy and its position stay as first taken,
    // even if the bar's properties change.
    if (!c.m_statusBackground.isNull()) {
        clearStatusBar();
    } else {
        c.m_statusBackground = c.m_panel.copy(bar);
        c.m_statusBackgroundPos = bar.topLeft();
    }
    QPainter painter(&m_screen);
    QRect box;
    if (p.StatusbarShadow)
        box = drawAligned(painter, font, colourOf(p.StatusbarShadowColor), x + 2, y + 1, text, align);
    box |= drawAligned(painter, font, colourOf(p.StatusbarForeColor), x, y, text, align);
    // The text may reach beyond the bar, and the bar was repainted beyond the text, so both areas
    // are reported.
    changed(box | bar);
}

// Puts the saved background back but keeps it, so that the next text can be cleared in the same
// way.
void QuennaView::clearStatusBar()
{
    if (c.m_statusBackground.isNull())
        return;
    ensureScreen();
    QPainter painter(&m_screen);
    painter.drawImage(c.m_statusBackgroundPos, c.m_statusBackground);
    changed(QRect(c.m_statusBackgroundPos, c.m_statusBackground.size()));
}

// ---------------------------------------------------------------- tool tip

void QuennaView::scheduleToolTip(int p)
{
    // The position is checked before at() is called. With no record, no tip text or tips switched
    // off, it returns without touching a tip that is already pending.
    const SymbolRecord* r = c.m_display.valid(p) ? c.m_model.findByKey(c.m_display.at(p).key) : nullptr;
    if (!r || r->toolTipText.isEmpty() || !c.m_p.ShowToolTip)
        return;
    c.m_toolTipText = r->toolTipText;
    m_tipPos = p;
    m_tipPointer = m_lastPointer;
    c.m_toolTipTimerId = 112;
    // Once m_tipShownMoment is set the wait is 200 ms instead of the ToolTipTime property, whose
    // negative values count as 0. The timer's number is kept so that hideToolTip() can stop it.
    c.m_site->startTimer(112, m_tipShownMoment ? 200 : qMax<int>(0, c.m_p.ToolTipTime));
}

void QuennaView::showToolTip()
{
    // The display may have changed during the wait, so the position is checked again. An empty
    // text means hideToolTip() has cancelled the tip.
    if (m_tipShown || c.m_toolTipText.isEmpty() || !c.m_display.valid(m_tipPos))
        return;
    const QuennaProperties& p = c.m_p;
    const int f = c.m_focusButton;
    if (c.m_display.valid(f)) {
        const SymbolRecord* fr = c.m_model.findByKey(c.m_display.at(f).key);
        ensureScreen();
        drawButton(m_screen, f, fr && fr->onFlag ? 4 : 1);
    }
    // Built here and not by makeTextFont(), which leaves m_textFont as it was.
    QFont font(c.fontFace(p.FontName));
    font.setPixelSize(qBound(1, int(p.ToolTipFontSize), 1000));
    font.setWeight(p.ToolTipFontBold ? QFont::Bold : QFont::Normal);
    const QFontMetrics fm(font);
    const QString text = c.m_toolTipText;
    const int bw = fm.horizontalAdvance(text) + 10;
    const int bh = fm.height() + 2;
    const DisplayEntry& e = c.m_display.at(m_tipPos);
    const QPoint org = c.m_site->windowScreenPos();
    const QSize screen = c.m_site->screenSize();
    // The tip starts at the button's middle, or ends at its right edge if it would leave the
    // screen. Window at 1000, button at 800 with width 60, tip 120 wide, screen 1920: 1830 + 120
    // is too far, so left becomes 1740.
    int left = org.x() + e.x + e.width / 2;
    if (left + bw > screen.width())
        left = org.x() + e.x + e.width - bw;
    int top = org.y() + e.y + e.height + 5;
    // The lowest 30 pixels of the screen are kept free; a tip that would reach them goes above the
    // button with the same gap of 5.
    if (top + bh > screen.height() - 30)
        top = org.y() + e.y - bh - 5;
    m_tipBox = QRect(left, top, bw, bh);

    // The pop-up's painting: back colour or bitmap, shadowed centred text,
    // and the optional 3D rim.
    QImage pic(bw, bh, QImage::Format_RGB32);
    pic.fill(colourOf(p.ToolTipBackColor));
    {
        QPainter painter(&pic);
        // The bitmap is drawn at its own size from the top left corner, so the back colour shows
        // wherever it does not reach.
        if (!c.m_toolTipBitmap.isNull())
            painter.drawImage(0, 0, c.m_toolTipBitmap);
        drawAligned(painter, font, colourOf(p.ToolTipShadowColor), bw / 2 + 2, 1, text, 1);
        drawAligned(painter, font, colourOf(p.ToolTipForeColor), bw / 2, 0, text, 1);
        if (p.ToolTip3D) {
            painter.setPen(QPen(QColor(0xFFFFFF), 2));
            painter.drawLine(1, 1, bw - 2, 1);
            painter.drawLine(1, 1, 1, bh - 2);
            painter.setPen(QPen(QColor(0x808080), 2));
            painter.drawLine(bw - 3, bh - 3, bw - 3, 0);
            painter.drawLine(bw - 3, bh - 3, 0, bh - 3);
        }
    }
    m_tipPicture = pic;
    m_tipShown = true;
    c.m_site->showToolTip(m_tipBox, pic);
}

void QuennaView::hideToolTip()
{
    // Clearing the text first makes showToolTip() return at once should it still be called. The
    // rest handles a visible tip and a waiting timer separately, so calling this with neither is
    // harmless.
    c.m_toolTipText.clear();
    if (m_tipShown) {
        m_tipShown = false;
        c.m_site->hideToolTip();
    }
    if (c.m_toolTipTimerId) {
        c.m_site->killTimer(c.m_toolTipTimerId);
        c.m_toolTipTimerId = 0;
    }
}
