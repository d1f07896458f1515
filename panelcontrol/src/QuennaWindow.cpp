// The widget glue of the display layer: the control window's mouse and key
// events become the window messages of QuennaView, and the tool tip is a
// small pop-up that shows the picture QuennaView painted for it.
#include "QuennaWindow.h"

#include "CQuennaCtrl.h"
#include "QuennaCore.h"
#include "QuennaView.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>

namespace {

int keyFlagsOf(const QMouseEvent* e)
{
    int f = 0;
    if (e->buttons() & Qt::LeftButton)
        f |= 1;
    if (e->buttons() & Qt::RightButton)
        f |= 2;
    if (e->modifiers() & Qt::ShiftModifier)
        f |= 4;
    if (e->modifiers() & Qt::ControlModifier)
        f |= 8;
    if (e->buttons() & Qt::MiddleButton)
        f |= 16;
    return f;
}

// Qt keys as the virtual-key codes the control's keyboard rules and
// navigation-key lists are written in.
int virtualKey(const QKeyEvent* e)
{
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (keypad && k >= Qt::Key_0 && k <= Qt::Key_9)
        return 96 + (k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: break;
    }
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k; // the same codes
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    return 0;
}

class InputFilter : public QObject {
public:
    explicit InputFilter(CQuennaCtrl* control) : QObject(control), m_control(control) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control)
            return false;
        try {
            return handle(event);
        } catch (...) {
            return true; // nothing leaves an event handler
        }
    }

private:
    bool handle(QEvent* event)
    {
        using M = QuennaView::Mouse;
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QPoint p = e->position().toPoint();
            const bool right = e->button() == Qt::RightButton;
            M m = M::Move;
            if (event->type() == QEvent::MouseButtonPress)
                m = right ? M::RightDown : M::LeftDown;
            else if (event->type() == QEvent::MouseButtonRelease)
                m = right ? M::RightUp : M::LeftUp;
            else if (event->type() == QEvent::MouseButtonDblClick)
                m = right ? M::RightDouble : M::LeftDouble;
            if (event->type() != QEvent::MouseMove && e->button() != Qt::LeftButton && !right)
                return false; // the middle button has no message here
            if (event->type() == QEvent::MouseButtonPress && secondPressOfDoubleClick(e))
                return true; // the double-click message stands for it
            m_control->core().view().mouseMessage(m, keyFlagsOf(e), p.x(), p.y());
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* e = static_cast<QKeyEvent*>(event);
            const int vk = virtualKey(e);
            if (vk == 0 || !m_control->ambientUserMode())
                return false;
            m_control->core().view().keyMessage(vk, event->type() == QEvent::KeyPress);
            return true; // Tab stays with the control, as its own navigation key
        }
        default:
            return false;
        }
    }

    // Qt delivers a double click as press, release, press, double click,
    // release; the control's messages have no second press (down, up, double
    // click, up), so that second press is left out, recognised as Qt does.
    bool secondPressOfDoubleClick(const QMouseEvent* e)
    {
        const QStyleHints* hints = QGuiApplication::styleHints();
        const QPoint p = e->globalPosition().toPoint();
        const bool second = m_pressValid && e->button() == m_pressButton &&
                            e->timestamp() - m_pressTime < ulong(hints->mouseDoubleClickInterval()) &&
                            (p - m_pressPos).manhattanLength() <= hints->mouseDoubleClickDistance();
        m_pressValid = !second;
        m_pressTime = e->timestamp();
        m_pressPos = p;
        m_pressButton = e->button();
        return second;
    }

    CQuennaCtrl* m_control;
    bool m_pressValid = false;
    ulong m_pressTime = 0;
    QPoint m_pressPos;
    Qt::MouseButton m_pressButton = Qt::NoButton;
};

// The pop-up of the tool tip: disabled, never activated, never hit.
class ToolTipWindow : public QWidget {
public:
    explicit ToolTipWindow(QWidget* owner)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setEnabled(false);
        setObjectName(QStringLiteral("QuennaToolTip"));
        setGeometry(10, 10, 100, 30);
    }
    void setPicture(const QImage& picture)
    {
        m_picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

ToolTipWindow* toolTipOf(const CQuennaCtrl* control, bool create)
{
    auto* tip = control->findChild<ToolTipWindow*>(QStringLiteral("QuennaToolTip"), Qt::FindDirectChildrenOnly);
    if (!tip && create)
        tip = new ToolTipWindow(const_cast<CQuennaCtrl*>(control));
    return tip;
}

} // namespace

namespace QuennaWindow {

void attachInput(CQuennaCtrl* control)
{
    control->installEventFilter(new InputFilter(control));
}

void showToolTip(CQuennaCtrl* control, const QRect& box, const QImage& picture)
{
    ToolTipWindow* tip = toolTipOf(control, true);
    tip->setPicture(picture);
    tip->setGeometry(box);
    tip->show();
}

void hideToolTip(CQuennaCtrl* control)
{
    if (ToolTipWindow* tip = toolTipOf(control, false))
        tip->hide();
}

bool pointerOverWindow(const CQuennaCtrl* control)
{
    const QPoint global = QCursor::pos();
    if (!control->rect().contains(control->mapFromGlobal(global)))
        return false;
    const QWidget* under = QApplication::widgetAt(global);
    return !under || under == control || under == toolTipOf(control, false);
}

} // namespace QuennaWindow
