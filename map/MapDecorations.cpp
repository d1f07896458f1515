/*
 * Draws value labels with their leader lines, and the share legend, straight onto the map control.
 * DrawAreaLabels first measures every area's text in each allowed font, hands these sizes to
 * modLabelLayout, and then draws only the labels that came back placed. The index into the font
 * list, the text list and the area list ties the steps together, so these lists must keep the same
 * order. The drawing calls change the control's font and colours and do not restore them.
 */
#include "MapDecorations.h"

#include "AreaValues.h"
#include "clsGeoArea.h"
#include "modLabelLayout.h"

#include <CQuennaCtrl.h>

#include <QSize>

namespace MapDecorations {

namespace {
// Colours are 0x00BBGGRR.
constexpr quint32 kBoxGrey = 0xC0C0C0;
constexpr quint32 kPercentFore = 0xC00000; // dark blue
constexpr quint32 kPercentBack = 0x80C0FF; // light orange
constexpr quint32 kValueFore = 0x80;       // dark red
constexpr quint32 kValueBack = 0xFFFFC0;   // light cyan

constexpr int kLegendX = 400;
constexpr int kLegendTextX = 415;
constexpr int kLegendLineHeight = 12;
constexpr short kLegendFontSize = 10;

// The label type: with more than 30 areas 10 regular, else 12 bold; then the
// smaller sizes a crowded label may take (9 is the least that reads well).
struct LabelFont {
    short size;
    bool bold;
};
// The order matters: the sizes of a request are appended in this order, and the fontStep of a
// placed label is used as an index into the same list.
QList<LabelFont> labelFonts(bool manyAreas)
{
    if (manyAreas)
        return {{10, false}, {9, false}};
    return {{12, true}, {11, true}, {10, true}};
}

void setFont(CQuennaCtrl& map, const LabelFont& font)
{
    map.setFontSize(font.size);
    map.setFontBold(font.bold);
}

// Both texts of an area: the grey box under the label is as wide as blanks for
// the longer of them.
struct LabelTexts {
    QString shown;
    QString blanks;
};
// The blanks take the length of the longer text, so a percentage of 4 characters beside a value of
// 9 gives 9 blanks in both views.
LabelTexts textsOf(const clsGeoArea& area, bool percentView)
{
    const QString percent = modAreaValues::PercentLabel(area.Percent);
    const QString value = modAreaValues::ValueLabel(area.Value);
    return {percentView ? percent : value, QString(std::max(percent.size(), value.size()), QLatin1Char(' '))};
}

// The grey box comes first, then the line, then the text, so that the text lies over both. The
// background must be opaque for the blanks to paint anything; it goes back to transparent at the
// end so that later texts, such as the legend's, get no box.
void drawLabel(CQuennaCtrl& map, const modLabelLayout::PlacedLabel& placed, const LabelTexts& texts, bool percentView)
{
    const QPoint at = placed.box.topLeft();
    map.setBackColor(kBoxGrey);
    map.setBackgroundMode(Quenna::enumBackgroundMode::Opaque);
    map.DrawText(at.x(), at.y(), texts.blanks);
    map.setForeColor(percentView ? kPercentFore : kValueFore);
    map.setBackColor(percentView ? kPercentBack : kValueBack);
    map.DrawLine(placed.lineStart.x(), placed.lineStart.y(), placed.lineEnd.x(), placed.lineEnd.y());
    map.DrawText(at.x(), at.y(), texts.shown);
    map.setBackgroundMode(Quenna::enumBackgroundMode::Transparent);
}
} // namespace

QList<DrawnLabel> DrawAreaLabels(CQuennaCtrl& map, const QList<AreaAt>& areas, bool percentView, bool manyAreas,
                                 const QList<QRect>& obstacles)
{
    const QList<LabelFont> fonts = labelFonts(manyAreas);
    QList<LabelTexts> texts;
    QList<modLabelLayout::LabelRequest> requests;
    for (const AreaAt& a : areas) {
        const clsGeoArea& area = *a.area;
        texts.append(textsOf(area, percentView));
        modLabelLayout::LabelRequest r;
        // With a centre of (100, 80), a map gap of (5, -5) and a line of (20, -10), the leader
        // line runs from (105, 75) to (125, 65).
        r.lineStart = a.centre + QPoint(area.MapGap_X, area.MapGap_Y);
        r.lineEnd = r.lineStart + QPoint(area.Line_X, area.Line_Y);
        r.textGap = QPoint(area.TextGap_X, area.TextGap_Y);
        r.weight = area.Value;
        for (const LabelFont& font : fonts) {
            setFont(map, font);
            // Blanks can be narrower than the same number of digits, so the wider of the two texts
            // counts.
            const int width = std::max(map.GetTextWidth(texts.last().shown), map.GetTextWidth(texts.last().blanks));
            r.sizes.append(QSize(width, map.GetTextHeight()));
        }
        requests.append(r);
    }

    QList<DrawnLabel> drawn;
    const QRect bounds(0, 0, map.width(), map.height());
    for (const modLabelLayout::PlacedLabel& p : modLabelLayout::PlaceLabels(requests, bounds, obstacles)) {
        setFont(map, fonts[p.fontStep]);
        drawLabel(map, p, texts[p.request], percentView);
        drawn.append({areas[p.request].area->Code, texts[p.request].shown, p.box, p.lineStart, p.lineEnd});
    }
    return drawn;
}

void DrawLegend(CQuennaCtrl& map, int classWidth, const QString& folder)
{
    if (classWidth == 0)
        return;
    map.setFontSize(kLegendFontSize);
    map.DrawPicture(folder + QStringLiteral("/Percentuali16.bmp"), kLegendX, 0);
    for (int k = 1; k <= 10; ++k)
        map.DrawText(kLegendTextX, 1 + kLegendLineHeight * (k - 1), modAreaValues::LegendLine(k, classWidth));
}

QRect LegendRect(CQuennaCtrl& map)
{
    map.setFontSize(kLegendFontSize);
    // Mirrors the layout of DrawLegend: the tenth line starts at 1 + 12 * 9 = 109, and the text
    // height is added. The font is set first because the height depends on it.
    const int bottom = 1 + kLegendLineHeight * 9 + map.GetTextHeight();
    return QRect(kLegendX, 0, std::max(0, map.width() - kLegendX), bottom);
}
}
