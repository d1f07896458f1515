#pragma once
#include "AreaRaster.h"

#include <QColor>
#include <QImage>
#include <QVector>

namespace mapgen {

// Button types of the two map views: a toggle with a mask and a disabled frame for the
// interactive map; an image strip of one picture per share class, a mask and a
// disabled frame for the geographic-statistic view.
namespace ButtonType {
constexpr int ToggleMasked = 110;
constexpr int ClassStrip = 111;
constexpr int ClassCount = 10;
constexpr int ClassStripCount = ClassCount + 1; // the frame count given to AddButton: images and mask
} // namespace ButtonType

// The frames of one area button stacked top to bottom, each of the size of the area's bounds.
// plain: looks 0-5, mask, disabled. statistic: ten class images, mask, disabled.
QImage buildButtonStrip(const AreaRaster& raster, int area, const QVector<QColor>& fills, bool statistic);

// The legend picture of the share classes: ten swatches of 12 pixels, one per text line.
QImage buildLegendPicture();

} // namespace mapgen
