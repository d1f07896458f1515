/*
 * Paints the demo panel's bitmaps with QPainter and returns them as 32-bit images without alpha.
 * The functions keep no state between calls, so a picture depends on nothing but its arguments. A
 * picture with several frames is one tall image in which frame k starts k frame heights down, so
 * the frame count has to agree with whatever plays the strip. The two masked pictures carry the
 * mask as a last frame of equal size, black shape on white ground. Several sizes and positions
 * here are repeated as plain numbers in main.cpp, and the two must change together.
 */
#include "DemoPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace DemoPictures {

namespace {
// A new QImage of a given size holds undefined pixels, so the fill also settles what shows
// wherever nothing is painted later.
QImage blank(int w, int h, const QColor& fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// The sunken look comes from swapping the ends of the gradient: the light colour moves to the
// bottom edge.
void face(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom, bool sunken)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, sunken ? bottom : top);
    g.setColorAt(1, sunken ? top : bottom);
    p.setPen(QPen(QColor(40, 50, 70), 1));
    p.setBrush(g);
    // A one-pixel pen straddles its path, so the half-pixel inset puts the outline on whole
    // pixels. A 90 wide frame gets a path from 0.5 to 89.5, and the stroke stays out of the
    // neighbouring frames.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}
} // namespace

// Frame k splits into a set (k >= 3 is the amber "on" set) and a look (k % 3). Frame 4 is thus
// "on" with look 1, pointer over. Three frames make a plain button, six a toggle.
QImage pushButton(int w, int h, int frames)
{
    QImage img = blank(w, h * frames, QColor(220, 226, 236));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < frames; ++k) {
        const QRect r(0, k * h, w, h);
        const bool on = k >= 3;
        const int look = k % 3;
        QColor top = on ? QColor(255, 214, 120) : QColor(236, 242, 252);
        QColor bottom = on ? QColor(226, 150, 40) : QColor(160, 178, 208);
        if (look == 1) {
            top = top.lighter(112);
            bottom = bottom.lighter(115);
        }
        face(p, r, top, bottom, look == 2);
    }
    return img;
}

QImage roundButton(int d)
{
    QImage img = blank(d, d * 4, Qt::white);
    QPainter p(&img);
    const QColor colours[] = {QColor(70, 140, 90), QColor(90, 190, 120), QColor(40, 100, 60)};
    for (int k = 0; k < 3; ++k) {
        QRadialGradient g(QPointF(d * 0.35, k * d + d * 0.35), d * 0.7);
        g.setColorAt(0, colours[k].lighter(160));
        g.setColorAt(1, colours[k]);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // Same rectangle size, no pen and no smoothing, just like the mask frame below, so that
        // disc and mask cover the same pixels. Smoothing only one of them would leave a fringe at
        // the edge.
        p.drawEllipse(QRect(0, k * d, d - 1, d - 1));
    }
    // The mask: black where the button is (drawn without smoothing so that
    // it stays two-coloured).
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(0, 3 * d, d - 1, d - 1));
    return img;
}

QImage dial(int d)
{
    QImage img = blank(d, d, QColor(205, 212, 224));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(d * 0.4, d * 0.4), d * 0.6);
    g.setColorAt(0, QColor(250, 250, 252));
    g.setColorAt(1, QColor(150, 160, 180));
    p.setPen(QPen(QColor(60, 70, 90), 2));
    p.setBrush(g);
    p.drawEllipse(QRectF(3, 3, d - 6, d - 6));
    p.setPen(QPen(QColor(60, 70, 90), 2));
    // Angles count clockwise from straight up, hence sine for x and minus cosine for y. Steps of
    // 27 from -135 to 135 give 11 marks; for d = 80 the one at 0 runs from (40, 6) to (40, 12).
    for (int a = -135; a <= 135; a += 27) {
        const double r = qDegreesToRadians(double(a));
        p.drawLine(QPointF(d / 2 + std::sin(r) * (d / 2 - 6), d / 2 - std::cos(r) * (d / 2 - 6)),
                   QPointF(d / 2 + std::sin(r) * (d / 2 - 12), d / 2 - std::cos(r) * (d / 2 - 12)));
    }
    return img;
}

QImage meterFace(int w, int h)
{
    QImage img = blank(w, h, QColor(205, 212, 224));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 70, 90), 2));
    p.setBrush(QColor(252, 248, 232));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 6, 6);
    // The centre of the scale, 10 pixels above the bottom edge: (70, 70) for the 140 by 80 face.
    // SetMeter in main.cpp is given the same point.
    const QPointF c(w / 2.0, h - 10.0);
    for (int a = -60; a <= 60; a += 15) {
        const double r = qDegreesToRadians(double(a));
        // The marks at 30, 45 and 60 degrees are red, the other six dark.
        p.setPen(QPen(a >= 30 ? QColor(200, 40, 40) : QColor(60, 70, 90), 2));
        p.drawLine(c + QPointF(std::sin(r) * (h - 22), -std::cos(r) * (h - 22)),
                   c + QPointF(std::sin(r) * (h - 32), -std::cos(r) * (h - 32)));
    }
    return img;
}

QImage sliderThumb(int w, int h)
{
    QImage img = blank(w, h, QColor(205, 212, 224));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    face(p, img.rect(), QColor(250, 250, 255), QColor(120, 140, 180), false);
    p.setPen(QColor(60, 70, 90));
    p.drawLine(w / 2, 5, w / 2, h - 6);
    return img;
}

// Only the ground is painted; the level is no part of the picture.
QImage gauge(int w, int h)
{
    QImage img = blank(w, h, QColor(60, 70, 90));
    return img;
}

QImage spinner(int d, int frames)
{
    QImage img = blank(d, d * frames, QColor(205, 212, 224));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < frames; ++k) {
        const QPointF c(d / 2.0, k * d + d / 2.0);
        for (int i = 0; i < 8; ++i) {
            // The ring of eight dots turns by 22.5 degrees, half the gap between dots, from one
            // frame to the next.
            const double r = qDegreesToRadians(45.0 * i + 45.0 * k / 2);
            // Shades run from 60 to 228. In frame 1, dot 0 gets (0 + 8 - 2) % 8 = 6, so 204. The +
            // 8 keeps the left side of % from going negative up to k = 4, enough for the four
            // frames main.cpp asks for.
            const int shade = 60 + ((i + 8 - k * 2) % 8) * 24;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(shade, shade, 230));
            p.drawEllipse(c + QPointF(std::sin(r) * d * 0.35, -std::cos(r) * d * 0.35), d * 0.09, d * 0.09);
        }
    }
    return img;
}

QImage ball(int d)
{
    QImage img = blank(d, d * 2, Qt::white);
    QPainter p(&img);
    QRadialGradient g(QPointF(d * 0.35, d * 0.35), d * 0.7);
    g.setColorAt(0, QColor(255, 220, 220));
    g.setColorAt(1, QColor(200, 30, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRect(0, 0, d - 1, d - 1));
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(0, d, d - 1, d - 1));
    return img;
}

QImage wallpaper(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(214, 222, 236));
    g.setColorAt(1, QColor(190, 200, 218));
    // Covers the whole image, which is why this one needs no blank().
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // The slider's track and the status bar's well.
    p.setPen(QPen(QColor(90, 100, 120), 1));
    p.setBrush(QColor(120, 130, 150));
    // Centred on y = 303, the middle of the 26 high thumb placed at y = 290. It ends at x = 250,
    // where the 16 wide thumb ends when its left edge is at 234.
    p.drawRoundedRect(QRectF(30, 300, 220, 6), 3, 3);
    p.setBrush(QColor(236, 240, 246));
    p.drawRoundedRect(QRectF(20, 352, w - 40, 30), 4, 4);
    p.setPen(QColor(50, 60, 80));
    QFont f;
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QPoint(30, 180), QStringLiteral("Knob"));
    p.drawText(QPoint(140, 180), QStringLiteral("Meter"));
    p.drawText(QPoint(30, 280), QStringLiteral("Slider"));
    p.drawText(QPoint(300, 280), QStringLiteral("Gauge"));
    p.drawText(QPoint(330, 100), QStringLiteral("Polygon areas"));
    return img;
}

} // namespace DemoPictures
