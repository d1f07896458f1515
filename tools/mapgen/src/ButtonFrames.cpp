/*
 * Draws the frames of the area buttons and the legend of the share classes. buildButtonStrip
 * chooses the colours and makes one tall picture, which paintLook and paintMask fill frame by
 * frame. Every frame covers the same bounds taken from the raster, so the mask lines up with the
 * looks. Coloured pixels are averaged from subpixels, while the mask is decided by the owner at
 * map resolution.
 */
#include "ButtonFrames.h"
#include "MapColours.h"

#include <QPainter>

namespace mapgen {

namespace {

// One frame: the area in the given colour, the border lines, its neighbours as they
// normally look (on a statistic map, whose neighbours' classes are not known yet, in
// the same colour) and the panel around it, averaged over the subpixels for smooth edges.
void paintLook(const AreaRaster& raster, int area, const QRect& box, const QColor& look,
               const QVector<QColor>& fills, bool statistic, QImage& strip, int frame)
{
    const int s = AreaRaster::Supersample;
    const QRgb borderRgb = (statistic ? MapColours::statisticBorder() : MapColours::border()).rgb();
    const QRgb lookRgb = look.rgb();
    const QRgb back = MapColours::background().rgb();
    for (int y = 0; y < box.height(); ++y) {
        // Frames are stacked by height: in a box 30 pixels high, frame 2 starts at row 60 of the
        // strip.
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(frame * box.height() + y));
        for (int x = 0; x < box.width(); ++x) {
            const int px = box.x() + x, py = box.y() + y;
            if (raster.owner(px, py) != area + 1) {
                line[x] = back; // outside the mask: never shown, kept plain to pack well
                continue;
            }
            int r = 0, g = 0, b = 0;
            for (int sy = py * s; sy < (py + 1) * s; ++sy) {
                for (int sx = px * s; sx < (px + 1) * s; ++sx) {
                    // Borders are tested first, so the line stays visible on whichever area it
                    // falls. Ids start at 1, hence fills[id - 1] for a neighbour; id 0 is the
                    // panel outside the areas.
                    const int id = raster.subId(sx, sy);
                    QRgb c;
                    if (id && raster.subBorder(sx, sy))
                        c = borderRgb;
                    else if (id == area + 1 || (id && statistic))
                        c = lookRgb;
                    else if (id)
                        c = fills[id - 1].rgb();
                    else
                        c = back;
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            // Adding half the divisor rounds to nearest instead of down. With 16 subpixels, eight
            // at 255 and eight at 0 sum to 2040, and (2040 + 8) / 16 gives 128.
            const int n = s * s;
            line[x] = qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n);
        }
    }
}

// Black marks the pixels the area owns, white the rest. The test is the same as in paintLook, so
// the white pixels are exactly those left in the plain background colour there.
void paintMask(const AreaRaster& raster, int area, const QRect& box, QImage& strip, int frame)
{
    for (int y = 0; y < box.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(strip.scanLine(frame * box.height() + y));
        for (int x = 0; x < box.width(); ++x)
            line[x] = raster.owner(box.x() + x, box.y() + y) == area + 1 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
}

} // namespace

// fills needs an entry for every area of the raster, not just this one, because paintLook looks up
// the colours of neighbours too.
QImage buildButtonStrip(const AreaRaster& raster, int area, const QVector<QColor>& fills, bool statistic)
{
    const QRect box = raster.bounds(area);
    const QList<QColor> looks = statistic ? MapColours::shareClasses() : MapColours::toggleLooks(fills[area]);
    // Two frames follow the looks: with six looks the mask is frame 6, the disabled look frame 7,
    // and the strip has 8 frames.
    const int frames = int(looks.size()) + 2;
    QImage strip(box.width(), box.height() * frames, QImage::Format_RGB32);
    for (int k = 0; k < looks.size(); ++k)
        paintLook(raster, area, box, looks[k], fills, statistic, strip, k);
    paintMask(raster, area, box, strip, int(looks.size()));
    paintLook(raster, area, box, MapColours::disabledLook(fills[area]), fills, statistic, strip,
              int(looks.size()) + 1);
    return strip;
}

QImage buildLegendPicture()
{
    const QList<QColor> classes = MapColours::shareClasses();
    // A rectangle drawn with a one-pixel pen covers one pixel more than its size, so each swatch
    // takes 13 by 13 and shares its bottom line with the next. The last needs the extra row: ten
    // classes make 121.
    QImage image(13, 12 * int(classes.size()) + 1, QImage::Format_RGB32);
    image.fill(MapColours::background());
    QPainter p(&image);
    for (int k = 0; k < classes.size(); ++k) {
        p.setPen(MapColours::border());
        p.setBrush(classes[k]);
        p.drawRect(0, 12 * k, 12, 12);
    }
    return image;
}

} // namespace mapgen
