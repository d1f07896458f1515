/*
 * Writes one table as delimited UTF-8 text through an AtomicFile. The calls must run beginTable()
 * once, writeRow() per row, then finish(), which makes the file appear under its name. Each line
 * is first measured for an upper bound, then written through a bare pointer into m_buf and trimmed
 * to its real length. The buffer goes to the file when it reaches kFlushAt, so memory stays small
 * however many rows there are.
 */
#include "DelimitedTextWriter.h"

#include "CellValues.h"

namespace formats::detail {

namespace {
constexpr qsizetype kFlushAt = 1 << 16;
}

DelimitedTextWriter::DelimitedTextWriter(const QString& path, QChar separator)
    : m_file(path), m_separator(char(separator.toLatin1()))
{
    // m_file is already open here, but throwing destroys it uncommitted, so an existing file at
    // path is kept.
    if (separator != QLatin1Char(',') && separator != QLatin1Char('\t') && separator != QLatin1Char(';'))
        throw platform::Error(ErrWrongUse, QStringLiteral("Unsupported separator for a text file."));
    m_buf.reserve(kFlushAt + 4096);
    m_buf.append("\xEF\xBB\xBF");
}

void DelimitedTextWriter::beginTable(const QString&, const QList<Column>& columns)
{
    // m_columns stays -1 until the header is written and so also tells whether a table has begun.
    if (m_columns >= 0 || m_finished)
        throw platform::Error(ErrWrongUse, QStringLiteral("A text file holds one table."));
    if (columns.isEmpty())
        throw platform::Error(ErrTooManyFields, QStringLiteral("There is no column to export."));
    m_columns = int(columns.size());
    // The 2 is for CR LF; the 3 added per caption covers two quotes and a separator.
    qsizetype bound = 2;
    for (const Column& c : columns)
        bound += c.caption.size() * 6 + 3;
    char* out = room(bound);
    for (int i = 0; i < m_columns; ++i) {
        if (i)
            *out++ = m_separator;
        // Captions stand as they are, unless they would break the line into other fields.
        const QString& c = columns[i].caption;
        // Quotes and line breaks need quoting as much as the separator does: a reader would
        // otherwise end the field or the line early.
        if (c.contains(QLatin1Char(m_separator)) || c.contains(QLatin1Char('"')) || c.contains(QLatin1Char('\n'))
            || c.contains(QLatin1Char('\r')))
            out = putQuoted(out, c);
        else
            out = putUtf8(out, c, false);
    }
    endLine(out);
}

void DelimitedTextWriter::writeRow(std::span<const QVariant> values)
{
    if (m_columns < 0 || m_finished || qsizetype(values.size()) != m_columns)
        throw platform::Error(ErrWrongUse, QStringLiteral("A row does not match the table's columns."));
    // Texts are read without a copy; other values become text first.
    QList<QString> converted;
    // Must never be too small, since the writes below do not check for space. Text needs 3 bytes a
    // unit plus two quotes and a separator: "é" reserves 6 and uses 5. A number gets the 32 bytes
    // its formatter may use, plus a separator.
    qsizetype bound = 2;
    for (const QVariant& v : values) {
        const CellType t = cellType(v);
        // The cast is valid only because typeId() has confirmed that the variant holds a QString.
        if (t == CellType::Text && v.typeId() == QMetaType::QString)
            bound += static_cast<const QString*>(v.constData())->size() * 3 + 3;
        else if (t == CellType::Text || t == CellType::Date)
            bound += (converted.emplace_back(t == CellType::Date ? dateText(v) : v.toString())).size() * 3 + 3;
        else
            bound += 33;
    }
    char* out = room(bound);
    // This pass must make the same choices in the same order as the measuring pass. For a date, a
    // QString and another date, the dates take converted[0] and converted[1]; the QString does not
    // advance next.
    qsizetype next = 0; // into converted
    bool first = true;
    for (const QVariant& v : values) {
        if (!first)
            *out++ = m_separator;
        first = false;
        switch (cellType(v)) {
        case CellType::Empty:
            *out++ = '"';
            *out++ = '"';
            break;
        case CellType::Number:
            out = isIntegerValue(v) ? putIntegerText(out, cellInteger(v)) : putNumberText(out, cellNumber(v));
            break;
        case CellType::Date:
            out = putQuoted(out, converted[next++]);
            break;
        case CellType::Text:
            out = putQuoted(out, v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData())
                                                                  : converted[next++]);
            break;
        }
    }
    endLine(out);
}

char* DelimitedTextWriter::room(qsizetype bound)
{
    const qsizetype at = m_buf.size();
    // Resizing may move the buffer, so a pointer from an earlier call is no longer valid. Each
    // line therefore calls this once, for its whole length.
    m_buf.resize(at + bound);
    return m_buf.data() + at;
}

char* DelimitedTextWriter::putQuoted(char* out, const QString& text)
{
    *out++ = '"';
    out = putUtf8(out, text, true);
    *out++ = '"';
    return out;
}

// At most 3 bytes a UTF-16 unit (a doubled quote 2, a surrogate pair 4 for 2 units).
char* DelimitedTextWriter::putUtf8(char* out, const QString& text, bool doubleQuotes)
{
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    for (; p < end; ++p) {
        char32_t u = p->unicode();
        if (u < 0x80) {
            *out++ = char(u);
            if (u == '"' && doubleQuotes)
                *out++ = '"';
            continue;
        }
        // A pair becomes one code point and four bytes: D83D DE00 is U+1F600, written F0 9F 98 80.
        // The extra step here skips the low half.
        if (QChar::isHighSurrogate(u) && p + 1 < end && (p + 1)->isLowSurrogate()) {
            u = QChar::surrogateToUcs4(char16_t(u), (p + 1)->unicode());
            ++p;
        } else if (QChar::isSurrogate(u)) {
            // Half a pair has no valid UTF-8 form, so the replacement character stands in for it.
            u = 0xFFFD;
        }
        // The branches write all but the last byte, which is the same for each length and follows
        // them. U+00E9 gives C3 A9, U+20AC gives E2 82 AC.
        if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
        } else if (u < 0x10000) {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
        } else {
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (u & 0x3F));
    }
    return out;
}

void DelimitedTextWriter::endLine(char* end)
{
    *end++ = '\r';
    *end++ = '\n';
    // Cuts off the unused part of the bound; without this, stray bytes would follow the line end.
    m_buf.resize(end - m_buf.constData());
    if (m_buf.size() >= kFlushAt) {
        m_file.write(m_buf);
        m_buf.resize(0); // keeps its room
    }
}

void DelimitedTextWriter::finish()
{
    if (m_finished)
        throw platform::Error(ErrWrongUse, QStringLiteral("The file is already complete."));
    if (m_columns < 0)
        throw platform::Error(ErrWrongUse, QStringLiteral("A text file needs its table."));
    // Rows still below the flush threshold are only in m_buf, so they must be written before the
    // commit.
    m_file.write(m_buf);
    m_buf.clear();
    m_file.commit();
    m_finished = true;
}

} // namespace formats::detail
