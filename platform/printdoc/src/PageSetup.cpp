/*
 * Converts between a page setup measured in twips and Qt's page layout with margins in points.
 * toPageLayout and setFromPageLayout scale the margins in opposite directions.
 */
#include "printdoc/PageSetup.h"

#include "printdoc/Units.h"

namespace printdoc {

QSizeF PageSetup::pageSize() const
{
    // From the paper's own definition: A4 is 210 x 297 mm, not the 595 x 842 points
    // QPageSize rounds it to.
    const QSizeF d = paper.definitionSize();
    QSizeF s;
    switch (paper.definitionUnits()) {
    case QPageSize::Millimeter:
        // At 25.4 mm to the inch, 210 mm gives about 11905.5 twips; the rounded 595 points would
        // give 11900.
        s = d * (TwipsPerInch / 25.4);
        break;
    case QPageSize::Inch:
        s = d * TwipsPerInch;
        break;
    case QPageSize::Point:
        s = d * TwipsPerPoint;
        break;
    default:
        s = paper.size(QPageSize::Point) * TwipsPerPoint;
    }
    // The paper's definition does not know the orientation, so landscape swaps the sides here,
    // once for all units.
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QPageLayout PageSetup::toPageLayout() const
{
    const QMarginsF m(left / TwipsPerPoint, top / TwipsPerPoint, right / TwipsPerPoint, bottom / TwipsPerPoint);
    return QPageLayout(paper, orientation, m, QPageLayout::Point);
}

void PageSetup::setFromPageLayout(const QPageLayout& layout)
{
    paper = layout.pageSize();
    orientation = layout.orientation();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    left = m.left() * TwipsPerPoint;
    top = m.top() * TwipsPerPoint;
    right = m.right() * TwipsPerPoint;
    bottom = m.bottom() * TwipsPerPoint;
}

} // namespace printdoc
