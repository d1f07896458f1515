#include "DelimitedTextWriter.h"

#include "CellValues.h"

namespace formats::detail {

namespace {
constexpr qsizetype kFlushAt = 1 << 16;
}

DelimitedTextWriter::DelimitedTextWriter(const QString& path, QChar separator)
    : m_file(path), m_separator(char(separator.toLatin1()))
{
    if (separator != QLatin1Char(',') && separator != QLatin1Char('\t') && separator != QLatin1Char(';'))
        throw platform::Error(ErrWrongUse, QStringLiteral("Unsupported separator for a text file."));
    m_buf.reserve(kFlushAt + 4096);
    m_buf.append("\xEF\xBB\xBF");
}

void DelimitedTextWriter::beginTable(const QString&, const QList<Column>& columns)
{
    if (m_columns >= 0 || m_finished)
        throw platform::Error(ErrWrongUse, QStringLiteral("A text file holds one table."));
    if (columns.isEmpty())
        throw platform::Error(ErrTooManyFields, QStringLiteral("There is no column to export."));
    m_columns = int(columns.size());
    for (int i = 0; i < m_columns; ++i) {
        if (i)
            m_buf.append(m_separator);
        // Captions stand as they are, unless they would break the line into other fields.
        const QString& c = columns[i].caption;
        if (c.contains(QLatin1Char(m_separator)) || c.contains(QLatin1Char('"')) || c.contains(QLatin1Char('\n'))
            || c.contains(QLatin1Char('\r')))
            appendQuoted(c);
        else
            appendUtf8(c, false);
    }
    endLine();
}

void DelimitedTextWriter::writeRow(std::span<const QVariant> values)
{
    if (m_columns < 0 || m_finished || qsizetype(values.size()) != m_columns)
        throw platform::Error(ErrWrongUse, QStringLiteral("A row does not match the table's columns."));
    bool first = true;
    for (const QVariant& v : values) {
        if (!first)
            m_buf.append(m_separator);
        first = false;
        switch (cellType(v)) {
        case CellType::Empty:
            m_buf.append("\"\"");
            break;
        case CellType::Number:
            m_buf.append(isIntegerValue(v) ? integerText(cellInteger(v)) : numberText(cellNumber(v)));
            break;
        case CellType::Date:
            appendQuoted(dateText(v));
            break;
        case CellType::Text:
            if (v.typeId() == QMetaType::QString)
                appendQuoted(*static_cast<const QString*>(v.constData())); // no copy of the text
            else
                appendQuoted(v.toString());
            break;
        }
    }
    endLine();
}

void DelimitedTextWriter::appendQuoted(const QString& text)
{
    m_buf.append('"');
    appendUtf8(text, true);
    m_buf.append('"');
}

void DelimitedTextWriter::appendUtf8(const QString& text, bool doubleQuotes)
{
    // Written straight into the buffer: at most 3 bytes a UTF-16 unit (a doubled quote 2).
    const qsizetype start = m_buf.size();
    m_buf.resize(start + text.size() * 3);
    char* out = m_buf.data() + start;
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
        if (QChar::isHighSurrogate(u) && p + 1 < end && (p + 1)->isLowSurrogate()) {
            u = QChar::surrogateToUcs4(char16_t(u), (p + 1)->unicode());
            ++p;
        } else if (QChar::isSurrogate(u)) {
            u = 0xFFFD;
        }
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
    m_buf.resize(out - m_buf.constData());
}

void DelimitedTextWriter::endLine()
{
    m_buf.append("\r\n");
    if (m_buf.size() >= kFlushAt) {
        m_file.write(m_buf);
        m_buf.clear();
    }
}

void DelimitedTextWriter::finish()
{
    if (m_finished)
        throw platform::Error(ErrWrongUse, QStringLiteral("The file is already complete."));
    if (m_columns < 0)
        throw platform::Error(ErrWrongUse, QStringLiteral("A text file needs its table."));
    m_file.write(m_buf);
    m_buf.clear();
    m_file.commit();
    m_finished = true;
}

} // namespace formats::detail
