// Pointer and keyboard: hit testing, pointer tracking with its looks and
// events, menus on hover, focus pictures, the ramp, the pointer watch, the
// keyboard navigation, and dragging movable buttons and slider thumbs.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaGeometry.h"
#include "QuennaText.h"
#include "QuennaViewSupport.h"

#include <QPainter>

using namespace QuennaText;
using namespace QuennaViewSupport;

namespace {
// Used by the keyboard navigation. The pointer has its own rule in hitTest, which does find
// Disabled entries.
bool blocksPointer(int state)
{
    return state == QuennaState::Disabled || state == QuennaState::Hidden || state == QuennaState::Stamped;
}

QPoint centreOf(const DisplayEntry& e)
{
    return QPoint(e.x + e.width / 2, e.y + e.height / 2);
}

// Rectangles overlap when a corner of either lies inside the other, edges
// included.
bool cornerInside(const QRect& a, const QRect& b)
{
    const QPoint corners[] = {a.topLeft(), QPoint(a.x() + a.width() - 1, a.y()),
                              QPoint(a.x(), a.y() + a.height() - 1),
                              QPoint(a.x() + a.width() - 1, a.y() + a.height() - 1)};
    for (const QPoint& p : corners)
        if (p.x() >= b.x() && p.x() <= b.x() + b.width() - 1 && p.y() >= b.y() && p.y() <= b.y() + b.height() - 1)
            return true;
    return false;
}
} // namespace

// ---------------------------------------------------------------- window messages

void QuennaView::mouseMessage(Mouse m, int keyFlags, int x, int y)
{
    syncWithReset();
    // Indexed by the value of m, so the order must follow the Mouse enum.
    static const short types[] = {0, 1, 3, 2, 4, 5, 6};
    // Taken before the event goes out, because its handler may change the control. After each such
    // call stale() tells whether positions and records held here can still be used.
    const quint64 generation = c.m_generation;
    c.m_site->mouseEvent(types[int(m)], qint16(keyFlags), x, y);
    if (c.stale(generation))
        return;
    // Handled before the run mode test, so the right button starts and stops the ramp of a knob
    // outside run mode too.
    if (m == Mouse::RightDown) {
        const int pos = hitTest(x, y);
        if (pos > 0 && (c.m_display.at(pos).flags & QuennaFlag::Knob)) {
            m_keyFlags = keyFlags;
            startRamp(pos);
        }
        return;
    }
    if (m == Mouse::RightUp) {
        m_keyFlags = 0;
        stopRamp();
        return;
    }
    if (!c.runMode())
        return;
    switch (m) {
    case Mouse::Move:
        if (c.m_focusButton == 0)
            m_keyboardInput = false;
        m_keyFlags = keyFlags;
        m_lastPointer = QPoint(x, y);
        // One watch timer is enough; pointerWatchTick ends it and clears the flag once the pointer
        // has left the window, and the next move starts it again.
        if (!c.m_pointerWatch) {
            c.m_pointerWatch = true;
            c.m_site->startTimer(200, 200);
        }
        trackPointer(x, y, Kind::Move);
        break;
    case Mouse::LeftDown:
        m_keyboardInput = false;
        trackPointer(x, y, Kind::Down);
        break;
    case Mouse::LeftUp: {
        m_keyboardInput = false;
        // Read before trackPointer, which may change the focus button, so that the press goes to
        // the entry that had the focus when the button came up.
        const int f = c.m_focusButton;
        if (trackPointer(x, y, Kind::Up) && !c.stale(generation)) {
            pressEntry(f);
            if (!c.stale(generation))
                firePress(f);
        }
        break;
    }
    default:
        break; // double clicks fire MouseEvent only
    }
}

void QuennaView::keyMessage(int key, bool down)
{
    syncWithReset();
    if (!c.runMode())
        return;
    if (down) {
        m_keyboardInput = true;
        hideToolTip();
    }
    handleKey(key, down);
}

// ---------------------------------------------------------------- hit test and tracking

int QuennaView::hitTest(int x, int y) const
{
    const DisplayList& list = c.m_display;
    const bool design = c.m_design;
    // The lowest position wins where entries overlap, and 0 means none. Design mode also finds
    // Stamped and NoPointer entries, so that they can be dragged.
    for (int pos = 1; pos <= list.count(); ++pos) {
        const DisplayEntry& e = list.at(pos);
        if (e.state == QuennaState::Hidden)
            continue;
        if (!design && (e.state == QuennaState::Stamped || e.state == QuennaState::NoPointer))
            continue;
        // An entry at x 10 with width 20 is hit from 11 to 29.
        if (!(x > e.x && x < e.x + e.width && y > e.y && y < e.y + e.height))
            continue; // edge pixels lie outside
        const SymbolRecord* r = c.m_model.findByKey(e.key);
        const int t = e.baseType();
        // Types 7 to 12 are hit through their mask. Types 4 to 6 are drawn with a mask too but
        // take the pointer over their whole rectangle.
        if (t >= 7 && t <= 12 && (!r || !maskHit(*r, e, x - e.x, y - e.y)))
            continue;
        if (!c.m_openMenu.isEmpty()) {
            if (!r)
                continue;
            const bool menuish = r->hasFlag(QuennaFlag::Menu) || r->hasFlag(QuennaFlag::InsideMenu);
            // While a menu is open, an ordinary entry that overlaps another one steps back, so a
            // menu entry lying over it gets the pointer even at a higher position.
            if (!menuish && overlapsOther(pos, QuennaGeometry::boundedRect(e.x, e.y, e.width, e.height)))
                continue;
        }
        return pos;
    }
    return 0;
}

// Stamped entries count as background and are ignored; Hidden ones still count. Both directions
// are tested because a small rectangle inside a large one has its corners inside while the large
// one has none in it.
bool QuennaView::overlapsOther(int pos, const QRect& r) const
{
    const DisplayList& list = c.m_display;
    for (int i = 1; i <= list.count(); ++i) {
        const DisplayEntry& o = list.at(i);
        if (i == pos || o.state == QuennaState::Stamped)
            continue;
        const QRect other(o.x, o.y, o.width, o.height);
        if (cornerInside(r, other) || cornerInside(other, r))
            return true;
    }
    return false;
}

// Routes one pointer step: an open menu gets the first say, then a slider drag, then a movable
// drag, and what is left becomes hover and press looks with their events. Returns true just for a
// completed click, which the caller must turn into pressEntry and firePress.
bool QuennaView::trackPointer(int x, int y, Kind kind)
{
    syncWithReset();
    ensureScreen();
    const quint64 generation = c.m_generation;
    const int hit = hitTest(x, y);
    if (!c.m_openMenu.isEmpty() && menuRuleTakes(hit, kind)) {
        c.m_focusButton = 0;
        return false;
    }
    // The menu rule may have pressed an entry, so the state is checked again before hit is used.
    if (c.stale(generation) || sliderDragTakes(hit, x, y, kind))
        return false;
    if (c.stale(generation) || movableDragTakes(hit, x, y, kind))
        return false;
    if (c.stale(generation))
        return false;
    PointerState& g = pointer();
    if (kind == Kind::Down)
        m_held = true;
    bool click = false;
    DisplayList& list = c.m_display;
    if (hit != 0) {
        if (kind == Kind::Down)
            g.downPos = hit;
        // While the button is held over the focus entry, moves change nothing and the pressed look
        // stays.
        if (kind == Kind::Move && m_held && hit == c.m_focusButton)
            return false;
        const int d = c.m_focusButton;
        // The entry being left goes back to its rest look, 3 for On and 0 otherwise, before the
        // new one is drawn. Type 8 is left undrawn throughout this tracking.
        if (d != 0 && d != hit && list.valid(d) && list.at(d).baseType() != 8)
            drawButton(m_screen, d, list.at(d).state == QuennaState::On ? 3 : 0);
        if (list.at(hit).state == QuennaState::Stamped) {
            // Position -1 stands for no entry; notifyButton then sends the lost focus event for
            // the current focus button.
            notifyButton(-1, Kind::Leave);
            c.m_focusButton = 0;
            return false;
        }
        const bool on = list.at(hit).state == QuennaState::On;
        // An On entry gets the plain look plus 3: pressed is 2 or 5, pointer over is 1 or 4.
        const int look = kind == Kind::Down ? (on ? 5 : 2) : (on ? 4 : 1);
        const bool draws = list.at(hit).baseType() != 8;
        if (hit != c.m_focusButton || kind != Kind::Move) {
            notifyButton(hit, kind);
            if (c.stale(generation) || !list.valid(hit))
                return false;
            if (draws)
                drawButton(m_screen, hit, look);
        } else if (draws && look != list.at(hit).lastLook) {
            drawButton(m_screen, hit, look);
        }
        if (!list.valid(hit))
            return false;
        const int state = list.at(hit).state;
        // A click needs the button to go down and up on the same entry. Moving onto empty ground
        // in between clears m_held, so coming back and letting go there is no click.
        click = kind == Kind::Up && (state == QuennaState::Normal || state == QuennaState::On) && m_held &&
                hit == g.downPos;
        // Changed after notifyButton, which still needs the old focus button to report that it
        // lost the focus.
        c.m_focusButton = hit;
    } else {
        const int f = c.m_focusButton;
        if (f == 0)
            return false;
        if (kind == Kind::Move)
            m_held = false;
        notifyButton(f, Kind::Leave);
        if (c.stale(generation))
            return false;
        if (list.valid(f) && list.at(f).baseType() != 8)
            drawButton(m_screen, f, list.at(f).state == QuennaState::On ? 3 : 0);
        c.m_focusButton = 0;
    }
    // Cleared after click has been worked out from it.
    if (kind == Kind::Up)
        m_held = false;
    return click;
}

// Sends the events of one pointer step in a fixed order: ramp, tool tip, focus events, focus
// picture, mouse move with its menus, status bar text. Down and Up end after their own event; the
// rest serves Move and Leave. A position below 1 means no entry, and a position without a record
// sends nothing.
void QuennaView::notifyButton(int p, Kind kind)
{
    DisplayList& list = c.m_display;
    const SymbolRecord* r = nullptr;
    if (p >= 1) {
        r = list.valid(p) ? c.m_model.findByKey(list.at(p).key) : nullptr;
        if (!r)
            return;
    }
    const quint64 generation = c.m_generation;
    // Copies, because the record may be gone after an event; later steps look it up again by key.
    const QString name = r ? r->userName : QString();
    const QString key = r ? r->key : QString();
    PointerState& g = pointer();
    QuennaSite& site = *c.m_site;

    if (kind == Kind::Down)
        startRamp(p);
    else if (kind == Kind::Up)
        stopRamp();
    if (c.stale(generation))
        return;

    switch (kind) {
    case Kind::Down:
        if (!c.m_toolTipText.isEmpty() || m_tipShown) {
            hideToolTip();
            c.m_heldButton = p;
        }
        break;
    case Kind::Leave:
        hideToolTip();
        // Makes the next entry count as new, so even a return to the same one schedules its tool
        // tip again.
        g.lastHovered = -1;
        c.m_heldButton = 0;
        break;
    case Kind::Up:
        c.m_heldButton = 0;
        break;
    case Kind::Move:
        // Moves within one entry do not restart the wait for its tool tip.
        if (p != g.lastHovered) {
            // Taken before hideToolTip runs, so it records whether a tip was up when the pointer
            // arrived.
            m_tipShownMoment = m_tipShown;
            if (m_tipShown)
                hideToolTip();
            scheduleToolTip(p);
            g.lastHovered = p;
        }
        break;
    }

    const int focus = c.m_focusButton;
    auto nameAt = [this](int pos) {
        const SymbolRecord* fr = c.m_display.valid(pos) ? c.m_model.findByKey(c.m_display.at(pos).key) : nullptr;
        return fr ? fr->userName : QString();
    };
    if (p >= 1) {
        if (kind == Kind::Down) {
            site.buttonDown(name, QString());
            return;
        }
        if (kind == Kind::Up) {
            site.buttonUp(name, QString());
            return;
        }
        if (kind == Kind::Leave) {
            site.buttonLostFocus(name, QString());
        } else {
            // The focus button is still the previous one here, so the entry being left hears of
            // its loss before the new one gets the focus.
            if (focus != 0 && focus != p) {
                site.buttonLostFocus(nameAt(focus), QString());
                if (c.stale(generation))
                    return;
            }
            site.buttonGotFocus(name, QString());
        }
    } else if (focus != 0) {
        site.buttonLostFocus(nameAt(focus), QString());
    }
    if (c.stale(generation))
        return;

    if (kind == Kind::Leave)
        showFocusPicture(p, false);
    else if (kind == Kind::Move && p >= 1)
        showFocusPicture(p, true);

    if (kind == Kind::Move && p >= 1) {
        site.buttonMouseMove(name, QString(), qint16(m_keyFlags));
        if (c.stale(generation))
            return;
        // Menus follow the pointer.
        SymbolRecord* pr = c.m_model.findByKey(key);
        if (pr && pr->hasFlag(QuennaFlag::Menu) && !c.m_openMenu.isEmpty() && c.m_openMenu != key) {
            // The open menu's entry is pressed first, then the one under the pointer. Each
            // position is looked up just before its press, because the first press may change the
            // display list.
            const int open = list.find(c.m_openMenu);
            if (open > 0)
                pressEntry(open);
            const int now = list.find(key);
            if (now > 0)
                pressEntry(now);
        }
        pr = c.m_model.findByKey(key);
        if (pr && pr->hasFlag(QuennaFlag::InsideMenu)) {
            // Siblings share the key up to the last underscore: for A_2_3 the parent is A_2 and
            // the search runs over A_2_1, A_2_2 and so on until a number is missing. The first
            // other sibling found with its submenu open is pressed before this one.
            const QString parent = key.left(key.lastIndexOf(QLatin1Char('_')));
            for (int j = 1;; ++j) {
                const QString k = parent + QLatin1Char('_') + QString::number(j);
                const int pos = list.find(k);
                if (pos < 1)
                    break;
                const SymbolRecord* sr = c.m_model.findByKey(k);
                if (k != key && sr && sr->onFlag && sr->hasFlag(QuennaFlag::HasSubButtons)) {
                    pressEntry(pos);
                    break;
                }
            }
            pr = c.m_model.findByKey(key);
            const int now = list.find(key);
            // An entry whose onFlag is set is left alone, so staying on it does not press it
            // again.
            if (pr && !pr->onFlag && pr->hasFlag(QuennaFlag::HasSubButtons) && now > 0)
                pressEntry(now);
        }
    }

    const QString text = (p >= 1 && list.valid(p)) ? list.at(p).statusbarText : QString();
    if (kind == Kind::Leave || text.isEmpty())
        clearStatusBar();
    else
        drawStatusText(text);
}

// True means the pointer step is used up and trackPointer stops. Menu entries pass through for
// normal tracking, and so do moves and releases over empty ground; ordinary entries get no hover
// or click while a menu is open.
bool QuennaView::menuRuleTakes(int hit, Kind kind)
{
    const SymbolRecord* r = nullptr;
    if (hit > 0) {
        r = c.m_model.findByKey(c.m_display.at(hit).key);
        if (!r)
            return true;
    }
    const bool plain = r && !r->hasFlag(QuennaFlag::Menu) && !r->hasFlag(QuennaFlag::InsideMenu);
    if (plain && kind != Kind::Down)
        return true;
    // Pressing outside the menu closes it and does nothing else: the press does not reach the
    // entry below. The open entry must be pressed before m_openMenu is cleared, since it is found
    // by that key.
    if (kind == Kind::Down && (hit == 0 || plain)) {
        const int open = c.m_display.find(c.m_openMenu);
        if (open > 0)
            pressEntry(open);
        restoreMenuBackground();
        c.m_openMenu.clear();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- focus pictures

void QuennaView::showFocusPicture(int p, bool entering)
{
    PointerState& g = pointer();
    // The last picture goes first, whether entering or leaving; an x or y of -1 or an empty
    // rectangle means none is up.
    if (g.focusPicture.x() != -1 && g.focusPicture.y() != -1 && !g.focusPicture.isEmpty()) {
        restoreRect(g.focusPicture);
        g.focusPicture = QRect(-1, -1, 0, 0);
    }
    int pos = p;
    if (entering) {
        g.focusPicturePos = p;
        if (p == 0)
            return;
    } else {
        // On leaving, p may be -1, so the entry is taken from what was noted on entering.
        pos = g.focusPicturePos;
        g.focusPicturePos = 0;
        if (pos == 0)
            return;
    }
    const SymbolRecord* r = c.m_display.valid(pos) ? c.m_model.findByKey(c.m_display.at(pos).key) : nullptr;
    if (!r || r->focusPicture.isEmpty())
        return;
    // The text holds a picture for entering and, after a semicolon, one for leaving: with
    // "a.bmp,10,20;b.bmp,5,5" entering shows a.bmp at (10, 20) and leaving b.bmp at (5, 5).
    // Without a semicolon leaving shows nothing.
    const qsizetype semi = r->focusPicture.indexOf(QLatin1Char(';'));
    const QString part = entering ? r->focusPicture.left(semi < 0 ? r->focusPicture.size() : semi)
                                  : (semi < 0 ? QString() : r->focusPicture.mid(semi + 1));
    if (part.isEmpty())
        return;
    const QString name = c.fullName(trim(field(part, 1, QStringLiteral(","))));
    const int x = atoi(field(part, 2, QStringLiteral(",")));
    const int y = atoi(field(part, 3, QStringLiteral(",")));
    if (!c.bitmapExists(name))
        return;
    const QImage img = c.loadBitmap(name);
    if (img.isNull())
        return;
    ensureScreen();
    {
        QPainter painter(&m_screen);
        painter.drawImage(x, y, img);
    }
    g.focusPicture = QRect(x, y, img.width(), img.height());
    changed(g.focusPicture);
}

// ---------------------------------------------------------------- ramp and pointer watch

int QuennaView::startRamp(int pos)
{
    // Gives -1 without a record, 0 when the entry has no Ramp flag and 1 when the ramp runs.
    const SymbolRecord* r = c.m_display.valid(pos) ? c.m_model.findByKey(c.m_display.at(pos).key) : nullptr;
    if (!r)
        return -1;
    if (!r->hasFlag(QuennaFlag::Ramp))
        return 0;
    c.m_rampButton = r->userName;
    c.m_rampTimerId = 111;
    c.m_site->startTimer(111, 100);
    // The first event goes out at once, not at the first tick. The ramp's fields are set before
    // it, so a handler that stops the ramp has the last word.
    c.m_site->rampButton(c.m_rampButton);
    return 1;
}

void QuennaView::stopRamp()
{
    c.m_rampButton.clear();
    c.m_site->killTimer(111);
    c.m_rampTimerId = 0;
}

void QuennaView::rampTick()
{
    if (c.m_rampButton.isEmpty())
        return;
    const int f = c.m_focusButton;
    SymbolRecord* r = c.m_display.valid(f) ? c.m_model.findByKey(c.m_display.at(f).key) : nullptr;
    // The ramp lives as long as its button keeps the focus; losing it, or losing the record, ends
    // the ramp at the next tick.
    if (!r || r->userName != c.m_rampButton) {
        stopRamp();
        return;
    }
    const QString key = r->key;
    const quint64 generation = c.m_generation;
    c.m_site->rampButton(c.m_rampButton);
    if (c.stale(generation))
        return;
    // The knob turns after the event, on a record looked up again by key because the handler may
    // have replaced it.
    r = c.m_model.findByKey(key);
    if (r && r->hasFlag(QuennaFlag::Knob))
        stepKnob(*r);
}

void QuennaView::pointerWatchTick()
{
    if (c.m_site->pointerOverWindow())
        return;
    hideToolTip();
    // The move to (-1, -1) makes trackPointer leave the focus button. During a slider drag it is
    // left out, because sliderDragTakes would carry the thumb to that point; the drag simply ends
    // below.
    if (pointer().sliderKey.isEmpty())
        trackPointer(-1, -1, Kind::Move);
    pointer().sliderKey.clear();
    c.m_site->killTimer(200);
    c.m_pointerWatch = false;
}

// ---------------------------------------------------------------- keyboard

void QuennaView::trackToCentre(int pos, Kind kind)
{
    // Keyboard steps go through trackPointer as if the pointer stood at the entry's centre, so
    // they send the same events and draw the same looks.
    if (!c.m_display.valid(pos))
        return;
    const QPoint p = centreOf(c.m_display.at(pos));
    trackPointer(p.x(), p.y(), kind);
}

void QuennaView::handleKey(int key, bool down)
{
    PointerState& g = pointer();
    const DisplayList& list = c.m_display;
    const int focus = list.valid(c.m_focusButton) ? c.m_focusButton : 0;
    if (!c.m_navigationKeys.isEmpty()) {
        // The list holds nine key codes in this order: press, right, left, up, down, up right, up
        // left, down right, down left. With "32,68" the code 68 in the second place becomes 102,
        // right.
        static const int translated[] = {101, 102, 100, 104, 98, 105, 103, 99, 97};
        for (int i = 0; i < 9; ++i)
            if (atoi(field(c.m_navigationKeys, i + 1, QStringLiteral(","))) == key &&
                !trim(field(c.m_navigationKeys, i + 1, QStringLiteral(","))).isEmpty()) {
                key = translated[i];
                break;
            }
    }
    if (key == 101)
        key = 13;
    const quint64 generation = c.m_generation;

    if (key == 9) {
        if (!down || list.count() == 0)
            return;
        // Takes the pointer off the focus button first; focus was read above, so the step still
        // counts from the old one.
        trackPointer(0, 0, Kind::Move);
        if (c.stale(generation) || list.count() == 0)
            return;
        // Key 16 held down turns the step backward, and both ends wrap: with five entries 5 goes
        // to 1 and, backward, 1 goes to 5. Without a focus button the step lands on the first or
        // the last entry.
        int next = g.keyState == 16 ? focus - 1 : focus + 1;
        if (next > list.count())
            next = 1;
        if (next < 1)
            next = list.count();
        trackToCentre(next, Kind::Move);
        return;
    }
    if (key == 13) {
        if (focus == 0)
            return;
        const QPoint centre = centreOf(list.at(focus));
        if (down) {
            // A key held down repeats; the state set by the first one keeps the repeats from
            // pressing again.
            if (g.keyState != 0)
                return;
            g.keyState = 13;
            trackPointer(0, 0, Kind::Move);
            if (!c.stale(generation))
                trackPointer(centre.x(), centre.y(), Kind::Down);
        } else {
            g.keyState = 0;
            // Releasing the key counts as a click under the same rules as the mouse button, so the
            // press above must have set m_held and downPos.
            if (trackPointer(centre.x(), centre.y(), Kind::Up) && !c.stale(generation)) {
                m_lastPointer = centre;
                pressEntry(focus);
                if (!c.stale(generation))
                    firePress(focus);
            }
        }
        return;
    }
    if (key == 16) {
        g.keyState = down ? 16 : 0;
        return;
    }
    if (!down)
        return;
    int direction = 0;
    // Directions run clockwise from up at 1, through right at 3, down at 5 and left at 7, with the
    // diagonals between them. Arrow keys and number pad codes share the cases.
    switch (key) {
    case 37: case 100: direction = 7; break;
    case 38: case 104: direction = 1; break;
    case 39: case 102: direction = 3; break;
    case 40: case 98: direction = 5; break;
    case 97: direction = 6; break;
    case 99: direction = 4; break;
    case 103: direction = 8; break;
    case 105: direction = 2; break;
    default: return;
    }
    trackPointer(0, 0, Kind::Move);
    if (c.stale(generation))
        return;
    if (focus == 0) {
        // Without a focus button the first entry that can take the pointer
        // gets it; with none, nothing happens.
        for (int pos = 1; pos <= list.count(); ++pos)
            if (!blocksPointer(list.at(pos).state)) {
                trackToCentre(pos, Kind::Move);
                return;
            }
        return;
    }
    int n = findNeighbour(focus, direction);
    // The move to (0, 0) gave up the focus, so with no neighbour the old button must be entered
    // again.
    if (n < 1)
        n = focus;
    trackToCentre(n, Kind::Move);
}

// Finds the entry with the nearest centre in a direction. Straight directions need the spans to
// meet and measure from the centre; diagonals measure from the corner on that side. Right from 40
// by 20 at (0, 0), the same size at (60, 10) has its centre at (80, 20) and a squared distance of
// 60 * 60 + 10 * 10 = 3700.
int QuennaView::findNeighbour(int cpos, int direction) const
{
    const DisplayList& list = c.m_display;
    if (!list.valid(cpos))
        return 0;
    const DisplayEntry& ce = list.at(cpos);
    const qint64 L = ce.x, T = ce.y, R = L + ce.width, B = T + ce.height;
    const qint64 CX = (L + R) / 2, CY = (T + B) / 2;
    int best = 0;
    qint64 bestDist = 0;
    auto consider = [&](int pos, qint64 px, qint64 py, qint64 ux, qint64 uy) {
        const qint64 d = (ux - px) * (ux - px) + (uy - py) * (uy - py);
        // With equal distances the earlier position stays.
        if (best == 0 || d < bestDist) {
            best = pos;
            bestDist = d;
        }
    };
    for (int pos = 1; pos <= list.count(); ++pos) {
        const DisplayEntry& u = list.at(pos);
        if (pos == cpos || blocksPointer(u.state))
            continue;
        const qint64 ul = u.x, ut = u.y, ur = ul + u.width, ub = ut + u.height;
        const qint64 ux = (ul + ur) / 2, uy = (ut + ub) / 2;
        const bool xMeets = ul <= R && ur >= L;
        const bool yMeets = ut <= B && ub >= T;
        switch (direction) {
        case 1: if (xMeets && uy < CY) consider(pos, CX, CY, ux, uy); break;
        case 5: if (xMeets && uy > CY) consider(pos, CX, CY, ux, uy); break;
        case 3: if (yMeets && ux > CX) consider(pos, CX, CY, ux, uy); break;
        case 7: if (yMeets && ux < CX) consider(pos, CX, CY, ux, uy); break;
        case 2: if (ux > R && uy < T) consider(pos, R, T, ux, uy); break;
        case 4: if (ux > R && uy > B) consider(pos, R, B, ux, uy); break;
        case 6: if (ux < L && uy > B) consider(pos, L, B, ux, uy); break;
        case 8: if (ux < L && uy < T) consider(pos, L, T, ux, uy); break;
        default: break;
        }
    }
    if (best != 0 || (direction != 3 && direction != 7))
        return best;
    // Right continues on the next row below, left on the row above.
    qint64 bx = 0, by = 0;
    for (int pos = 1; pos <= list.count(); ++pos) {
        const DisplayEntry& u = list.at(pos);
        if (pos == cpos || blocksPointer(u.state))
            continue;
        const qint64 ux = (qint64(u.x) * 2 + u.width) / 2, uy = (qint64(u.y) * 2 + u.height) / 2;
        // Takes the nearest row below, by centre height, and its leftmost entry: centres (80, 50)
        // and (20, 50) give the second. Left mirrors this with the row above and its rightmost
        // entry. Entries share a row when their centre heights are equal.
        if (direction == 3 && uy > B && (best == 0 || uy < by || (uy == by && ux < bx))) {
            best = pos;
            bx = ux;
            by = uy;
        }
        if (direction == 7 && uy < T && (best == 0 || uy > by || (uy == by && ux > bx))) {
            best = pos;
            bx = ux;
            by = uy;
        }
    }
    return best;
}

// ---------------------------------------------------------------- dragging

bool QuennaView::sliderDragTakes(int hit, int x, int y, Kind kind)
{
    PointerState& g = pointer();
    DisplayList& list = c.m_display;
    // While a thumb is dragged, each step is used up here wherever the pointer is. The thumb is
    // kept by key, since positions may shift as entries come and go.
    if (!g.sliderKey.isEmpty()) {
        const int pos = list.find(g.sliderKey);
        SymbolRecord* r = c.m_model.findByKey(g.sliderKey);
        if (pos < 1 || !r) {
            g.sliderKey.clear();
            return true;
        }
        if (list.at(pos).state == QuennaState::Hidden)
            return true;
        if (kind == Kind::Move) {
            // The grab point keeps the thumb from jumping: held at (5, 3) inside it, a pointer at
            // (105, 53) asks for (100, 50).
            int nx = x - g.sliderGrab.x(), ny = y - g.sliderGrab.y();
            // The old place is noted before the entry moves, so restoreRect wipes where the thumb
            // was and not where it now is.
            const QRect old(list.at(pos).x, list.at(pos).y, list.at(pos).width, list.at(pos).height);
            correctSliderDrag(*r, nx, ny);
            list.at(pos).x = r->x;
            list.at(pos).y = r->y;
            restoreRect(old);
            drawButton(m_screen, pos, 2);
            notifyButton(pos, Kind::Move);
        } else if (kind == Kind::Up) {
            drawButton(m_screen, pos, 1);
            g.sliderKey.clear();
            notifyButton(pos, Kind::Up);
        }
        return true;
    }
    // Design mode leaves sliders to movableDragTakes, which moves them like other entries.
    if (c.m_design || kind != Kind::Down || hit <= 0 || !(list.at(hit).flags & QuennaFlag::Slider))
        return false;
    const DisplayEntry& e = list.at(hit);
    g.sliderKey = e.key;
    g.sliderGrab = QPoint(x - e.x, y - e.y);
    drawButton(m_screen, hit, 2);
    notifyButton(hit, Kind::Down);
    return true;
}

bool QuennaView::movableDragTakes(int hit, int x, int y, Kind kind)
{
    PointerState& g = pointer();
    DisplayList& list = c.m_display;
    const bool design = c.m_design;
    // In design mode the drag goes on when a quick move outruns the entry and hits nothing. In run
    // mode such a move ends it and sends the leave event.
    const bool keepDragging = design && g.armed && g.moving && kind == Kind::Move && list.valid(g.dragPos);
    if (hit == 0 && !keepDragging) {
        if (!design && list.valid(g.dragPos) && (g.armed || g.moving)) {
            notifyButton(g.dragPos, Kind::Leave);
            if (list.valid(g.dragPos))
                drawButton(m_screen, g.dragPos, 0);
        }
        g.armed = g.moving = false;
        g.grab = QPoint();
        g.dragPos = 0;
        return false;
    }
    // In design mode a move without a press is used up, so entries show no hover looks there.
    if (kind == Kind::Move && !g.armed)
        return design;
    const int pos = keepDragging ? g.dragPos : hit;
    if (!list.valid(pos))
        return false;
    SymbolRecord* r = c.m_model.findByKey(list.at(pos).key);
    if (!design) {
        // Sliders belong to sliderDragTakes, and entries that cannot move go back to normal
        // tracking.
        if (!r || !r->hasFlag(QuennaFlag::Movable) || r->hasFlag(QuennaFlag::Slider))
            return false;
        const quint64 generation = c.m_generation;
        notifyButton(pos, kind);
        if (c.stale(generation) || !list.valid(pos))
            return true;
        r = c.m_model.findByKey(list.at(pos).key);
    }
    DisplayEntry& e = list.at(pos);
    if (e.state == QuennaState::Hidden || !r)
        return true;
    if (kind == Kind::Down) {
        g.armed = true;
        g.grab = QPoint(x - e.x, y - e.y);
        if (!design)
            drawButton(m_screen, pos, 2);
    } else if (kind == Kind::Up) {
        if (!design)
            drawButton(m_screen, pos, 1);
        g.armed = g.moving = false;
    } else if (kind == Kind::Move && g.armed) {
        // The first move after the press just starts the drag; the entry shifts from the second
        // one on.
        if (!g.moving) {
            g.moving = true;
            g.dragPos = pos;
            if (!design) {
                notifyButton(pos, Kind::Move);
                if (list.valid(pos))
                    drawButton(m_screen, pos, 1);
            }
            return true;
        }
        int nx = x - g.grab.x(), ny = y - g.grab.y();
        if (design && r->hasFlag(QuennaFlag::Slider))
            correctSliderDrag(*r, nx, ny);
        const QRect old = QuennaGeometry::boundedRect(e.x, e.y, e.width, e.height);
        // In run mode a place that overlaps another entry is refused and the entry stays put until
        // a later move finds free room.
        if (!design && overlapsOther(pos, QuennaGeometry::boundedRect(nx, ny, e.width, e.height)))
            return true;
        // A stamped picture is part of the panel itself, so its old place there is refilled from
        // the wallpaper before restoreRect runs.
        if (design && e.state == QuennaState::Stamped && !c.m_wallpaper.isNull() && !c.m_panel.isNull())
            copyRect(c.m_panel, c.m_wallpaper, old);
        restoreRect(old);
        // Entry and record get the same bounded position, at most 16777216 either way, so they
        // stay in step.
        e.x = r->x = QuennaGeometry::boundedCoordinate(nx);
        e.y = r->y = QuennaGeometry::boundedCoordinate(ny);
        drawButton(m_screen, pos, design ? 0 : 2);
        if (design) {
            // Moving an entry in design mode can uncover others beneath it, so they are all drawn
            // again.
            drawAllButtons(m_screen, true);
            changed(m_screen.rect());
        }
    }
    // Release is used up here as well, so trackPointer reports no click for a movable entry.
    return true;
}
