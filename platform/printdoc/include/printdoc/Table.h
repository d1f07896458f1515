#pragma once
// The table being built between Document::addTable and Document::endTable. Rows and
// columns count as the table settings of the document always did: row 0 is the header
// row, body rows count from 1, columns from 1. Nothing is measured until endTable, so
// widths, fonts and pictures set after the rows were added all count.
//
//   printdoc::Table& t = doc.addTable("2400|>2100|>1700;", "Area|Value|%;", body, white, face);
//   t.setBold({0, 1, 0, 3}, true);                      // the header row
//   t.setColumnWidth(1, t.columnCount(), 900);
//   doc.endTable();
//
// A range outside the table throws platform::Error (381).
#include "printdoc/FontStyle.h"
#include "printdoc/PageModel.h"

#include <QColor>
#include <QHash>
#include <QImage>

#include <functional>

namespace printdoc {

struct CellRange {
    int row1, col1, row2, col2; // inclusive

    CellRange(int row, int column) : row1(row), col1(column), row2(row), col2(column) {}
    CellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
        : row1(firstRow), col1(firstColumn), row2(lastRow), col2(lastColumn)
    {
    }
};

class Table {
public:
    int columnCount() const { return m_model.columnCount(); }
    int rowCount() const { return m_model.rowCount() - 1; } // body rows

    double columnWidth(int column) const;
    void setColumnWidth(int firstColumn, int lastColumn, double twips);
    // The rows are at least this high; content that needs more makes them higher.
    void setRowHeight(int firstRow, int lastRow, double twips);
    double rowHeight(int row) const;

    QString text(int row, int column) const;
    void setText(const CellRange& range, const QString& text);

    // Horizontal and vertical alignment of the text inside the cell.
    void setAlignment(const CellRange& range, Qt::Alignment alignment);
    // An invalid colour removes the fill.
    void setBackColor(const CellRange& range, const QColor& color);
    void setForeColor(const CellRange& range, const QColor& color);
    void setFontName(const CellRange& range, const QString& name);
    void setFontSize(const CellRange& range, double points);
    void setBold(const CellRange& range, bool bold);
    // A null picture (one that could not be loaded) leaves the cells without a picture.
    void setPicture(const CellRange& range, const QImage& picture);
    void setPictureAlignment(const CellRange& range, Qt::Alignment alignment);

    Qt::Alignment alignment(int row, int column) const;
    QColor backColor(int row, int column) const;
    QColor foreColor(int row, int column) const;
    FontStyle font(int row, int column) const;
    bool hasPicture(int row, int column) const;

private:
    friend class Document;
    using PictureSink = std::function<int(const QImage&)>;

    Table(const QString& format, const QString& header, const QList<QStringList>& body, const QColor& headerShade,
          const QColor& bodyShade, const FontStyle& font, const QColor& textColor, PictureSink pictures);

    // The settings, for remembering what a setting made of a format last time.
    enum Setting { Alignment, BackColor, ForeColor, FontName, FontSize, Bold, Picture, PictureAlignment, Settings };

    const CellFormat& format(int row, int column) const;
    quint32 intern(const CellFormat& format);
    quint16 fontNameIndex(const QString& name);
    void checkRange(const CellRange& range) const;
    // Gives every cell of the range the format that change makes of its own; value
    // stands for the change (the same setting with the same value is the same change).
    void edit(const CellRange& range, Setting setting, quint64 value, const std::function<void(CellFormat&)>& change);

    TableModel m_model;
    QVector<double> m_minHeights;
    QHash<CellFormat, quint32> m_formatIndex;
    // Settings given cell by cell mostly repeat the last change of the same format.
    struct LastChange {
        quint32 from = ~0u;
        quint64 value = 0;
        quint32 to = 0;
    };
    LastChange m_last[Settings];
    PictureSink m_pictures;
};

} // namespace printdoc
