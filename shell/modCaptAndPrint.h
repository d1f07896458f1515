#pragma once
#include <QPixmap>

class QWidget;

// Pictures of what a window shows, for the print preview and the clipboard.
namespace modCaptAndPrint {

// The map area of the main window: below its title panel and above its toolbar,
// as wide as the map control. A null picture when there is nothing to capture.
QPixmap CaptureFormArea(QWidget* mainWindow);

// The given rectangle (pixels) of a window as the window draws it; with
// clientArea false the rectangle is taken relative to the window frame.
QPixmap CaptureWindow(QWidget* window, bool clientArea, int left, int top, int width, int height);

// Puts the picture on the clipboard; a null picture or a missing clipboard is
// reported to the user and gives false.
bool CopyPictureToClipboard(const QPixmap& picture);

}
