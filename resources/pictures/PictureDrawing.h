#pragma once
// The program's pictures, drawn by us: the logo (bitmap 4), the map pin of the
// program's icon, and a country's pictures from the outlines of its areas.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

class QPainter;

namespace pictures {

// A map pin filling the box (two thirds as wide as high): the program's mark.
void DrawPin(QPainter& p, const QRectF& box);

// The logo, 200 × 74 and opaque (24 bits): a folded map coloured by share
// classes under the pin. It carries no words: the windows that show it name the
// program beside it. classes: the share-class colours, lightest first.
QImage ProgramLogo(const QList<QColor>& classes);

// One area of a country: its rings in longitude/latitude degrees (filled even-odd)
// and the number of its group (the region or the Nielsen area it belongs to).
struct Area {
    QList<QPolygonF> rings;
    int group = 0;
};

struct CountryLook {
    QList<QColor> groupFills;  // by group number, cycling; one colour fills the whole country
    QColor border;             // the country's outline
    qreal borderWidth = 1.0;
    QColor groupBorder;        // between groups; invalid for none
    qreal leastRing = 0;       // rings smaller than this many square pixels are left out
};

// The country fitted into size with a margin of a tenth of the smaller side,
// north up, longitudes narrowed by the cosine of the middle latitude; transparent
// around it.
QImage CountryPicture(const QList<Area>& areas, const QSize& size, const CountryLook& look);

} // namespace pictures
