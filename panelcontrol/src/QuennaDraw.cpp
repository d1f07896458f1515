// Drawing one display entry in a look: frames of its strip, masks, the
// disabled frame, hidden and stamped states, the automatic 3D edge, then its
// label and its knob or meter needle.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaGeometry.h"
#include "QuennaText.h"
#include "QuennaViewSupport.h"

#include <QPainter>

using namespace QuennaViewSupport;

namespace {
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kGrey = 0xFF808080u;

bool isMaskedType(int t) { return t >= 4 && t <= 12; }
} // namespace

// Folds the look asked for to a frame L the type has, while requested keeps the caller's look for
// the label, lastLook and part of the edge choice. Looks 0, 1 and 2 are rest, pointer over and
// pressed; 3, 4 and 5 are the same for an entry that is On. An invalid position, a null device or
// a missing record draws nothing.
void QuennaView::drawButton(QImage& device, int pos, int look)
{
    if (!c.m_display.valid(pos) || device.isNull())
        return;
    const DisplayEntry e = c.m_display.at(pos);
    SymbolRecord* r = c.m_model.findByKey(e.key);
    if (!r)
        return;
    const int T = e.baseType();
    const int S = e.state;
    const QRect rect(e.x, e.y, e.width, e.height);
    const int requested = look;
    int L = look;

    // Step 2: the looks a type has.
    if (T == 2 || T == 5 || T == 9 || T == 12) {
        // These types show On with the same pictures, so look 4 becomes frame 1.
        if (L >= 3 && L <= 5)
            L -= 3;
    } else if (T == 1 || T == 4 || T == 8) {
        L = 0;
    } else if (T == 11) {
        // The record picks the frame here, not the look: currentFrame counts from 1 and strip
        // frames from 0, so 5 gives frame 4.
        L = r->currentFrame <= 1 ? 0 : r->currentFrame - 1;
    }
    const int N = regularFrames(*r);

    if (S == QuennaState::Disabled) {
        if (T == 0) {
            L = 0;
        } else if (e.type < 100) {
            c.ReportError(QStringLiteral("There is no frame for disabled state for button: ") + r->userName, 0);
            return;
        } else {
            // Frames count from 0, so index N is the one right after the N regular frames.
            L = N;
        }
    }

    if (S == QuennaState::Hidden) {
        // Through the mask just the shape is wiped and the pixels around it stay. The automatic
        // edge runs along the rectangle, so with it the whole rectangle is restored.
        if (isMaskedType(T) && !c.m_p.AutoButtonBorder && !c.m_panel.isNull()) {
            const QRect m = T == 12 ? QRect(0, 0, e.width, e.height) : frameRect(e, maskFrame(*r));
            copyThroughMask(device, c.m_panel, rect, r->frameStrip, m);
        } else {
            restoreRectFromPanel(device, rect);
        }
        changed(rect);
        return;
    }

    const bool auto3d = c.m_p.AutoButtonBorder && (S == QuennaState::Normal || S == QuennaState::On);
    if (isMaskedType(T)) {
        if (T == 12)
            drawPolygon(device, pos, *r, L);
        else
            drawMasked(device, pos, *r, L);
    } else if (T >= 1 && T <= 3) {
        const QRect f = frameRect(e, L);
        QPainter p(&device);
        p.drawImage(rect.topLeft(), r->frameStrip, f);
        // The stamp goes into the panel too, so later copies taken from m_panel contain it.
        if (S == QuennaState::Stamped && !c.m_panel.isNull()) {
            QPainter pp(&c.m_panel);
            pp.drawImage(rect.topLeft(), r->frameStrip, f);
        }
    } else if (T == 0 && L == 0) {
        restoreRectFromPanel(device, rect);
    }

    if (S == QuennaState::Disabled) {
        drawLabel(device, e, 100);
        changed(rect);
        return;
    }
    // Keeps the look asked for, not L, because trackPointer compares it with its own: a type 2
    // entry that is On draws frame 1 but records 4, so further moves over it need no redraw.
    if (c.m_display.valid(pos))
        c.m_display.at(pos).lastLook = requested;

    if (auto3d) {
        if (T == 0 && L == 2 && !c.m_panel.isNull()) {
            QPainter p(&device);
            // Pressed shifts the panel picture one pixel right and down. The copy is a pixel
            // smaller each way to stay inside: 40 by 20 at (10, 10) copies 39 by 19 to (11, 11),
            // ending at column 49.
            p.drawImage(QPoint(e.x + 1, e.y + 1), c.m_panel, QuennaGeometry::boundedRect(e.x, e.y, qint64(e.width) - 1, qint64(e.height) - 1));
        } else if (T == 4 || T == 5) {
            // Type 4 had L set to 0 above, so requested must tell pressed from hover; L is set
            // again for the edge choice below.
            if (requested == 2 || L == 2) {
                const int frame = (T == 4) ? 0 : 2;
                const QRect f = frameRect(e, frame);
                const QRect m = frameRect(e, maskFrame(*r));
                combineMasked(device, rect.topLeft() + QPoint(1, 1), c.m_panel, rect.topLeft() + QPoint(1, 1),
                              r->frameStrip, f, r->frameStrip, m);
                L = 2;
            } else if (requested == 1 || L == 1) {
                L = 1;
            }
        } else if (T == 1) {
            if (requested == 2) {
                QPainter p(&device);
                p.drawImage(QPoint(e.x + 1, e.y + 1), r->frameStrip, QRect(0, 0, e.width - 1, e.height - 1));
                L = 2;
            } else if (requested == 1) {
                L = 1;
            }
        }
        const bool edged = T == 0 || T == 1 || T == 4 || T == 5 || T == 6;
        // A held entry looks sunken in any look but 0; otherwise the look decides, and 0 and 3 get
        // no edge.
        if (edged && pos == c.m_heldButton && L != 0)
            drawEdge(device, e, false);
        else if (edged && (L == 1 || L == 4))
            drawEdge(device, e, true);
        else if (edged && (L == 2 || L == 5))
            drawEdge(device, e, false);
    }

    drawLabel(device, e, requested);
    if (e.flags & QuennaFlag::Knob)
        drawKnobNeedle(device, e, *r);
    else if (e.flags & QuennaFlag::Meter)
        drawMeterNeedle(device, e, *r);
    changed(rect);
}

void QuennaView::drawMasked(QImage& device, int pos, const SymbolRecord& r, int look)
{
    const DisplayEntry& e = c.m_display.at(pos);
    const QRect rect(e.x, e.y, e.width, e.height);
    const QRect m = frameRect(e, maskFrame(r));
    if (e.baseType() == 7) {
        // An invisible area: the panel image shows through the mask.
        if (!c.m_panel.isNull())
            copyThroughMask(device, c.m_panel, rect, r.frameStrip, m);
        return;
    }
    const QRect f = frameRect(e, look);
    // With the automatic edge the frame lies on the clean panel, without it
    // on whatever the screen shows there.
    if (c.m_p.AutoButtonBorder && !c.m_panel.isNull())
        combineMasked(device, rect.topLeft(), c.m_panel, rect.topLeft(), r.frameStrip, f, r.frameStrip, m);
    else
        combineMasked(device, rect.topLeft(), device, rect.topLeft(), r.frameStrip, f, r.frameStrip, m);
    if (e.state == QuennaState::Stamped && !c.m_panel.isNull())
        combineMasked(c.m_panel, rect.topLeft(), c.m_panel, rect.topLeft(), r.frameStrip, f, r.frameStrip, m);
}

void QuennaView::drawEdge(QImage& device, const DisplayEntry& e, bool raised)
{
    const QRgb topLeft = raised ? kWhite : kGrey;
    const QRgb bottomRight = raised ? kGrey : kWhite;
    const int x0 = e.x, y0 = e.y, x1 = e.x + e.width - 1, y1 = e.y + e.height - 1;
    auto put = [&device](int x, int y, QRgb col) {
        if (device.valid(x, y))
            device.setPixel(x, y, col);
    };
    // One-pixel lines whose end points are not drawn, as the line drawing of
    // the original does; only the part on the device is walked.
    const int left = qMax(x0, -1), right = qMin(x1, device.width());
    // The limits start at -1 because the two backward loops stop before left and top: with 0 they
    // would miss column 0 and row 0.
    const int top = qMax(y0, -1), bottom = qMin(y1, device.height());
    for (int x = left; x < right; ++x)
        put(x, y0, topLeft);
    for (int y = top; y < bottom; ++y)
        put(x0, y, topLeft);
    // Two corners keep their colour: for 20 by 10 at (10, 10) the top line ends at x 28 and this
    // one at y 11, leaving (29, 10) alone, and likewise (10, 19).
    for (int y = bottom; y > top; --y)
        put(x1, y, bottomRight);
    for (int x = right; x > left; --x)
        put(x, y1, bottomRight);
}
