#include "modPictures.h"

#include "modResource.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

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

namespace {

// A map pin 50 wide and 66 high with its top left corner at (x, 0).
void drawPin(QPainter& p, qreal x)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pin;
    pin.moveTo(x + 25, 66);
    pin.cubicTo(x + 8, 44, x, 34, x, 25);
    pin.arcTo(x, 0, 50, 50, 180, -180);
    pin.cubicTo(x + 50, 34, x + 42, 44, x + 25, 66);
    QLinearGradient fill(x, 0, x + 50, 66);
    fill.setColorAt(0, QColor(0x1f, 0x5f, 0xbf));
    fill.setColorAt(1, QColor(0x00, 0x00, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(pin);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x + 25, 25), 10, 10);
}

} // namespace

QPixmap ProgramLogo()
{
    QPixmap logo = BitmapOrNone(4);
    if (!logo.isNull())
        return logo;
    // 200 × 74, like the logo bitmap: a map pin beside the product name.
    logo = QPixmap(200, 74);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    drawPin(p, 12);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x00, 0x00, 0x80));
    p.drawText(QRect(70, 0, 130, 74), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Orvalis"));
    return logo;
}

QIcon ProgramIcon()
{
    QPixmap icon(66, 66);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    drawPin(p, 8);
    p.end();
    return QIcon(icon);
}

} // namespace modPictures
