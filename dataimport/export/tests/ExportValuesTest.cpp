/*
 * Checks two conversions of the export on single values, with no database or file: the locale's
 * test for numeric text, and the value a table column of a given kind receives. The first runs a
 * list of texts against an Italian and a US English locale; the second compares the returned
 * variants, whose type matters as much as their content.
 */
#include "ExportValues.h"

#include <QDateTime>
#include <gtest/gtest.h>

TEST(ExportValues, NumericTestOfText)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    struct Case {
        const char* text;
        const QLocale* locale;
        bool number;
        double value;
    };
    // In Italian the point separates groups of three digits, so "1.234,5" is 1234.5 while "1.23"
    // and "12.5" stay text. Fifteen digits still pass; sixteen do not.
    const Case cases[] = {
        {"12,5", &it, true, 12.5},          {"1.234,5", &it, true, 1234.5},   {"-7", &it, true, -7},
        {"+3", &it, true, 3},               {",5", &it, true, 0.5},           {"0,25", &it, true, 0.25},
        {"0", &it, true, 0},                {"59100", &it, true, 59100},      {"1,234.5", &en, true, 1234.5},
        {"00123", &it, false, 0},           {"-0123", &it, false, 0},         {"12.5", &it, false, 0},
        {"1.23", &it, false, 0},            {"12,5", &en, false, 0},          {"1234567890123456", &it, false, 0},
        {"123456789012345", &it, true, 123456789012345.0},
        {"1e5", &it, false, 0},             {" 12", &it, false, 0},           {"", &it, false, 0},
        {"-", &it, false, 0},               {"C000001", &it, false, 0},       {"360 2819366", &it, false, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(ExportValues::ReadsAsNumber(QString::fromUtf8(c.text), *c.locale, &v), c.number) << c.text;
        // The value is compared for numbers alone; the 0 in the other cases is a filler.
        if (c.number) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ExportValues, TableValuesFollowTheColumnKind)
{
    using formats::ColumnKind;
    EXPECT_EQ(ExportValues::TableValue(QStringLiteral("12.5"), ColumnKind::Number), QVariant(12.5));
    // Text that does not convert comes back unchanged, so nothing is lost in a number column.
    EXPECT_EQ(ExportValues::TableValue(QStringLiteral("n/a"), ColumnKind::Number), QVariant(QStringLiteral("n/a")));
    EXPECT_EQ(ExportValues::TableValue(QStringLiteral("00123"), ColumnKind::Text), QVariant(QStringLiteral("00123")));
    EXPECT_EQ(ExportValues::TableValue(QStringLiteral("2024-03-05"), ColumnKind::Date), QVariant(QDate(2024, 3, 5)));
    EXPECT_EQ(ExportValues::TableValue(QStringLiteral("2024-03-05 14:30:00"), ColumnKind::Date),
              QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))));
    EXPECT_EQ(ExportValues::TableValue(QStringLiteral("soon"), ColumnKind::Date), QVariant(QStringLiteral("soon")));
    EXPECT_TRUE(ExportValues::TableValue(QVariant(), ColumnKind::Number).isNull());
}
