/*
 * Writes doubles with a fixed number of decimals by scaling them to whole units and putting the
 * digits into a buffer from the right. The constructor compares this quick way with the locale's
 * own output; format() then chooses between the two for each value.
 */
#include "NumberText.h"

#include <cmath>

namespace reports {

namespace {

// Beyond this the scaled value no longer holds every unit in a double.
constexpr double FastLimit = 1e15;

} // namespace

NumberText::NumberText(const QLocale& locale, int decimals)
    : m_locale(locale), m_decimals(decimals), m_scale(std::pow(10.0, decimals)), m_divisor(qint64(m_scale))
{
    if (!(locale.numberOptions() & QLocale::OmitGroupSeparator))
        m_group = locale.groupSeparator();
    m_point = locale.decimalPoint();
    m_minus = locale.negativeSign();
    // Used only where it writes what the locale writes.
    m_fast = locale.zeroDigit() == QLatin1String("0");
    // One mismatch turns the quick way off for this object: a locale that groups as 12,34,567
    // fails the first probe. At two decimals 999999.996 tests a carry that adds a group,
    // 1,000,000.00.
    for (double probe : {-1234567.891, 12.5, 999999.996, 0.0})
        m_fast = m_fast && fast(probe) == locale.toString(probe, 'f', decimals);
}

QString NumberText::format(double value) const
{
    if (std::abs(value) * m_scale < 0.5)
        value = 0; // no "-0.00"
    if (m_fast) {
        const double scaled = std::abs(value) * m_scale;
        // At two decimals 0.125 scales to 12.5, a tie, and goes to the locale; 0.126 scales to
        // 12.6 and stays here.
        const double fraction = scaled - std::floor(scaled);
        // Near a tie the exact decimal value of the double decides: the locale's way.
        if (scaled < FastLimit && std::abs(fraction - 0.5) > 1e-6)
            return fast(value);
    }
    return m_locale.toString(value, 'f', m_decimals);
}

QString NumberText::fast(double value) const
{
    // At two decimals -1234.5 gives 123450 units, whole 1234 and part 50.
    const qint64 units = qint64(std::llround(std::abs(value) * m_scale));
    qint64 whole = units / m_divisor;
    qint64 part = units % m_divisor;
    char16_t buffer[64];
    int at = 64;
    for (int d = 0; d < m_decimals; ++d) {
        buffer[--at] = char16_t(u'0' + part % 10);
        part /= 10;
    }
    if (m_decimals > 0)
        for (qsizetype i = m_point.size(); i-- > 0;)
            buffer[--at] = m_point[i].unicode();
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0)
            for (qsizetype i = m_group.size(); i-- > 0;)
                buffer[--at] = m_group[i].unicode();
        buffer[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole > 0);
    if (value < 0 && units > 0)
        for (qsizetype i = m_minus.size(); i-- > 0;)
            buffer[--at] = m_minus[i].unicode();
    return QString(reinterpret_cast<const QChar*>(buffer + at), 64 - at);
}

} // namespace reports
