/*
 * Checks the cutting of lines through two tables of cases, one for delimited fields and one for
 * fixed columns, run through the QString functions. A separate test uses the splitter directly,
 * because the views it returns have a lifetime that the QString functions hide.
 */
#include <textfile/Fields.h>

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    // Becomes part of the test's name through the generator at the end of the table, so it must be
    // unique there and hold just letters, digits and underscores.
    const char* name;
    QString line;
    char32_t separator;
    char32_t qualifier;
    QStringList fields;
};

class Delimited : public testing::TestWithParam<SplitCase> {};

TEST_P(Delimited, SplitsAsAQuotingUserExpects)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(textfile::splitDelimited(c.line, c.separator, c.qualifier), c.fields);
}

// In blanks_before_quote the blank ahead of the quote is dropped, but the one after the closing
// quote is kept, giving "b;c ". multibyte_separator takes the search for needles longer than one
// byte, as § is two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Splitting, Delimited,
    testing::Values(
        SplitCase{"empty_fields", "a;;c", U';', 0, {"a", "", "c"}},
        SplitCase{"trailing_separator", "a;b;", U';', 0, {"a", "b", ""}},
        SplitCase{"empty_line", "", U';', 0, {""}},
        SplitCase{"quoted_separator", "1;\"Via Roma 1; scala B\";Milano", U';', U'"',
                  {"1", "Via Roma 1; scala B", "Milano"}},
        SplitCase{"doubled_qualifier", "\"say \"\"hi\"\"\";x", U';', U'"', {"say \"hi\"", "x"}},
        SplitCase{"only_doubled", "\"\"\"\";\"\"", U';', U'"', {"\"", ""}},
        SplitCase{"qualifier_inside_unquoted", "12\" pipe;x", U';', U'"', {"12\" pipe", "x"}},
        SplitCase{"blanks_before_quote", "a; \"b;c\" ;d", U';', U'"', {"a", "b;c ", "d"}},
        SplitCase{"text_after_closing", "\"ab\"cd;e", U';', U'"', {"abcd", "e"}},
        SplitCase{"open_quote_runs_to_end", "\"ab;cd", U';', U'"', {"ab;cd"}},
        SplitCase{"no_qualifier_keeps_quotes", "\"x;y\";z", U';', 0, {"\"x", "y\"", "z"}},
        SplitCase{"tab", "a\tb\t", U'\t', 0, {"a", "b", ""}},
        SplitCase{"same_character_separates", "a,b", U',', U',', {"a", "b"}},
        SplitCase{"multibyte_separator", QString::fromUtf8("a§b§\"c§d\""), U'§', U'"', {"a", "b", "c§d"}},
        SplitCase{"multibyte_text", QString::fromUtf8("Città;Perché"), U';', U'"',
                  {QString::fromUtf8("Città"), QString::fromUtf8("Perché")}}),
    [](const testing::TestParamInfo<SplitCase>& i) { return std::string(i.param.name); });

TEST(DelimitedSplitter, ViewsHoldUntilTheNextLine)
{
    textfile::DelimitedSplitter split(U',', U'"');
    // A named string, because the view of the unquoted field c points into it.
    const std::string line = "\"a\"\"b\",c,\"d\"";
    const auto& f = split.fields(line);
    ASSERT_EQ(f.size(), 3u);
    // The first and third fields live in the splitter's own buffer. Adding "d" there must not move
    // the bytes behind this earlier view; the two take 4 bytes of the 12 reserved for the line.
    EXPECT_EQ(f[0], "a\"b");
    EXPECT_EQ(f[1], "c");
    EXPECT_EQ(f[2], "d");
}

struct CutCase {
    const char* name;
    QString line;
    int start, end;
    QString cut;
};

class FixedWidth : public testing::TestWithParam<CutCase> {};

TEST_P(FixedWidth, CutsByCharacterPositions)
{
    const CutCase& c = GetParam();
    EXPECT_EQ(textfile::cutColumn(c.line, c.start, c.end), c.cut);
}

// after_multibyte shows the gap between characters and bytes: € takes three bytes, so character 6
// of "€uro 10" starts at byte 7. In multibyte_to_end the end 9 is cut to the count of 3, and the
// column runs to the line's last byte, 5.
INSTANTIATE_TEST_SUITE_P(
    Cutting, FixedWidth,
    testing::Values(
        CutCase{"first", "ab cde", 1, 3, "ab "},
        CutCase{"second", "ab cde", 4, 6, "cde"},
        CutCase{"one_character", "abcdef", 5, 5, "e"},
        CutCase{"past_the_end_shortens", "abc", 2, 10, "bc"},
        CutCase{"start_past_the_end", "abc", 4, 6, ""},
        CutCase{"end_before_start", "abcdef", 4, 2, ""},
        CutCase{"start_zero_is_one", "abc", 0, 2, "ab"},
        CutCase{"leading_blanks_count", "  abcd", 3, 6, "abcd"},
        CutCase{"characters_not_bytes", QString::fromUtf8("àèìòù12"), 2, 4, QString::fromUtf8("èìò")},
        CutCase{"after_multibyte", QString::fromUtf8("€uro 10"), 6, 7, "10"},
        CutCase{"multibyte_to_end", QString::fromUtf8("ab€"), 3, 9, QString::fromUtf8("€")}),
    [](const testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

} // namespace
