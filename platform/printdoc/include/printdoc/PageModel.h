#pragma once
// What a finished document holds: pages of positioned items, the tables whose rows
// the pages show, and the pictures they draw. Everything is laid out already, in
// twips from the top-left corner of the sheet; drawing, printing and the .orv file
// work from this alone.
#include "printdoc/FontStyle.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QStringList>
#include <QVector>

#include <variant>

namespace printdoc {

// Text already broken into lines; each line is placed by the alignment inside box.
struct TextItem {
    QRectF box;
    FontStyle font;
    QRgb color = 0xff000000;
    quint16 alignment = Qt::AlignLeft | Qt::AlignTop;
    double lineHeight = 0;
    bool clip = false; // a box of fixed height cuts what does not fit
    QStringList lines;
};

struct PictureItem {
    QRectF box;
    int picture = 0; // index into DocumentData::pictures
};

struct RectItem {
    QRectF box;
    QRgb fill = 0xff000000;
};

struct LineItem {
    QLineF line;
    QRgb color = 0xff000000;
    double width = 10;
};

// Rows [firstRow, endRow) of a table drawn from top; the header row above them
// when header is set (it repeats on every page the table reaches).
struct TableSliceItem {
    int table = 0;
    int firstRow = 1;
    int endRow = 1;
    double top = 0;
    bool header = false;
};

using PageItem = std::variant<TextItem, PictureItem, RectItem, LineItem, TableSliceItem>;

// The header and footer of one page as they stood when the page began: texts of
// "left|centre|right" parts with line breaks, "%d" standing for the page number.
struct PageFrame {
    QString header;
    QString footer;
    FontStyle font{QStringLiteral("Arial"), 8.0, false};
    QRgb color = 0xff000000;
    double left = 0;         // the parts lie between left and right
    double right = 0;
    double headerTop = 0;    // top of the header's first line
    double footerBottom = 0; // bottom of the footer's last line
};

struct Page {
    QSizeF size; // twips
    PageFrame frame;
    QVector<PageItem> items; // in drawing order
};

// A cell's look; cells share formats by index.
struct CellFormat {
    quint16 fontName = 0; // index into TableModel::fontNames
    float fontSize = 10.0f;
    bool bold = false;
    QRgb fore = 0xff000000;
    QRgb back = 0; // alpha 0: no fill
    quint16 alignment = Qt::AlignLeft | Qt::AlignTop;
    qint32 picture = -1; // index into DocumentData::pictures
    quint16 pictureAlignment = Qt::AlignCenter;

    friend bool operator==(const CellFormat&, const CellFormat&) = default;
};

size_t qHash(const CellFormat& f, size_t seed = 0);

struct TableCell {
    QString text;
    QStringList lines; // empty: the text is one line
    quint32 format = 0;
};

struct TableColumn {
    double width = 0;
    quint16 alignment = Qt::AlignLeft;
};

// A laid-out table. Row 0 is the header row (drawn only when hasHeader), body rows
// count from 1; cells are stored row by row.
struct TableModel {
    double left = 0;
    bool hasHeader = false;
    QVector<TableColumn> columns;
    QVector<double> rowHeights;
    QStringList fontNames;
    QVector<CellFormat> formats;
    QVector<TableCell> cells;

    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return int(rowHeights.size()); } // with the header row
    const TableCell& cell(int row, int column) const { return cells[qsizetype(row) * columns.size() + column]; }
};

struct DocumentData {
    QString name;
    QVector<Page> pages;
    QVector<TableModel> tables;
    QVector<QImage> pictures;
};

// Cell padding of tables, in twips.
constexpr double CellPaddingX = 60;
constexpr double CellPaddingY = 15;
// The pen of table rules (half a point).
constexpr double TableRuleWidth = 10;

} // namespace printdoc
