#pragma once
// Scripts may give any 32-bit number as a position or a size. Rectangles and
// shapes built from them are kept inside a range where Qt's int arithmetic
// (right = x + width - 1, adjusted(), width()) cannot overflow; anything that
// far out lies off every panel anyway.
#include <QRect>
#include <QtGlobal>

namespace QuennaGeometry {

inline constexpr qint64 kCoordinateLimit = qint64(1) << 24;

inline int boundedCoordinate(qint64 v)
{
    return int(qBound(-kCoordinateLimit, v, kCoordinateLimit));
}

// QRect(x, y, w, h) with each value bounded first.
inline QRect boundedRect(qint64 x, qint64 y, qint64 w, qint64 h)
{
    return QRect(boundedCoordinate(x), boundedCoordinate(y), boundedCoordinate(w), boundedCoordinate(h));
}

} // namespace QuennaGeometry
