/*
 * Builds a 1-2-3 worksheet file in memory. As rows arrive, writeCells() appends their records to
 * the single buffer m_cells, each tagged with its sheet, row and column, so the sheets can share
 * it. fileBytes() then puts the file header and sheet names before those records and the end
 * record after them. Row and sheet numbers come from the last entry of sheets(), so a row always
 * belongs to the newest sheet.
 */
#include "LotusWriter.h"

#include "CellValues.h"
#include "Lmbcs.h"
#include "RecordBytes.h"

#include <cmath>

namespace formats::detail {

namespace {

enum : unsigned { rtBof = 0x00, rtEof = 0x01, rtFormat = 0x13, rtLabel = 0x16, rtNumber = 0x17, rtStyle = 0x1B };
constexpr unsigned kSheetNameStyle = 0x36B0;
// Cell formats: special format 1 (general) and 2 (D-MMM-YY).
constexpr quint32 kFormatGeneral = 0x71, kFormatDate = 0x72;

void putCellAddress(QByteArray& b, int row, int sheet, int col)
{
    putU16(b, unsigned(row));
    putU8(b, unsigned(sheet));
    putU8(b, unsigned(col));
}

// The 80-bit real of the x87: 64-bit mantissa with its leading 1, exponent biased by 16383.
void putReal10(QByteArray& b, double v)
{
    // Zero has no leading 1 to normalise, so it is written as ten zero bytes, and so is a value
    // that is not finite.
    if (v == 0 || !std::isfinite(v)) {
        putU64(b, 0);
        putU16(b, 0);
        return;
    }
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e); // |v| = m * 2^e, 0.5 <= m < 1
    // Scaling m by 2^64 sets the top bit and loses nothing, as a double has only 53 significant
    // bits. For -2.5, m is 0.625 and e is 2: the mantissa is 0xA000000000000000 and the exponent
    // 16384, or 0xC000 with the sign bit.
    putU64(b, quint64(std::ldexp(m, 64)));
    putU16(b, unsigned(e - 1 + 16383) | (v < 0 ? 0x8000u : 0u));
}

} // namespace

bool LotusWriter::validName(const QString& name) const
{
    if (name.isEmpty() || name.size() > 15)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20)
            return false;
    return true;
}

LotusWriter::LotusWriter(const QString& path, Release release)
    : SheetWriter(path, release == Release::R3 ? Format::LotusWk3 : Format::LotusWk4), m_release(release)
{
}

void LotusWriter::writeCells(std::span<const QVariant> values)
{
    const Sheet& sheet = sheets().last();
    const int sheetIndex = int(sheets().size() - 1);
    int lastDateColumn = -1;
    QList<quint32> formats;
    for (int c = 0; c < sheet.columns; ++c) {
        const QVariant& v = values[size_t(c)];
        double number = 0;
        bool hasTime = false;
        quint32 format = kFormatGeneral;
        switch (cellType(v)) {
        case CellType::Empty:
            break;
        case CellType::Text:
            if (const QString text = v.toString(); !text.isEmpty()) // an empty text is an empty cell
                writeLabel(c, text);
            break;
        case CellType::Date:
            // A date the serial cannot express is kept as text, and its column keeps the general
            // format.
            if (!daySerial(v, &number, &hasTime)) {
                writeLabel(c, dateText(v));
                break;
            }
            format = kFormatDate;
            lastDateColumn = c;
            writeNumber(c, number);
            break;
        case CellType::Number:
            writeNumber(c, cellNumber(v));
            break;
        }
        // Appended for empty cells too, so that an index in formats is always a column number.
        formats.append(format);
    }
    // A row without dates gets no format record. With text, a date and a number, the record covers
    // columns 0 and 1 only: 4 bytes of position and two formats, 12 bytes in all.
    if (lastDateColumn >= 0) {
        // The row's cell formats, up to its last date.
        QByteArray b;
        // The order here is sheet, a zero byte, row, unlike the row-first order of
        // putCellAddress().
        putU8(b, unsigned(sheetIndex));
        putU8(b, 0);
        putU16(b, unsigned(sheet.rows));
        for (int c = 0; c <= lastDateColumn; ++c)
            putU32(b, formats[c]);
        putRecord(m_cells, rtFormat, b);
    }
}

void LotusWriter::writeNumber(int col, double number)
{
    putU16(m_cells, rtNumber);
    // 4 bytes of address and 10 of number.
    putU16(m_cells, 14);
    putCellAddress(m_cells, sheets().last().rows, int(sheets().size() - 1), col);
    putReal10(m_cells, number);
}

void LotusWriter::writeLabel(int col, const QString& text)
{
    const QByteArray bytes = encodeLmbcs(cutText(text, limits().maxTextLength));
    putU16(m_cells, rtLabel);
    // Address, alignment mark, text and closing zero: "Ab" gives 8. The length is taken after
    // encoding, because a character can need several bytes.
    putU16(m_cells, unsigned(4 + 1 + bytes.size() + 1));
    putCellAddress(m_cells, sheets().last().rows, int(sheets().size() - 1), col);
    putU8(m_cells, '\''); // left aligned
    m_cells.append(bytes);
    putU8(m_cells, 0);
}

QByteArray LotusWriter::fileBytes()
{
    // Starting from 0 keeps a sheet without rows, whose last row would be -1, from making the
    // range negative.
    int lastRow = 0, lastCol = 0;
    for (const Sheet& s : sheets()) {
        lastRow = std::max(lastRow, s.rows - 1);
        lastCol = std::max(lastCol, s.columns - 1);
    }
    QByteArray out;
    {
        QByteArray b;
        putU16(b, m_release == Release::R3 ? 0x1000 : 0x1002);
        putU16(b, 0x0004);       // a worksheet file
        putU32(b, 0);            // first cell: row, sheet, column
        putU16(b, unsigned(lastRow));
        putU8(b, unsigned(sheets().size() - 1));
        putU8(b, unsigned(lastCol));
        putU32(b, 0);
        putU8(b, 1);             // LMBCS code group 1 (code page 850) is the default
        putU8(b, 2);
        putU64(b, 0);
        putRecord(out, rtBof, b);
    }
    for (qsizetype i = 0; i < sheets().size(); ++i) {
        QByteArray b;
        putU16(b, kSheetNameStyle);
        // The index ties the name to the sheet number stored in the cell records, so names must
        // follow the order of sheets().
        putU16(b, unsigned(i));
        b.append(encodeLmbcs(sheets()[i].name));
        putU8(b, 0);
        putRecord(out, rtStyle, b);
    }
    out.append(m_cells);
    putRecord(out, rtEof, QByteArray());
    return out;
}

} // namespace formats::detail
