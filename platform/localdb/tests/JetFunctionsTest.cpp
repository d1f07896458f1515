// The functions of the original SQL dialect, tested by the values they give.
#include "TempDir.h"

#include <localdb/Database.h>

#include <gtest/gtest.h>

using localdb::Database;
using platform::Error;

namespace {

// Gives each test an empty database and short helpers that evaluate one SQL expression. v returns
// the value, s its text, err the number of the error or 0, and isNull tells whether the result is
// NULL. The SQL functions need no step of their own here: they come with the open.
struct LocalDbFunctions : ::testing::Test {
    TempDir dir;
    Database db;
    void SetUp() override
    {
        localdb::OpenOptions o;
        o.createIfMissing = true;
        db.open(dir.file(QStringLiteral("f.db")), QString(), o);
    }
    // The text goes straight behind SELECT, so it may also carry a FROM clause, as the tests of
    // First and Last do.
    QVariant v(const QString& expr, const QVariantList& params = {})
    {
        return db.value(QStringLiteral("SELECT ") + expr, params);
    }
    // NULL turns into an empty text here, so a test for NULL has to use isNull.
    QString s(const QString& expr) { return v(expr).toString(); }
    long err(const QString& expr)
    {
        try {
            v(expr);
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    }
    bool isNull(const QString& expr) { return !v(expr).isValid(); }
};

} // namespace

TEST_F(LocalDbFunctions, IIf)
{
    EXPECT_EQ(s("IIf(1 > 0, 'yes', 'no')"), "yes");
    EXPECT_EQ(s("IIf(1 < 0, 'yes', 'no')"), "no");
    // A NULL condition counts as false and is no error.
    EXPECT_EQ(s("IIf(NULL, 'yes', 'no')"), "no");
    EXPECT_EQ(s("IIf(-1, 'yes', 'no')"), "yes");
    // Any number but zero is true; 0.5 must not be cut to 0 first.
    EXPECT_EQ(s("IIf(0.5, 'yes', 'no')"), "yes");
    EXPECT_EQ(s("IIf('True', 'yes', 'no')"), "yes");
    // Text is read as a number or a truth word before it is judged, so '0' is false although it is
    // not empty. Text that is neither gives 13, the type mismatch, as the last line shows.
    EXPECT_EQ(s("iif('0', 'yes', 'no')"), "no");
    EXPECT_TRUE(isNull("IIF(1, NULL, 2)"));
    // The chosen value keeps its own type; the text in the other branch does not turn it into
    // text.
    EXPECT_EQ(v("IIf(1, 7, 'x')").metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(err("IIf('abc', 1, 2)"), 13);
}

TEST_F(LocalDbFunctions, Nz)
{
    EXPECT_EQ(v("Nz(NULL, 0)").toInt(), 0);
    EXPECT_EQ(v("Nz(5, 0)").toInt(), 5);
    EXPECT_EQ(s("Nz('a', 'b')"), "a");
    EXPECT_EQ(s("NZ(NULL, 'b')"), "b");
    // Without the second argument a query gets a zero-length text.
    EXPECT_TRUE(v("Nz(NULL)").isValid());
    // The line above is needed because a NULL would read as an empty text here too.
    EXPECT_EQ(s("Nz(NULL)"), "");
    EXPECT_EQ(v("Nz(3)").toInt(), 3);
}

TEST_F(LocalDbFunctions, CIntRoundsHalfToEvenWithin16Bits)
{
    // A tie goes to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4.
    EXPECT_EQ(v("CInt(2.5)").toInt(), 2);
    EXPECT_EQ(v("CInt(3.5)").toInt(), 4);
    EXPECT_EQ(v("CInt(-2.5)").toInt(), -2);
    EXPECT_EQ(v("CInt(-3.5)").toInt(), -4);
    EXPECT_EQ(v("CInt(2.6)").toInt(), 3);
    EXPECT_EQ(v("CInt(' 12 ')").toInt(), 12);
    EXPECT_EQ(v("CInt('12.5')").toInt(), 12);
    EXPECT_EQ(v("CInt('07')").toInt(), 7);
    EXPECT_EQ(v("cint(32767)").toInt(), 32767);
    EXPECT_EQ(v("CInt(-32768)").toInt(), -32768);
    // The range is checked after the rounding. 32767.4 rounds down to 32767 and fits, but 32767.5
    // is a tie that goes to the even 32768 and overflows with error 6.
    EXPECT_EQ(v("CInt(32767.4)").toInt(), 32767);
    EXPECT_EQ(v("CInt('&HFF')").toInt(), 255);
    EXPECT_EQ(err("CInt(32768)"), 6);
    EXPECT_EQ(err("CInt(32767.5)"), 6);
    EXPECT_EQ(err("CInt(-32769)"), 6);
    EXPECT_EQ(err("CInt('abc')"), 13);
    // Empty text is a type mismatch, 13, while NULL has its own number, 94.
    EXPECT_EQ(err("CInt('')"), 13);
    EXPECT_EQ(err("CInt(NULL)"), 94);
    // The 16 bits limit only the range; the result is still SQLite's 64-bit integer.
    EXPECT_EQ(v("CInt(2.5)").metaType().id(), QMetaType::LongLong);
}

TEST_F(LocalDbFunctions, CLngRoundsHalfToEvenWithin32Bits)
{
    EXPECT_EQ(v("CLng(2.5)").toLongLong(), 2);
    EXPECT_EQ(v("CLng(1.5)").toLongLong(), 2);
    EXPECT_EQ(v("CLng(100000)").toLongLong(), 100000);
    EXPECT_EQ(v("CLng(2147483647)").toLongLong(), 2147483647LL);
    EXPECT_EQ(v("CLng(-2147483648)").toLongLong(), -2147483648LL);
    EXPECT_EQ(err("CLng(2147483648)"), 6);
    // The tie goes to the even 2147483648, one above the largest 32-bit number.
    EXPECT_EQ(err("CLng(2147483647.5)"), 6);
    // The tie lies between -1234567 and -1234568, and the even one is further from zero.
    EXPECT_EQ(v("CLng('-1234567.5')").toLongLong(), -1234568);
    EXPECT_EQ(err("CLng('x1')"), 13);
}

TEST_F(LocalDbFunctions, CDblAndCStr)
{
    EXPECT_DOUBLE_EQ(v("CDbl('1.25')").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(v("CDbl(' -3 ')").toDouble(), -3);
    EXPECT_DOUBLE_EQ(v("CDbl('1E3')").toDouble(), 1000);
    // A whole number must come back as a Double too.
    EXPECT_EQ(v("CDbl(2)").metaType().id(), QMetaType::Double);
    EXPECT_EQ(err("CDbl('1,5x')"), 13);
    EXPECT_EQ(err("CDbl(NULL)"), 94);
    EXPECT_EQ(s("CStr(12)"), "12");
    EXPECT_EQ(s("CStr(00)"), "0");
    EXPECT_EQ(s("CStr(1.5)"), "1.5");
    // A real without a fraction loses its decimal point, unlike SQLite's own text form, 2.0.
    EXPECT_EQ(s("CStr(2.0)"), "2");
    EXPECT_EQ(s("CStr(0.1 + 0.2)"), "0.3"); // 15 significant digits, as VBA
    EXPECT_EQ(s("CStr(1e20)"), "1E+20");
    EXPECT_EQ(s("CStr(-0.5)"), "-0.5");
    EXPECT_EQ(s("CStr('abc')"), "abc");
    EXPECT_EQ(err("CStr(NULL)"), 94);
    // The text becomes a number for the addition and then text again, the pattern the fiscal-year
    // statement uses.
    EXPECT_EQ(s("CStr(CInt('2019') + 1)"), "2020");
}

TEST_F(LocalDbFunctions, IntAndFix)
{
    EXPECT_DOUBLE_EQ(v("Int(3.7)").toDouble(), 3);
    // Int goes down to the next lower whole number, so -3.2 gives -4; Fix cuts towards zero, so
    // -3.7 gives -3.
    EXPECT_DOUBLE_EQ(v("Int(-3.2)").toDouble(), -4);
    EXPECT_DOUBLE_EQ(v("Fix(-3.7)").toDouble(), -3);
    EXPECT_EQ(v("Int(5)").toInt(), 5);
    EXPECT_TRUE(isNull("Int(NULL)"));
    // 11 - 10 + 2 is 3, and 3 / 3.0 is 1. The 3.0 makes it a division of reals, where SQLite would
    // cut the result of two integers.
    EXPECT_EQ(s("CStr(Int((11 - (11 - 1) + 2) / 3.0))"), "1");
}

TEST_F(LocalDbFunctions, Mid)
{
    // Positions count from 1, so the fifth character is the 0 of the month.
    EXPECT_EQ(s("Mid('201903', 5, 2)"), "03");
    EXPECT_EQ(s("Mid('abcdef', 3)"), "cdef");
    EXPECT_EQ(s("Mid('abc', 2, 10)"), "bc");
    // A start behind the end gives empty text; only a start below 1 or a negative length is error
    // 5.
    EXPECT_EQ(s("Mid('abc', 4)"), "");
    EXPECT_EQ(s("Mid('abc', 1, 0)"), "");
    // Positions count characters, not bytes: these letters take two bytes each in UTF-8.
    EXPECT_EQ(s("Mid$('àèìòù', 2, 2)"), "èì");
    EXPECT_EQ(s("Mid(12345, 2, 2)"), "23");
    EXPECT_TRUE(isNull("Mid(NULL, 1, 2)"));
    EXPECT_EQ(err("Mid('abc', 0)"), 5);
    EXPECT_EQ(err("Mid('abc', 1, -1)"), 5);
    // NULL as the text gives NULL, but NULL as a position is error 94.
    EXPECT_EQ(err("Mid('abc', NULL)"), 94);
}

TEST_F(LocalDbFunctions, LeftRightLen)
{
    // LEFT and RIGHT are join keywords in SQLite, so the plain names have to be quoted to be read
    // as functions. The forms with $ need no quotes.
    EXPECT_EQ(s("\"Left\"('201903', 4)"), "2019");
    EXPECT_EQ(s("Left$('ab', 5)"), "ab");
    EXPECT_EQ(s("Right$('201903', 2)"), "03");
    EXPECT_EQ(s("\"RIGHT\"('ab', 0)"), "");
    // Pads to two digits: '00' and '3' make '003', whose last two characters are 03.
    EXPECT_EQ(s("Right$('00' || CStr(3), 2)"), "03");
    EXPECT_TRUE(isNull("Left$(NULL, 1)"));
    EXPECT_EQ(err("Left$('a', -1)"), 5);
    EXPECT_EQ(v("Len('abcd')").toInt(), 4);
    EXPECT_EQ(v("Len('àè')").toInt(), 2);
    EXPECT_EQ(v("Len('')").toInt(), 0);
    EXPECT_EQ(v("Len(123)").toInt(), 3);
    EXPECT_TRUE(isNull("Len(NULL)"));
}

TEST_F(LocalDbFunctions, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(s("Trim('  a b  ')"), "a b");
    EXPECT_EQ(s("LTrim('  a  ')"), "a  ");
    EXPECT_EQ(s("RTrim('  a  ')"), "  a");
    // Tabs stay, since only the blank is removed.
    EXPECT_EQ(s("Trim(char(9) || 'a' || char(9))"), "\ta\t");
    EXPECT_EQ(s("TRIM$(' x ')"), "x");
    EXPECT_TRUE(isNull("Trim(NULL)"));
}

TEST_F(LocalDbFunctions, UCaseLCase)
{
    // SQLite's built-in upper changes ASCII letters only, so the accented one shows that these
    // functions do their own folding.
    EXPECT_EQ(s("UCase('àbc')"), "ÀBC");
    EXPECT_EQ(s("LCase('ÀBC')"), "àbc");
    EXPECT_EQ(s("ucase$(12)"), "12");
    EXPECT_TRUE(isNull("LCase(NULL)"));
}

TEST_F(LocalDbFunctions, InStr)
{
    EXPECT_EQ(v("InStr('abcabc', 'c')").toInt(), 3);
    EXPECT_EQ(v("InStr('abcabc', 'C')").toInt(), 3); // the database compares without case
    // The search starts at the fourth character, but the result still counts from the start of the
    // text.
    EXPECT_EQ(v("InStr(4, 'abcabc', 'c')").toInt(), 6);
    EXPECT_EQ(v("InStr('abc', 'x')").toInt(), 0);
    EXPECT_EQ(v("InStr('', 'x')").toInt(), 0);
    EXPECT_EQ(v("InStr('abc', '')").toInt(), 1);
    // Empty search text is found at the start position itself.
    EXPECT_EQ(v("InStr(2, 'abc', '')").toInt(), 2);
    EXPECT_EQ(v("InStr(5, 'abc', 'a')").toInt(), 0);
    // The fourth argument chooses the comparison: 0 heeds case and finds no 'B' in 'abc', 1
    // ignores it and finds it at 2.
    EXPECT_EQ(v("InStr(1, 'abc', 'B', 0)").toInt(), 0);
    EXPECT_EQ(v("InStr(1, 'abc', 'B', 1)").toInt(), 2);
    EXPECT_TRUE(isNull("InStr(NULL, 'a')"));
    EXPECT_TRUE(isNull("InStr('a', NULL)"));
    EXPECT_EQ(err("InStr(0, 'a', 'a')"), 5);
    // A NULL start is an error, while a NULL text gives NULL.
    EXPECT_EQ(err("InStr(NULL, 'a', 'a')"), 94);
}

TEST_F(LocalDbFunctions, Val)
{
    // Val reads as far as the text makes a number and ignores the rest, where CDbl would raise
    // error 13.
    EXPECT_DOUBLE_EQ(v("Val('12abc')").toDouble(), 12);
    // Blanks are skipped inside the number too, so the three digits join to 123.
    EXPECT_DOUBLE_EQ(v("Val('  1 2 3')").toDouble(), 123);
    EXPECT_DOUBLE_EQ(v("Val('3.5.1')").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(v("Val('-4.25x')").toDouble(), -4.25);
    EXPECT_DOUBLE_EQ(v("Val('.5')").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(v("Val('abc')").toDouble(), 0);
    EXPECT_DOUBLE_EQ(v("Val('')").toDouble(), 0);
    EXPECT_DOUBLE_EQ(v("Val('1e3')").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(v("Val('2d2')").toDouble(), 200);
    // An exponent without digits is dropped and the 1 in front of it counts.
    EXPECT_DOUBLE_EQ(v("Val('1e')").toDouble(), 1);
    EXPECT_DOUBLE_EQ(v("Val('&HFF')").toDouble(), 255);
    // Four hex digits are read as a signed 16-bit number: 65535 - 65536 is -1.
    EXPECT_DOUBLE_EQ(v("Val('&HFFFF')").toDouble(), -1);
    // Octal: 1 * 8 + 7 is 15.
    EXPECT_DOUBLE_EQ(v("Val('&O17')").toDouble(), 15);
    EXPECT_DOUBLE_EQ(v("Val('1,5')").toDouble(), 1); // "." is the only decimal separator
    EXPECT_DOUBLE_EQ(v("Val(7)").toDouble(), 7);
    EXPECT_EQ(v("Val('7')").metaType().id(), QMetaType::Double);
    EXPECT_EQ(err("Val(NULL)"), 94);
}

TEST_F(LocalDbFunctions, FirstAndLastFollowScanOrder)
{
    db.execute(QStringLiteral(
        "CREATE TABLE t (g TEXT, v TEXT);"
        "INSERT INTO t VALUES ('a', 'x1'), ('b', 'y1'), ('a', NULL), ('a', 'x3'), ('b', 'y2');"));
    // The inner query puts the rows in order of rowid before they are grouped. Group a then meets
    // x1, NULL, x3, and group b meets y1, y2.
    localdb::Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT g, First(v) AS f, Last(v) AS l, count(*) FROM (SELECT * FROM t ORDER BY rowid) GROUP BY g ORDER BY g"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("f")).toString(), "x1");
    EXPECT_EQ(rs.value(QStringLiteral("l")).toString(), "x3");
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("f")).toString(), "y1");
    EXPECT_EQ(rs.value(QStringLiteral("l")).toString(), "y2");
    // The first row's Null counts: First returns it.
    EXPECT_TRUE(isNull("first(v) FROM (SELECT v FROM t WHERE v IS NULL OR v = 'x3' ORDER BY v IS NOT NULL)"));
    // The sort key is 0 for the NULL row and 1 for x3, so NULL comes first and x3 last.
    EXPECT_EQ(s("LAST(v) FROM (SELECT v FROM t WHERE v IS NULL OR v = 'x3' ORDER BY v IS NOT NULL)"), "x3");
    // Without any row there is no first value, and the result is NULL.
    EXPECT_TRUE(isNull("First(v) FROM t WHERE 0"));
}

TEST_F(LocalDbFunctions, TheFiscalYearUpdateOfTheImport)
{
    // The shape of the data import's fiscal-year statement, with FYStartMonth 11 and FYOffset 1.
    db.execute(QStringLiteral("CREATE TABLE tSellout (fMonth TEXT, fYear TEXT, fQuarter TEXT);"
                              "INSERT INTO tSellout (fMonth) VALUES ('201911'), ('201903');"));
    // For 201911 the month 11 reaches the start month, so the year is 2019 + 1 = 2020. For 201903
    // the month 3 does not, so it is 2019 + 1 - 1 = 2019.
    db.execute(QStringLiteral(
        "UPDATE tSellout SET fYear = (iif (CInt(Mid$(fmonth, 5, 2)) >= CInt(11), "
        "CStr(CInt(Left$(fmonth, 4)) + 1), CStr(CInt(Left$(fmonth, 4)) + 1 - 1)))"));
    // Sorted by month as text, 201903 comes first, so 2019 is expected before 2020.
    localdb::Recordset rs = db.openRecordset(QStringLiteral("SELECT fYear FROM tSellout ORDER BY fMonth"));
    EXPECT_EQ(rs.value(0).toString(), "2019");
    rs.moveNext();
    EXPECT_EQ(rs.value(0).toString(), "2020");
}

TEST_F(LocalDbFunctions, FunctionsAreOnEveryConnection)
{
    Database other;
    other.open(db.path());
    // SQLite keeps added functions per connection, so each open has to register them again. Nz
    // gives 1 and CInt(1.5) rounds to the even 2, which makes 3.
    EXPECT_EQ(other.value(QStringLiteral("SELECT Nz(NULL, 1) + CInt(1.5)")).toInt(), 3);
}
