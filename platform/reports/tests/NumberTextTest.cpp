// The report's figures are the locale's own: the quick writer against
// QLocale::toString over locales of other separators, digits and groupings.
#include "NumberText.h"

#include <gtest/gtest.h>

using reports::NumberText;

TEST(NumberText, WritesWhatTheLocaleWrites)
{
    const QLocale locales[] = {
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::Italian, QLocale::Italy),
        QLocale(QLocale::German, QLocale::Switzerland),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Hindi, QLocale::India),   // groups of two after the first three
        QLocale(QLocale::Arabic, QLocale::Egypt),  // digits of its own
    };
    // Picked for the edges: 999.995 without decimals gains a digit and becomes 1000; 0.285 has no
    // exact binary form; 4.2e15 and -3e17 with six decimals no longer fit a 64-bit integer when
    // scaled.
    const double values[] = {0.0,       7.0,       12.5,        -12.5,        999.995,   1000.0,
                             -1234567.891, 98765.4321, 0.285, 123456789012.34, 4.2e15, -3e17};
    for (const QLocale& locale : locales) {
        for (int decimals : {0, 2, 6}) {
            const NumberText numbers(locale, decimals);
            for (double v : values) {
                // Seventeen significant digits identify a double exactly, so a failure can be
                // reproduced from its trace.
                SCOPED_TRACE(QStringLiteral("%1, %2 decimals, %3").arg(locale.name()).arg(decimals).arg(v, 0, 'g', 17)
                                 .toStdString());
                EXPECT_EQ(numbers.format(v).toStdString(), locale.toString(v, 'f', decimals).toStdString());
            }
        }
    }
}

TEST(NumberText, WhatRoundsToZeroHasNoSign)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // -0.004 rounds to zero at two decimals and loses its minus; -0.006 below rounds to -0.01 and
    // keeps it.
    EXPECT_EQ(NumberText(english, 2).format(-0.004), QStringLiteral("0.00"));
    EXPECT_EQ(NumberText(english, 0).format(-0.4), QStringLiteral("0"));
    EXPECT_EQ(NumberText(english, 2).format(-0.006), QStringLiteral("-0.01"));
    // The expected text comes from a positive zero, since this locale's digits and separator are
    // its own.
    EXPECT_EQ(NumberText(QLocale(QLocale::Arabic, QLocale::Egypt), 1).format(-0.01), QLocale(QLocale::Arabic, QLocale::Egypt).toString(0.0, 'f', 1));
}
