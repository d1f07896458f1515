// The text functions shared by attribute texts, scripts and the writer.
#include "QuennaCore.h"
#include "QuennaSymbols.h"
#include "QuennaText.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

using namespace QuennaText;

// Pins down the text helpers that attribute texts, scripts and the writer rely on: trimming,
// cutting at separators, numbered fields, number reading, decoding, named items and colours. Their
// results are exact and forgiving at once: missing parts give empty texts and bad numbers give 0,
// with no error raised. The last two tests turn to the symbol table's hash and to the core's list
// of font faces, whose outcome depends on the fonts installed.
TEST(QuennaText, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(trim(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
    EXPECT_EQ(trim(QStringLiteral("   ")), QString());
}

TEST(QuennaText, SplitFindsStartAndFirstEndAfterIt)
{
    // The end mark is the first one after the start mark, so the second bracket stays in the text
    // after.
    auto r = split(QStringLiteral("x(1,2)y)"), QStringLiteral("("), QStringLiteral(")"));
    EXPECT_EQ(r.between, QStringLiteral("1,2"));
    EXPECT_EQ(r.after, QStringLiteral("y)"));
    // An empty start mark means the beginning of the text, and an empty end mark, further below,
    // means its end.
    r = split(QStringLiteral("abc"), QString(), QStringLiteral("b"));
    EXPECT_EQ(r.between, QStringLiteral("a"));
    EXPECT_EQ(r.after, QStringLiteral("c"));
    r = split(QStringLiteral("abc"), QStringLiteral("x"), QStringLiteral("b"));
    EXPECT_TRUE(r.between.isEmpty() && r.after.isEmpty());
    // A missing end mark empties both parts; the rest of the text is not returned in its place.
    r = split(QStringLiteral("abc"), QStringLiteral("a"), QStringLiteral("z"));
    EXPECT_TRUE(r.between.isEmpty() && r.after.isEmpty());
    r = split(QStringLiteral("abc"), QStringLiteral("a"), QString());
    EXPECT_EQ(r.between, QStringLiteral("bc"));
    r = split(QString(), QString(), QStringLiteral(","));
    EXPECT_TRUE(r.between.isEmpty() && r.after.isEmpty());
}

// Fields are numbered from 1 and keep their blanks, so callers trim where they need to.
TEST(QuennaText, FieldAndSetField)
{
    const QString t = QStringLiteral("1, a.bmp ,10");
    EXPECT_EQ(field(t, 1, QStringLiteral(",")), QStringLiteral("1"));
    EXPECT_EQ(field(t, 2, QStringLiteral(",")), QStringLiteral(" a.bmp "));
    EXPECT_EQ(field(t, 3, QStringLiteral(",")), QStringLiteral("10"));
    // A field past the end looks the same as an empty one; fieldCount tells them apart, giving 2
    // for "a,".
    EXPECT_EQ(field(t, 4, QStringLiteral(",")), QString());
    EXPECT_EQ(field(QStringLiteral("a,"), 2, QStringLiteral(",")), QString());
    EXPECT_EQ(fieldCount(QStringLiteral("a,"), QStringLiteral(",")), 2);
    EXPECT_EQ(setField(t, 3, QStringLiteral(","), QStringLiteral("99")), QStringLiteral("1, a.bmp ,99"));
    // Setting a field that does not exist returns the text unchanged; no separators are added to
    // make room for it.
    EXPECT_EQ(setField(t, 4, QStringLiteral(","), QStringLiteral("99")), t);
    EXPECT_EQ(setField(QStringLiteral("a;;c"), 2, QStringLiteral(";"), QStringLiteral("b")), QStringLiteral("a;b;c"));
}

TEST(QuennaText, NumbersAreReadAsByAtoi)
{
    EXPECT_EQ(atoi(QStringLiteral("  12abc")), 12);
    EXPECT_EQ(atoi(QStringLiteral("-5")), -5);
    EXPECT_EQ(atoi(QStringLiteral("+7")), 7);
    EXPECT_EQ(atoi(QStringLiteral("abc")), 0);
    EXPECT_EQ(atoi(QStringLiteral("\t 3")), 3);
    // The sign must touch its digits, otherwise no number is found and the result is 0.
    EXPECT_EQ(atoi(QStringLiteral("- 3")), 0);
    // Values out of range stop at the limits of int. The lowest one is written as a subtraction
    // because 2147483648 does not fit an int.
    EXPECT_EQ(atoi(QStringLiteral("99999999999999")), 2147483647);
    EXPECT_EQ(atoi(QStringLiteral("-99999999999999")), -2147483647 - 1);
    // toShort wraps instead of stopping at a limit: 70000 keeps its low 16 bits, 4464.
    EXPECT_EQ(toShort(QStringLiteral("70000")), short(70000 - 65536));
    EXPECT_EQ(toShort(QStringLiteral("true")), 0);
    EXPECT_EQ(num(-12), QStringLiteral("-12"));
}

TEST(QuennaText, DecodingUtf8OrWindows1252)
{
    EXPECT_EQ(decode(QByteArray("caf\xc3\xa9")), QString::fromUtf8("caf\xc3\xa9"));
    // A lone E9 is not valid UTF-8, so the text is read as Windows-1252 and gives the same é as
    // the line above.
    EXPECT_EQ(decode(QByteArray("caf\xe9")), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(decode(QByteArray("\x80")), QString(QChar(0x20AC)));
    // The byte order mark is dropped. The literal is split because a, b and c would otherwise be
    // read as more digits of the hex escape.
    EXPECT_EQ(decode(QByteArray("\xef\xbb\xbf" "abc")), QStringLiteral("abc"));
    // A truncated UTF-8 sequence at the end is not valid UTF-8.
    EXPECT_EQ(decode(QByteArray("ab\xc3")), QString::fromUtf8("ab\xc3\x83"));
}

TEST(QuennaText, AttributeItems)
{
    // The names overlap on purpose: Name ends ObjectName, and Attribute starts like the end of
    // ObjectAttrib. Item must match whole names, and the semicolons within the first value must
    // survive.
    const QString text = makeItem(QStringLiteral("Name"), QStringLiteral("a;;")) +
                         makeItem(QStringLiteral("ObjectName"), QStringLiteral("o")) +
                         makeItem(QStringLiteral("ObjectAttrib"), QStringLiteral("o.qns,1,2")) +
                         makeItem(QStringLiteral("Attribute"), QStringLiteral("1, x.bmp, 3, 4"));
    EXPECT_EQ(item(text, QStringLiteral("Name")), QStringLiteral("a;;"));
    EXPECT_EQ(item(text, QStringLiteral("ObjectName")), QStringLiteral("o"));
    EXPECT_EQ(item(text, QStringLiteral("ObjectAttrib")), QStringLiteral("o.qns,1,2"));
    EXPECT_EQ(item(text, QStringLiteral("Attribute")), QStringLiteral("1, x.bmp, 3, 4"));
    EXPECT_EQ(item(text, QStringLiteral("Knob")), QString());
}

TEST(QuennaText, Colours)
{
    EXPECT_EQ(rgb(255, 0, 0), 0x0000FFu);
    EXPECT_EQ(rgb(256 + 1, 2, 3), 0x030201u);
    // The high bit marks a system colour number, here 5, instead of red, green and blue parts.
    EXPECT_EQ(plainRgb(0x80000005u), 0xFFFFFFu); // COLOR_WINDOW of the classic scheme
    EXPECT_EQ(toQColor(0x0000FFu), QColor(255, 0, 0));
}

TEST(QuennaSymbols, ElfHashOfBytesModulo257)
{
    // h("a") = 97; h("ab") = 97 * 16 + 98 = 1650 -> 1650 % 257 = 108.
    EXPECT_EQ(QuennaSymbols::bucketOf(QStringLiteral("a")), 97);
    EXPECT_EQ(QuennaSymbols::bucketOf(QStringLiteral("ab")), 1650 % 257);
    // Long texts fold the top nibble back in and stay below 2^28.
    const int b = QuennaSymbols::bucketOf(QStringLiteral("button_1_2_3_4_5_6_7_8"));
    // The bucket is a remainder of 257, so it runs from 0 to 256 and must not come out negative.
    EXPECT_GE(b, 0);
    EXPECT_LT(b, 257);
    // Bytes above 0x7F count as negative values.
    quint32 h = 0;
    for (char c : QByteArray("\xc3\xa9")) {
        // The cast is explicit because plain char is unsigned on some platforms. C3 counts as -61,
        // so h becomes 0xFFFFFFC3; folding the top nibble back in leaves 0x0FFFFF33.
        h = (h << 4) + quint32(qint32(static_cast<signed char>(c)));
        const quint32 g = h & 0xF0000000u;
        if (g)
            h = (h ^ (g >> 24)) & 0x0FFFFFFFu;
    }
    EXPECT_EQ(QuennaSymbols::bucketOf(QString::fromUtf8("\xc3\xa9")), int(h % 257));
}

TEST(FaceList, ComesFromTheFontDatabaseWithWindowsCharacterSets)
{
    QuennaCore core;
    EXPECT_TRUE(core.faceList().isEmpty()); // filled at the first need
    // An unknown face gives 1, the Windows default character set.
    EXPECT_EQ(core.GetCharSetType(QStringLiteral("No Such Face 123")), 1);
    QString latin, symbol;
    for (const QString& family : QFontDatabase::families()) {
        if (family.contains(QLatin1Char('[')))
            continue; // Qt names the foundry when two share a family
        const auto systems = QFontDatabase::writingSystems(family);
        if (symbol.isEmpty() && systems.contains(QFontDatabase::Symbol))
            symbol = family;
        else if (latin.isEmpty() && systems.contains(QFontDatabase::Latin) && !systems.contains(QFontDatabase::Symbol))
            latin = family;
    }
    if (latin.isEmpty())
        GTEST_SKIP() << "no Latin font installed";
    EXPECT_FALSE(core.faceList().isEmpty());
    EXPECT_EQ(core.GetCharSetType(latin), 0) << latin.toStdString(); // ANSI_CHARSET
    // The check is skipped if upper case changes nothing or if the upper-case name is itself an
    // installed family.
    if (latin.toUpper() != latin && !QFontDatabase::families().contains(latin.toUpper())) {
        EXPECT_EQ(core.GetCharSetType(latin.toUpper()), 1); // letter case counts
    }
    if (!symbol.isEmpty()) {
        EXPECT_EQ(core.GetCharSetType(symbol), 2) << symbol.toStdString(); // SYMBOL_CHARSET
    }
    core.ResetControl();
    EXPECT_TRUE(core.faceList().isEmpty());
    // Naming a custom font is another need that fills the list again after the reset; the name is
    // then found at face 15.
    core.SetCustomFontName(latin);
    EXPECT_FALSE(core.faceList().isEmpty());
    EXPECT_EQ(core.fontFace(15), latin);
}
