// The control's own timers (pointer watch, ramp, tool tip) and the ten
// animation slots: strips of frames played in place, or a picture moving
// along a line, drawn on the window only.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaPaths.h"
#include "QuennaText.h"
#include "QuennaViewSupport.h"

#include <QPainter>

#include <cmath>

using namespace QuennaText;
using namespace QuennaViewSupport;

short QuennaCore::SetAnimation(const QString& name, qint32 timerInterval, qint32 x, qint32 y, const QString& bitmapString)
{
    return view().setAnimation(name, timerInterval, x, y, bitmapString);
}
short QuennaCore::DeleteAnimation(const QString& name) { return view().deleteAnimation(name); }
short QuennaCore::EnableAnimation(const QString& name, short Flag) { return view().enableAnimation(name, Flag); }

// Routes a timer id to its handler; ids 101 to 110 are animation slots 1 to 10. The ramp and tool
// tip ids must also match the id stored in the control, so a late tick of a dropped timer does
// nothing.
void QuennaView::dispatchTimer(int id)
{
    syncWithReset();
    if (id == 200)
        pointerWatchTick();
    else if (id == 111 && c.m_rampTimerId == 111)
        rampTick();
    else if (id == 112 && c.m_toolTipTimerId == 112) {
        if (!m_keyboardInput && !c.m_toolTipText.isEmpty()) {
            // The tip is shown once: its timer is stopped and forgotten first. While the test
            // above fails, the timer runs on and the test is repeated at the next tick.
            c.m_site->killTimer(112);
            c.m_toolTipTimerId = 0;
            showToolTip();
        }
    } else if (id >= 101 && id <= 110)
        animationTick(id - 100);
}

namespace {
const QString kComma = QStringLiteral(",");

// Height of the area an animation covers, for restoring it when it stops.
int coveredHeight(const QString& bitmapString, const QImage& bitmap)
{
    const int fields = fieldCount(bitmapString, kComma);
    auto f = [&bitmapString](int n) { return atoi(field(bitmapString, n, kComma)); };
    // Three fields describe a strip: field 2 is the number of frames, and field 3 = 1 means that a
    // mask lies below each picture. A bitmap 240 high with 4 frames covers 30 with masks and 60
    // without.
    if (fields == 3 && f(2) > 0)
        return f(3) == 1 ? bitmap.height() / (2 * f(2)) : bitmap.height() / f(2);
    if (fields == 7 && f(6) == 1)
        return bitmap.height() / 2;
    return bitmap.height();
}
} // namespace

// Loads the bitmap into the first free slot and starts its timer. An empty name, a bitmap that
// cannot be loaded or ten taken slots start nothing. The result is 0 on success as well, so it
// tells the caller nothing.
short QuennaView::setAnimation(const QString& name, qint32 interval, qint32 x, qint32 y, const QString& bitmapString)
{
    const QString n = trim(name);
    if (n.isEmpty())
        return 0;
    for (int i = 0; i < 10; ++i) {
        auto& slot = c.m_animations[size_t(i)];
        if (slot.name == n)
            return 0;
        if (!slot.name.isEmpty())
            continue;
        const QString path = c.fullName(trim(field(bitmapString, 1, kComma)));
        if (!c.bitmapExists(path))
            return 0;
        const QImage bitmap = c.loadBitmap(path);
        if (bitmap.isNull())
            return 0;
        slot.bitmap = bitmap;
        slot.x = x;
        slot.y = y;
        slot.name = n;
        slot.frameIndex = 0;
        slot.bitmapString = bitmapString;
        slot.interval = interval;
        slot.enabled = 1;
        // dispatchTimer turns this id back into the slot number, so the two offsets must change
        // together.
        c.m_site->startTimer(101 + i, qMax(0, interval));
        return 0;
    }
    return 0;
}

// Advances slot n, counted from 1. One to three commas in the bitmap string mean a strip played in
// place, more mean a picture that moves; without commas nothing is drawn.
void QuennaView::animationTick(int n)
{
    auto& slot = c.m_animations[size_t(n - 1)];
    if (!slot.enabled || slot.name.isEmpty())
        return;
    ++slot.frameIndex;
    const QString& s = slot.bitmapString;
    const int commas = int(s.count(QLatin1Char(',')));
    if (commas == 0)
        return;
    auto f = [&s](int k) { return atoi(field(s, k, kComma)); };
    ensureScreen();
    const QImage& bmp = slot.bitmap;
    if (commas <= 3) {
        const int N = f(2), T = f(3);
        if (bmp.isNull() || N <= 0)
            return;
        // With N = 4 the frames run 1, 2, 3, 4, 1. A new slot starts at 0, so its first tick shows
        // frame 1.
        if (slot.frameIndex > N)
            slot.frameIndex = 1;
        const int k = slot.frameIndex;
        const int fh = T == 1 ? bmp.height() / (2 * N) : bmp.height() / N;
        // With masks, picture and mask rows alternate: frame 3 is row 5 and its mask row 6.
        // Without masks frame k is simply row k.
        const int row = T == 1 ? 2 * k - 1 : k;
        const QRect picture(0, (row - 1) * fh, bmp.width(), fh);
        const QPoint at(slot.x, slot.y);
        if (T == 1)
            combineMasked(m_screen, at, c.m_panel, at, bmp, picture, bmp, picture.translated(0, fh));
        else {
            QPainter p(&m_screen);
            p.drawImage(at, bmp, picture);
        }
        changed(QRect(at, picture.size()));
        // Copied so that the argument stays valid if the slot is cleared during the call; the slot
        // is not touched afterwards.
        const QString name = slot.name;
        c.m_site->animationAfter(name, qint16(k));
        return;
    }
    // A picture moving along the line (x1, y1) - (x2, y2) by s pixels a tick.
    const qint64 x1 = f(2), y1 = f(3), x2 = f(4), y2 = f(5), step = f(7);
    const int T = f(6);
    qint64 nx = slot.x, ny = slot.y;
    // A vertical line has no slope to compute from, so y takes the step itself; a line of no
    // length does not move.
    if (x1 == x2) {
        if (y1 == y2)
            return;
        nx = x1;
        ny = y2 > y1 ? slot.y + step : slot.y - step;
    } else {
        // The step is counted along x, and y follows the slope: from (0, 0) toward (100, 50) a
        // step of 10 leads to (10, 5).
        nx = x2 > x1 ? slot.x + step : slot.x - step;
        ny = y1 == y2 ? y1 : qint64(std::trunc(double(y2 - y1) / double(x2 - x1) * double(nx - x1) + double(y1)));
    }
    const qint64 dNew = (nx - x1) * (nx - x1) + (ny - y1) * (ny - y1);
    const qint64 dEnd = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
    // Compares squared distances from the start. The end point itself is still shown; beyond it
    // the picture jumps back to the start.
    if (dNew > dEnd) {
        nx = x1;
        ny = y1;
    }
    const int h = T == 1 ? bmp.height() / 2 : bmp.height();
    // Must come before slot.x and slot.y change, since they tell where the picture was last drawn.
    restoreRect(QRect(slot.x, slot.y, bmp.width(), h));
    slot.x = int(nx);
    slot.y = int(ny);
    const QPoint at(slot.x, slot.y);
    const QRect picture(0, 0, bmp.width(), h);
    if (T == 1)
        combineMasked(m_screen, at, c.m_panel, at, bmp, picture, bmp, picture.translated(0, h));
    else {
        QPainter p(&m_screen);
        p.drawImage(at, bmp);
    }
    changed(QRect(at, QSize(bmp.width(), bmp.height())));
}

short QuennaView::deleteAnimation(const QString& name)
{
    const QString n = trim(name);
    for (int i = 0; i < 10; ++i) {
        auto& slot = c.m_animations[size_t(i)];
        if (slot.name.isEmpty() || slot.name != n)
            continue;
        c.m_site->killTimer(101 + i);
        // An empty name marks the slot as free for setAnimation.
        slot.name.clear();
        if (!slot.bitmap.isNull()) {
            // The covered area is worked out from the bitmap, so it is restored before the bitmap
            // is dropped.
            restoreRect(QRect(slot.x, slot.y, slot.bitmap.width(), coveredHeight(slot.bitmapString, slot.bitmap)));
            slot.bitmap = QImage();
        }
        slot.enabled = 0;
        return 1;
    }
    return 0;
}

// Pauses or resumes an animation. Bitmap, position and frame stay in the slot, so it goes on where
// it stopped; enabling one that runs leaves its timer alone. The result is 0 either way.
short QuennaView::enableAnimation(const QString& name, short flag)
{
    const QString n = trim(name);
    if (n.isEmpty())
        return 0;
    for (int i = 0; i < 10; ++i) {
        auto& slot = c.m_animations[size_t(i)];
        if (slot.name != n)
            continue;
        if (flag != 0) {
            if (!slot.enabled) {
                c.m_site->startTimer(101 + i, qMax(0, slot.interval));
                slot.enabled = 1;
            }
        } else {
            c.m_site->killTimer(101 + i);
            slot.enabled = 0;
        }
        break;
    }
    return 0;
}
