// Line breaking, lengths and colours.
#include "../src/TextMetrics.h"

#include <printdoc/Units.h>

#include <platform/Error.h>

#include <gtest/gtest.h>

using namespace printdoc;

TEST(BreakLines, BreaksAtBlanksCutsLongWordsAndKeepsLineBreaks)
{
    const detail::FontMetrics& fm = detail::metrics({QStringLiteral("Arial"), 10, false});
    // Widths are measured with the font in use rather than written as numbers, so the cases hold
    // whichever font stands in for Arial.
    const double w = fm.width(u"Via Roma");
    // A text exactly as wide as the limit still fits. Blanks at a break or at the end are dropped,
    // those at the start of a text are kept. "\r\n" is one break, so "\r\n\n " gives three empty
    // lines. Width 0 still places one character on each line, and a text of blanks alone gives one
    // empty line, not none.
    struct Case {
        QString text;
        double width;
        QStringList lines;
    } cases[] = {
        {QString(), 1000, {QString()}},
        {QStringLiteral("Via Roma"), w, {QStringLiteral("Via Roma")}},
        {QStringLiteral("Via Roma 12"), w, {QStringLiteral("Via Roma"), QStringLiteral("12")}},
        {QStringLiteral("Via   Roma    12  "), fm.width(u"Via   Roma") + 1, {QStringLiteral("Via   Roma"), QStringLiteral("12")}},
        {QStringLiteral("a\r\nb\nc\rd"), 1e6, {"a", "b", "c", "d"}},
        {QStringLiteral("\r\n\n "), 1e6, {QString(), QString(), QString()}},
        {QStringLiteral("  indented"), 1e6, {QStringLiteral("  indented")}},
        {QStringLiteral("RoRo"), fm.width(u"Ro"), {QStringLiteral("Ro"), QStringLiteral("Ro")}},
        {QStringLiteral("xy"), 0, {QStringLiteral("x"), QStringLiteral("y")}},
        {QStringLiteral("                    "), 100, {QString()}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::breakLines(fm, c.text, c.width), c.lines) << c.text.toStdString();
}

TEST(BreakLines, EveryLineFitsItsWidth)
{
    const detail::FontMetrics& fm = detail::metrics({QStringLiteral("Arial"), 8, true});
    // Ends in a long word without blanks, which has to be cut when the width is small.
    const QString text = QStringLiteral("Caffè Lombardi & C. S.n.c. — Via Fratelli Cervi, 218 lunghissimaparolasenzaspazi");
    for (double width : {300.0, 700.0, 1500.0}) {
        const QStringList lines = detail::breakLines(fm, text, width);
        // 0.01 allows for rounding in the sum of widths.
        for (const QString& l : lines)
            EXPECT_LE(fm.width(l), width + 0.01) << l.toStdString();
        // Breaking may drop blanks, so both sides are compared without them: no other character
        // may be lost, doubled or moved.
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    }
}

TEST(Units, Lengths)
{
    EXPECT_DOUBLE_EQ(parseTwips(QStringLiteral("2.5in")), 3600);
    EXPECT_DOUBLE_EQ(parseTwips(QStringLiteral("500")), 500);
    // Blanks around the number and before the unit are allowed; 1 cm is about 566.9 twips.
    EXPECT_DOUBLE_EQ(parseTwips(QStringLiteral(" 1 cm ")), 1440 / 2.54);
    EXPECT_DOUBLE_EQ(parseTwips(QStringLiteral("10pt")), 200);
    // Refused are a missing number, a negative length and an unknown unit.
    for (const char* bad : {"", "in", "-5", "2.5inch", "x"})
        EXPECT_THROW(parseTwips(QLatin1String(bad)), platform::Error) << bad;
}

TEST(Units, ColoursAsTheProgramGivesThem)
{
    EXPECT_EQ(oleColor(0x0000FF), QColor(255, 0, 0));   // red in 0x00BBGGRR
    EXPECT_EQ(oleColor(0x00FFFF), QColor(255, 255, 0)); // yellow
    // The high bit marks an index into the system colours, here 15, instead of colour bytes; read
    // as bytes it would be a very dark red.
    EXPECT_EQ(oleColor(0x8000000F), QColor(0xf0, 0xf0, 0xf0));
    EXPECT_EQ(oleColor(-2147483633), QColor(0xf0, 0xf0, 0xf0)); // the same, held as a negative number
    EXPECT_EQ(oleColor(16777215), QColor(Qt::white));
}

TEST(Units, PictureSizeFollowsTheResolution)
{
    QImage img(100, 50, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780); // 96 dpi
    img.setDotsPerMeterY(3780);
    // 100 pixels at 96 dpi are 100 / 96 * 1440 = 1500 twips. Whole dots per metre are not exactly
    // 96 dpi, hence the tolerance.
    EXPECT_NEAR(pictureSize(img).width(), 1500, 0.5);
    img.setDotsPerMeterX(7559); // 192 dpi
    // Twice the resolution halves the size: 100 / 192 * 1440 = 750.
    EXPECT_NEAR(pictureSize(img).width(), 750, 0.5);
    // A null image has an empty size.
    EXPECT_TRUE(pictureSize(QImage()).isEmpty());
}
