/*
 * Finds a picture for a resource name in three steps. Action names are looked up in a table of the
 * desktop style's standard pixmaps, the names for kinds of connection become coloured badges with
 * a word on them, and the rest go to drawn(), which composes cylinders, grids and arrows.
 * kindPicture() turns a kind number into one of the badge names and uses the same lookup. Badges
 * and drawings are painted anew at each call on a 32 by 32 pixmap, so the application object must
 * exist first.
 */
#include "WizardIcons.h"

#include "QevEnums.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace Dravello {
namespace {

constexpr int Side = 32;

QPixmap canvas()
{
    QPixmap p(Side, Side);
    // A new QPixmap holds undefined pixels; without this fill they would show around the shapes.
    p.fill(Qt::transparent);
    return p;
}

// A rounded badge with a short word on it.
QIcon badge(const QColor& colour, const QString& word)
{
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(colour.darker(140));
    g.setBrush(colour);
    // The half pixels put the one-pixel outline on pixel centres, which keeps it sharp under
    // antialiasing: the badge runs from 1.5 to 30.5 across and from 5.5 to 26.5 down.
    g.drawRoundedRect(QRectF(1.5, 5.5, Side - 3, Side - 11), 4, 4);
    QFont f = g.font();
    f.setBold(true);
    // A four-letter word such as HTML needs the smaller type to fit; SQL still gets 10 pixels.
    f.setPixelSize(word.size() > 3 ? 8 : 10);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 5, Side, Side - 10), Qt::AlignCenter, word);
    return QIcon(p);
}

// The lid ellipse is a quarter of the height, so a height of 20 gives a lid of 5, and the straight
// sides start and end half a lid inside the rectangle.
void cylinder(QPainter& g, const QRectF& r, const QColor& colour)
{
    const qreal lid = r.height() / 4;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + lid / 2);
    body.lineTo(r.left(), r.bottom() - lid / 2);
    body.arcTo(QRectF(r.left(), r.bottom() - lid, r.width(), lid), 180, 180);
    body.lineTo(r.right(), r.top() + lid / 2);
    // The negative sweep follows the lower half of the lid from right to left, back to the
    // starting point.
    body.arcTo(QRectF(r.left(), r.top(), r.width(), lid), 0, -180);
    g.setPen(colour.darker(150));
    g.setBrush(colour);
    g.drawPath(body);
    g.setBrush(colour.lighter(130));
    // The lighter lid is painted last so that it covers the upper edge of the body.
    g.drawEllipse(QRectF(r.left(), r.top(), r.width(), lid));
}

void arrow(QPainter& g, QPointF from, QPointF to)
{
    g.setPen(QPen(QColor(40, 40, 40), 2));
    g.drawLine(from, to);
    g.setBrush(QColor(40, 40, 40));
    // The head's base lies 4 pixels behind the tip, on the side the line comes from. Only x is
    // compared, so the head suits horizontal arrows.
    const qreal dx = to.x() > from.x() ? -4 : 4;
    g.drawPolygon(QPolygonF{to, to + QPointF(dx, -3), to + QPointF(dx, 3)});
}

// The rows do not include the blue header band: 3 rows in a height of 21 give four bands of 5.25.
void grid(QPainter& g, const QRectF& r, int rows, int columns)
{
    g.setPen(QColor(60, 60, 60));
    g.setBrush(Qt::white);
    g.drawRect(r);
    g.setBrush(QColor(70, 110, 170));
    g.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / (rows + 1)));
    for (int i = 1; i <= rows; ++i)
        g.drawLine(QPointF(r.left(), r.top() + i * r.height() / (rows + 1)),
                   QPointF(r.right(), r.top() + i * r.height() / (rows + 1)));
    // Only inner separators are drawn, so a single column gets none.
    for (int i = 1; i < columns; ++i)
        g.drawLine(QPointF(r.left() + i * r.width() / columns, r.top()), QPointF(r.left() + i * r.width() / columns, r.bottom()));
}

QIcon drawn(const QString& name)
{
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("ICO_MAIN") || name == QLatin1String("ICO_SOURCEDESTINATION")) {
        cylinder(g, QRectF(1, 6, 11, 20), QColor(200, 120, 40));
        cylinder(g, QRectF(20, 6, 11, 20), QColor(60, 130, 200));
        arrow(g, QPointF(12, 16), QPointF(20, 16));
    } else if (name == QLatin1String("ICO_CONN")) {
        cylinder(g, QRectF(7, 3, 18, 26), QColor(90, 140, 200));
    } else if (name == QLatin1String("ICO_TABLE")) {
        grid(g, QRectF(3.5, 5.5, 25, 21), 3, 3);
    } else if (name == QLatin1String("ICO_MAPPA")) {
        grid(g, QRectF(1.5, 4.5, 11, 23), 4, 1);
        grid(g, QRectF(19.5, 4.5, 11, 23), 4, 1);
        arrow(g, QPointF(12, 12), QPointF(19, 12));
        arrow(g, QPointF(12, 21), QPointF(19, 21));
    } else {
        return {};
    }
    return QIcon(p);
}

QIcon standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

} // namespace

QIcon GetResPicture(const QString& name)
{
    // The table keeps style identifiers, not icons, so each call asks the style that is current
    // then.
    static const QHash<QString, QStyle::StandardPixmap> actions = {
        {"ICO_ESCI", QStyle::SP_DialogCloseButton},      {"ICO_AVANTI", QStyle::SP_ArrowForward},
        {"ICO_INDIETRO", QStyle::SP_ArrowBack},          {"ICO_LOADINI", QStyle::SP_DialogOpenButton},
        {"ICO_SALVA", QStyle::SP_DialogSaveButton},      {"ICO_EXECUTE", QStyle::SP_MediaPlay},
        {"ICO_EXECUTION", QStyle::SP_MediaPlay},         {"ICO_SELEZIONA", QStyle::SP_DialogApplyButton},
        {"ICO_PROPRIETA", QStyle::SP_FileDialogDetailedView}, {"ICO_SMALLANTEPRIMA", QStyle::SP_FileDialogContentsView},
        {"ICO_STEP_DONE", QStyle::SP_DialogApplyButton}, {"ICO_STEP_ERROR", QStyle::SP_MessageBoxCritical},
        {"ICO_CANCEL", QStyle::SP_BrowserStop},
    };
    if (const auto it = actions.find(name); it != actions.end())
        return standard(it.value());
    if (name == QLatin1String("ICO_ACCESS"))
        return badge(QColor(165, 40, 40), QStringLiteral("DB"));
    if (name == QLatin1String("ICO_SQL"))
        return badge(QColor(70, 90, 140), QStringLiteral("SQL"));
    if (name == QLatin1String("ICO_EXCEL"))
        return badge(QColor(30, 120, 60), QStringLiteral("XLS"));
    if (name == QLatin1String("ICO_WORD"))
        return badge(QColor(40, 90, 170), QStringLiteral("TXT"));
    if (name == QLatin1String("ICO_HTM"))
        return badge(QColor(210, 110, 30), QStringLiteral("HTML"));
    if (name == QLatin1String("ICO_QUERY"))
        return badge(QColor(110, 70, 150), QStringLiteral("SEL"));
    return drawn(name);
}

QIcon kindPicture(long kind)
{
    switch (kind) {
    case CONN_ACCESS: return GetResPicture(QStringLiteral("ICO_ACCESS"));
    case CONN_SQLServer: return GetResPicture(QStringLiteral("ICO_SQL"));
    case CONN_EXCEL: case CONN_EXCEL3: case CONN_EXCEL4: case CONN_EXCEL5: return GetResPicture(QStringLiteral("ICO_EXCEL"));
    case CONN_TEXTFILE: return GetResPicture(QStringLiteral("ICO_WORD"));
    case CONN_HTML_SOURCE: return GetResPicture(QStringLiteral("ICO_HTM"));
    default: return {};
    }
}

} // namespace Dravello
