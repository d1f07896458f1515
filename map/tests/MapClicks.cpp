/*
 * Finds a point that really belongs to an area button and plays mouse messages there straight into
 * the control's view, without going through Qt's mouse events.
 */
#include "MapClicks.h"

#include <CQuennaCtrl.h>
#include <QuennaCore.h>
#include <QuennaView.h>

namespace MapClicks {

// The rectangle only bounds the search; IsInsideButton decides, as an area need not fill its
// rectangle. An empty rectangle runs no loop and gives nullopt.
std::optional<QPoint> PointInside(CQuennaCtrl& map, const QString& button)
{
    const int x0 = map.GetButtonX(button), y0 = map.GetButtonY(button);
    const int w = map.GetButtonWidth(button), h = map.GetButtonHeight(button);
    // Rows from the middle outwards in steps that visit every row once.
    for (int dy = h / 2, step = 0; step < h; ++step, dy = (dy + 7) % h) {
        for (int dx = 0; dx < w; ++dx) {
            // Columns start in the middle and wrap: for w = 10 they run 5 to 9, then 0 to 4.
            const QPoint p(x0 + (w / 2 + dx) % w, y0 + dy);
            if (map.IsInsideButton(short(p.x()), short(p.y())).compare(button, Qt::CaseInsensitive) == 0)
                return p;
        }
    }
    return std::nullopt;
}

void Click(CQuennaCtrl& map, const QPoint& p)
{
    QuennaView& view = map.core().view();
    view.mouseMessage(QuennaView::Mouse::Move, 0, p.x(), p.y());
    view.mouseMessage(QuennaView::Mouse::LeftDown, 1, p.x(), p.y());
    view.mouseMessage(QuennaView::Mouse::LeftUp, 0, p.x(), p.y());
}

void DoubleClick(CQuennaCtrl& map, const QPoint& p)
{
    // Click supplies the first press and release; LeftDouble then takes the place of the second
    // press.
    Click(map, p);
    QuennaView& view = map.core().view();
    view.mouseMessage(QuennaView::Mouse::LeftDouble, 1, p.x(), p.y());
    view.mouseMessage(QuennaView::Mouse::LeftUp, 0, p.x(), p.y());
}

void RightClick(CQuennaCtrl& map, const QPoint& p)
{
    QuennaView& view = map.core().view();
    view.mouseMessage(QuennaView::Mouse::Move, 0, p.x(), p.y());
    view.mouseMessage(QuennaView::Mouse::RightDown, 2, p.x(), p.y());
    view.mouseMessage(QuennaView::Mouse::RightUp, 0, p.x(), p.y());
}

} // namespace MapClicks
