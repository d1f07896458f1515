#pragma once
// What the value views draw on the map after each paint: the areas' labels with
// their leader lines, placed so that each can be read (modLabelLayout), and the
// legend of the ten share classes.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class CQuennaCtrl;
class clsGeoArea;

namespace MapDecorations {

// One area of the map with the centre of its button, in the control's pixels.
struct AreaAt {
    const clsGeoArea* area = nullptr;
    QPoint centre;
};

// A label as drawn.
struct DrawnLabel {
    QString code; // the area's
    QString text;
    QRect box;
    QPoint lineStart;
    QPoint lineEnd;
};

// The labels of the areas: the percentage (percentView) or the value on a grey
// box, joined to the area by a leader line; manyAreas takes the smaller type.
// None overlaps another, another's line, the obstacles or the edge of the map;
// what finds no room is left out. Returns what was drawn.
QList<DrawnLabel> DrawAreaLabels(CQuennaCtrl& map, const QList<AreaAt>& areas, bool percentView, bool manyAreas,
                                 const QList<QRect>& obstacles);
// The class colours (Percentuali16.bmp of folder) at 400, 0 and one line per class
// beside them; nothing while no values were computed (classWidth 0).
void DrawLegend(CQuennaCtrl& map, int classWidth, const QString& folder);
// Where the legend stands.
QRect LegendRect(CQuennaCtrl& map);
}
