#pragma once
// What the value views draw on the map after each paint: an area's label with
// its leader line, and the legend of the ten share classes.
class CQuennaCtrl;
class clsGeoArea;
class QString;

namespace MapDecorations {

// The label of one area whose button centre is (x, y): the percentage (percentView)
// or the value, on a grey box, joined to the area by a leader line.
void DrawAreaLabel(CQuennaCtrl& map, int x, int y, const clsGeoArea& area, bool percentView);
// The class colours (Percentuali16.bmp of folder) at 400, 0 and one line per class
// beside them; nothing while no values were computed (classWidth 0).
void DrawLegend(CQuennaCtrl& map, int classWidth, const QString& folder);

}
