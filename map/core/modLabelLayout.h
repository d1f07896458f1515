#pragma once
// Where the numeric labels of the percentage and value views go, so that every
// one drawn can be read: no label overlaps another label, another label's leader
// line, an obstacle (the legend) or the edge of the map. A label stands where the
// area's geometry puts it when that place is free; else further out along its
// leader line; else around its area at growing distances; each first in the
// largest font, then in the smaller ones. A label that finds no place is left
// out (its figure is still in the grid). The larger figures are placed first, so
// the smallest give way.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace modLabelLayout {

// One area's label as the value views ask for it, in the map's pixels.
struct LabelRequest {
    QPoint lineStart;   // where the leader line leaves the area
    QPoint lineEnd;     // where the area's geometry ends it
    QPoint textGap;     // the text's top left from the end of the line
    double weight = 0;  // the figure: larger ones are placed first
    QList<QSize> sizes; // the label's box in each font, largest first
};

struct PlacedLabel {
    int request = -1; // index of its request
    int fontStep = 0; // index into the request's sizes
    QPoint lineStart;
    QPoint lineEnd; // where its leader line now ends
    QRect box;      // the label's box; the text starts at its top left
};

// The labels that found a place, in placing order (largest figure first).
QList<PlacedLabel> PlaceLabels(const QList<LabelRequest>& requests, const QRect& bounds, const QList<QRect>& obstacles);

// Whether the segment from a to b touches the rectangle.
bool SegmentTouches(const QPoint& a, const QPoint& b, const QRect& r);

} // namespace modLabelLayout
