/*
 * Checks how ini values are read and written and how number formats are built from the separators.
 * The ini tests each work in a temporary folder of their own. The format tests change separators
 * and formats shared by the whole process, so each sets its own before checking, and the last one
 * puts the user's locale back.
 */
#include "QtPrinters.h"
#include "modInterSetting.h"

#include "TempDir.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace modInterSetting;

TEST(modInterSetting, ReadIniCutsTrimsAndDefaults)
{
    TempDir dir;
    const QByteArray longValue(100, 'x');
    const QString ini = dir.write(QStringLiteral("Orvalis.ini"),
                                  "[COUNTRY]\r\nLONG=" + longValue + "\r\nEMPTY=\r\nBLANKS=   ab c   \r\nCURRENT=IT\r\n");
    // Of the 100 characters only the first 79 are returned.
    EXPECT_EQ(ReadIni(ini, "COUNTRY", "LONG", "d"), QString(79, QLatin1Char('x')));
    // A key with an empty value is treated like a missing key: the default comes back.
    EXPECT_EQ(ReadIni(ini, "COUNTRY", "EMPTY", "d"), "d");
    EXPECT_EQ(ReadIni(ini, "COUNTRY", "BLANKS", "d"), "ab c");
    // Section and key are found regardless of case.
    EXPECT_EQ(ReadIni(ini, "country", "current", "d"), "IT");
    EXPECT_EQ(ReadIni(ini, "COUNTRY", "MISSING", "d"), "d");
    EXPECT_EQ(ReadIni(ini, "NOSECTION", "CURRENT", ""), "");
    // A file that does not exist also yields the default, without an error.
    EXPECT_EQ(ReadIni(dir.file("none.ini"), "COUNTRY", "CURRENT", "IT"), "IT");
}

TEST(modInterSetting, ReadIniOfAValueWithBlanksAfterTheCut)
{
    TempDir dir;
    // 78 characters, a blank at position 79, more after it: the cut leaves a blank
    // at the end, which is trimmed.
    const QByteArray v = QByteArray(78, 'y') + " zz";
    const QString ini = dir.write(QStringLiteral("a.ini"), "[S]\nK=" + v + "\n");
    EXPECT_EQ(ReadIni(ini, "S", "K", ""), QString(78, QLatin1Char('y')));
}

TEST(modInterSetting, WriteIniThenReadIni)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("w.ini"));
    WriteIni(ini, "COUNTRY", "CURRENT", "FR");
    EXPECT_EQ(ReadIni(ini, "COUNTRY", "CURRENT", "IT"), "FR");
    // The second write must replace the value, since reading has to give DE and not the earlier
    // FR.
    WriteIni(ini, "COUNTRY", "CURRENT", "DE");
    EXPECT_EQ(ReadIni(ini, "COUNTRY", "CURRENT", "IT"), "DE");
    // A failed write is not noticed.
    WriteIni(dir.file(QStringLiteral("no/such/folder/x.ini")), "A", "B", "C");
}

TEST(modInterSetting, FormatsOfTheItalianLocale)
{
    InitInternationalSettings(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(DecimalSeparator, ",");
    EXPECT_EQ(ThousandSeparator, ".");
    EXPECT_EQ(IntegerFormat, "#.##0");
    // The percent format is the integer format followed by the decimal separator and "0%": "#.##0"
    // becomes "#.##0,0%".
    EXPECT_EQ(PercentFormat, "#.##0,0%");
}

TEST(modInterSetting, FormatsOfTheEnglishLocale)
{
    InitInternationalSettings(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DecimalSeparator, ".");
    EXPECT_EQ(ThousandSeparator, ",");
    EXPECT_EQ(IntegerFormat, "#,##0");
    EXPECT_EQ(PercentFormat, "#,##0.0%");
}

TEST(modInterSetting, ABlankThousandSeparatorIsTrimmedAway)
{
    SetSeparators(QStringLiteral(","), QStringLiteral(" "));
    EXPECT_EQ(ThousandSeparator, "");
    // With an empty separator nothing stands between "#" and "##0", which gives "###0".
    EXPECT_EQ(IntegerFormat, "###0");
    EXPECT_EQ(PercentFormat, "###0,0%");
    InitInternationalSettings(); // back to the user locale for the other tests
}
