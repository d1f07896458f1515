/*
 * Supplies toolbar icons that are painted on demand instead of loaded from image files. Icon asks
 * the desktop theme first and passes a DrawnIcon as the fallback. The engine paints in a 32 by 32
 * grid scaled to the size asked for, and pixmap goes through the same paint, so both routes give
 * the same picture.
 */
#include "PreviewIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace PreviewIcons {
namespace {

class DrawnIcon : public QIconEngine {
public:
    explicit DrawnIcon(Picture picture) : m_picture(picture) {}
    QIconEngine* clone() const override { return new DrawnIcon(m_picture); }

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The caller's painter gets its transform, pen and brush back at the restore below.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(rect.topLeft());
        // All coordinates below are in 32nds of the target: at 16 pixels the scale is 0.5 and the
        // printer's 24-unit body becomes 12 pixels wide.
        p->scale(rect.width() / 32.0, rect.height() / 32.0);
        const bool off = mode == QIcon::Disabled;
        const QColor ink = off ? QColor(150, 150, 150) : QColor(50, 50, 60);
        const QColor paper = off ? QColor(235, 235, 235) : QColor(255, 255, 255);
        p->setPen(QPen(ink, 1.5));
        switch (m_picture) {
        case Picture::Print:
            p->setBrush(paper);
            p->drawRect(QRectF(9, 4, 14, 9));
            p->setBrush(off ? QColor(200, 200, 200) : QColor(120, 130, 150));
            p->drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
            p->setBrush(paper);
            // Drawn after the body, which ends at y 23, so the sheet from 19 to 28 covers its
            // lower edge.
            p->drawRect(QRectF(9, 19, 14, 9));
            p->drawLine(QPointF(12, 23), QPointF(20, 23));
            p->drawLine(QPointF(12, 26), QPointF(20, 26));
            break;
        case Picture::PageSetup:
            p->setBrush(paper);
            p->drawRect(QRectF(7, 3, 18, 26));
            p->setPen(QPen(off ? ink : QColor(40, 100, 200), 1, Qt::DashLine));
            p->drawRect(QRectF(10, 7, 12, 18));
            break;
        case Picture::MapPicture: {
            p->setBrush(paper);
            p->drawRect(QRectF(3, 6, 26, 20));
            QPainterPath land;
            land.moveTo(8, 22);
            land.cubicTo(9, 15, 15, 18, 16, 11);
            land.cubicTo(20, 12, 23, 17, 24, 22);
            land.closeSubpath();
            p->setBrush(off ? QColor(200, 200, 200) : QColor(90, 160, 90));
            p->drawPath(land);
            break;
        }
        }
        p->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pm(size);
        // A new pixmap's content is undefined; without this the background would show garbage.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

private:
    Picture m_picture;
};

} // namespace

QIcon Icon(Picture picture)
{
    const char* theme = picture == Picture::Print ? "document-print"
                        : picture == Picture::PageSetup ? "document-page-setup"
                                                        : "image-x-generic";
    // QIcon takes ownership of the engine, so nothing here deletes it.
    return QIcon::fromTheme(QString::fromLatin1(theme), QIcon(new DrawnIcon(picture)));
}

} // namespace PreviewIcons
