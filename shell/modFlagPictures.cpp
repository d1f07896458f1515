/*
 * Paints small flags with plain rectangles and lines, scaled to the size asked for. LanguageFlag
 * picks the design by number, and its helpers paint into the rectangle they are given; a grey
 * outline goes on last, over the design.
 */
#include "modFlagPictures.h"

#include <QPainter>

namespace modFlagPictures {
namespace {

void stripes(QPainter& p, const QRect& r, std::initializer_list<QColor> colours, bool vertical)
{
    const int n = int(colours.size());
    int i = 0;
    for (const QColor& c : colours) {
        // Starts are computed from the full width, so rounding does not add up: width 32 in three
        // bands starts at 0, 10 and 21. The extra pixel closes gaps left by the division, the next
        // band paints over it, and the picture's edge clips the last one.
        const QRect band = vertical ? QRect(r.left() + r.width() * i / n, r.top(), r.width() / n + 1, r.height())
                                    : QRect(r.left(), r.top() + r.height() * i / n, r.width(), r.height() / n + 1);
        p.fillRect(band, c);
        ++i;
    }
}

void unionFlag(QPainter& p, const QRect& r)
{
    // The order matters, as each layer covers the one before: field, white diagonals, red
    // diagonals, white cross, red cross. At height 20 the diagonals are 5 and 2 wide, the crosses
    // 6 and 3.
    p.fillRect(r, QColor(0x01, 0x21, 0x69));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, r.height() / 4.0));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(QColor(0xc8, 0x10, 0x2e), r.height() / 10.0));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = r.height() / 3;
    p.fillRect(QRect(r.center().x() - w / 2, r.top(), w, r.height()), Qt::white);
    p.fillRect(QRect(r.left(), r.center().y() - w / 2, r.width(), w), Qt::white);
    const int red = w * 3 / 5;
    p.fillRect(QRect(r.center().x() - red / 2, r.top(), red, r.height()), QColor(0xc8, 0x10, 0x2e));
    p.fillRect(QRect(r.left(), r.center().y() - red / 2, r.width(), red), QColor(0xc8, 0x10, 0x2e));
}

} // namespace

QPixmap LanguageFlag(int language, const QSize& size)
{
    if (language < 1 || language > 5)
        return {};
    // A new pixmap has undefined content, so each case must cover the whole rectangle.
    QPixmap flag(size);
    QPainter p(&flag);
    const QRect r(QPoint(0, 0), size);
    switch (language) {
    case 1:
        stripes(p, r, {QColor(0x00, 0x92, 0x46), Qt::white, QColor(0xce, 0x2b, 0x37)}, true);
        break;
    case 2:
        unionFlag(p, r);
        break;
    case 3:
        stripes(p, r, {QColor(0x00, 0x23, 0x95), Qt::white, QColor(0xed, 0x29, 0x39)}, true);
        break;
    case 4:
        stripes(p, r, {Qt::black, QColor(0xdd, 0x00, 0x00), QColor(0xff, 0xce, 0x00)}, false);
        break;
    case 5:
        p.fillRect(r, QColor(0xaa, 0x15, 0x1b));
        // At height 20 the middle band starts at 5 and is 10 high.
        p.fillRect(QRect(0, size.height() / 4, size.width(), size.height() / 2), QColor(0xf1, 0xbf, 0x00));
        break;
    }
    p.setPen(QColor(0x60, 0x60, 0x60));
    // A one pixel outline reaches one pixel beyond the rectangle's size, so 30 by 20 is drawn as
    // 29 by 19 to keep the right and bottom edges inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    return flag;
}

} // namespace modFlagPictures
