#pragma once
// QuennaView: the visible side of the control on the model of QuennaCore.
// It owns the window's picture (what the original drew
// straight onto the window): buttons are drawn in their looks onto it, and
// onto the panel image where a button is stamped; the paint handler shows it.
// Where the original read the screen back, this picture is read.
//
// It turns the window's mouse and key messages into looks and events, draws
// labels, the status bar, the tool tip, the host's shapes and pictures, knob
// and meter needles, slider drags, polygon highlights and animation frames,
// and serves the control's timers 101-112 and 200.
//
// Tests and hosts without a widget reach it through QuennaCore::view():
//   core.view().repaintWindow();                       // the paint handler
//   core.view().mouseMessage(QuennaView::Mouse::Move, 0, 30, 40);
//   QRgb px = core.view().screenImage().pixel(30, 40);
#include "quenna32_export.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class QuennaCore;
struct SymbolRecord;
struct DisplayEntry;

class QUENNA32_EXPORT QuennaView {
public:
    explicit QuennaView(QuennaCore& core);
    QuennaView(const QuennaView&) = delete;
    QuennaView& operator=(const QuennaView&) = delete;

    // ---- the window's picture ----
    const QImage& screenImage() const { return m_screen; }
    // The whole window is drawn again at the next paint (the core's invalidate).
    void requestCompose() { m_composePending = true; }
    // The paint handler in run mode: prepareWindow recomposes when asked to
    // (Algorithm 4 of the form display), showWindow shows the picture and
    // never composes, so nothing of the host runs while a painter is open on
    // the window.
    void prepareWindow();
    void showWindow(QPainter& painter, const QRect& rect);
    // Algorithm 4 into the picture now: panel image, all buttons, PaintAfter.
    // Asked again from inside (by a host's PaintAfter handler) it does nothing.
    void repaintWindow();

    // ---- window messages ----
    enum class Mouse { Move, LeftDown, LeftUp, RightDown, RightUp, LeftDouble, RightDouble };
    // keyFlags are the message's key-state bits: 1 left, 2 right, 4 Shift,
    // 8 Ctrl, 16 middle button.
    void mouseMessage(Mouse m, int keyFlags, int x, int y);
    // key is a virtual-key code (9 Tab, 13 Enter, 16 Shift, 37-40 arrows,
    // 96-105 keypad digits).
    void keyMessage(int key, bool down);
    // Timers 100-112 and 200 (named timers stay with the core).
    void dispatchTimer(int id);

    // ---- tool tip ----
    bool toolTipShown() const { return m_tipShown; }
    QRect toolTipBox() const { return m_tipBox; }
    // The pop-up's picture as its window paints it.
    QImage toolTipPicture() const { return m_tipPicture; }

    // ---- the core's hooks and the dispatch methods of the display layer ----
    enum class Kind { Move, Down, Up, Leave };
    void drawButton(QImage& device, int pos, int look);
    void drawResting(int pos);
    int restingLook(int pos) const;
    void restoreRect(const QRect& r);
    int pressEntry(int pos);
    void firePress(int pos);
    void releaseFocus();
    void drawAllButtons(QImage& device, bool stampedFirst);
    void drawStatusText(const QString& text);
    int hitTest(int x, int y) const;
    bool trackPointer(int x, int y, Kind kind);

    qint32 textWidth(const QString& text);
    qint32 textHeight();
    short drawText(qint32 x, qint32 y, const QString& text);
    // Shapes of the drawing methods (codes as DrawShape: 0 rectangle, 1 ellipse,
    // 2 round rectangle, 3 arc, 4 chord, 5 pie, 6 circle, 10 line).
    short drawShape(int shape, const int* a);
    short drawPicture(const QString& path, qint32 x, qint32 y, bool transparent);
    short paintFrom(qint32 x, qint32 y, qint32 w, qint32 h, short which);

    short setAnimation(const QString& name, qint32 interval, qint32 x, qint32 y, const QString& bitmapString);
    short deleteAnimation(const QString& name);
    short enableAnimation(const QString& name, short flag);

private:
    // window picture
    void ensureScreen();
    void changed(const QRect& r);
    void syncWithReset();

    // drawing of one button (QuennaDraw.cpp) and its parts
    void drawMasked(QImage& device, int pos, const SymbolRecord& r, int look);
    void drawEdge(QImage& device, const DisplayEntry& e, bool raised);
    void drawPolygon(QImage& device, int pos, const SymbolRecord& r, int look);
    void drawLabel(QImage& device, const DisplayEntry& e, int look);
    void drawKnobNeedle(QImage& device, const DisplayEntry& e, SymbolRecord& r);
    void drawMeterNeedle(QImage& device, const DisplayEntry& e, SymbolRecord& r);

    // form display (QuennaDisplay.cpp)
    int pressEntryNow(int pos);
    bool layoutSubButtons(int pos);
    // The number of sub-buttons that found no room in the display list.
    int appendSubButtons(const SymbolRecord& r, const QString& key);
    void closeMenuTree(const QString& key);
    void saveMenuBackground(const QString& key);
    void restoreMenuBackground();
    void restoreRectFromPanel(QImage& device, const QRect& r);

    // pointer and keys (QuennaInput.cpp)
    void notifyButton(int p, Kind kind);
    bool menuRuleTakes(int c, Kind kind);
    bool sliderDragTakes(int c, int x, int y, Kind kind);
    bool movableDragTakes(int c, int x, int y, Kind kind);
    void showFocusPicture(int p, bool entering);
    int startRamp(int pos);
    void stopRamp();
    void rampTick();
    void pointerWatchTick();
    void handleKey(int key, bool down);
    int findNeighbour(int c, int direction) const;
    void trackToCentre(int pos, Kind kind);
    bool overlapsOther(int pos, const QRect& r) const;
    void stepKnob(SymbolRecord& r);
    bool correctSliderDrag(SymbolRecord& r, int& x, int& y);

    // labels, status bar, tool tips (QuennaLabels.cpp)
    QFont makeTextFont(int index, int size, bool bold, bool italic, bool underline, bool strikeout);
    void clearStatusBar();
    void scheduleToolTip(int p);
    void showToolTip();
    void hideToolTip();

    // animations (QuennaTimers.cpp)
    void animationTick(int slot);

    QuennaCore& c;
    QImage m_screen;
    bool m_composePending = true;
    bool m_composing = false;
    quint64 m_generation = 0;

    // The entry the last outer press was made on: a press inside a menu
    // closes the menu, so its position may be gone when the press is fired.
    QString m_pressedKey;
    int m_pressedPos = 0;
    int m_pressDepth = 0;

    // pointer state of this control
    bool m_held = false;
    bool m_keyboardInput = false;
    QPoint m_lastPointer;
    int m_keyFlags = 0;
    int m_tipPos = 0;
    QPoint m_tipPointer;
    bool m_tipShown = false;
    bool m_tipShownMoment = false;
    QRect m_tipBox;
    QImage m_tipPicture;
};
