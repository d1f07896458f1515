#include "MapDecorations.h"

#include "AreaValues.h"
#include "clsGeoArea.h"

#include <CQuennaCtrl.h>

#include <QString>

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
} // namespace

void DrawAreaLabel(CQuennaCtrl& map, int x, int y, const clsGeoArea& area, bool percentView)
{
    const int x1 = x + area.MapGap_X;
    const int y1 = y + area.MapGap_Y;
    const int x2 = x1 + area.Line_X;
    const int y2 = y1 + area.Line_Y;
    const int tx = x2 + area.TextGap_X;
    const int ty = y2 + area.TextGap_Y;

    const QString percent = modAreaValues::PercentLabel(area.Percent);
    const QString value = modAreaValues::ValueLabel(area.Value);
    map.setBackColor(kBoxGrey);
    map.setBackgroundMode(Quenna::enumBackgroundMode::Opaque);
    map.DrawText(tx, ty, QString(std::max(percent.size(), value.size()), QLatin1Char(' ')));

    map.setForeColor(percentView ? kPercentFore : kValueFore);
    map.setBackColor(percentView ? kPercentBack : kValueBack);
    map.DrawLine(x1, y1, x2, y2);
    map.DrawText(tx, ty, percentView ? percent : value);
    map.setBackgroundMode(Quenna::enumBackgroundMode::Transparent);
}

void DrawLegend(CQuennaCtrl& map, int classWidth, const QString& folder)
{
    if (classWidth == 0)
        return;
    map.setFontSize(10);
    map.DrawPicture(folder + QStringLiteral("/Percentuali16.bmp"), kLegendX, 0);
    for (int k = 1; k <= 10; ++k)
        map.DrawText(kLegendTextX, 1 + kLegendLineHeight * (k - 1), modAreaValues::LegendLine(k, classWidth));
}

}
