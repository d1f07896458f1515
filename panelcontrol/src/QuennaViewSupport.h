#pragma once
// Pixel helpers shared by the files of the display layer: frames of a strip,
// masks, the mask combination of the raster operations, and process-wide
// pointer state.
#include "QuennaDisplay.h"
#include "QuennaSymbols.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace QuennaViewSupport {

// Regular frames of a base type; types 11 and 12 take the record's count.
int regularFrames(const SymbolRecord& r);
// Frame k of a strip laid out as the entry says (stacked or side by side).
QRect frameRect(const DisplayEntry& e, int k);
// The mask frame of a masked type (the last regular frame).
inline int maskFrame(const SymbolRecord& r) { return regularFrames(r) - 1; }
// A mask pixel is transparent when it is white.
bool isWhite(const QImage& img, int x, int y);
// A button's mask pixel at a point relative to its top-left corner; true
// where it belongs to the button (base types 7-12).
bool maskHit(const SymbolRecord& r, const DisplayEntry& e, int dx, int dy);

// dst(x, y ...) = ((under XOR picture) AND mask) XOR picture, clipped to dst:
// black mask pixels show the picture, white ones what lies under it.
void combineMasked(QImage& dst, const QPoint& at, const QImage& under, const QPoint& underAt, const QImage& picture,
                   const QRect& pictureRect, const QImage& mask, const QRect& maskRect);
// Copies rect of src to the same place in dst (clipped).
void copyRect(QImage& dst, const QImage& src, const QRect& rect);
// Copies the pixels of rect of src to dst where mask (placed at rect's
// top-left, frame maskRect) is black.
void copyThroughMask(QImage& dst, const QImage& src, const QRect& rect, const QImage& mask, const QRect& maskRect);
// Sets every pixel of dst to colour where the mask at rect's top-left is black.
void fillThroughMask(QImage& dst, const QRect& rect, const QImage& mask, const QRect& maskRect, QRgb colour);
// Shows src inverted on dst where the mask (at rect's top-left) is black.
void invertThroughMask(QImage& dst, const QImage& src, const QRect& rect, const QImage& mask);
// Keeps RGB32 pixels opaque after raster operations that touch alpha.
void makeOpaque(QImage& img, const QRect& rect);

// State the original kept once per process, shared by every control.
struct PointerState {
    int lastHovered = 0;
    int downPos = 0;
    int keyState = 0;
    // movable drag
    bool armed = false;
    bool moving = false;
    QPoint grab;
    int dragPos = 0;
    // slider drag
    QString sliderKey;
    QPoint sliderGrab;
    // focus picture on the screen
    QRect focusPicture{-1, -1, 0, 0};
    int focusPicturePos = 0;
};
PointerState& pointer();

} // namespace QuennaViewSupport
