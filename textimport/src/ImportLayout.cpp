/*
 * Cuts a line into fields according to an ImportLayout. Delimited lines go to the delimited
 * splitter, and fixed width lines are cut at the column limits and then cleaned of padding,
 * closing character and qualifier. characterOf turns the text chosen in a list into the character
 * the layout needs, with 0 for none.
 */
#include "ImportLayout.h"

#include "LumendaText.h"

namespace {
std::string utf8Of(char32_t c)
{
    // 0 becomes an empty string, which endsWith does not match, so nothing is removed for it.
    return c ? QString::fromUcs4(&c, 1).toStdString() : std::string();
}

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool endsWith(std::string_view s, const std::string& what)
{
    return !what.empty() && s.size() >= what.size() && s.compare(s.size() - what.size(), what.size(), what) == 0;
}
} // namespace

LineSplitter::LineSplitter(const ImportLayout& layout)
    : m_layout(layout), m_delimited(layout.separator, layout.qualifier),
      m_closing(utf8Of(layout.closing)), m_qualifier(utf8Of(layout.qualifier))
{
}

const std::vector<std::string_view>& LineSplitter::fields(std::string_view line)
{
    if (m_layout.type == Lumenda::fDelimited)
        return m_delimited.fields(line);
    // The vector is reused, so the next call overwrites the fields returned by this one.
    m_fields.clear();
    m_fixed.setLine(line);
    for (const FixedColumn& c : m_layout.columns) {
        std::string_view f = trimBlanks(m_fixed.column(c.start, c.end));
        // With ; as closing character and a double quote as qualifier, "abc" ; loses the
        // semicolon, then the blank, then both quotes, leaving abc.
        if (endsWith(f, m_closing))
            f = trimBlanks(f.substr(0, f.size() - m_closing.size())); // blanks before it are padding too
        if (endsWith(f, m_qualifier))
            f.remove_suffix(m_qualifier.size());
        if (!m_qualifier.empty() && f.substr(0, m_qualifier.size()) == m_qualifier)
            f.remove_prefix(m_qualifier.size());
        m_fields.push_back(f);
    }
    return m_fields;
}

QStringList splitLine(const ImportLayout& layout, const QString& line)
{
    // Must outlive the loop, since the fields are views and not copies.
    const std::string utf8 = line.toStdString();
    LineSplitter split(layout);
    QStringList out;
    for (const std::string_view f : split.fields(utf8))
        out << QString::fromUtf8(f.data(), qsizetype(f.size()));
    return out;
}

// Text that is no token gives its first character, so ;; counts as a single semicolon.
char32_t characterOf(const QString& listText)
{
    switch (LumendaText::token(listText)) {
    case LumendaText::Token::Tab: return U'\t';
    case LumendaText::Token::Space: return U' ';
    case LumendaText::Token::None: return 0;
    case LumendaText::Token::NotAToken: break;
    }
    // A typed character counts as typed: a blank or a tab is a separator too.
    return listText.isEmpty() ? 0 : listText.toUcs4().value(0);
}
