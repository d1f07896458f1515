/*
 * Moves and stretches a window's controls by the difference between its current and its designed
 * size. InitResize replaces the anchor letters in the Tag properties by fixed-width numbers;
 * ResizeControls and RestoreLayout read them back, so InitResize has to run first. Positions are
 * computed from the recorded layout, not from the current one, so repeated resizing adds up no
 * error. A shared flag keeps the resizes made here from being laid out again.
 */
#include "modResizer.h"

#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace modResizer {
namespace {

// True while this module resizes a window itself, so that the resize events it
// causes are not laid out again.
bool ResizeInProgress = false;

constexpr char kTag[] = "Tag";

QString tagOf(const QWidget* w)
{
    return w->property(kTag).toString();
}

// The widget that carries the window's frame: the MDI frame of a child window.
QWidget* frameOf(QWidget* frm)
{
    if (!frm->isWindow()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frm->parentWidget()))
            return sub;
    }
    return frm;
}

bool isNormalState(const QWidget* w)
{
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

// Factors Top, Left, Height, Width of an anchor code.
QString factorsOf(const QString& code)
{
    // The letters count in this order only: "tw" moves the top and stretches the width, while "wt"
    // or an unknown code gives "0000" and the control stays as designed.
    static const struct {
        const char* code;
        const char* factors;
    } table[] = {
        {"t ", "1000"}, {"tl", "1100"}, {"tw", "1001"}, {"l ", "0100"}, {"lh", "0110"},
        {"h ", "0010"}, {"hw", "0011"}, {"w ", "0001"}, {"  ", "0011"},
    };
    for (const auto& row : table) {
        if (code == QLatin1String(row.code))
            return QString::fromLatin1(row.factors);
    }
    return QStringLiteral("0000");
}

bool takesPart(QChar marker)
{
    return marker == u'#' || marker == u']' || marker == u'O';
}

QChar markerOf(const QWidget* frm)
{
    const QString tag = tagOf(frm);
    return tag.isEmpty() ? QChar(u' ') : tag.at(0);
}

int field(const QString& tag, int from, int length)
{
    return tag.mid(from, length).toInt();
}

// The recorded layout of a control, read back from its run-time Tag.
struct ControlLayout {
    int factor[4] = {0, 0, 0, 0};
    int top = 0, left = 0, height = 0, width = 0;
};

ControlLayout recordedLayout(const QString& tag)
{
    // A recorded Tag has 25 characters: "#", four factors at 1 to 4, then top, left, height and
    // width in five digits each, from 5, 10, 15 and 20.
    ControlLayout c;
    for (int i = 0; i < 4; ++i)
        c.factor[i] = tag.mid(1 + i, 1) == u"1" ? 1 : 0;
    c.top = field(tag, 5, 5);
    c.left = field(tag, 10, 5);
    c.height = field(tag, 15, 5);
    c.width = field(tag, 20, 5);
    return c;
}

QList<QWidget*> taggedControls(QWidget* frm)
{
    QList<QWidget*> result;
    for (QWidget* child : frm->findChildren<QWidget*>()) {
        if (tagOf(child).startsWith(u'#'))
            result.append(child);
    }
    return result;
}

// Change of one dimension, holding the window at its smallest allowed size.
int changeOf(int current, int designed, int shrinkBy, bool* tooSmall)
{
    // Designed 500 with shrinkBy 200: a current 350 gives -150, while 250 is under the limit of
    // 300 and gives -200 with tooSmall set.
    if (current >= designed - shrinkBy) {
        *tooSmall = false;
        return current - designed;
    }
    *tooSmall = true;
    return -shrinkBy;
}

} // namespace

QString PadNumber(long n)
{
    // 42 becomes "0000042" and then "00042"; the fixed width is what lets the fields be cut out by
    // position.
    return (QStringLiteral("00000") + QString::number(n)).right(5);
}

void InitResize(QWidget* frm)
{
    if (!frm)
        return;
    const QChar marker = markerOf(frm);
    if (!takesPart(marker))
        return;
    for (QWidget* control : taggedControls(frm)) {
        // The two added blanks fill up a short Tag: "#" gives two blanks as code, "#t" gives "t"
        // and a blank. A second run would read factor digits as letters and record "0000".
        const QString code = (tagOf(control) + QStringLiteral("  ")).mid(1, 2);
        const QRect g = control->geometry();
        control->setProperty(kTag, QStringLiteral("#") + factorsOf(code) + PadNumber(g.top())
                                       + PadNumber(g.left()) + PadNumber(g.height())
                                       + PadNumber(g.width()));
    }
    const QWidget* frame = frameOf(frm);
    // Height first, then width, eleven characters in all: "#0040000600" is a window designed 400
    // high and 600 wide.
    frm->setProperty(kTag, QString(marker) + PadNumber(frame->height()) + PadNumber(frame->width()));
}

void ResizeControls(QWidget* frm)
{
    if (!frm || ResizeInProgress)
        return;
    ResizeInProgress = true;
    const QString tag = tagOf(frm);
    const QChar marker = markerOf(frm);
    QWidget* frame = frameOf(frm);
    const int h0 = field(tag, 1, 5);
    const int w0 = field(tag, 6, 5);
    if (marker == u'O') {
        if (isNormalState(frame))
            frame->resize(w0, h0);
    } else if (marker == u'#' || marker == u']') {
        // A "]" window may lose two fifths: designed 500 high, it stops at 300. A "#" window may
        // lose nothing.
        const int minH = marker == u']' ? int(std::lround(h0 * 2.0 / 5.0)) : 0;
        const int minW = marker == u']' ? int(std::lround(w0 * 2.0 / 5.0)) : 0;
        bool heightTooSmall = false;
        bool widthTooSmall = false;
        const int dH = changeOf(frame->height(), h0, minH, &heightTooSmall);
        const int dW = changeOf(frame->width(), w0, minW, &widthTooSmall);
        // A maximised or minimised frame is not resized; the controls still use the clamped
        // differences.
        if ((heightTooSmall || widthTooSmall) && isNormalState(frame)) {
            frame->resize(widthTooSmall ? w0 - minW : frame->width(),
                          heightTooSmall ? h0 - minH : frame->height());
        }
        for (QWidget* control : taggedControls(frm)) {
            const ControlLayout c = recordedLayout(tagOf(control));
            control->setGeometry(c.left + c.factor[1] * dW, c.top + c.factor[0] * dH,
                                 c.width + c.factor[3] * dW, c.height + c.factor[2] * dH);
        }
    }
    ResizeInProgress = false;
}

void RestoreLayout(QWidget* frm)
{
    if (!frm)
        return;
    ResizeInProgress = true;
    if (takesPart(markerOf(frm))) {
        const QString tag = tagOf(frm);
        QWidget* frame = frameOf(frm);
        // The maximised state goes first, so that the recorded size applies to the normal window.
        if (frame->windowState() & Qt::WindowMaximized)
            frame->setWindowState(frame->windowState() & ~Qt::WindowMaximized);
        frame->resize(field(tag, 6, 5), field(tag, 1, 5));
        for (QWidget* control : taggedControls(frm)) {
            const ControlLayout c = recordedLayout(tagOf(control));
            control->setGeometry(c.left, c.top, c.width, c.height);
        }
    }
    ResizeInProgress = false;
}

} // namespace modResizer
