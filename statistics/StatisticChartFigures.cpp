/*
 * Copies a statistic result into plain columns of numbers and derives what the charts need from
 * them: shares, the value range, label texts and colours. A missing figure is kept as NaN, which
 * hasValue() detects and value() turns into zero, so sums and ranges can go through value()
 * without special cases. Code that must tell a missing figure from a real zero has to ask
 * hasValue() first.
 */
#include "StatisticChartFigures.h"

#include "StatisticResult.h"
#include "modNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

StatisticChartFigures StatisticChartFigures::FromResult(const StatisticResult& result)
{
    StatisticChartFigures f;
    f.title = result.title;
    f.footnote = result.footnote;
    for (int s = 0; s < result.seriesCount(); ++s)
        f.series << result.seriesName(s);
    for (int row = 0; row < result.rowCount(); ++row)
        f.categories << result.value(row, 0).toString();
    f.values.resize(f.series.size());
    for (int s = 0; s < f.seriesCount(); ++s) {
        QList<double>& column = f.values[s];
        column.reserve(f.categoryCount());
        for (int row = 0; row < result.rowCount(); ++row) {
            // Column 0 holds the category names, so series s is read from column s + 1.
            const QVariant v = result.value(row, s + 1);
            column << (v.isNull() ? std::numeric_limits<double>::quiet_NaN() : v.toDouble());
        }
    }
    return f;
}

double StatisticChartFigures::value(int series, int category) const
{
    return hasValue(series, category) ? values.at(series).at(category) : 0.0;
}

bool StatisticChartFigures::hasValue(int series, int category) const
{
    // The bounds come before the NaN test, so indices outside the data count as missing instead of
    // being read.
    return series >= 0 && series < values.size() && category >= 0 && category < values.at(series).size() &&
           !std::isnan(values.at(series).at(category));
}

double StatisticChartFigures::share(int series, int category) const
{
    double total = 0;
    // Negative figures count as zero in the total, so the positive shares add up to 100: for 30,
    // 70 and -10 they are 30, 70 and 0.
    for (int c = 0; c < categoryCount(); ++c)
        total += std::max(0.0, value(series, c));
    const double v = value(series, category);
    return total > 0 && v > 0 ? v / total * 100.0 : 0.0;
}

std::pair<double, double> StatisticChartFigures::range() const
{
    // Starting from zero keeps zero in the range: 5 and 8 give 0 to 8.
    std::pair<double, double> r{0.0, 0.0};
    for (int s = 0; s < seriesCount(); ++s)
        for (int c = 0; c < categoryCount(); ++c) {
            r.first = std::min(r.first, value(s, c));
            r.second = std::max(r.second, value(s, c));
        }
    return r;
}

QString DataPointLabel(double value, double share, int components)
{
    const QString number = modNumberFormat::FormatNumber(value, QStringLiteral("#,##0"));
    const QString percent = modNumberFormat::FormatNumber(share, QStringLiteral("#,##0.0")) + QLatin1Char('%');
    // 1 shows the figure, 2 the percentage and 3 both; other values give an empty text.
    switch (components) {
    case 1:
        return number;
    case 2:
        return percent;
    case 3:
        return number + QStringLiteral(" (") + percent + QLatin1Char(')');
    default:
        return QString();
    }
}

namespace StatisticChartPalette {

QColor Colour(int palette, int index)
{
    static const QRgb strong[] = {0xd62728, 0x1f77b4, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x17becf,
                                  0xbcbd22, 0x8c564b, 0xe377c2, 0x7f7f7f, 0x393b79, 0xad494a};
    static const QRgb pastel[] = {0xf4a6a6, 0xa6c8f4, 0xb3e6b3, 0xffd59e, 0xd5b8f0, 0xa8e6ef,
                                  0xe8e8a0, 0xd9bfa6, 0xf5c2e7, 0xcfcfcf, 0xb0b5e0, 0xf0c0a0};
    static const QRgb greys[] = {0x303030, 0x808080, 0xb0b0b0, 0x585858, 0xd0d0d0, 0x989898};
    // Negative indices take the first colour, and indices past the end start again, so index 6 of
    // the greys equals index 0.
    const int i = std::max(0, index);
    switch (palette) {
    case 1:
        return QColor(pastel[i % std::size(pastel)]);
    case 2:
        return QColor(greys[i % std::size(greys)]);
    default:
        return QColor(strong[i % std::size(strong)]);
    }
}

}
