/*
 * Paints the two pictures in memory: a shared helper makes the shaded, framed background at the
 * height asked for, and each picture function draws its text over it. A new image is made on each
 * call.
 */
#include "PreviewPictures.h"

#include "DocumentTexts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace PreviewPictures {
namespace {

constexpr int Width = 481;
// 96 dots per inch / 0.0254 metres per inch = 3779.5, rounded up.
constexpr int DotsPerMeter96 = 3780;

QImage greyPicture(int height)
{
    QImage picture = atScreenResolution(QImage(Width, height, QImage::Format_RGB32));
    QPainter p(&picture);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0xe4, 0xe4, 0xe4));
    shade.setColorAt(1, QColor(0xb8, 0xb8, 0xb8));
    p.fillRect(picture.rect(), shade);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // drawRect() reaches one pixel beyond the rectangle's width and height, so without the -1 the
    // right and bottom lines would fall outside the picture.
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    p.end();
    return picture;
}

} // namespace

QImage atScreenResolution(QImage picture)
{
    // The picture is a copy, so the caller's own keeps its resolution.
    picture.setDotsPerMeterX(DotsPerMeter96);
    picture.setDotsPerMeterY(DotsPerMeter96);
    return picture;
}

QImage sourceStrip()
{
    QImage picture = greyPicture(29);
    QPainter p(&picture);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x40, 0x40, 0x40));
    // In the upper part: the map covers the strip's last pixels.
    p.drawText(QRect(10, 2, picture.width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter, SourceText);
    p.end();
    return picture;
}

QImage titleBanner()
{
    QImage picture = greyPicture(51);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(32);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    const QRect box = picture.rect();
    p.setPen(QColor(0xff, 0xff, 0xff));
    // The white text goes first, 2 pixels right and down, as a shadow for the dark text drawn over
    // it.
    p.drawText(box.translated(2, 2), Qt::AlignCenter, QStringLiteral("Orvalis"));
    p.setPen(QColor(0x30, 0x30, 0x60));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("Orvalis"));
    p.end();
    return picture;
}

} // namespace PreviewPictures
