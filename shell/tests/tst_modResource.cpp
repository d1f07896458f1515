/*
 * Tests how a language and a country are turned into number ranges, and how texts and pictures are
 * found by number. A text number is added to UITextBase or GeoTextBase and looked up in the string
 * table, while pictures are files below AppPath. The bases, the table and AppPath are globals, so
 * tests set them before a lookup.
 */
#include "QtPrinters.h"
#include "modMain.h"
#include "modResource.h"

#include "TempDir.h"

#include <platform/Error.h>

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace modResource;

// The call also sets IsItalian as a side effect, which is why the flag is checked after it. Blocks
// do not follow the language numbers (3 gives block 4), and the unknown 7 gets block 1, like
// English.
TEST(modResource, LanguageBlocks)
{
    EXPECT_EQ(GetLanguageBlock(1), 0);
    EXPECT_TRUE(IsItalian);
    EXPECT_EQ(GetLanguageBlock(2), 1);
    EXPECT_FALSE(IsItalian);
    EXPECT_EQ(GetLanguageBlock(7), 1);
    EXPECT_FALSE(IsItalian);
    EXPECT_EQ(GetLanguageBlock(3), 4);
    EXPECT_EQ(GetLanguageBlock(4), 2);
    EXPECT_EQ(GetLanguageBlock(5), 3);
    EXPECT_EQ(GetUITextBase(4), 2000);
}

// Index 0 means both IT and an unknown code. For SK with index 10 and language 3 in block 4, the
// text base is 10000 + 10 * 1000 + 4 * 100 = 20400, and the picture base is 30 + 10 * 30 = 330.
TEST(modResource, CountryIndexAndBases)
{
    EXPECT_EQ(GetCountryIndex("IT"), 0);
    EXPECT_EQ(GetCountryIndex("SK"), 10);
    EXPECT_EQ(GetCountryIndex("FR"), 3);
    EXPECT_EQ(GetCountryIndex("fr"), 0); // exact comparison
    EXPECT_EQ(GetCountryIndex("XX"), 0);
    EXPECT_EQ(GetGeoTextBase("SK", 3), 20400);
    EXPECT_EQ(GetPictureBase("SK"), 330);
    EXPECT_EQ(GetPictureBase("XX"), 30);
    EXPECT_EQ(GetGeoTextBase("XX", 2), 10100);
}

TEST(modResource, ParsingTheStringTable)
{
    // The byte order mark, comment, blank line, line without a tab and key that is no number must
    // all be passed over, leaving 1003 and 1151.
    const QHash<int, QString> t = ParseStringTable(
        "\xEF\xBB\xBF# comment\r\n1003\tJanuary\r\n\n1151\tTwo\\nlines\\tand a \\\\ backslash\nbad line\nx\ty\n1003\tMonth\n");
    EXPECT_EQ(t.size(), 2);
    EXPECT_EQ(t.value(1003), "Month"); // a later duplicate wins
    EXPECT_EQ(t.value(1151), "Two\nlines\tand a \\ backslash");
}

TEST(modResource, LoadTextAddsTheBase)
{
    InstallStringTable("3\tgennaio\n1003\tJanuary\n10017\tArea Nielsen\n10117\tNielsen Area\n13117\tMacro Area\n");
    UITextBase = 1000;
    EXPECT_EQ(LoadText(3), "January");
    EXPECT_EQ(LoadText(0), "");  // text numbers start at 1
    EXPECT_EQ(LoadText(999), ""); // no fallback to another language
    UITextBase = 0;
    EXPECT_EQ(LoadText(3), "gennaio");
    GeoTextBase = GetGeoTextBase("IT", 2);
    EXPECT_EQ(LoadText(17, true), "Nielsen Area");
    GeoTextBase = GetGeoTextBase("FR", 2);
    EXPECT_EQ(LoadText(17, true), "Macro Area");
    InstallStringTable({});
    UITextBase = 1000;
}

TEST(modResource, TheCompiledTableHasTheEnglishMonths)
{
    InstallStringTable({});
    EXPECT_EQ(StringTableEntry(1003), "January");
}

TEST(modResource, AMissingPictureRaisesTheLoadersError)
{
    TempDir dir;
    modMain::AppPath = dir.path() + QLatin1Char('/');
    try {
        LoadResImage(987654, vbResBitmap);
        // Without this line, a loader that raised nothing would pass the test.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), ErrResourceNotFound);
    }
    EXPECT_THROW(LoadResIcon(987654), platform::Error);
}

// The kind is part of the file name, as in bitmap36.png and icon37.png, so the same number can
// exist for one kind and be missing for the other.
TEST(modResource, PicturesOfTheProgramFolder)
{
    TempDir dir;
    modMain::AppPath = dir.path() + QLatin1Char('/');
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QDir().mkpath(dir.file(QStringLiteral("Pictures")));
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("Pictures/bitmap36.png"))));
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("Pictures/icon37.png"))));
    const QPixmap pm = LoadResImage(36, vbResBitmap);
    EXPECT_EQ(pm.size(), QSize(4, 3));
    EXPECT_FALSE(LoadResImage(37, vbResIcon).isNull());
    EXPECT_FALSE(LoadResIcon(37).isNull());
    EXPECT_THROW(LoadResImage(37, vbResBitmap), platform::Error); // a bitmap is not an icon
    modMain::AppPath.clear();
}
