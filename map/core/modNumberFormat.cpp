/*
 * Turns a number into text by scaling it to a whole number, splitting its digits into integer and
 * fraction, and then trimming and grouping them. The pattern is parsed anew at each call; the
 * shorter overload only picks the separators and passes them on.
 */
#include "modNumberFormat.h"

#include "modInterSetting.h"

#include <QLocale>

#include <cmath>

namespace modNumberFormat {

namespace {

struct Pattern {
    int minIntegerDigits = 1;
    bool grouping = false;
    int decimals = 0;
    int minDecimals = 0;
};

Pattern parse(const QString& pattern)
{
    Pattern p;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? pattern : pattern.left(point);
    const QString decimalPart = point < 0 ? QString() : pattern.mid(point + 1);
    p.grouping = integerPart.contains(QLatin1Char(','));
    p.minIntegerDigits = std::max<int>(1, int(integerPart.count(QLatin1Char('0'))));
    for (const QChar c : decimalPart) {
        if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            ++p.decimals;
            if (c == QLatin1Char('0'))
                p.minDecimals = p.decimals;
        }
    }
    return p;
}

} // namespace

QString FormatNumber(double value, const QString& pattern, const QString& decimalSeparator,
                     const QString& thousandSeparator)
{
    const Pattern p = parse(pattern);
    const double scale = std::pow(10.0, p.decimals);
    // Half away from zero on the scaled value; the small nudge keeps 2.675 from
    // becoming 2.67 through its binary neighbour.
    const double scaled = std::round(std::fabs(value) * scale * (1 + 1e-15));
    // Tested after rounding, so -0.001 with "##0.##" gives "0" and not "-0".
    const bool negative = value < 0 && scaled > 0;

    QString digits = QString::number(scaled, 'f', 0);
    // Padding guarantees digits on both sides of the split: 0.05 with two decimals scales to "5",
    // becomes "005" and splits into "0" and "05".
    while (digits.size() < p.decimals + p.minIntegerDigits)
        digits.prepend(QLatin1Char('0'));
    QString integer = digits.left(digits.size() - p.decimals);
    QString fraction = digits.right(p.decimals);
    while (fraction.size() > p.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    if (p.grouping && !thousandSeparator.isEmpty()) {
        // Going from right to left keeps the remaining positions valid: 1234567 is split at 4,
        // then at 1. Stopping above 0 avoids a leading separator.
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, thousandSeparator);
    }
    QString text = negative ? QStringLiteral("-") + integer : integer;
    if (!fraction.isEmpty())
        text += decimalSeparator + fraction;
    return text;
}

QString FormatNumber(double value, const QString& pattern)
{
    QString decimal = modInterSetting::DecimalSeparator;
    QString thousand = modInterSetting::ThousandSeparator;
    // Both separators are replaced together, so the pair never mixes two sources.
    if (decimal.isEmpty()) {
        const QLocale locale;
        decimal = locale.decimalPoint();
        thousand = locale.groupSeparator();
    }
    return FormatNumber(value, pattern, decimal, thousand);
}

} // namespace modNumberFormat
