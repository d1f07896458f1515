/*
 * Turns typed lengths and picture pixels into twips, and 32-bit colour codes into QColor. The
 * three functions are independent and keep no state between calls; only a malformed length throws,
 * while odd resolutions and colour indexes fall back to a default.
 */
#include "printdoc/Units.h"

#include <platform/Error.h>

#include <cmath>

namespace printdoc {

double parseTwips(const QString& text)
{
    static const struct {
        const char* suffix;
        double twips;
    } units[] = {{"in", TwipsPerInch}, {"cm", TwipsPerInch / 2.54}, {"mm", TwipsPerInch / 25.4},
                 {"pt", TwipsPerPoint}, {"tw", 1.0}};
    QString t = text.trimmed().toLower();
    double factor = 1.0;
    for (const auto& u : units) {
        if (t.endsWith(QLatin1String(u.suffix))) {
            // Two characters are cut because each suffix in the table has two; a suffix of another
            // length needs a change here. "2.54 cm" gives one inch, and a bare number is already
            // twips.
            t.chop(2);
            factor = u.twips;
            break;
        }
    }
    bool ok = false;
    const double value = t.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        throw platform::Error(380, QStringLiteral("Invalid length: \"%1\"").arg(text), QStringLiteral("printdoc"));
    return value * factor;
}

QSizeF pictureSize(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Files keep the resolution in dots per metre, which rounds it (96 dpi is 3780):
    // to the nearest whole dpi.
    const auto twipsPer = [](int dotsPerMeter) {
        // 3780 × 0.0254 is 96.012, which rounds to 96. An image without a resolution gives 0 and
        // is taken as 96 dpi.
        const long dpi = std::lround(dotsPerMeter * 0.0254);
        return TwipsPerInch / double(dpi > 0 ? dpi : 96);
    };
    return {picture.width() * twipsPer(picture.dotsPerMeterX()), picture.height() * twipsPer(picture.dotsPerMeterY())};
}

QColor oleColor(qint64 code)
{
    // Keeping the low 32 bits lets a negative code work: -2147483643 becomes 0x80000005, system
    // colour 5, white.
    const quint32 v = quint32(code);
    if (v & 0x80000000u) {
        // Windows' default system colours, by index.
        static const QRgb system[] = {
            0xc8c8c8, 0x000000, 0x99b4d1, 0xbfcddb, 0xf0f0f0, 0xffffff, 0x646464, 0x000000, 0x000000, 0x000000,
            0xb4b4b4, 0xf4f7fc, 0xababab, 0x0078d7, 0xffffff, 0xf0f0f0, 0xa0a0a0, 0x6d6d6d, 0x000000, 0x000000,
            0xffffff, 0x696969, 0xe3e3e3, 0x000000, 0xffffe1, 0x000000, 0x0066cc, 0xb9d1ea, 0xd7e4f2, 0x3399ff,
            0xf0f0f0};
        const quint32 index = v & 0xffffu;
        return QColor(index < std::size(system) ? system[index] : 0x000000);
    }
    // Red is in the lowest byte, the reverse of QRgb, so 0x0000ff is red here.
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

} // namespace printdoc
