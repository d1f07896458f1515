/*
 * Tests the small conversions between values, display text and SQL text, then the file check and
 * the platform table. Reading and showing numbers follows the default locale, which LocaleScope
 * switches for a test, while TrimNumStr writes a point in either case. Most functions answer Null
 * or bad input with an empty text, 0 or false instead of an error.
 */
#include "QtPrinters.h"
#include "modFile.h"
#include "modPlatformVersion.h"
#include "modUtility.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace modUtility;

namespace {
// Sets the default locale for one test and puts the previous one back.
class LocaleScope {
public:
    // The old default is saved in the initialiser list, which runs before the body replaces it.
    explicit LocaleScope(const QLocale& l) : m_old(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};
const QLocale kItalian(QLocale::Italian, QLocale::Italy);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
} // namespace

// Null and a null string both become empty text, and a Boolean becomes a word.
TEST(modUtility, NullToStrOfNumbersTextAndNull)
{
    LocaleScope l(kEnglish);
    EXPECT_EQ(NullToStr(QVariant()), "");
    EXPECT_EQ(NullToStr(QVariant(QString())), "");
    EXPECT_EQ(NullToStr(42), "42");
    EXPECT_EQ(NullToStr(3.5), "3.5");
    EXPECT_EQ(NullToStr(QStringLiteral("  a b  ")), "a b");
    EXPECT_EQ(NullToStr(true), "True");
    // Only blanks are trimmed, as the original Trim did.
    EXPECT_EQ(NullToStr(QStringLiteral("\tx ")), "\tx");
}

TEST(modUtility, NumbersAsTextFollowTheLocale)
{
    LocaleScope l(kItalian);
    EXPECT_EQ(NullToStr(3.5), "3,5");
    EXPECT_EQ(NullToStr(1234567.25), "1234567,25"); // no thousands separators
    // The sum is really 0.30000000000000004, and at 15 digits the surplus disappears.
    EXPECT_EQ(NullToStr(0.1 + 0.2), "0,3");         // 15 significant digits
}

TEST(modUtility, TrimStr)
{
    EXPECT_EQ(TrimStr(QVariant()), "");
    EXPECT_EQ(TrimStr(QStringLiteral("  x  ")), "x");
    EXPECT_EQ(TrimStr(7), "7");
}

// The whole text must be a number, so 12abc gives 0 and not 12. True counts as -1, and nan, which
// a parser may accept as a number, must not get through.
TEST(modUtility, ToDouble)
{
    {
        LocaleScope l(kEnglish);
        EXPECT_EQ(ToDouble(QStringLiteral("abc")), 0);
        EXPECT_EQ(ToDouble(QVariant()), 0);
        EXPECT_EQ(ToDouble(QStringLiteral("   ")), 0);
        EXPECT_EQ(ToDouble(QStringLiteral(" 12 ")), 12);
        EXPECT_EQ(ToDouble(QStringLiteral("3.25")), 3.25);
        EXPECT_EQ(ToDouble(QStringLiteral("12abc")), 0);
        EXPECT_EQ(ToDouble(7), 7);
        EXPECT_EQ(ToDouble(true), -1);
        EXPECT_EQ(ToDouble(QStringLiteral("nan")), 0);
    }
    {
        LocaleScope l(kItalian);
        EXPECT_EQ(ToDouble(QStringLiteral("1,5")), 1.5);
        // What the program itself wrote with "." still reads.
        EXPECT_EQ(ToDouble(QStringLiteral("2.5")), 2.5);
    }
}

TEST(modUtility, TrimNumStr)
{
    LocaleScope l(kItalian);
    EXPECT_EQ(TrimNumStr(3.5), "3.5");
    EXPECT_EQ(TrimNumStr(12), "12");
    EXPECT_EQ(TrimNumStr(-2), "-2");
    EXPECT_EQ(TrimNumStr(QVariant()), "");
    EXPECT_EQ(TrimNumStr(QStringLiteral("abc")), "");
    EXPECT_EQ(TrimNumStr(QStringLiteral("3,5")), "3.5");
    EXPECT_EQ(TrimNumStr(0.0), "0");
    EXPECT_EQ(TrimNumStr(-0.0), "0");
    EXPECT_EQ(TrimNumStr(1e20), "1E+20");
}

// SqlEscape only doubles apostrophes and adds no quotes around the text. SqlValue trims and
// quotes, numbers included, and writes null for empty text.
TEST(modUtility, SqlEscapeAndSqlValue)
{
    EXPECT_EQ(SqlEscape(QStringLiteral("O'Neil")), "O''Neil");
    EXPECT_EQ(SqlEscape(QStringLiteral("''")), "''''");
    EXPECT_EQ(SqlEscape(QStringLiteral("plain")), "plain");
    EXPECT_EQ(SqlValue(QStringLiteral("")), "null");
    EXPECT_EQ(SqlValue(QVariant()), "null");
    EXPECT_EQ(SqlValue(QStringLiteral("  ab ")), "'ab'");
    EXPECT_EQ(SqlValue(12), "'12'");
}

// Two results differ on purpose: the caller's variable gets a blank for each null character and
// keeps its length, while the returned text is trimmed. A Null variant stays Null.
TEST(modUtility, StripNullsReplacesInThePlaceOfTheCaller)
{
    QString s = QStringLiteral("abc");
    s.append(QChar(u'\0')).append(QChar(u'\0'));
    EXPECT_EQ(StripNulls(s), "abc");
    EXPECT_EQ(s, "abc  ");

    QVariant v = QString(QStringLiteral(" x") + QChar(u'\0'));
    EXPECT_EQ(StripNulls(v), "x");
    EXPECT_EQ(v.toString(), " x ");

    QVariant null;
    EXPECT_EQ(StripNulls(null), "");
    EXPECT_TRUE(null.isNull());
}

// The result is trimmed, so the blank made from the last semicolon is gone. The replacement may
// have any length, but a search text of two characters changes nothing.
TEST(modUtility, ReplaceChar)
{
    EXPECT_EQ(ReplaceChar(QStringLiteral("a;b;"), QStringLiteral(";"), QStringLiteral(" ")), "a b");
    EXPECT_EQ(ReplaceChar(QStringLiteral("a;b"), QStringLiteral(";"), QStringLiteral("")), "ab");
    EXPECT_EQ(ReplaceChar(QStringLiteral("a;b"), QStringLiteral(";"), QStringLiteral("--")), "a--b");
    EXPECT_EQ(ReplaceChar(QStringLiteral("a;;b"), QStringLiteral(";;"), QStringLiteral("x")), "a;;b");
}

// Only a file counts. A folder gives false with a slash, with a backslash or with neither at the
// end.
TEST(modFile, FileExists)
{
    TempDir dir;
    const QString f = dir.write(QStringLiteral("a.txt"), "x");
    EXPECT_TRUE(modFile::FileExists(f));
    EXPECT_FALSE(modFile::FileExists(dir.file(QStringLiteral("missing.txt"))));
    QDir().mkpath(dir.file(QStringLiteral("sub")));
    EXPECT_FALSE(modFile::FileExists(dir.file(QStringLiteral("sub")) + QLatin1Char('/')));
    EXPECT_FALSE(modFile::FileExists(dir.file(QStringLiteral("sub")) + QLatin1Char('\\')));
    EXPECT_FALSE(modFile::FileExists(dir.file(QStringLiteral("sub"))));
    EXPECT_FALSE(modFile::FileExists(QString()));
    // A file that cannot be opened (root reads everything, so only when not root).
    const QString locked = dir.write(QStringLiteral("locked.txt"), "x");
    // With write permission alone, an ordinary user cannot open the file for reading, and
    // FileExists then treats it as absent.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    QFile probe(locked);
    if (!probe.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(modFile::FileExists(locked));
    }
}

// The arguments are platform, major and minor version. On platform 1 the answer is true for the
// minors 0 and 3 and false for 10 and 90. On platform 2 it turns true at 5.2, and the major number
// is compared first, so 6.1 passes although its minor is below 2.
TEST(modPlatformVersion, TheTableOfTheImportComponent)
{
    using modPlatformVersion::ImportComponentForVersion;
    EXPECT_TRUE(ImportComponentForVersion(1, 4, 0));   // 95
    EXPECT_FALSE(ImportComponentForVersion(1, 4, 10)); // 98
    EXPECT_FALSE(ImportComponentForVersion(1, 4, 90)); // Me
    EXPECT_TRUE(ImportComponentForVersion(1, 4, 3));
    EXPECT_FALSE(ImportComponentForVersion(2, 3, 51));
    EXPECT_FALSE(ImportComponentForVersion(2, 4, 0));
    EXPECT_FALSE(ImportComponentForVersion(2, 5, 0)); // 2000
    EXPECT_FALSE(ImportComponentForVersion(2, 5, 1)); // XP
    EXPECT_TRUE(ImportComponentForVersion(2, 5, 2));
    EXPECT_TRUE(ImportComponentForVersion(2, 6, 1));
    EXPECT_TRUE(ImportComponentForVersion(3, 4, 0));
    EXPECT_TRUE(modPlatformVersion::CheckPlatformVersion()); // Linux: the text-import component
}
