// Polygon buttons: highlight, the host's own fill and border, drawn through
// the polygon mask and the border-ring mask onto what the screen shows.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaText.h"
#include "QuennaViewSupport.h"

using namespace QuennaViewSupport;
using QuennaText::plainRgb;

namespace {
QRgb bgr(quint32 c) // 0x00BBGGRR to QRgb
{
    // Red is the lowest byte: 0x00FF0000 gives pure blue.
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
} // namespace

// Looks 1 and 2 draw the highlight unless frameFlag is 1; everything else draws the button's own
// fill and border, or puts the panel image back.
void QuennaView::drawPolygon(QImage& device, int pos, const SymbolRecord& r, int look)
{
    const DisplayEntry& e = c.m_display.at(pos);
    const QRect rect(e.x, e.y, e.width, e.height);
    const QRect maskRect(0, 0, e.width, e.height);
    const QImage& mask = r.frameStrip;
    const QImage& ring = r.borderRingMask;
    const int b = r.polygonBorderWidth;
    const QuennaProperties& p = c.m_p;
    bool drew = false;
    QRgb last = 0;
    // Notes the colour as well, because the stamped case at the end needs to know whether and with
    // what something was filled.
    auto fill = [&](QRgb colour, const QImage& through) {
        fillThroughMask(device, rect, through, maskRect, colour);
        last = colour;
        drew = true;
    };
    auto restore = [&]() {
        if (!c.m_panel.isNull())
            copyThroughMask(device, c.m_panel, rect, mask, maskRect);
    };

    if ((look == 1 || look == 2) && r.frameFlag != 1) {
        // A flag other than 0 and 1 has no highlight and leaves the device untouched.
        if (r.frameFlag != 0)
            return;
        // 0 is fill only, 1 border only, 2 both; the button branch below reads its own property
        // the same way.
        if (p.PolygonBorder == 0 || p.PolygonBorder == 2) {
            if (p.PolygonFill == 0 && !c.m_panel.isNull()) {
                invertThroughMask(device, c.m_panel, rect, mask); // the panel image inverted
            } else if (p.PolygonFill == 1) {
                fill(bgr(plainRgb(p.PolygonColor)), mask);
            }
        }
        if ((p.PolygonBorder == 1 || p.PolygonBorder == 2) && b > 0 && !ring.isNull())
            fill(bgr(plainRgb(p.PolygonBorderColor)), ring);
    } else if (r.currentFrame <= 0) {
        // Without a current frame the panel image returns inside the mask, which removes an
        // earlier highlight.
        restore();
    } else {
        if (p.ButtonPolygonBorder == 0 || p.ButtonPolygonBorder == 2)
            fill(bgr(r.buttonColor), mask);
        else
            restore();
        if ((p.ButtonPolygonBorder == 1 || p.ButtonPolygonBorder == 2) && b > 0 && !ring.isNull())
            fill(bgr(r.polygonBorderColor), ring);
    }
    // Inversion and restoring do not set drew, so they never reach the panel image here.
    if (e.state == QuennaState::Stamped && drew && !c.m_panel.isNull())
        fillThroughMask(c.m_panel, rect, mask, maskRect, last);
}
