#pragma once
// The fields of one line: delimited by a separator (with an optional text
// qualifier) or cut at fixed character positions.
//
//   textfile::DelimitedSplitter split(U';', U'"');
//   for (std::string_view f : split.fields(line)) ...      // UTF-8 views
//   QStringList f = textfile::splitDelimited(QStringLiteral("a;\"b;c\""), u';', u'"');
//
//   textfile::FixedWidthLine cut;
//   cut.setLine(line);
//   std::string_view name = cut.column(1, 20);             // characters 1 to 20
//
// Quoting: a field whose first character other than blanks is the qualifier is
// quoted: separators inside it belong to the field, two qualifiers in a row are
// one qualifier character, the next single qualifier closes it (what follows up
// to the separator is kept as it stands), and a quote left open runs to the end
// of the line. The blanks before the opening qualifier are dropped. In a field
// that does not start with the qualifier, the qualifier is a plain character.
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace textfile {

class DelimitedSplitter {
public:
    // qualifier 0: none.
    explicit DelimitedSplitter(char32_t separator, char32_t qualifier = 0);

    // The fields of a UTF-8 line, as many as there are separators plus one (an
    // empty line gives one empty field). The views point into the line or into
    // the splitter and hold until the next call.
    const std::vector<std::string_view>& fields(std::string_view line);

private:
    std::string m_separator;
    std::string m_qualifier;
    std::vector<std::string_view> m_fields;
    std::string m_unquoted; // fields whose quoting was undone
};

QStringList splitDelimited(const QString& line, char32_t separator, char32_t qualifier = 0);

// Cuts columns out of one UTF-8 line by character positions.
class FixedWidthLine {
public:
    void setLine(std::string_view line);
    // Characters start to end, 1-based and both included: fewer where the line
    // ends first, empty when start lies past its end or end < start. A start
    // below 1 counts from the first character.
    std::string_view column(int start, int end) const;
    qsizetype characterCount() const;

private:
    std::string_view m_line;
    bool m_ascii = true;
    std::vector<size_t> m_offsets; // byte offset of each character, when not ASCII
};

QString cutColumn(const QString& line, int start, int end);

} // namespace textfile
