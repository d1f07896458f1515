/*
 * Runs the reader over bytes in memory for line ends, numbering, encodings and the edge of its
 * read buffer, and over a real file for opening by path. Most tests go through readAll, which
 * gathers the lines with their numbers and checks on the way that the bytes consumed add up to the
 * input. The UTF-8 validator is tested here as well, whole and in pieces.
 */
#include <textfile/LineReader.h>

#include <platform/Error.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Read {
    std::vector<std::string> lines;
    std::vector<qint64> numbers;
};

Read readAll(const QByteArray& bytes, qint64 skip = 0)
{
    // The reader borrows the buffer, which is therefore declared first and destroyed last.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    textfile::LineReader reader(&buffer);
    reader.skip(skip);
    Read r;
    std::string_view line;
    while (reader.next(line)) {
        // Copied into a string, since the view is good only until the next call.
        r.lines.emplace_back(line);
        r.numbers.push_back(reader.lineNumber());
    }
    // Line ends, skipped lines and a dropped byte-order mark all have to be counted for this to
    // hold.
    EXPECT_EQ(reader.bytesRead(), bytes.size());
    return r;
}

using Lines = std::vector<std::string>;

struct LineCase {
    const char* name;
    QByteArray bytes;
    qint64 skip;
    Lines lines;
    qint64 firstNumber;
};

class LineEnds : public testing::TestWithParam<LineCase> {};

TEST_P(LineEnds, GiveTheLinesOfTheFile)
{
    const LineCase& c = GetParam();
    const Read r = readAll(c.bytes, c.skip);
    EXPECT_EQ(r.lines, c.lines);
    // With no lines left there is no first number to compare, so the 0 in cases such as
    // skip_past_end is not checked.
    if (!r.numbers.empty()) {
        EXPECT_EQ(r.numbers.front(), c.firstNumber);
    }
}

// In cr_cr_lf the first CR ends "a", and the second forms one line end with the LF, so a single
// empty line lies between. skip_past_end asks for five lines where there are two, and the reader
// simply stops at the end.
INSTANTIATE_TEST_SUITE_P(
    Reader, LineEnds,
    testing::Values(
        LineCase{"crlf", "a;b\r\nc;d\r\n", 0, {"a;b", "c;d"}, 1},
        LineCase{"lf", "a\nb\n", 0, {"a", "b"}, 1},
        LineCase{"cr_only", "a\rb\rc\r", 0, {"a", "b", "c"}, 1},
        LineCase{"cr_only_skip", "head\rb\rc", 1, {"b", "c"}, 2},
        LineCase{"crlf_skip_two", "h1\r\nh2\r\nx\r\ny\r\n", 2, {"x", "y"}, 3},
        LineCase{"mixed", "a\r\nb\nc\rd", 0, {"a", "b", "c", "d"}, 1},
        LineCase{"last_without_end", "a\nlast", 0, {"a", "last"}, 1},
        LineCase{"empty_lines_kept", "a\n\n\nb", 0, {"a", "", "", "b"}, 1},
        LineCase{"cr_cr_lf", "a\r\r\nb", 0, {"a", "", "b"}, 1},
        LineCase{"empty_file", "", 0, {}, 0},
        LineCase{"one_line_end", "\n", 0, {""}, 1},
        LineCase{"skip_past_end", "a\nb\n", 5, {}, 0},
        LineCase{"bom_dropped", "\xEF\xBB\xBFid;name\n1;x", 0, {"id;name", "1;x"}, 1}),
    [](const testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

TEST(LineReader, DecodesWindows1252WhenTheFileIsNotUtf8)
{
    // "Città" in Windows-1252 on the second line makes the whole file 1252,
    // the first line's "\x80" included.
    const Read r = readAll("\x80 1\r\nCitt\xE0\r\n");
    // Byte 80 is the euro sign in Windows-1252 and takes three bytes in UTF-8; E0 is "à" and takes
    // two.
    EXPECT_EQ(r.lines, (Lines{"\xE2\x82\xAC 1", "Citt\xC3\xA0"}));
    const Read utf8 = readAll("Citt\xC3\xA0\n");
    EXPECT_EQ(utf8.lines, Lines{"Citt\xC3\xA0"});
}

TEST(LineReader, LineEndsAcrossTheReadBuffer)
{
    // A CR as the last byte of the first 1 MiB read, its LF the first of the next,
    // and a line longer than the buffer.
    QByteArray bytes(1 << 20, 'x');
    // Were the CR taken as a line end before the next byte is read, the LF would add an empty line
    // and the count below would be 5.
    bytes[(1 << 20) - 1] = '\r';
    bytes += "\nshort\n";
    bytes += QByteArray(3 << 20, 'y');
    bytes += "\rend";
    const Read r = readAll(bytes);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0].size(), size_t((1 << 20) - 1));
    EXPECT_EQ(r.lines[1], "short");
    EXPECT_EQ(r.lines[2].size(), size_t(3 << 20));
    EXPECT_EQ(r.lines[3], "end");
}

TEST(LineReader, OpensByPathAndReportsMissingFiles)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("x\ny");
    // Closing flushes the written bytes to disk, where the reader opens the file by name.
    file.close();
    textfile::LineReader reader(file.fileName());
    QString line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line, QStringLiteral("x"));
    // Still the full three bytes after one line was read: the size is taken once at the start.
    EXPECT_EQ(reader.size(), 3);

    try {
        textfile::LineReader missing(file.fileName() + QStringLiteral(".none"));
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), 53);
    }
    // A directory exists but is not a file, so it fails by another path than the missing one.
    EXPECT_THROW(textfile::LineReader(QDir::tempPath()), platform::Error);
}

TEST(Utf8Validator, RefusesWhatIsNotUtf8)
{
    EXPECT_TRUE(textfile::isValidUtf8("plain ascii text, long enough for the word loop"));
    EXPECT_TRUE(textfile::isValidUtf8("\xF0\x9F\x98\x80 \xE2\x82\xAC"));
    // In order: an overlong lead byte, an overlong three-byte form, a surrogate, a code point past
    // the limit, a sequence cut short, a lone continuation byte, and a byte that never occurs in
    // UTF-8. The cut one passes feed and is caught by finish.
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "\xFF"})
        EXPECT_FALSE(textfile::isValidUtf8(bad)) << bad;
    // Split across pieces, as the reader feeds it.
    textfile::Utf8Validator v;
    EXPECT_TRUE(v.feed("\xE2\x82"));
    EXPECT_FALSE(v.finish());
    EXPECT_TRUE(v.feed("\xAC"));
    EXPECT_TRUE(v.finish());
}

} // namespace
