// Form display (the window's picture, the full repaint, restoring areas from
// the panel image, drawing all buttons) and the press logic that lays out
// sub-buttons, groups and menus.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaText.h"
#include "QuennaViewSupport.h"

#include <QPainter>

using namespace QuennaViewSupport;
using namespace QuennaText;

// ---------------------------------------------------------------- hooks of the core

QuennaView& QuennaCore::view() const
{
    // The view is made on first use. It changes the core through the reference it holds, hence the
    // const_cast, which lets const methods such as hitTest reach it too.
    if (!m_view)
        m_view = std::make_shared<QuennaView>(const_cast<QuennaCore&>(*this));
    return *m_view;
}

void QuennaCore::drawResting(int pos) { view().drawResting(pos); }
void QuennaCore::restoreRect(const QRect& r) { view().restoreRect(r); }
int QuennaCore::pressEntry(int pos) { return view().pressEntry(pos); }
void QuennaCore::firePress(int pos) { view().firePress(pos); }
void QuennaCore::releaseFocus() { view().releaseFocus(); }
void QuennaCore::drawStatusText(const QString& text) { view().drawStatusText(text); }
int QuennaCore::hitTest(int x, int y) const { return view().hitTest(x, y); }
void QuennaCore::trackPointer(int x, int y) { view().trackPointer(x, y, QuennaView::Kind::Move); }

void QuennaCore::drawAllButtons(QPainter& painter, bool stampedFirst)
{
    // The buttons are drawn with pixel rules of their own, so onto a copy of
    // what the painter's image holds, which is then painted back.
    auto* target = dynamic_cast<QImage*>(painter.device());
    // The cast gives null when the painter works on something other than a QImage, such as a
    // pixmap, and then no buttons are drawn.
    if (!target)
        return;
    QImage copy = target->copy();
    view().drawAllButtons(copy, stampedFirst);
    painter.drawImage(0, 0, copy);
}

// ---------------------------------------------------------------- the window's picture

QuennaView::QuennaView(QuennaCore& core) : c(core), m_generation(core.m_generation) {}

// Compares the view's generation with the core's, so a reset is noticed the next time the view is
// about to draw, through ensureScreen. The picture itself is kept and only marked for composing
// again.
void QuennaView::syncWithReset()
{
    if (m_generation == c.m_generation)
        return;
    // ResetControl: the pointer state of this control starts again.
    m_generation = c.m_generation;
    m_held = false;
    m_tipPos = 0;
    if (m_tipShown)
        hideToolTip();
    m_composePending = true;
}

// Has to run before anything touches m_screen, since it may replace that image. It first catches
// up with a reset, then builds a missing panel image, then fits the picture to the client size.
void QuennaView::ensureScreen()
{
    syncWithReset();
    if (c.m_panel.isNull())
        c.buildPanelImage();
    const QSize size = c.m_site->clientSize();
    // An empty client size keeps the old picture instead of replacing it with a null image.
    if (m_screen.size() == size || size.isEmpty())
        return;
    m_screen = QImage(size, QImage::Format_RGB32);
    m_screen.fill(toQColor(c.m_p.BackgroundColor));
    if (!c.m_panel.isNull())
        copyRect(m_screen, c.m_panel, m_screen.rect());
    // The new picture holds only background and panel so far; the buttons follow when
    // prepareWindow sees this flag.
    m_composePending = true;
}

// Holds back update requests while repaintWindow composes, since each button drawn there could
// otherwise ask for another paint.
void QuennaView::changed(const QRect& r)
{
    if (!m_composing && !r.isEmpty())
        c.m_site->updateRect(r);
}

// Composes only when something marked the picture as out of date. Otherwise m_screen is already
// current, because single changes are drawn straight into it.
void QuennaView::prepareWindow()
{
    ensureScreen();
    if (m_composePending)
        repaintWindow();
}

void QuennaView::showWindow(QPainter& painter, const QRect& rect)
{
    // The picture keeps the control's logical pixels; on a high-density
    // screen it is scaled without smoothing, so edges stay sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The same rectangle serves as source and target, so only the area to be painted is copied.
    if (!m_screen.isNull())
        painter.drawImage(rect, m_screen, rect);
}

// Builds the picture from the back to the front: background colour, panel image, buttons, and last
// whatever the host adds in paintAfter.
void QuennaView::repaintWindow()
{
    if (m_composing)
        return; // a host's PaintAfter handler asking for the paint it is in
    QuennaCore::PaintScope scope(c);
    ensureScreen();
    // Cleared after ensureScreen, which may set the flag itself for a new size; the other order
    // would leave a second, needless composing pending.
    m_composePending = false;
    if (m_screen.isNull())
        return;
    const quint64 generation = c.m_generation;
    m_composing = true;
    m_screen.fill(toQColor(c.m_p.BackgroundColor));
    if (!c.m_panel.isNull())
        copyRect(m_screen, c.m_panel, m_screen.rect());
    // With a menu open, stamped entries are left out altogether, because the second loop of
    // drawAllButtons skips them as well.
    drawAllButtons(m_screen, c.m_openMenu.isEmpty());
    // A reset during the drawing raises the generation, and the host is then not called for a
    // picture that is out of date.
    if (!c.stale(generation))
        c.m_site->paintAfter();
    m_composing = false;
}

void QuennaView::restoreRectFromPanel(QImage& device, const QRect& r)
{
    if (!c.m_panel.isNull())
        copyRect(device, c.m_panel, r);
}

// Erases what was drawn in r by copying the panel image's pixels over it; without a panel image
// the picture stays as it is.
void QuennaView::restoreRect(const QRect& r)
{
    ensureScreen();
    restoreRectFromPanel(m_screen, r);
    changed(r);
}

// Positions count from 1. The list's length and the generation are read anew in each round, so a
// reset or a shortened list in the middle of drawing ends the loop.
void QuennaView::drawAllButtons(QImage& device, bool stampedFirst)
{
    const quint64 generation = c.m_generation;
    DisplayList& list = c.m_display;
    if (stampedFirst) {
        for (int pos = 1; pos <= list.count() && !c.stale(generation); ++pos) {
            if (list.at(pos).state != QuennaState::Stamped)
                continue;
            const SymbolRecord* r = c.m_model.findByKey(list.at(pos).key);
            // An entry whose state is Stamped cannot also say On, so the model's onFlag chooses
            // between look 3 and look 0. A missing record counts as off.
            drawButton(device, pos, r && r->onFlag ? 3 : 0);
        }
    }
    for (int pos = 1; pos <= list.count() && !c.stale(generation); ++pos) {
        const int state = list.at(pos).state;
        if (state == QuennaState::Hidden || state == QuennaState::Stamped)
            continue;
        drawButton(device, pos, state == QuennaState::On ? 3 : 0);
    }
}

// Follows the same rule as drawAllButtons, so that a button redrawn alone looks as it does after a
// full repaint.
int QuennaView::restingLook(int pos) const
{
    if (!c.m_display.valid(pos))
        return 0;
    const DisplayEntry& e = c.m_display.at(pos);
    if (e.state == QuennaState::On)
        return 3;
    if (e.state == QuennaState::Stamped) {
        const SymbolRecord* r = c.m_model.findByKey(e.key);
        return r && r->onFlag ? 3 : 0;
    }
    return 0;
}

// layoutSubButtons and appendSubButtons call this with list.count() right after an append, which
// is the position of the new entry.
void QuennaView::drawResting(int pos)
{
    if (!c.m_display.valid(pos))
        return;
    ensureScreen();
    drawButton(m_screen, pos, restingLook(pos));
}

// ---------------------------------------------------------------- pressing

int QuennaView::pressEntry(int pos)
{
    if (pos <= 0 || !c.m_display.valid(pos))
        return 0;
    // Only the outermost press is remembered for firePress. When a menu item presses its menu's
    // button from inside pressEntryNow, the depth is already 1 and the item's key is kept.
    if (m_pressDepth == 0) {
        m_pressedKey = c.m_display.at(pos).key;
        m_pressedPos = pos;
    }
    ++m_pressDepth;
    const int result = pressEntryNow(pos);
    --m_pressDepth;
    return result;
}

// Changes the record and the list entry, lays out what the button opens or closes, and returns 0
// when the press has no effect. The host is not told here; firePress does that.
int QuennaView::pressEntryNow(int pos)
{
    const int state = c.m_display.at(pos).state;
    if (state == QuennaState::Disabled || state == QuennaState::Hidden || state == QuennaState::Stamped)
        return 0;
    SymbolRecord* r = c.m_model.findByKey(c.m_display.at(pos).key);
    if (!r)
        return 0;
    const QString key = r->key;
    // The menu is about to open. Submenus left open last time are reset first, and the background
    // is saved before layoutSubButtons draws anything over it.
    if (!r->onFlag && r->hasFlag(QuennaFlag::Menu)) {
        closeMenuTree(key);
        saveMenuBackground(key);
    }
    // A group member that is on stays on; it goes off when another member is pressed.
    if (r->hasFlag(QuennaFlag::GroupMember) && r->onFlag)
        return 0;
    const quint32 entryFlags = c.m_display.at(pos).flags;
    // Group membership outranks Toggle: a member is switched on, never flipped. A toggle with
    // sub-buttons goes 0, 1, 0 over two presses, so the first lays them out and the second removes
    // them. Without either flag, each press leaves the button on.
    if (entryFlags & (QuennaFlag::HasSubButtons | QuennaFlag::GroupMember)) {
        if (entryFlags & QuennaFlag::GroupMember)
            r->onFlag = 1;
        else if (entryFlags & QuennaFlag::Toggle)
            r->onFlag = r->onFlag ? 0 : 1;
        else
            r->onFlag = 1;
        r->state = r->onFlag ? QuennaState::On : QuennaState::Normal;
        // Must be set along with the record before the layout, which checks the entry's state but
        // rebuilds the list from the records.
        c.m_display.at(pos).state = r->state;
        layoutSubButtons(pos);
    } else if (entryFlags & QuennaFlag::Toggle) {
        r->onFlag = r->onFlag ? 0 : 1;
        r->state = r->onFlag ? QuennaState::On : QuennaState::Normal;
        c.m_display.at(pos).state = r->state;
        drawResting(pos);
    }
    if (r->hasFlag(QuennaFlag::Menu)) {
        if (r->onFlag) {
            c.m_openMenu = key;
        } else {
            // Has to follow layoutSubButtons, which erases the sub-buttons with the panel image
            // while that still holds the screen from before the menu opened. Put back earlier, the
            // panel's own pixels would appear there instead.
            restoreMenuBackground();
            c.m_openMenu.clear();
        }
    }
    // Choosing an item that opens nothing further ends the menu, by pressing the open menu's own
    // button once more.
    if (r->hasFlag(QuennaFlag::InsideMenu) && !r->hasFlag(QuennaFlag::HasSubButtons)) {
        const int menuPos = c.m_openMenu.isEmpty() ? -1 : c.m_display.find(c.m_openMenu);
        if (menuPos > 0)
            pressEntry(menuPos);
        // The focus is a position in the list, and after a rebuild that number may belong to
        // another button.
        c.m_focusButton = 0;
    }
    return 1;
}

namespace {
// The key cut after its first n "_"-separated parts; empty when it has fewer.
QString ancestorAtDepth(const QString& key, int parts)
{
    // "3_2_1" cut to 2 parts gives "3_2", "3_2" gives itself, and "3" gives an empty string.
    const QStringList p = key.split(QLatin1Char('_'));
    if (p.size() < parts)
        return QString();
    return QStringList(p.mid(0, parts)).join(QLatin1Char('_'));
}
} // namespace

// Rebuilds the display list around a pressed button and draws only what changes. The caller must
// have set the record's onFlag already, as it decides whether sub-buttons are added at the end.
bool QuennaView::layoutSubButtons(int pos)
{
    if (pos <= 0 || !c.m_display.valid(pos))
        return false;
    const DisplayEntry& pe = c.m_display.at(pos);
    if (pe.state == QuennaState::Disabled || pe.state == QuennaState::Hidden || pe.state == QuennaState::Stamped)
        return false;
    const SymbolRecord* R = c.m_model.findByKey(pe.key);
    if (!R)
        return false;
    // Copied because pe refers into the list, which is cleared below; R points into the model and
    // is still used afterwards.
    const QString P = pe.key;
    ensureScreen();
    DisplayList& list = c.m_display;
    // Rebuilt from a copy: the pressed entry and its group are drawn again,
    // what hangs below them or below another member of the group goes.
    {
        // With P "4_2" the depth is 2: "4_2_1" is cut to P and goes, "4_3_1" is cut to "4_3" and
        // goes if that is in P's group, and "4" is too short and stays.
        const int depth = int(P.count(QLatin1Char('_'))) + 1;
        c.m_scratch = list;
        list.clear();
        for (int i = 1; i <= c.m_scratch.count(); ++i) {
            const DisplayEntry k = c.m_scratch.at(i);
            SymbolRecord* kr = c.m_model.findByKey(k.key);
            if (!kr)
                continue;
            // Tested before the group rule, which would otherwise switch the pressed button itself
            // off.
            if (k.key == P) {
                if (list.append(DisplayEntry::fromRecord(*kr)))
                    drawResting(list.count());
                continue;
            }
            if (kr->hasFlag(QuennaFlag::GroupMember) && c.m_model.sameGroup(k.key, P)) {
                kr->onFlag = 0;
                kr->state = QuennaState::Normal;
                if (list.append(DisplayEntry::fromRecord(*kr)))
                    drawResting(list.count());
                continue;
            }
            const QString a = ancestorAtDepth(k.key, depth);
            if (!a.isEmpty() && (a == P || c.m_model.sameGroup(a, P))) {
                const QRect area(k.x, k.y, k.width, k.height);
                // restoreRect copies from the panel image, so a stamped entry's area is first
                // reset there from the wallpaper; otherwise the panel's old pixels would come
                // straight back.
                if (k.state == QuennaState::Stamped && !c.m_wallpaper.isNull() && !c.m_panel.isNull())
                    copyRect(c.m_panel, c.m_wallpaper, area);
                restoreRect(area);
                continue;
            }
            // Unrelated entries keep their order and are not redrawn, as their pixels were not
            // touched.
            list.append(DisplayEntry::fromRecord(*kr));
        }
    }
    // The sub-buttons of an appended button that is itself on are laid out
    // right after it (appendSubButtons recurses).
    if (R->onFlag) {
        const int left = appendSubButtons(*R, P);
        if (left > 0)
            c.reportDisplayListFull(c.m_currentForm, left);
    }
    return true;
}

// Adds the sub-buttons depth first: for "5" that is "5_1", then "5_1_1" if "5_1" is on, then
// "5_2". Numbering must have no gaps, since the first missing key ends the loop. Returns how many
// found no room, not counting what hangs below those.
int QuennaView::appendSubButtons(const SymbolRecord& r, const QString& key)
{
    int left = 0;
    for (int j = 1; j <= r.count; ++j) {
        const QString subKey = key + QLatin1Char('_') + QString::number(j);
        const SymbolRecord* sub = c.m_model.findByKey(subKey);
        if (!sub)
            break;
        if (!c.m_display.append(DisplayEntry::fromRecord(*sub))) {
            ++left; // the list is full: this one stays hidden
            continue;
        }
        drawResting(c.m_display.count());
        if (sub->onFlag && (sub->hasFlag(QuennaFlag::HasSubButtons) || sub->hasFlag(QuennaFlag::GroupMember)))
            left += appendSubButtons(*sub, subKey);
    }
    return left;
}

// Changes only the model; nothing is drawn and the display list is left alone.
void QuennaView::closeMenuTree(const QString& key)
{
    const SymbolRecord* r = c.m_model.findByKey(key);
    if (!r)
        return;
    for (int j = 1; j <= r->count; ++j) {
        SymbolRecord* sub = c.m_model.findByKey(key + QLatin1Char('_') + QString::number(j));
        if (!sub)
            break;
        sub->onFlag = 0;
        // onFlag is cleared for every sub-button, but these special states survive, so a disabled
        // item is still disabled when the menu opens again.
        if (sub->state != QuennaState::Disabled && sub->state != QuennaState::Hidden &&
            sub->state != QuennaState::Stamped && sub->state != QuennaState::NoPointer)
            sub->state = QuennaState::Normal;
        if (sub->hasFlag(QuennaFlag::HasSubButtons))
            closeMenuTree(sub->key);
    }
}

namespace {
// Takes in nested sub-buttons whether they are on or not, so the box also covers submenus that are
// opened later.
void widenBox(const QuennaModel& model, const QString& key, int& x0, int& y0, int& x1, int& y1)
{
    const SymbolRecord* r = model.findByKey(key);
    if (!r)
        return;
    for (int j = 1; j <= r->count; ++j) {
        const SymbolRecord* sub = model.findByKey(key + QLatin1Char('_') + QString::number(j));
        if (!sub)
            break;
        x0 = qMin(x0, sub->x);
        y0 = qMin(y0, sub->y);
        x1 = qMax(x1, sub->x + sub->width);
        y1 = qMax(y1, sub->y + sub->height);
        if (sub->hasFlag(QuennaFlag::HasSubButtons))
            widenBox(model, sub->key, x0, y0, x1, y1);
    }
}
} // namespace

void QuennaView::saveMenuBackground(const QString& key)
{
    // Starts inside out, so that the first sub-button sets all four edges. With no sub-buttons the
    // box stays empty and nothing is saved.
    int x0 = 10000, y0 = 10000, x1 = 0, y1 = 0;
    widenBox(c.m_model, key, x0, y0, x1, y1);
    // QRect's second corner is inclusive: a sub-button at x 20 with width 60 gives x1 80 and a box
    // 61 pixels wide.
    const QRect box(QPoint(x0, y0), QPoint(x1, y1)); // up to x1 + 1, y1 + 1 exclusive
    ensureScreen();
    if (c.m_panel.isNull() || box.isEmpty())
        return;
    // The panel's own pixels have to be put aside before the screen is copied over them below.
    c.m_menuBackground = c.m_panel.copy(box);
    c.m_menuBackgroundPos = box.topLeft();
    // Erasing a sub-button from the panel image now shows what the screen
    // showed before the menu opened.
    copyRect(c.m_panel, m_screen, box);
}

// Repairs the panel image only. Dropping the saved picture afterwards makes a second call do
// nothing.
void QuennaView::restoreMenuBackground()
{
    if (c.m_menuBackground.isNull())
        return;
    if (!c.m_panel.isNull()) {
        QPainter p(&c.m_panel);
        p.drawImage(c.m_menuBackgroundPos, c.m_menuBackground);
    }
    c.m_menuBackground = QImage();
}

void QuennaView::firePress(int pos)
{
    if (pos <= 0)
        return;
    // The press just made at pos may have rebuilt the list (a menu item
    // closes its menu): the button is then the one that was pressed there.
    const QString key = (pos == m_pressedPos && !m_pressedKey.isEmpty()) ? m_pressedKey
                        : c.m_display.valid(pos)                        ? c.m_display.at(pos).key
                                                                        : QString();
    // Used once: a later call for the same position without a new press must not find this key.
    m_pressedKey.clear();
    m_pressedPos = 0;
    const SymbolRecord* r = key.isEmpty() ? nullptr : c.m_model.findByKey(key);
    if (!r)
        return;
    // Copied now, because the calls below may end in a reset, after which r must not be used.
    const QString name = r->userName;
    const quint64 generation = c.m_generation;
    hideToolTip();
    releaseFocus();
    if (c.stale(generation))
        return;
    // The list may have changed under a pointer that did not move, so its last position is tracked
    // again.
    trackPointer(m_lastPointer.x(), m_lastPointer.y(), Kind::Move);
    if (c.stale(generation))
        return;
    c.m_site->killTimer(112);
    c.m_toolTipTimerId = 0;
    // Comes last, so whatever the host does in its handler, a reset included, no code here runs on
    // old state.
    c.m_site->buttonPress(name, QString());
}

void QuennaView::releaseFocus()
{
    // While a slider's key is held in the pointer state, the focus stays where it is.
    if (!pointer().sliderKey.isEmpty())
        return;
    const int f = c.m_focusButton;
    if (f <= 0 || !c.m_display.valid(f)) {
        c.m_focusButton = 0;
        return;
    }
    const quint64 generation = c.m_generation;
    notifyButton(f, Kind::Leave);
    if (c.stale(generation))
        return;
    // The position is checked again, since the list may have become shorter while the leave was
    // being reported.
    if (c.m_display.valid(f) && c.m_display.at(f).baseType() != 8) {
        ensureScreen();
        drawButton(m_screen, f, c.m_display.at(f).state == QuennaState::On ? 3 : 0);
    }
    c.m_focusButton = 0;
}
