#include "ExcelWriter.h"

#include "CellValues.h"
#include "OleCompoundFile.h"
#include "RecordBytes.h"

#include <platform/TextCodec.h>

namespace formats::detail {

namespace {

// Record types.
enum : unsigned {
    rtBof = 0x0809, rtEof = 0x000A, rtCodePage = 0x0042, rtWindow1 = 0x003D, rtDate1904 = 0x0022,
    rtFont = 0x0031, rtXf = 0x00E0, rtStyle = 0x0293, rtBoundSheet = 0x0085, rtSst = 0x00FC,
    rtExtSst = 0x00FF, rtContinue = 0x003C, rtDimensions = 0x0200, rtWindow2 = 0x023E,
    rtNumber = 0x0203, rtLabel = 0x0204, rtLabelSst = 0x00FD,
};

// Cell formats: 15 the default, 16 dates (built-in format 14), 17 dates with a time (22).
constexpr unsigned kXfGeneral = 15, kXfDate = 16, kXfDateTime = 17;
constexpr qsizetype kMaxBody8 = 8224;

const unsigned char kClsidExcel5[16] = {0x10, 0x08, 0x02, 0x00, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
const unsigned char kClsidExcel8[16] = {0x20, 0x08, 0x02, 0x00, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

bool isWide(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

void putChars(QByteArray& b, const QString& s, qsizetype from, qsizetype n, bool wide)
{
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t u = s.at(i).unicode();
        if (wide)
            putU16(b, u);
        else
            putU8(b, u);
    }
}

// BIFF8's short Unicode string: length byte, option byte, characters.
void putShortString8(QByteArray& b, const QString& s)
{
    const bool wide = isWide(s);
    putU8(b, unsigned(s.size()));
    putU8(b, wide ? 1 : 0);
    putChars(b, s, 0, s.size(), wide);
}

void putShortString5(QByteArray& b, const QString& s)
{
    const QByteArray bytes = platform::encodeWindows1252(s);
    putU8(b, unsigned(bytes.size()));
    b.append(bytes);
}

QByteArray bof(ExcelWriter::Biff biff, unsigned dataType)
{
    QByteArray b;
    if (biff == ExcelWriter::Biff::V8) {
        putU16(b, 0x0600);
        putU16(b, dataType);
        putU16(b, 0x0DBB); // build
        putU16(b, 0x07CC); // year
        putU32(b, 0);      // file history
        putU32(b, 0x0006); // lowest version that can read it
    } else {
        putU16(b, 0x0500);
        putU16(b, dataType);
        putU16(b, 0x0DBB);
        putU16(b, 0x07CC);
    }
    return b;
}

QByteArray xf(ExcelWriter::Biff biff, bool style, unsigned format)
{
    QByteArray b;
    putU16(b, 0);                            // font 0
    putU16(b, format);
    putU16(b, style ? 0xFFF5 : 0x0001);      // locked; a style XF has no parent
    putU8(b, 0x20);                          // bottom aligned
    if (biff == ExcelWriter::Biff::V8) {
        putU8(b, 0);                         // rotation
        putU8(b, 0);                         // indent
        putU8(b, style ? 0 : (format ? 0x04 : 0x00)); // attributes set here: the number format
        putU32(b, 0);                        // borders
        putU32(b, 0);
        putU16(b, 0x20C0);                   // pattern colours: automatic
    } else {
        putU8(b, style ? 0 : (format ? 0x04 : 0x00));
        putU32(b, 0x000020C0);
        putU32(b, 0);
    }
    return b;
}

} // namespace

bool ExcelWriter::validName(const QString& name) const
{
    if (name.isEmpty() || name.size() > 31 || name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return false;
    for (const QChar c : name)
        if (QStringView(u":\\/?*[]").contains(c) || c.unicode() < 0x20)
            return false;
    return true;
}

ExcelWriter::ExcelWriter(const QString& path, Biff biff)
    : SheetWriter(path, biff == Biff::V8 ? Format::Excel8 : Format::Excel5), m_biff(biff)
{
}

void ExcelWriter::writeCells(std::span<const QVariant> values)
{
    for (int c = 0; c < int(values.size()); ++c)
        writeCell(c, values[size_t(c)]);
}

void ExcelWriter::writeCell(int col, const QVariant& value)
{
    double number = 0;
    unsigned format = kXfGeneral;
    switch (cellType(value)) {
    case CellType::Empty:
        return;
    case CellType::Text:
        // An empty text is an empty cell, as Excel itself keeps it (and its readers expect).
        if (const QString text = value.toString(); !text.isEmpty())
            writeText(col, text);
        return;
    case CellType::Date: {
        bool hasTime = false;
        if (!daySerial(value, &number, &hasTime)) {
            writeText(col, dateText(value));
            return;
        }
        format = hasTime ? kXfDateTime : kXfDate;
        break;
    }
    case CellType::Number:
        number = cellNumber(value);
        break;
    }
    QByteArray& b = m_cells.last();
    putU16(b, rtNumber);
    putU16(b, 14);
    putU16(b, unsigned(sheets().last().rows));
    putU16(b, unsigned(col));
    putU16(b, format);
    putF64(b, number);
}

void ExcelWriter::writeText(int col, const QString& text)
{
    const QString s = cutText(text, limits().maxTextLength);
    QByteArray& b = m_cells.last();
    const unsigned row = unsigned(sheets().last().rows);
    if (m_biff == Biff::V5) {
        const QByteArray bytes = platform::encodeWindows1252(s);
        putU16(b, rtLabel);
        putU16(b, unsigned(8 + bytes.size()));
        putU16(b, row);
        putU16(b, unsigned(col));
        putU16(b, kXfGeneral);
        putU16(b, unsigned(bytes.size()));
        b.append(bytes);
        return;
    }
    auto it = m_stringIndex.constFind(s);
    if (it == m_stringIndex.constEnd()) {
        it = m_stringIndex.insert(s, quint32(m_strings.size()));
        m_strings.append(s);
    }
    ++m_stringRefs;
    putU16(b, rtLabelSst);
    putU16(b, 10);
    putU16(b, row);
    putU16(b, unsigned(col));
    putU16(b, kXfGeneral);
    putU32(b, it.value());
}

// The shared strings (SST with its CONTINUE records) followed by their index (EXTSST).
// A string's length and option bytes never split; when its characters go on in the
// next record, that record starts with the option byte again.
QByteArray ExcelWriter::sharedStrings(qsizetype streamOffset) const
{
    const int perBucket = std::max<int>(8, int((m_strings.size() + 1026) / 1027));
    QByteArray out;
    QByteArray body;
    unsigned type = rtSst;
    auto flush = [&] {
        putRecord(out, type, body);
        body.clear();
        type = rtContinue;
    };
    QByteArray index;
    putU16(index, unsigned(perBucket));
    putU32(body, m_stringRefs);
    putU32(body, quint32(m_strings.size()));
    for (qsizetype i = 0; i < m_strings.size(); ++i) {
        const QString& s = m_strings[i];
        const bool wide = isWide(s);
        const int charSize = wide ? 2 : 1;
        // A string that does not fit in what is left of the record starts the next one:
        // strings are split only when longer than a record, and then over as few
        // records as they need (some readers follow a string over two records only).
        if (body.size() + 3 + s.size() * charSize > kMaxBody8 && body.size() > 0)
            flush();
        if (i % perBucket == 0) {
            putU32(index, quint32(streamOffset + out.size() + 4 + body.size()));
            putU16(index, unsigned(4 + body.size()));
            putU16(index, 0);
        }
        putU16(body, unsigned(s.size()));
        putU8(body, wide ? 1 : 0);
        qsizetype done = 0;
        while (done < s.size()) {
            qsizetype room = (kMaxBody8 - body.size()) / charSize;
            if (room == 0) {
                flush();
                putU8(body, wide ? 1 : 0);
                room = (kMaxBody8 - body.size()) / charSize;
            }
            const qsizetype n = std::min(room, s.size() - done);
            putChars(body, s, done, n, wide);
            done += n;
        }
    }
    flush();
    putRecord(out, rtExtSst, index);
    return out;
}

QByteArray ExcelWriter::globals(QList<qsizetype>* sheetPositionAt) const
{
    const bool v8 = m_biff == Biff::V8;
    QByteArray g;
    putRecord(g, rtBof, bof(m_biff, 0x0005));
    {
        QByteArray b;
        putU16(b, v8 ? 1200 : 1252); // UTF-16 / Windows-1252
        putRecord(g, rtCodePage, b);
    }
    {
        QByteArray b;
        for (unsigned v : {0x0000u, 0x0000u, 0x4000u, 0x2000u, 0x0038u, 0u, 0u, 1u, 0x0258u})
            putU16(b, v);
        putRecord(g, rtWindow1, b);
    }
    putRecord(g, rtDate1904, QByteArray(2, '\0'));
    for (int i = 0; i < 4; ++i) {
        QByteArray b;
        for (unsigned v : {200u, 0u, 0x7FFFu, 400u, 0u})
            putU16(b, v);
        putU32(b, 0); // underline, family, character set, reserved
        if (v8)
            putShortString8(b, QStringLiteral("Arial"));
        else
            putShortString5(b, QStringLiteral("Arial"));
        putRecord(g, rtFont, b);
    }
    for (int i = 0; i < 15; ++i)
        putRecord(g, rtXf, xf(m_biff, true, 0));
    putRecord(g, rtXf, xf(m_biff, false, 0));
    putRecord(g, rtXf, xf(m_biff, false, 14));
    putRecord(g, rtXf, xf(m_biff, false, 22));
    {
        QByteArray b;
        putU16(b, 0x8000); // built-in style of XF 0: Normal
        putU8(b, 0);
        putU8(b, 0xFF);
        putRecord(g, rtStyle, b);
    }
    for (const Sheet& s : sheets()) {
        sheetPositionAt->append(g.size() + 4);
        QByteArray b;
        putU32(b, 0); // stream position of the sheet, set once known
        putU16(b, 0); // visible worksheet
        if (v8)
            putShortString8(b, s.name);
        else
            putShortString5(b, s.name);
        putRecord(g, rtBoundSheet, b);
    }
    if (v8)
        g.append(sharedStrings(g.size()));
    putRecord(g, rtEof, QByteArray());
    return g;
}

QByteArray ExcelWriter::sheetStream(qsizetype index) const
{
    const Sheet& sheet = sheets()[index];
    const QByteArray& cells = m_cells[index];
    const bool first = index == 0;
    const bool v8 = m_biff == Biff::V8;
    QByteArray s;
    s.reserve(cells.size() + 128);
    putRecord(s, rtBof, bof(m_biff, 0x0010));
    {
        QByteArray b;
        if (v8) {
            putU32(b, 0);
            putU32(b, quint32(sheet.rows));
        } else {
            putU16(b, 0);
            putU16(b, unsigned(sheet.rows));
        }
        putU16(b, 0);
        putU16(b, unsigned(sheet.columns));
        putU16(b, 0);
        putRecord(s, rtDimensions, b);
    }
    s.append(cells);
    {
        QByteArray b;
        putU16(b, first ? 0x06B6 : 0x00B6); // grid, headers, zeros, outline; the first one selected
        putU16(b, 0);
        putU16(b, 0);
        if (v8) {
            putU16(b, 64); // automatic grid colour
            putU16(b, 0);
            putU16(b, 0);
            putU16(b, 0);
            putU32(b, 0);
        } else {
            putU32(b, 0);
        }
        putRecord(s, rtWindow2, b);
    }
    putRecord(s, rtEof, QByteArray());
    return s;
}

QByteArray ExcelWriter::fileBytes()
{
    QList<qsizetype> sheetPositionAt;
    QByteArray stream = globals(&sheetPositionAt);
    quint32 position = quint32(stream.size());
    QList<QByteArray> substreams;
    for (qsizetype i = 0; i < sheetPositionAt.size(); ++i) {
        setU32At(stream, sheetPositionAt[i], position);
        substreams.append(sheetStream(i));
        position += quint32(substreams.last().size());
    }
    for (const QByteArray& s : substreams)
        stream.append(s);
    // A stream under 4096 bytes would go into the compound file's small-block area,
    // which some readers do not follow; zeros after the last EOF are not read.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const bool v8 = m_biff == Biff::V8;
    return compoundFile(v8 ? "Workbook" : "Book", stream, v8 ? kClsidExcel8 : kClsidExcel5);
}

} // namespace formats::detail
