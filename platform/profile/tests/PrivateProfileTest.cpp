/*
 * Exercises the private-profile functions on real files: tests put known bytes in a TempDir, call
 * by path, then compare the returned strings or the exact bytes left on disk. Comparing bytes
 * shows what a look-up would hide, such as a changed line end, a lost comment or a key respelled.
 * The free functions reload the file on each call, so a read after a write sees the new content,
 * and several tests build on the file their previous step left.
 */
#include "TempDir.h"

#include <profile/PrivateProfile.h>

#include <QFile>
#include <gtest/gtest.h>

using namespace profile;

namespace {

// Opened without QIODevice::Text, so CR LF is not translated and line ends can be compared
// exactly.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Shared by the reading and writing tests, so a change here shifts their expected lists and bytes.
// It holds blanks around "=", an empty value, a quoted value, a key without "=" and empty lines
// closing both sections.
const QByteArray kIni =
    "; Orvalis configuration\r\n"
    "[COUNTRY]\r\n"
    "CURRENT=IT\r\n"
    "COUNTRY1 = IT \r\n"
    "COUNTRY2=\r\n"
    "\r\n"
    "[IT]\r\n"
    "SERVER=OrvalisDSN\r\n"
    "DATABASE=\"Orvalis IT\"\r\n"
    "NOVALUE\r\n"
    "\r\n";

} // namespace

TEST(PrivateProfile, ReadsWithWindowsRules)
{
    TempDir dir;
    const QString ini = dir.write(QStringLiteral("Orvalis.ini"), kIni);
    EXPECT_EQ(getPrivateProfileString("COUNTRY", "CURRENT", "xx", ini), "IT");
    EXPECT_EQ(getPrivateProfileString("country", "current", "xx", ini), "IT");  // no case
    EXPECT_EQ(getPrivateProfileString(" COUNTRY ", " CURRENT ", "xx", ini), "IT"); // names trimmed
    EXPECT_EQ(getPrivateProfileString("COUNTRY", "COUNTRY1", "xx", ini), "IT"); // value trimmed
    EXPECT_EQ(getPrivateProfileString("COUNTRY", "COUNTRY2", "xx", ini), "");   // present, empty
    EXPECT_EQ(getPrivateProfileString("COUNTRY", "COUNTRY3", "xx", ini), "xx"); // missing key
    EXPECT_EQ(getPrivateProfileString("NONE", "CURRENT", "xx", ini), "xx");     // missing section
    EXPECT_EQ(getPrivateProfileString("IT", "DATABASE", "", ini), "Orvalis IT"); // quotes go
    EXPECT_EQ(getPrivateProfileString("IT", "NOVALUE", "dflt", ini), "dflt");   // no "=": no value
    EXPECT_EQ(getPrivateProfileString("IT", "CURRENT", "xx", ini), "xx");       // key of another section
    EXPECT_EQ(getPrivateProfileString("COUNTRY", "CURRENT", "xx", dir.file("missing.ini")), "xx");
}

TEST(PrivateProfile, DefaultLosesTrailingBlanks)
{
    TempDir dir;
    // Trailing blanks alone are cut from a default; the two leading ones stay, unlike in a value
    // read from a file, which is trimmed on both sides.
    EXPECT_EQ(getPrivateProfileString("A", "B", "  x  ", dir.file("none.ini")), "  x");
}

TEST(PrivateProfile, BufferSizeCutsLikeTheSystem)
{
    TempDir dir;
    const QByteArray hundred(100, 'v');
    const QString ini = dir.write("a.ini", "[S]\nK=" + hundred + "\nE=\n");
    // A size of 80 keeps 80 - 1 = 79 of the 100 characters; the next call leaves the size at 0,
    // which cuts nothing.
    EXPECT_EQ(getPrivateProfileString("S", "K", "", ini, 80).size(), 79);
    EXPECT_EQ(getPrivateProfileString("S", "K", "", ini).size(), 100);
    // ReadIni's reading: a key present with an empty value counts as missing.
    const QString v = getPrivateProfileString("S", "E", "def", ini, 80);
    // The key was found, so "def" is not used; a caller wanting it for empty values must test for
    // that itself.
    EXPECT_TRUE(v.isEmpty());
    // The cut comes after the choice between value and default, so a default of 200 characters is
    // also cut to 79.
    EXPECT_EQ(getPrivateProfileString("S", "none", QString(200, 'd'), ini, 80).size(), 79);
}

TEST(PrivateProfile, ReadValueTellsMissingFromEmpty)
{
    TempDir dir;
    const QString ini = dir.write("a.ini", kIni);
    // QString compares null and empty as equal, so this checks that a value is present, not which
    // of the two it is.
    EXPECT_EQ(readValue("COUNTRY", "COUNTRY2", ini), std::optional<QString>(QString()));
    EXPECT_FALSE(readValue("COUNTRY", "COUNTRY9", ini).has_value());
    // The line is found as a key, but its hasValue is false, so the result is the same as for a
    // missing key.
    EXPECT_FALSE(readValue("IT", "NOVALUE", ini).has_value());
}

TEST(PrivateProfile, FirstSectionAndFirstKeyWin)
{
    TempDir dir;
    const QString ini = dir.write("a.ini", "[S]\nk=1\nK=2\n[s]\nk=3\nj=4\n");
    // k and K are the same name, so the earlier line gives 1 and K=2 is hidden.
    EXPECT_EQ(getPrivateProfileString("S", "K", "", ini), "1");
    // j stands only under the second [s], which is not searched even when the first section lacks
    // the key.
    EXPECT_EQ(getPrivateProfileString("S", "J", "none", ini), "none");
}

TEST(PrivateProfile, CommentsAndLinesBeforeAnySectionAreNoKeys)
{
    TempDir dir;
    // top=1 parses as a key line, but look-ups start below a section line and so cannot reach it.
    // A ";" opens a comment only as the first non-blank character of a line; later it belongs to
    // the value.
    const QString ini = dir.write("a.ini", "top=1\n[S]\n;k=1\n  ; note\nk2=2 ; not a comment\n");
    EXPECT_EQ(getPrivateProfileString("S", ";k", "d", ini), "d");
    EXPECT_EQ(getPrivateProfileString("S", "k2", "d", ini), "2 ; not a comment");
    EXPECT_EQ(sectionKeys("S", ini), QStringList{"k2"});
    EXPECT_EQ(sectionNames(ini), QStringList{"S"});
}

TEST(PrivateProfile, ListsSectionsAndKeys)
{
    TempDir dir;
    const QString ini = dir.write("a.ini", kIni);
    EXPECT_EQ(sectionNames(ini), (QStringList{"COUNTRY", "IT"}));
    // COUNTRY2 is listed although empty: the "=" decides, not the text after it.
    EXPECT_EQ(sectionKeys("country", ini), (QStringList{"CURRENT", "COUNTRY1", "COUNTRY2"}));
    const auto entries = sectionEntries("IT", ini);
    // Two of the three lines under [IT] count, because NOVALUE has no "=".
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].first, "DATABASE");
    EXPECT_EQ(entries[1].second, "Orvalis IT");
    EXPECT_TRUE(sectionKeys("none", ini).isEmpty());
    EXPECT_TRUE(sectionNames(dir.file("none.ini")).isEmpty());
}

TEST(PrivateProfile, WriteReplacesAValueAndKeepsEverythingElse)
{
    TempDir dir;
    const QString ini = dir.write("Orvalis.ini", kIni);
    ASSERT_TRUE(writePrivateProfileString("country", "current", "FR", ini));
    QByteArray expected = kIni;
    expected.replace("CURRENT=IT", "CURRENT=FR"); // the key keeps its spelling
    // Untouched lines are saved from their original text, so the blanks around COUNTRY1's "=" and
    // the quotes of DATABASE must survive.
    EXPECT_EQ(readAll(ini), expected);
    EXPECT_EQ(getPrivateProfileString("COUNTRY", "CURRENT", "", ini), "FR");
}

TEST(PrivateProfile, WriteAddsAKeyAtTheEndOfItsSection)
{
    TempDir dir;
    const QString ini = dir.write("Orvalis.ini", kIni);
    ASSERT_TRUE(writePrivateProfileString("COUNTRY", "COUNTRY3", "ES", ini));
    QByteArray expected = kIni;
    // The section ends at [IT]; the insertion point steps back over the empty line, so the new key
    // lands above the separator.
    expected.replace("COUNTRY2=\r\n", "COUNTRY2=\r\nCOUNTRY3=ES\r\n");
    EXPECT_EQ(readAll(ini), expected);
}

TEST(PrivateProfile, WriteAddsASectionAtTheEndWithoutAnEmptyLine)
{
    TempDir dir;
    // Windows NT's own conformance case.
    const QString ini = dir.write("a.ini", "[App1]\r\nkey1=string1\r\n");
    ASSERT_TRUE(writePrivateProfileString("App2", "key2", "string2", ini));
    EXPECT_EQ(readAll(ini), QByteArray("[App1]\r\nkey1=string1\r\n[App2]\r\nkey2=string2\r\n"));
    const QString lf = dir.write("b.ini", "[A]\nx=1\n");
    ASSERT_TRUE(writePrivateProfileString("B", "y", "2", lf));
    EXPECT_EQ(readAll(lf), QByteArray("[A]\nx=1\n[B]\ny=2\n")); // LF file stays LF
}

TEST(PrivateProfile, WriteCreatesTheFile)
{
    TempDir dir;
    const QString ini = dir.file("new.ini");
    ASSERT_TRUE(writePrivateProfileString("COUNTRY", "CURRENT", "  IT", ini));
    // Leading blanks of the value are dropped before writing. The missing file loads as an empty
    // document whose default line end is CR LF.
    EXPECT_EQ(readAll(ini), QByteArray("[COUNTRY]\r\nCURRENT=IT\r\n"));
    ASSERT_TRUE(writePrivateProfileString("COUNTRY", "COUNTRY1", "IT", ini));
    EXPECT_EQ(readAll(ini), QByteArray("[COUNTRY]\r\nCURRENT=IT\r\nCOUNTRY1=IT\r\n"));
}

TEST(PrivateProfile, WriteToAFileWithoutFinalNewline)
{
    TempDir dir;
    const QString ini = dir.write("a.ini", "[A]\r\nx=1");
    ASSERT_TRUE(writePrivateProfileString("A", "y", "2", ini));
    // The new key becomes the last line, which turns the final line end on; x=1 gets its own
    // because another line now follows it.
    EXPECT_EQ(readAll(ini), QByteArray("[A]\r\nx=1\r\ny=2\r\n"));
}

TEST(PrivateProfile, WriteFailsWhereTheFileCannotBeWritten)
{
    TempDir dir;
    // A missing file is no load error, so the failure comes from saving: QSaveFile does not create
    // folders.
    EXPECT_FALSE(writePrivateProfileString("A", "b", "c", dir.file("no/such/folder/a.ini")));
    // An empty section name is rejected before the file is loaded.
    EXPECT_FALSE(writePrivateProfileString("", "b", "c", dir.file("a.ini")));
}

TEST(PrivateProfile, DeleteKeyAndSection)
{
    TempDir dir;
    const QString ini = dir.write("a.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(deletePrivateProfileKey("a", "X", ini));
    EXPECT_EQ(readAll(ini), QByteArray("[A]\ny=2\n[B]\nz=3\n"));
    // Removal runs from the section line up to the next one, so [B] and its key stay.
    ASSERT_TRUE(deletePrivateProfileSection("A", ini));
    EXPECT_EQ(readAll(ini), QByteArray("[B]\nz=3\n"));
    // Nothing to delete counts as success, and the file is not saved again.
    EXPECT_TRUE(deletePrivateProfileKey("none", "x", ini));
}

TEST(PrivateProfile, DecodesUtf8AndWindows1252AndWritesUtf8)
{
    TempDir dir;
    const QString utf8 = dir.write("u.ini", "[S]\nk=Città\n");
    EXPECT_EQ(getPrivateProfileString("S", "k", "", utf8), QString::fromUtf8("Città"));
    // 0xE0 followed by a blank is not valid UTF-8, so the text is decoded as Windows-1252, where
    // 0xE0 is à and 0x80 is €.
    const QString ansi = dir.write("a.ini", "[S]\r\nk=Citt\xE0 \x80\r\n");
    EXPECT_EQ(getPrivateProfileString("S", "k", "", ansi), QString::fromUtf8("Città €"));
    ASSERT_TRUE(writePrivateProfileString("S", "j", QString::fromUtf8("Münch"), ansi));
    // Saving encodes the whole text anew, so the untouched k line changes its bytes too: E0
    // becomes C3 A0.
    EXPECT_EQ(readAll(ansi), QByteArray("[S]\r\nk=Citt\xC3\xA0 \xE2\x82\xAC\r\nj=M\xC3\xBCnch\r\n"));
}

TEST(PrivateProfile, Utf8ByteOrderMarkIsKept)
{
    TempDir dir;
    const QString ini = dir.write("b.ini", "\xEF\xBB\xBF[S]\nk=1\n");
    // If the mark stayed in the decoded text, the first line would not begin with "[" and the
    // section would not be found.
    EXPECT_EQ(getPrivateProfileString("S", "k", "", ini), "1");
    ASSERT_TRUE(writePrivateProfileString("S", "k", "2", ini));
    EXPECT_EQ(readAll(ini), QByteArray("\xEF\xBB\xBF[S]\nk=2\n"));
}

TEST(PrivateProfile, LinesEndingInCrAloneReadLikeCrLf)
{
    TempDir dir;
    const QString ini = dir.write("cr.ini", "[App1]\rkey1=string1\rkey2 = string2 \r\r[App2]\rkey3=string3");
    EXPECT_EQ(getPrivateProfileString("App1", "key1", "", ini), "string1");
    EXPECT_EQ(getPrivateProfileString("App1", "key2", "", ini), "string2");
    EXPECT_EQ(getPrivateProfileString("App2", "key3", "", ini), "string3");
    EXPECT_EQ(sectionNames(ini), (QStringList{"App1", "App2"}));
    // Written back with CR LF, as Windows writes.
    ASSERT_TRUE(writePrivateProfileString("App1", "key1", "new", ini));
    // The double CR was an empty line and stays one. The replaced key is not at the end, so the
    // file still closes without a line end.
    EXPECT_EQ(readAll(ini), QByteArray("[App1]\r\nkey1=new\r\nkey2 = string2 \r\n\r\n[App2]\r\nkey3=string3"));
}

TEST(PrivateProfile, AProfileReadOnceAnswersEveryKey)
{
    TempDir dir;
    QByteArray text = "[COUNTRY]\r\n";
    for (int n = 1; n <= 20000; ++n)
        text += "COUNTRY" + QByteArray::number(n) + "=C" + QByteArray::number(n) + "\r\n";
    // Repeats the section under another case, with its key twice, so an index that let later names
    // overwrite earlier ones would return the wrong text for COUNTRY1.
    text += "[country]\r\nCOUNTRY1=second section of the name\r\nCOUNTRY1=second key of the name\r\n";
    const QString ini = dir.write("many.ini", text);
    const Profile p = Profile::read(ini);
    EXPECT_TRUE(p.exists());
    EXPECT_FALSE(p.error());
    for (int n : {1, 2, 9999, 20000})
        EXPECT_EQ(p.getString("Country", QStringLiteral("country%1").arg(n), ""), QStringLiteral("C%1").arg(n)) << n;
    EXPECT_EQ(p.getString("COUNTRY", "COUNTRY20001", "none"), "none");
    // Still 20000: the listing stops at the second [country] line.
    EXPECT_EQ(p.sectionKeys("COUNTRY").size(), 20000);
    // Writing through the same rules finds the same first section and key.
    ASSERT_TRUE(writePrivateProfileString("country", "country1", "changed", ini));
    EXPECT_EQ(getPrivateProfileString("COUNTRY", "COUNTRY1", "", ini), "changed");
    // C20000 is still last, so the write replaced COUNTRY1 in place and did not append a key.
    EXPECT_EQ(Profile::read(ini).sectionEntries("COUNTRY").constLast().second, "C20000");
}

TEST(PrivateProfile, AbsurdFilesAreRefusedWithAReasonAndNeverRewritten)
{
    TempDir dir;
    // big.ini also has an overlong line, but the size is tested first and decides its number.
    // crline.ini checks that CR alone separates lines for the limit too, and that a last line
    // without a line end is measured.
    const struct {
        const char* name;
        QByteArray bytes;
        long number;
    } cases[] = {
        {"big.ini", "[S]\r\nk=v\r\n" + QByteArray(kMaxFileBytes, ';'), ErrFileTooLarge},
        {"line.ini", "[S]\r\nk=v\r\nlong=" + QByteArray(kMaxLineBytes + 1, 'x') + "\r\n", ErrLineTooLong},
        {"crline.ini", "[S]\rk=v\r" + QByteArray(kMaxLineBytes + 1, 'x'), ErrLineTooLong},
    };
    for (const auto& c : cases) {
        const QString ini = dir.write(c.name, c.bytes);
        const Profile p = Profile::read(ini);
        // ASSERT, not EXPECT: the next lines dereference the error.
        ASSERT_TRUE(p.error()) << c.name;
        EXPECT_EQ(p.error()->number(), c.number) << c.name;
        EXPECT_TRUE(p.error()->description().contains(ini)) << c.name;
        EXPECT_EQ(p.getString("S", "k", "default"), "default") << c.name;
        EXPECT_EQ(getPrivateProfileString("S", "k", "default", ini), "default") << c.name;
        EXPECT_FALSE(writePrivateProfileString("S", "k", "w", ini)) << c.name;
        EXPECT_FALSE(deletePrivateProfileSection("S", ini)) << c.name;
        // The writers give up as soon as loading reports an error, before anything is saved, so
        // the bytes must be identical.
        EXPECT_EQ(readAll(ini), c.bytes) << c.name;
    }
    // Just under the limits is still a settings file.
    const QString edge = dir.write("edge.ini", "[S]\nk=" + QByteArray(kMaxLineBytes - 2, 'y') + "\n");
    // "k=" plus kMaxLineBytes - 2 characters makes exactly kMaxLineBytes, or 65536; a line is
    // refused only above that.
    EXPECT_FALSE(Profile::read(edge).error());
    EXPECT_EQ(getPrivateProfileString("S", "k", "", edge).size(), kMaxLineBytes - 2);
}

TEST(PrivateProfile, AMissingFileIsNoError)
{
    TempDir dir;
    const Profile p = Profile::read(dir.file("none.ini"));
    EXPECT_FALSE(p.exists());
    // An error is set on a failed open only when the file exists, so callers tell absent from
    // unreadable by exists() and error() together.
    EXPECT_FALSE(p.error());
    EXPECT_EQ(p.getString("S", "k", "d"), "d");
}
