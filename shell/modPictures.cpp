/*
 * Supplies windows with bitmaps from the resources, a failed load giving a null pixmap, and with
 * an icon drawn in code.
 */
#include "modPictures.h"

#include "modResource.h"

#include <PictureDrawing.h>

#include <QPainter>

#include <exception>

namespace modPictures {

QPixmap BitmapOrNone(int id)
{
    try {
        return modResource::LoadResImage(id, modResource::vbResBitmap);
    } catch (const std::exception&) {
        return {};
    }
}

QPixmap ProgramLogo() { return BitmapOrNone(4); }

QIcon ProgramIcon()
{
    QPixmap icon(66, 66);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    // 8 + 50 + 8 = 66 centres the pin in the square.
    pictures::DrawPin(p, QRectF(8, 0, 50, 66));
    p.end();
    return QIcon(icon);
}

} // namespace modPictures
