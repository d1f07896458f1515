/*
 * Switches the pointer for the whole application through Qt's override cursor, which stays until
 * ResetPointer runs.
 */
#include "modWinUtil.h"

#include <QCursor>
#include <QGuiApplication>

namespace modWinUtil {

namespace {
void setPointer(Qt::CursorShape shape)
{
    // Changing the shape in place avoids pushing a second cursor onto Qt's stack.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}
} // namespace

void ShowHourglass() { setPointer(Qt::WaitCursor); }

void ResetPointer()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void ShowCrossPointer() { setPointer(Qt::CrossCursor); }

} // namespace modWinUtil
