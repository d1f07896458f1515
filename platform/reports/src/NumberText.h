#pragma once
// The figures of a report as QLocale::toString(v, 'f', decimals) writes them, made
// many times faster for the locales whose numbers it can write itself (ASCII digits,
// groups of three): a report of a year has a million of them.
#include <QLocale>
#include <QString>

namespace reports {

class NumberText {
public:
    NumberText(const QLocale& locale, int decimals);
    // A value that rounds to zero is written without its sign.
    QString format(double value) const;

private:
    QString fast(double value) const;

    QLocale m_locale;
    int m_decimals;
    double m_scale;
    qint64 m_divisor;
    QString m_group; // empty: no group separators
    QString m_point;
    QString m_minus;
    bool m_fast = false;
};

} // namespace reports
