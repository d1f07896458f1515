/*
 * Sets the application-wide pointer through Qt's override cursor stack and centres windows on
 * their screen.
 */
#include "modWinUtil.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace modWinUtil {

namespace {
void setPointer(Qt::CursorShape shape)
{
    // Changing the top entry instead of pushing another keeps repeated calls from piling up.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}
} // namespace

void ShowHourglass() { setPointer(Qt::WaitCursor); }

void ResetPointer()
{
    // Empties the whole stack, including entries pushed elsewhere.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void ShowCrossPointer() { setPointer(Qt::CrossCursor); }

void CenterForm(QWidget* frm)
{
    if (!frm)
        return;
    QScreen* screen = frm->screen() ? frm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = frm->frameGeometry().size();
    // The area's own left and top count because a screen need not start at (0, 0).
    frm->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

} // namespace modWinUtil
