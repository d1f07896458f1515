/*
 * Draws a rectangle of a window into a picture and puts pictures on the clipboard. CaptureFormArea
 * works out its rectangle from two child widgets found by object name and leaves the drawing to
 * CaptureWindow, whose size check therefore covers both. Failure travels as a null picture, which
 * CopyPictureToClipboard turns into a message.
 */
#include "modCaptAndPrint.h"

#include "modShellTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QWidget>

namespace modCaptAndPrint {

QPixmap CaptureFormArea(QWidget* mainWindow)
{
    if (!mainWindow)
        return {};
    // The client area between the title panel and the toolbar holds the child windows.
    const QWidget* client = mainWindow->findChild<QWidget*>(QStringLiteral("MDIClient"));
    const QWidget* map = mainWindow->findChild<QWidget*>(QStringLiteral("qnsMap"));
    if (!client || !map)
        return {};
    const QPoint origin = client->mapTo(mainWindow, QPoint(2, 2));
    // A client area of 50 pixels or less gives a height of zero or below, which CaptureWindow
    // answers with a null picture.
    return CaptureWindow(mainWindow, true, origin.x(), origin.y(), map->width(), client->height() - 50);
}

QPixmap CaptureWindow(QWidget* window, bool clientArea, int left, int top, int width, int height)
{
    if (!window || width <= 0 || height <= 0)
        return {};
    QPoint origin(left, top);
    if (!clientArea) {
        // Relative to the frame: take off the frame's own margins.
        origin -= window->mapToGlobal(QPoint(0, 0)) - window->frameGeometry().topLeft();
    }
    // grab counts from the window's own top left corner without the frame, hence the correction
    // above.
    return window->grab(QRect(origin, QSize(width, height)));
}

bool CopyPictureToClipboard(const QPixmap& picture)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (picture.isNull() || !clipboard) {
        modShellTexts::ShowShellMessage(modShellTexts::ClipboardFailed);
        return false;
    }
    clipboard->setPixmap(picture);
    return true;
}

} // namespace modCaptAndPrint
