// A slider thumb dragged along its track: the place is held on the track and
// turned into the value.
#include "QuennaView.h"

#include "QuennaCore.h"
#include "QuennaGeometry.h"
#include "QuennaText.h"

#include <cmath>

using namespace QuennaText;

namespace {
// Cuts the fraction toward zero. The limits come before the cast because converting an
// out-of-range double to int is undefined; NaN and infinity give 0.
int truncated(double v)
{
    return std::isfinite(v) ? int(qBound(-2147483648.0, v, 2147483647.0)) : 0;
}
} // namespace

// Moves the dragged point onto the track and stores place and value in r; x and y are changed for
// the caller too. On a level track from 0 to 100 with values 0 to 50, x = 30 gives 30 / 100 * 50 =
// 15.
bool QuennaView::correctSliderDrag(SymbolRecord& r, int& x, int& y)
{
    const QString def = item(r.attributeText, QStringLiteral("Slider"));
    auto f = [&def](int n) { return qint64(atoi(field(def, n, QStringLiteral(",")))); };
    qint64 x1 = f(1), y1 = f(2), x2 = f(3), y2 = f(4);
    const qint64 mn = f(5), mx = f(6);
    // A relative track is measured from the record named in the third part of Name; if that record
    // is not found, the coordinates are used as they stand.
    if (r.hasFlag(QuennaFlag::Relative)) {
        const QString base = trim(field(item(r.attributeText, QStringLiteral("Name")), 3, QStringLiteral(";")));
        if (const SymbolRecord* b = c.m_model.findRecord(base)) {
            x1 += b->x;
            x2 += b->x;
            y1 += b->y;
            y2 += b->y;
        }
    }
    qint64 px = x, py = y;
    if (x1 != x2)
        px = qBound(qMin(x1, x2), px, qMax(x1, x2));
    if (y1 != y2)
        py = qBound(qMin(y1, y2), py, qMax(y1, y2));
    const double range = double(mx - mn);
    qint64 value = mn;
    auto followY = [&] { value = truncated(double(py - y1) / double(y2 - y1) * range + double(mn)); };
    auto followX = [&] { value = truncated(double(px - x1) / double(x2 - x1) * range + double(mn)); };
    if (x1 == x2) {
        px = x1;
        if (y1 == y2) {
            py = y1;
            value = mn;
        } else {
            followY();
        }
    } else if (y1 == y2) {
        py = y1;
        followX();
    } else {
        const qint64 dx = x2 - x1, dy = y2 - y1;
        // On a slanted track the longer axis sets the value and the other coordinate is computed
        // from it; at equal lengths y leads.
        if (std::llabs(dy) < std::llabs(dx)) {
            followX();
            py = truncated(double(y1) + double(px - x1) * double(dy) / double(dx));
        } else {
            followY();
            px = truncated(double(x1) + double(py - y1) * double(dx) / double(dy));
        }
    }
    r.x = x = QuennaGeometry::boundedCoordinate(px);
    r.y = y = QuennaGeometry::boundedCoordinate(py);
    r.value = int(qBound<qint64>(qint64(INT_MIN), value, qint64(INT_MAX)));
    return true;
}
