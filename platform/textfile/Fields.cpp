/*
 * Cuts one line of UTF-8 into fields, either at a separator with optional quoting or at character
 * positions. Both cutters work on bytes and hand out views, so plain fields cost no copy; a field
 * whose quotes must be undone is rebuilt in a buffer of the splitter. The QString functions wrap
 * them: they convert the line to UTF-8, cut it, and copy the results back before the temporary
 * bytes go away.
 */
#include "textfile/Fields.h"

#include <QByteArray>

#include <cstring>

namespace textfile {

namespace {
std::string encode(char32_t c)
{
    // Zero stands for "no character", which gives an empty string; the constructor below relies on
    // this to tell a missing qualifier.
    if (c == 0)
        return {};
    return QString::fromUcs4(&c, 1).toStdString();
}

// Position of needle in text from pos, or npos; one-byte needles use memchr.
size_t find(std::string_view text, const std::string& needle, size_t pos)
{
    if (needle.size() == 1) {
        const void* p = std::memchr(text.data() + pos, needle[0], text.size() - pos);
        return p ? size_t(static_cast<const char*>(p) - text.data()) : std::string_view::npos;
    }
    return text.find(needle, pos);
}

// pos must not exceed text.size(), or the unsigned subtraction wraps round. pos equal to the size
// is fine and matches nothing but an empty what.
bool startsWithAt(std::string_view text, size_t pos, const std::string& what)
{
    return text.size() - pos >= what.size() && text.compare(pos, what.size(), what) == 0;
}
} // namespace

DelimitedSplitter::DelimitedSplitter(char32_t separator, char32_t qualifier)
    : m_separator(encode(separator)), m_qualifier(encode(qualifier))
{
    // An empty separator would match everywhere and never advance pos, so separator 0 becomes a
    // real NUL byte.
    if (m_separator.empty())
        m_separator = std::string(1, '\0');
    if (m_qualifier == m_separator)
        m_qualifier.clear(); // the same character: it separates
}

const std::vector<std::string_view>& DelimitedSplitter::fields(std::string_view line)
{
    m_fields.clear();
    m_unquoted.clear();
    // Undone quotes are never longer than the line: no reallocation behind the views.
    m_unquoted.reserve(line.size());
    const std::string& sep = m_separator;
    const std::string& q = m_qualifier;
    size_t pos = 0;
    for (;;) {
        // lead looks past blanks for an opening qualifier without moving pos: if none is there,
        // the field is still taken from pos, blanks included.
        size_t lead = pos;
        while (!q.empty() && lead < line.size() && line[lead] == ' ')
            ++lead;
        if (!q.empty() && startsWithAt(line, lead, q)) {
            const size_t begin = m_unquoted.size();
            size_t i = lead + q.size();
            bool open = true;
            while (i < line.size()) {
                if (open && startsWithAt(line, i, q)) {
                    // The pair must be tested before closing. In """" the first quote opens, the
                    // next two give one quote character, and the last one closes.
                    if (startsWithAt(line, i + q.size(), q)) {
                        m_unquoted.append(q); // a doubled qualifier
                        i += 2 * q.size();
                        continue;
                    }
                    open = false;
                    i += q.size();
                    continue;
                }
                // Separators count again once the quote is closed. Until then they fall through
                // and are copied like other bytes.
                if (!open && startsWithAt(line, i, sep))
                    break;
                m_unquoted += line[i++];
            }
            m_fields.emplace_back(m_unquoted.data() + begin, m_unquoted.size() - begin);
            if (i >= line.size())
                return m_fields;
            // A separator as the last byte leaves pos at line.size(), and the next round then adds
            // the empty field after it.
            pos = i + sep.size();
            continue;
        }
        const size_t at = find(line, sep, pos);
        if (at == std::string_view::npos) {
            m_fields.push_back(line.substr(pos));
            return m_fields;
        }
        m_fields.push_back(line.substr(pos, at - pos));
        pos = at + sep.size();
    }
}

QStringList splitDelimited(const QString& line, char32_t separator, char32_t qualifier)
{
    const QByteArray utf8 = line.toUtf8();
    DelimitedSplitter splitter(separator, qualifier);
    QStringList out;
    for (const std::string_view f : splitter.fields(std::string_view(utf8.constData(), size_t(utf8.size()))))
        out << QString::fromUtf8(f.data(), qsizetype(f.size()));
    return out;
}

void FixedWidthLine::setLine(std::string_view line)
{
    m_line = line;
    m_ascii = true;
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80) {
            m_ascii = false;
            break;
        }
    // Clearing keeps offsets of an earlier line from being used for this one. ASCII lines need
    // none, because there byte and character positions agree.
    m_offsets.clear();
    if (m_ascii)
        return;
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80)
            m_offsets.push_back(i);
}

qsizetype FixedWidthLine::characterCount() const
{
    return m_ascii ? qsizetype(m_line.size()) : qsizetype(m_offsets.size());
}

// The view points into the line given to setLine, so that text must outlive it.
std::string_view FixedWidthLine::column(int start, int end) const
{
    if (start < 1)
        start = 1;
    const qsizetype count = characterCount();
    if (end < start || start > count)
        return {};
    const qsizetype last = std::min<qsizetype>(end, count); // 1-based, included
    if (m_ascii)
        return m_line.substr(size_t(start - 1), size_t(last - start + 1));
    const size_t from = m_offsets[size_t(start - 1)];
    // The column ends where the next character starts; after the last character there is no such
    // offset, so the line's size is used. For "àèìòù12" and columns 2 to 4 the offsets are 0, 2,
    // 4, 6, 8, 10, 11: from is 2, to is 8, giving "èìò".
    const size_t to = last == count ? m_line.size() : m_offsets[size_t(last)];
    return m_line.substr(from, to - from);
}

QString cutColumn(const QString& line, int start, int end)
{
    // Must stay alive until the return, since both cut and c point into it.
    const QByteArray utf8 = line.toUtf8();
    FixedWidthLine cut;
    cut.setLine(std::string_view(utf8.constData(), size_t(utf8.size())));
    const std::string_view c = cut.column(start, end);
    return QString::fromUtf8(c.data(), qsizetype(c.size()));
}

} // namespace textfile
