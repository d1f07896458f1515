/*
 * Turns a query into rows of ready-formatted text and prints them as one table. visibleColumns
 * picks the columns, readDataTable runs the query and matches each column to a field by name, and
 * buildDataDocument lays out and styles the result. Formatting loses the values' types, so
 * readDataTable also records which columns are numeric for the alignment. The foot texts need a
 * second pass, because the number of pages is known only once the table has been laid out.
 */
#include "DataDocument.h"

#include <AreaGridModel.h>
#include <localdb/Database.h>
#include <printdoc/Document.h>
#include <printdoc/Units.h>

#include <cmath>

namespace {

constexpr double StartWidth = 500;
constexpr double FootFromBottom = 1450;
constexpr double FitShare = 0.95;
constexpr double HeadingTwipsPer8Points = 225.6;

// The local database gives whole numbers as 64-bit integers and other numbers as
// doubles.
bool isNumber(const QVariant& v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
}

} // namespace

QList<DataColumn> visibleColumns(const GridColumns& columns)
{
    QList<DataColumn> out;
    for (const GridColumn& c : columns) {
        // The field name is trimmed because fieldIndex ignores case but not blanks.
        if (c.visible && !c.unavailable)
            out.append({c.caption, c.field.trimmed(), c.format});
    }
    return out;
}

int fieldIndex(const QStringList& fieldNames, const QString& name)
{
    int found = -1;
    const QString upper = name.toUpper();
    for (int i = 0; i < fieldNames.size(); ++i) {
        if (fieldNames[i].toUpper() == upper)
            found = i;
    }
    return found;
}

DataTable readDataTable(localdb::Database& db, const QString& sql, const QList<DataColumn>& columns,
                        double valueTotal)
{
    DataTable table;
    table.columns = columns;
    localdb::Statement st = db.query(sql);
    QStringList names;
    for (int i = 0; i < st.columnCount(); ++i)
        names << st.columnName(i);
    const int count = int(columns.size());
    QVector<int> field(count);
    for (int c = 0; c < count; ++c)
        field[c] = fieldIndex(names, columns[c].field);
    // A field's kind is that of its first value that is not Null.
    QVector<int> kind(names.size(), -1); // -1 not known yet, 0 text, 1 number
    while (st.next()) {
        QStringList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) {
            // The empty cell keeps the row's later cells under their own columns.
            if (field[c] < 0) {
                row.append(QString());
                continue;
            }
            const QVariant v = st.value(field[c]);
            // The kind belongs to the query's field, so two columns showing the same field share
            // it. A field that is Null in every row stays at -1 and is aligned as text.
            if (kind[field[c]] < 0 && !v.isNull())
                kind[field[c]] = isNumber(v) ? 1 : 0;
            row.append(FormatGridValue(v, columns[c].format, valueTotal));
        }
        // The first field's kind is needed even when no column shows it, since columns without a
        // field take it. The emptiness test covers a query that returns no fields.
        if (!kind.isEmpty() && kind[0] < 0 && !st.isNull(0))
            kind[0] = isNumber(st.value(0)) ? 1 : 0;
        table.rows.append(std::move(row));
    }
    table.numeric.resize(count);
    for (int c = 0; c < count; ++c) {
        const int f = field[c] >= 0 ? field[c] : 0;
        table.numeric[c] = f < kind.size() && kind[f] == 1;
    }
    return table;
}

QString dataDocumentHeader(const QString& title, int recordCount, const QString& pageText)
{
    // With title "Sales" and 12 rows the last two lines are "12||Page" and "%d", which stands for
    // the page number.
    return SourceText + QStringLiteral("\r\n") + title + QLatin1Char('\n') + QString::number(recordCount) +
           QStringLiteral("||") + pageText + QStringLiteral("\n%d");
}

void buildDataDocument(printdoc::Document& doc, const DataDocumentInputs& in)
{
    const PartStyles& styles = in.styles;
    const DataTable& data = in.table;
    const int rows = int(data.rows.size());
    const int cols = int(data.columns.size());

    doc.setDocumentName(DataDocumentName);
    doc.setHeader(dataDocumentHeader(in.title, rows, in.texts.page));
    doc.setHeaderFont(styles.font(DocumentPart::Titles, true));
    doc.setHeaderColor(styles.textColor(DocumentPart::Titles));

    doc.startDoc();
    // Without columns there is no table, but the header and the foot texts are still printed.
    if (cols > 0) {
        QStringList format, heading;
        for (const DataColumn& c : data.columns) {
            // Only a starting width; every column is set to 2.5 inches once the table exists.
            format << QString::number(StartWidth);
            heading << c.caption;
        }
        doc.startTable();
        printdoc::Table& t = doc.addTable(format.join(QLatin1Char('|')), heading.join(QLatin1Char('|')) + QLatin1Char(';'),
                                          data.rows, QColor(), QColor());
        if (rows > 0) {
            // Row 0 is the heading and columns count from 1, so the body starts at 1, 1. Without
            // rows this range would end before it starts, hence the test.
            const printdoc::CellRange body(1, 1, rows, cols);
            t.setFontSize(body, styles.fontSize(DocumentPart::Rows));
            t.setForeColor(body, styles.textColor(DocumentPart::Rows));
            t.setBackColor(body, styles.backColor(DocumentPart::Rows));
            t.setFontName(body, styles[DocumentPart::Rows].fontName);
            for (int c = 0; c < cols; ++c) {
                if (data.numeric.value(c))
                    t.setAlignment({1, c + 1, rows, c + 1}, Qt::AlignRight | Qt::AlignVCenter);
            }
            // Must follow the body's back colour, which it overrides: odd rows turn white, even
            // rows button face.
            if (in.alternateRows) {
                const QColor face = printdoc::oleColor(ButtonFaceCode);
                for (int r = 1; r <= rows; ++r)
                    t.setBackColor({r, 1, r, cols}, r % 2 == 0 ? face : QColor(Qt::white));
            }
        }
        t.setColumnWidth(1, cols, printdoc::parseTwips(QStringLiteral("2.5in")));
        // Comes after the body's styles so as to replace them. In the heading row only the font
        // name lasts, as the size is set again below.
        if (in.smallFonts) {
            const printdoc::CellRange all(0, 1, rows, cols);
            t.setFontName(all, QStringLiteral("Small Fonts"));
            t.setFontSize(all, 6);
        }
        double sum = 0;
        for (int c = 1; c <= cols; ++c)
            sum += t.columnWidth(c);
        const double available = doc.textAreaWidth();
        // Shrinks all columns in proportion, with 5% to spare. Five columns of 3600 twips make
        // 18000; with 14000 available each becomes 3600 * 14000 / 18000 * 0.95 = 2660, together
        // 13300.
        if (sum > available) {
            for (int c = 1; c <= cols; ++c)
                t.setColumnWidth(c, c, t.columnWidth(c) * available / sum * FitShare);
        }
        const printdoc::CellRange heading0(0, 1, 0, cols);
        const double headingSize = styles.fontSize(DocumentPart::Headings);
        t.setBold(heading0, styles.bold);
        t.setFontSize(heading0, headingSize);
        t.setBackColor(heading0, styles.backColor(DocumentPart::Headings));
        t.setForeColor(heading0, styles.textColor(DocumentPart::Headings));
        // The height follows the whole points of the size: 12 points give 12 * 225.6 / 8 = 338.4,
        // rounded to 338 twips.
        t.setRowHeight(0, 0, std::round(std::trunc(headingSize) * HeadingTwipsPer8Points / 8));
        t.setAlignment(heading0, Qt::AlignCenter);
        doc.endTable();
    }
    doc.endDoc();

    const double left = doc.leftMargin();
    const double width = qMax(0.0, doc.pageWidth() - left - doc.rightMargin());
    for (int p = 1; p <= doc.pageCount(); ++p) {
        doc.reopenPage(p);
        doc.setTextColor(styles.textColor(DocumentPart::Comments));
        doc.setFontName(styles[DocumentPart::Comments].fontName);
        doc.setFontSize(styles.fontSize(DocumentPart::Comments));
        doc.textBox(in.footText, left, doc.pageHeight() - FootFromBottom, width);
        doc.closePage();
    }
    // The loop leaves the comments' colour set on the document.
    doc.setTextColor(Qt::black);
}
