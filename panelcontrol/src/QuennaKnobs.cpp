// Knob and meter pointers drawn over their dial, and the knob's stepping
// while the ramp repeats.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaText.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

using namespace QuennaText;

namespace {
// The original's single-precision degree factor, a little above pi / 180.
const double kRadians = double(0.017453333f);

struct Dial {
    int cx, cy, a1, a2, mn, mx;
    QColor colour;
    // Guards angleOf() against a zero divisor. a1 may be larger than a2; the pointer then turns
    // anticlockwise as the value grows.
    bool usable() const { return a1 != a2 && mx > mn; }
};

Dial readDial(const QString& def)
{
    auto f = [&def](int n) { return atoi(field(def, n, QStringLiteral(","))); };
    Dial d{f(1), f(2), f(3), f(4), f(5), f(6), toQColor(rgb(f(8), f(9), f(10)))};
    return d;
}

// Cuts towards zero, so 7.9 gives 7 and -7.9 gives -7. The bound keeps the conversion to int
// defined for huge results, and infinity or NaN becomes 0.
int tr(double v) { return std::isfinite(v) ? int(qBound(-1e9, v, 1e9)) : 0; }
double sinD(double deg) { return std::sin(deg * kRadians); }
double cosD(double deg) { return std::cos(deg * kRadians); }

// Maps the value linearly onto the arc: with range 0 to 100 and angles -150 to 150, a value of 25
// gives 0.25 * 300 - 150 = -75 degrees. Call it after usable() has held.
double angleOf(const Dial& d, int value)
{
    return double(value - d.mn) / double(d.mx - d.mn) * double(d.a2 - d.a1) + d.a1;
}

void fillPolygon(QImage& device, const QPolygon& poly, const QColor& colour)
{
    QPainter p(&device);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(poly);
}
} // namespace

void QuennaView::drawKnobNeedle(QImage& device, const DisplayEntry& e, SymbolRecord& r)
{
    const QString def = item(r.attributeText, QStringLiteral("Knob"));
    const Dial d = readDial(def);
    if (!d.usable())
        return;
    // The bounded value is written back to the record, so drawing can change it. stepKnob() leaves
    // the dial's limits to this line.
    r.value = qBound(d.mn, r.value, d.mx);
    const double A = angleOf(d, r.value);
    const int radius = atoi(field(def, 11, QStringLiteral(",")));
    const int s = atoi(field(def, 12, QStringLiteral(",")));
    // Angle 0 points up and angles grow clockwise, hence sine for x and a subtracted cosine for y,
    // which runs downwards. At A = 0 and radius 20 the tip lies 20 pixels above the centre.
    const QPoint P(e.x + d.cx + tr(radius * sinD(A)), e.y + d.cy - tr(radius * cosD(A)));
    const QPoint c1 = P + QPoint(tr(s * sinD(A + 150)), -tr(s * cosD(A + 150)));
    const QPoint c2 = P + QPoint(tr(s * sinD(A + 210)), -tr(s * cosD(A + 210)));
    fillPolygon(device, QPolygon({P, c1, c2}), d.colour);
}

void QuennaView::drawMeterNeedle(QImage& device, const DisplayEntry& e, SymbolRecord& r)
{
    const QString def = item(r.attributeText, QStringLiteral("Meter"));
    const Dial d = readDial(def);
    if (!d.usable())
        return;
    auto f = [&def](int n) { return atoi(field(def, n, QStringLiteral(","))); };
    const int R = f(11);
    const int T = qMin(f(12), R);
    // Field 13 of 0 gives width 1, the plain line below; 1 and 2 both give 3, and 3 gives 4.
    const int width = f(13) == 1 ? 3 : f(13) + 1;
    const int head = f(14);
    const int tailLine = f(15);
    r.value = qBound(d.mn, r.value, d.mx);
    const double A = angleOf(d, r.value);
    const QPoint o(e.x, e.y);
    const QPoint P = o + QPoint(d.cx + tr(R * sinD(A)), d.cy - tr(R * cosD(A)));
    // A non-zero tailLine ends the pointer on that horizontal line of the symbol; the tangent
    // gives the x where the pointer's axis crosses it. Near 90 degrees the result is huge and tr()
    // bounds it.
    const QPoint Q = tailLine == 0
                         ? o + QPoint(d.cx + tr(T * sinD(A)), d.cy - tr(T * cosD(A)))
                         : o + QPoint(d.cx + tr(std::tan(A * kRadians) * double(d.cy - tailLine)), tailLine);
    if (width == 1) {
        QPainter p(&device);
        p.setPen(QPen(d.colour, 1));
        p.drawLine(P, Q);
        return;
    }
    // 0.5236 is 30 degrees in radians. Dividing by its cosine makes the slanted sides long enough
    // for the head to measure exactly head pixels along the axis, level with B.
    const double Lc = head / std::cos(0.5236);
    const QPoint h1 = P + QPoint(tr(Lc * sinD(A + 150)), -tr(Lc * cosD(A + 150)));
    const QPoint h2 = P + QPoint(tr(Lc * sinD(A + 210)), -tr(Lc * cosD(A + 210)));
    const QPoint B = o + QPoint(d.cx + tr((R - head) * sinD(A)), d.cy - tr((R - head) * cosD(A)));
    const QPoint h(tr(width * 0.5 * sinD(A + 90)), -tr(width * 0.5 * cosD(A + 90)));
    const QPoint k(tr(width * 0.5 * sinD(A + 270)), -tr(width * 0.5 * cosD(A + 270)));
    // The corners run round the outline: tip, one side of the head, down the shaft, across the
    // tail and back up. Another order would make the edges cross.
    fillPolygon(device, QPolygon({P, h1, B + h, Q + h, Q + k, B + k, h2}), d.colour);
}

void QuennaView::stepKnob(SymbolRecord& r)
{
    const Dial d = readDial(item(r.attributeText, QStringLiteral("Knob")));
    const int direction = (m_keyFlags & 2) ? 1 : -1;
    if (d.mn < d.mx) {
        // One step is a fiftieth of the range but at least 1: 0 to 1000 moves by 20, 0 to 30 by 1.
        // The difference is taken in 64 bits because it can exceed an int.
        int step = int((qint64(d.mx) - d.mn) / 50);
        if (step == 0)
            step = 1;
        r.value = int(qBound<qint64>(qint64(INT_MIN), qint64(r.value) + direction * step, qint64(INT_MAX)));
    }
    const int pos = c.m_display.find(r.key);
    if (pos > 0)
        drawResting(pos);
}
