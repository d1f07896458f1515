// Pixel helpers of the display layer.
#include "QuennaViewSupport.h"

namespace QuennaViewSupport {

int regularFrames(const SymbolRecord& r)
{
    // Indexed by base type 0 to 10. A type outside the table counts as one frame, which makes
    // maskFrame pick frame 0.
    static const int frames[] = {0, 1, 3, 6, 2, 4, 7, 1, 2, 4, 7};
    const int t = r.baseType();
    if (t == 11 || t == 12)
        return r.frameCount;
    return (t >= 0 && t <= 10) ? frames[t] : 1;
}

QRect frameRect(const DisplayEntry& e, int k)
{
    // Stacking wins if the entry has several rows and columns. k counts from 0 and is not checked:
    // at height 20, frame 2 starts at y = 40.
    if (e.frameRows >= 2)
        return QRect(0, k * e.height, e.width, e.height);
    if (e.frameColumns >= 2)
        return QRect(k * e.width, 0, e.width, e.height);
    return QRect(0, 0, e.width, e.height);
}

bool isWhite(const QImage& img, int x, int y)
{
    if (!img.valid(x, y))
        return true; // outside the bitmap nothing belongs to the button
    if (img.format() == QImage::Format_Grayscale8)
        return img.constScanLine(y)[x] == 255;
    // The alpha byte is left out, so a white pixel counts as white whatever its opacity.
    return (img.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

bool maskHit(const SymbolRecord& r, const DisplayEntry& e, int dx, int dy)
{
    // For type 12 the point is looked up from the corner of the strip itself, not in a mask frame.
    if (r.baseType() == 12)
        return !isWhite(r.frameStrip, dx, dy);
    const QRect m = frameRect(e, maskFrame(r));
    return !isWhite(r.frameStrip, m.x() + dx, m.y() + dy);
}

void combineMasked(QImage& dst, const QPoint& at, const QImage& under, const QPoint& underAt, const QImage& picture,
                   const QRect& pictureRect, const QImage& mask, const QRect& maskRect)
{
    // The loop writes dst as 32-bit pixels, so an image of another depth is left unchanged.
    if (dst.depth() != 32)
        return;
    const QImage pic = picture.depth() == 32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    // A grey mask is kept at one byte a pixel and widened in the loop; other masks and the picture
    // are brought to 32 bits first.
    const bool grey = mask.format() == QImage::Format_Grayscale8;
    const QImage msk = (grey || mask.depth() == 32) ? mask : mask.convertToFormat(QImage::Format_RGB32);
    const bool underUsable = !under.isNull() && under.depth() == 32;
    const int w = qMin(pictureRect.width(), maskRect.width());
    const int h = qMin(pictureRect.height(), maskRect.height());
    for (int y = 0; y < h; ++y) {
        const int dy = at.y() + y, py = pictureRect.y() + y, my = maskRect.y() + y, uy = underAt.y() + y;
        // Rows and, further down, columns outside dst, picture or mask are skipped singly, so the
        // rectangles may hang over the edges.
        if (dy < 0 || dy >= dst.height() || py < 0 || py >= pic.height() || my < 0 || my >= msk.height())
            continue;
        QRgb* d = reinterpret_cast<QRgb*>(dst.scanLine(dy));
        const QRgb* sLine = reinterpret_cast<const QRgb*>(pic.constScanLine(py));
        const uchar* mLine = msk.constScanLine(my);
        const QRgb* uLine = (underUsable && uy >= 0 && uy < under.height())
                                ? reinterpret_cast<const QRgb*>(under.constScanLine(uy))
                                : nullptr;
        for (int x = 0; x < w; ++x) {
            const int dx = at.x() + x, px = pictureRect.x() + x, mx = maskRect.x() + x, ux = underAt.x() + x;
            if (dx < 0 || dx >= dst.width() || px < 0 || px >= pic.width() || mx < 0 || mx >= msk.width())
                continue;
            // Where under has no pixel, dst's own colour takes its place, so white mask pixels
            // leave that colour as it was.
            const QRgb u = (uLine && ux >= 0 && ux < under.width()) ? uLine[ux] : d[dx];
            const QRgb sp = sLine[px];
            QRgb m;
            if (grey) {
                const uchar g = mLine[mx];
                m = qRgb(g, g, g);
            } else {
                m = reinterpret_cast<const QRgb*>(mLine)[mx];
            }
            // With u = 0xF0 and sp = 0x3C the XOR is 0xCC; mask 0xFF turns it back into 0xF0, mask
            // 0 leaves 0x3C. Alpha is set apart from this, as opaque.
            d[dx] = 0xFF000000u | ((((u ^ sp) & m) ^ sp) & 0xFFFFFFu);
        }
    }
}

void copyRect(QImage& dst, const QImage& src, const QRect& rect)
{
    // Clipping to both images keeps the row copies below inside their scan lines.
    const QRect r = rect.intersected(dst.rect()).intersected(src.rect());
    if (r.isEmpty())
        return;
    // Whole rows can be copied only if both images store pixels alike; otherwise pixel() and
    // setPixel() convert each one.
    if (dst.format() == src.format() && dst.depth() == 32) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            memcpy(reinterpret_cast<QRgb*>(dst.scanLine(y)) + r.left(),
                   reinterpret_cast<const QRgb*>(src.constScanLine(y)) + r.left(), size_t(r.width()) * 4);
        return;
    }
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dst.setPixel(x, y, src.pixel(x, y));
}

namespace {
// The part of rect (placed on dst) that lies on dst and on the mask frame,
// in rect's own coordinates: loops never run over pixels that cannot change.
QRect reachable(const QRect& rect, const QImage& dst, const QImage& mask, const QRect& maskRect)
{
    // A rect at x = -5 and 20 wide covers dst columns 0 to 14, which are 5 to 19 in its own
    // coordinates.
    const QRect onDst = rect.intersected(dst.rect()).translated(-rect.topLeft());
    // The mask frame is clipped to the mask image, then moved so that its corner is (0, 0), to
    // match onDst.
    const QRect onMask = QRect(QPoint(0, 0), rect.size())
                             .intersected(mask.rect().intersected(maskRect).translated(-maskRect.topLeft()));
    return onDst.intersected(onMask);
}
} // namespace

void copyThroughMask(QImage& dst, const QImage& src, const QRect& rect, const QImage& mask, const QRect& maskRect)
{
    // If nothing overlaps, part is empty with its bottom above its top, and the loops do not run.
    const QRect part = reachable(rect, dst, mask, maskRect);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const int dx = rect.x() + x, dy = rect.y() + y;
            // src is read at the same coordinates as dst, so it must be laid out like dst; points
            // outside it are skipped.
            if (!src.valid(dx, dy) || isWhite(mask, maskRect.x() + x, maskRect.y() + y))
                continue;
            dst.setPixel(dx, dy, src.pixel(dx, dy));
        }
}

void fillThroughMask(QImage& dst, const QRect& rect, const QImage& mask, const QRect& maskRect, QRgb colour)
{
    const QRect part = reachable(rect, dst, mask, maskRect);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            if (isWhite(mask, maskRect.x() + x, maskRect.y() + y))
                continue;
            // The alpha bits are added here, so colour may be given without them.
            dst.setPixel(rect.x() + x, rect.y() + y, colour | 0xFF000000u);
        }
}

void invertThroughMask(QImage& dst, const QImage& src, const QRect& rect, const QImage& mask)
{
    // The whole mask image is the frame, so x and y index the mask without an offset.
    const QRect part = reachable(rect, dst, mask, mask.rect());
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const int dx = rect.x() + x, dy = rect.y() + y;
            if (!src.valid(dx, dy) || isWhite(mask, x, y))
                continue;
            // Inverting flips alpha too, so the result is cut to 24 bits and made opaque: 0x112233
            // becomes 0xEEDDCC.
            dst.setPixel(dx, dy, 0xFF000000u | (~src.pixel(dx, dy) & 0xFFFFFFu));
        }
}

void makeOpaque(QImage& img, const QRect& rect)
{
    const QRect r = rect.intersected(img.rect());
    if (img.depth() != 32)
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] |= 0xFF000000u;
    }
}

PointerState& pointer()
{
    // Built on the first call and kept until the process ends; callers change this one object
    // through the reference.
    static PointerState state;
    return state;
}

} // namespace QuennaViewSupport
