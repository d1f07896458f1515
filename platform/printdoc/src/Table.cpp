/*
 * Builds a TableModel from a format string, a header string and body rows, and changes its cells
 * afterwards. Cells do not hold their look but an index into a list of distinct formats; a setter
 * goes through edit, which moves cells to another index and leaves the shared entry alone. Row 0
 * is kept for the header, body rows start at 1. Columns count from 1 for callers and from 0 in the
 * model, hence the many column - 1. Ranges are checked before the model is changed, and their
 * corners may come in either order.
 */
#include "printdoc/Table.h"

#include "printdoc/Units.h"

#include <platform/Error.h>

#include <bit>
#include <utility>

namespace printdoc {

// Needed for the lookup in m_formatIndex. Formats that compare equal must also hash equal, or
// intern would store them twice.
size_t qHash(const CellFormat& f, size_t seed)
{
    return qHashMulti(seed, f.fontName, f.fontSize, f.bold, f.fore, f.back, f.alignment, f.picture,
                      f.pictureAlignment);
}

namespace {

constexpr double DefaultColumnWidth = 1440;
constexpr quint16 AlignmentMask = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

// Keeps what stands before the first semicolon: "a|b;c|d" gives "a|b".
QString firstRow(const QString& text)
{
    const qsizetype end = text.indexOf(QLatin1Char(';'));
    return end < 0 ? text : text.left(end);
}

// Makes one column of each part between bars: ">|<" gives a right-aligned and a left-aligned
// column, both of the default width. A blank format gives no columns, which makes the constructor
// count them from the cells.
QVector<TableColumn> parseFormat(const QString& format)
{
    QVector<TableColumn> columns;
    const QString row = firstRow(format);
    if (row.trimmed().isEmpty())
        return columns;
    for (const QString& part : row.split(QLatin1Char('|'))) {
        TableColumn c;
        qsizetype i = 0;
        // Marks and spaces may be mixed before the width. The last of < and > wins, so "<>" means
        // right; + is accepted without effect.
        for (; i < part.size(); ++i) {
            const QChar m = part[i];
            if (m == QLatin1Char('<'))
                c.alignment = Qt::AlignLeft;
            else if (m == QLatin1Char('>'))
                c.alignment = Qt::AlignRight;
            else if (m != QLatin1Char('+') && !m.isSpace())
                break;
        }
        const QString width = part.mid(i).trimmed();
        try {
            c.width = width.isEmpty() ? DefaultColumnWidth : parseTwips(width);
        } catch (const platform::Error&) {
            // Replaces the error about a single width by one that quotes the whole format.
            throw platform::Error(380, QStringLiteral("Invalid table format: \"%1\"").arg(format),
                                  QStringLiteral("printdoc"));
        }
        columns << c;
    }
    return columns;
}

// Fills in left and top where a direction is missing, so AlignRight becomes right and top. Without
// this, 0 and left with top would mean the same but be kept as two formats.
quint16 withDefaults(Qt::Alignment a)
{
    quint16 v = quint16(a) & AlignmentMask;
    if (!(v & Qt::AlignHorizontal_Mask))
        v |= Qt::AlignLeft;
    if (!(v & Qt::AlignVertical_Mask))
        v |= Qt::AlignTop;
    return v;
}

// An invalid colour becomes 0, fully transparent, which the drawing leaves out.
QRgb fill(const QColor& c) { return c.isValid() ? c.rgba() : 0; }

} // namespace

Table::Table(const QString& format, const QString& header, const QList<QStringList>& body, const QColor& headerShade,
             const QColor& bodyShade, const FontStyle& font, const QColor& textColor, PictureSink pictures)
    : m_pictures(std::move(pictures))
{
    m_model.columns = parseFormat(format);
    const QString headerRow = firstRow(header);
    const QStringList headerCells = headerRow.isEmpty() ? QStringList() : headerRow.split(QLatin1Char('|'));
    if (m_model.columns.isEmpty()) {
        qsizetype n = headerCells.size();
        // The widest row decides: a header of 2 cells with body rows of 4 and 3 gives 4 columns.
        for (const QStringList& r : body)
            n = qMax(n, r.size());
        m_model.columns.resize(n, TableColumn{DefaultColumnWidth, Qt::AlignLeft});
    }
    m_model.hasHeader = !headerRow.isEmpty();
    const qsizetype cols = m_model.columns.size();
    // Row 0 is there even without a header, so body row numbers do not depend on it; hasHeader
    // tells whether it is to be shown.
    const qsizetype rows = body.size() + 1;
    m_model.rowHeights.resize(rows, 0.0);
    // Kept apart from the heights in the model: setRowHeight and rowHeight work on these alone.
    m_minHeights.resize(rows, 0.0);

    CellFormat base;
    base.fontName = fontNameIndex(font.name);
    base.fontSize = float(font.size);
    base.bold = font.bold;
    base.fore = textColor.rgba();
    QVector<quint32> headerFormats(cols), bodyFormats(cols);
    for (qsizetype c = 0; c < cols; ++c) {
        // One header and one body format for each column, but equal ones share an index: three
        // left-aligned columns with two different shades need 2 formats, not 6.
        base.alignment = withDefaults(Qt::Alignment(m_model.columns[c].alignment));
        base.back = fill(headerShade);
        headerFormats[c] = intern(base);
        base.back = fill(bodyShade);
        bodyFormats[c] = intern(base);
    }

    m_model.cells.resize(rows * cols);
    // This one pointer runs through all cells, row after row. Each row must advance it exactly
    // cols times, also where the text is missing.
    TableCell* cell = m_model.cells.data();
    for (qsizetype c = 0; c < cols; ++c, ++cell) {
        if (c < headerCells.size())
            cell->text = headerCells[c];
        cell->format = headerFormats[c];
    }
    for (const QStringList& r : body) {
        // Surplus cells of a row are dropped, missing ones stay empty.
        const qsizetype given = qMin(cols, r.size());
        for (qsizetype c = 0; c < cols; ++c, ++cell) {
            if (c < given)
                cell->text = r[c];
            cell->format = bodyFormats[c];
        }
    }
}

quint16 Table::fontNameIndex(const QString& name)
{
    qsizetype i = m_model.fontNames.indexOf(name);
    if (i < 0) {
        // The index has to fit into 16 bits. A name already in the list is found before this test
        // and still works when the list is full.
        if (m_model.fontNames.size() >= 0xffff)
            throw platform::Error(380, QStringLiteral("Too many fonts in one table"), QStringLiteral("printdoc"));
        m_model.fontNames << name;
        i = m_model.fontNames.size() - 1;
    }
    return quint16(i);
}

// Gives equal formats the same index. Entries are appended and not changed or removed here, so
// indexes held by cells and by m_last stay valid.
quint32 Table::intern(const CellFormat& format)
{
    auto it = m_formatIndex.constFind(format);
    if (it != m_formatIndex.constEnd())
        return *it;
    const quint32 index = quint32(m_model.formats.size());
    m_model.formats << format;
    m_formatIndex.insert(format, index);
    return index;
}

void Table::checkRange(const CellRange& r) const
{
    const int rows = m_model.rowCount();
    const int cols = m_model.columnCount();
    const auto inside = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // All four numbers are checked on their own, since either corner may be the larger. In a table
    // without columns every range fails, as no number lies between 1 and 0.
    if (!inside(r.row1, 0, rows - 1) || !inside(r.row2, 0, rows - 1) || !inside(r.col1, 1, cols) ||
        !inside(r.col2, 1, cols))
        throw platform::Error(381,
                              QStringLiteral("Table cell out of range: rows %1 to %2, columns %3 to %4 "
                                             "(the table has rows 0 to %5, columns 1 to %6)")
                                  .arg(r.row1)
                                  .arg(r.row2)
                                  .arg(r.col1)
                                  .arg(r.col2)
                                  .arg(rows - 1)
                                  .arg(cols),
                              QStringLiteral("printdoc"));
}

// value must identify the change completely, because together with the old format index it decides
// whether the last result can be used again.
void Table::edit(const CellRange& range, Setting setting, quint64 value,
                 const std::function<void(CellFormat&)>& change)
{
    checkRange(range);
    const auto [r1, r2] = std::minmax(range.row1, range.row2);
    const auto [c1, c2] = std::minmax(range.col1, range.col2);
    LastChange& last = m_last[setting];
    const qsizetype cols = m_model.columns.size();
    for (int r = r1; r <= r2; ++r) {
        TableCell* cell = m_model.cells.data() + qsizetype(r) * cols + (c1 - 1);
        for (int c = c1; c <= c2; ++c, ++cell) {
            // If 1000 cells share format 3, the first one finds the new index, say 7, and the
            // other 999 take it over without a lookup. Alternating formats miss each time but come
            // out the same.
            if (cell->format != last.from || value != last.value) {
                // A copy, because other cells may use the same entry.
                CellFormat f = m_model.formats[cell->format];
                change(f);
                last = {cell->format, value, intern(f)};
            }
            cell->format = last.to;
        }
    }
}

// The reference points into the list of formats. A later setter can make that list grow and move,
// so it must not be kept.
const CellFormat& Table::format(int row, int column) const
{
    checkRange({row, column});
    return m_model.formats[m_model.cell(row, column - 1).format];
}

double Table::columnWidth(int column) const
{
    checkRange({0, column});
    return m_model.columns[column - 1].width;
}

void Table::setColumnWidth(int firstColumn, int lastColumn, double twips)
{
    checkRange({0, firstColumn, 0, lastColumn});
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(twips >= 0 && twips <= 1e7))
        throw platform::Error(380, QStringLiteral("Invalid column width: %1").arg(twips), QStringLiteral("printdoc"));
    const auto [c1, c2] = std::minmax(firstColumn, lastColumn);
    for (int c = c1; c <= c2; ++c)
        m_model.columns[c - 1].width = twips;
}

void Table::setRowHeight(int firstRow, int lastRow, double twips)
{
    // Without columns the check below would throw for column 1; here the call is without effect.
    if (m_model.columnCount() == 0)
        return;
    checkRange({firstRow, 1, lastRow, 1});
    if (!(twips >= 0 && twips <= 1e7))
        throw platform::Error(380, QStringLiteral("Invalid row height: %1").arg(twips), QStringLiteral("printdoc"));
    const auto [r1, r2] = std::minmax(firstRow, lastRow);
    for (int r = r1; r <= r2; ++r)
        m_minHeights[r] = twips;
}

double Table::rowHeight(int row) const
{
    checkRange({row, 1});
    return m_minHeights[row];
}

QString Table::text(int row, int column) const
{
    checkRange({row, column});
    return m_model.cell(row, column - 1).text;
}

void Table::setText(const CellRange& range, const QString& text)
{
    checkRange(range);
    const auto [r1, r2] = std::minmax(range.row1, range.row2);
    const auto [c1, c2] = std::minmax(range.col1, range.col2);
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            m_model.cells[qsizetype(r) * m_model.columns.size() + c - 1].text = text;
}

void Table::setAlignment(const CellRange& range, Qt::Alignment alignment)
{
    const quint16 a = withDefaults(alignment);
    edit(range, Alignment, a, [a](CellFormat& f) { f.alignment = a; });
}

void Table::setBackColor(const CellRange& range, const QColor& color)
{
    const QRgb v = fill(color);
    edit(range, BackColor, v, [v](CellFormat& f) { f.back = v; });
}

void Table::setForeColor(const CellRange& range, const QColor& color)
{
    // An invalid text colour means opaque black, whereas an invalid background means none.
    const QRgb v = color.isValid() ? color.rgba() : 0xff000000;
    edit(range, ForeColor, v, [v](CellFormat& f) { f.fore = v; });
}

void Table::setFontName(const CellRange& range, const QString& name)
{
    // Checked here as well as in edit, so that a bad range does not leave a new font name in the
    // model.
    checkRange(range);
    const quint16 n = fontNameIndex(name);
    edit(range, FontName, n, [n](CellFormat& f) { f.fontName = n; });
}

void Table::setFontSize(const CellRange& range, double points)
{
    if (!(points >= MinFontSize && points <= MaxFontSize))
        throw platform::Error(380, QStringLiteral("Invalid font size: %1").arg(points), QStringLiteral("printdoc"));
    const float s = float(points);
    // The bits of the float tell all sizes apart; converted to a whole number, 10.1 and 10.2 would
    // look like the same change.
    edit(range, FontSize, std::bit_cast<quint32>(s), [s](CellFormat& f) { f.fontSize = s; });
}

void Table::setBold(const CellRange& range, bool bold)
{
    edit(range, Bold, bold, [bold](CellFormat& f) { f.bold = bold; });
}

void Table::setPicture(const CellRange& range, const QImage& picture)
{
    // Checked before the picture is handed to m_pictures, so a bad range stores no picture.
    checkRange(range);
    // A null image takes the picture away from the cells and does not reach m_pictures.
    const qint32 index = picture.isNull() ? -1 : m_pictures(picture);
    edit(range, Picture, quint32(index), [index](CellFormat& f) { f.picture = index; });
}

void Table::setPictureAlignment(const CellRange& range, Qt::Alignment alignment)
{
    const quint16 a = withDefaults(alignment);
    edit(range, PictureAlignment, a, [a](CellFormat& f) { f.pictureAlignment = a; });
}

Qt::Alignment Table::alignment(int row, int column) const { return Qt::Alignment(format(row, column).alignment); }

QColor Table::backColor(int row, int column) const
{
    const QRgb v = format(row, column).back;
    // The counterpart of fill: a cell without background gives an invalid colour. A colour set
    // with alpha 0 reads back as invalid too.
    return qAlpha(v) ? QColor::fromRgba(v) : QColor();
}

QColor Table::foreColor(int row, int column) const { return QColor::fromRgba(format(row, column).fore); }

FontStyle Table::font(int row, int column) const
{
    const CellFormat& f = format(row, column);
    return {m_model.fontNames.value(f.fontName), double(f.fontSize), f.bold};
}

bool Table::hasPicture(int row, int column) const { return format(row, column).picture >= 0; }

} // namespace printdoc
