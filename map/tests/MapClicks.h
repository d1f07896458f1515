#pragma once
// The user's clicks on the map control, sent as the control's own mouse messages,
// for the tests of the map window and the screenshots.
#include <QPoint>
#include <QString>

#include <optional>

class CQuennaCtrl;

namespace MapClicks {

// A point of the control inside the named area button (letter case ignored),
// searched from the middle of its rectangle; nothing when no point is.
std::optional<QPoint> PointInside(CQuennaCtrl& map, const QString& button);

// The pointer moves to p, then a left click (down, up).
void Click(CQuennaCtrl& map, const QPoint& p);
// A left click, then the double click that follows it.
void DoubleClick(CQuennaCtrl& map, const QPoint& p);
// The pointer moves to p, then a right click.
void RightClick(CQuennaCtrl& map, const QPoint& p);

} // namespace MapClicks
