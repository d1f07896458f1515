/*
 * Pins the decoding rule: bytes that form valid UTF-8 are read as such, others as Windows-1252,
 * and a character that code page lacks is encoded as a question mark.
 */
#include <platform/TextCodec.h>

#include <gtest/gtest.h>

TEST(TextCodec, Utf8WhenValidElseWindows1252)
{
    EXPECT_TRUE(platform::isValidUtf8("Citt\xC3\xA0"));
    EXPECT_FALSE(platform::isValidUtf8("Citt\xE0"));
    EXPECT_EQ(platform::decodeText("Citt\xC3\xA0"), QString::fromUtf8("Città"));
    EXPECT_EQ(platform::decodeText("Citt\xE0 \x80 \x9C"), QString::fromUtf8("Città € œ"));
    // The leading byte order mark is dropped, not decoded into the text.
    EXPECT_EQ(platform::decodeText("\xEF\xBB\xBFok"), QStringLiteral("ok"));
}

TEST(TextCodec, EncodesWindows1252)
{
    EXPECT_EQ(platform::encodeWindows1252(QString::fromUtf8("Città € œ Ω")), QByteArray("Citt\xE0 \x80 \x9C ?"));
}
