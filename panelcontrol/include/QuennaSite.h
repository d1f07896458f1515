#pragma once
// What the control needs of the window that hosts it, and where its events go.
// CQuennaCtrl implements this over its QWidget (events become Qt signals);
// tests and tools that drive QuennaCore without a window use the defaults or
// override what they need.
#include "quenna32_export.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QUENNA32_EXPORT QuennaSite {
public:
    virtual ~QuennaSite();

    // The host's ambient user mode; true is run mode. A host that gives no
    // answer yields run mode.
    virtual bool userMode() const { return true; }
    // Size of the control window's client area, of the screen, and the bits per
    // pixel of the control window's device.
    virtual QSize clientSize() const { return {}; }
    virtual QSize screenSize() const { return {1024, 768}; }
    virtual int screenColorBits() const { return 32; }
    // The host's ambient back colour (0x00BBGGRR).
    virtual quint32 ambientBackColor() const { return 0xFFFFFF; }

    // The whole window must be painted again (no erase).
    virtual void invalidate() {}
    virtual void setWindowVisible(bool visible) {}
    virtual void setControlSize(int width, int height) {}
    virtual void moveWindow(int x, int y, int width, int height) {}
    // An application message box with an OK button (ReportError's first error).
    virtual void messageBox(const QString& text) {}
    virtual void aboutBox() {}
    // The bitmap on the clipboard, or a null image.
    virtual QImage clipboardImage() { return {}; }
    // A bitmap resource of the module hInstanceBitmapResource names (the last
    // bitmap source); Linux has no such modules, so a host may
    // serve Qt resources here. Null when there is none.
    virtual QImage moduleBitmap(qint32 module, const QString& name) { return {}; }
    // Only this part of the window's picture changed (drawing on the window).
    virtual void updateRect(const QRect& rect) {}
    // The tool-tip pop-up: show picture at box (screen pixels), or hide it.
    virtual void showToolTip(const QRect& box, const QImage& picture) {}
    virtual void hideToolTip() {}
    // Top-left corner of the client area on the screen.
    virtual QPoint windowScreenPos() const { return {}; }
    // The pointer lies over the control's own window (the pointer watch).
    virtual bool pointerOverWindow() const { return true; }
    // The cursor the control's window shows, and a new one for it.
    virtual QCursor windowCursor() const { return QCursor(); }
    virtual void setWindowCursor(const QCursor& cursor) {}
    // Window timers by the control's ids (1-10, 101-110, 111, 112, 200).
    virtual void startTimer(int id, int intervalMs) {}
    virtual void killTimer(int id) {}
    // Runs report once the paint that asked for it is over and none of it is on
    // the stack: the errors met while painting are reported there, so that a
    // message box or the host's ErrorEvent handler never runs inside a paint. A
    // window posts it to its event loop; the default runs it at once, which is
    // after the paint, as the control calls this when the paint has ended.
    virtual void afterPaint(std::function<void()> report) { report(); }

    // Events of _DQuennaEvents. ButtonIndex is always "".
    virtual void buttonPress(const QString& buttonName, const QString& buttonIndex) {}
    virtual void buttonGotFocus(const QString& buttonName, const QString& buttonIndex) {}
    virtual void buttonLostFocus(const QString& buttonName, const QString& buttonIndex) {}
    virtual void buttonDown(const QString& buttonName, const QString& buttonIndex) {}
    virtual void buttonUp(const QString& buttonName, const QString& buttonIndex) {}
    virtual void timer(const QString& timerName) {}
    virtual void rampButton(const QString& buttonName) {}
    virtual void errorEvent(const QString& description, qint16 errorNum) {}
    virtual void buttonMouseMove(const QString& buttonName, const QString& buttonIndex, qint16 flags) {}
    virtual void mouseEvent(qint16 eventType, qint16 flag, qint32 x, qint32 y) {}
    virtual void paintAfter() {}
    virtual void animationAfter(const QString& name, qint16 frameIndex) {}
};
