#pragma once
// The widget side of the display layer: the control window's mouse and key
// messages go to QuennaView, and the tool tip is a pop-up window of its own.
#include <QImage>
#include <QRect>

class CQuennaCtrl;

namespace QuennaWindow {
// Routes the widget's mouse and key events to its core's view.
void attachInput(CQuennaCtrl* control);
void showToolTip(CQuennaCtrl* control, const QRect& box, const QImage& picture);
void hideToolTip(CQuennaCtrl* control);
// The pointer lies inside the control and no other window covers it there.
bool pointerOverWindow(const CQuennaCtrl* control);
} // namespace QuennaWindow
