/*
 * Draws a matrix of twelve months as a printed table. The title and headings come first, then the
 * header and body texts are built, the font and column widths are fitted to them and the table is
 * added; once the document has ended, its pages are reopened for the running lines. Captions and
 * figures go through one month order, set in the constructor, so they stay in step. The measuring
 * helpers work in the document's current font, which must be set before they are called.
 */
#include "reports/ReportRender.h"

#include "NumberText.h"

#include <platform/Error.h>

#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace reports {

namespace {

const QString FontName = QStringLiteral("Arial");
constexpr double TitleSize = 14;
constexpr double HeadingSize = 9;
constexpr double RunningSize = 7;
// The table's font shrinks step by step until the numbers leave the labels this much.
constexpr double TableSizes[] = {8, 7, 6, 5};
constexpr double MinLabelWidth = 2200;
constexpr double LastResortLabelWidth = 1440;
// Room beyond the measured text of a number, so rounding never cuts a digit.
constexpr double NumberSlack = 40;
constexpr int Columns = 14; // the labels, twelve months, the row total

const QColor HeaderShade(0xd9, 0xd9, 0xd9);
const QColor GroupShade(0xee, 0xf2, 0xf7);
const QColor SubtotalShade(0xe6, 0xe6, 0xe6);
const QColor GrandTotalShade(0xc8, 0xc8, 0xc8);

QString indent(int level) { return QString(2 * level, QLatin1Char(' ')); }

// The narrowest width, to a twip, at which no line of the text breaks in the
// document's current font (the document cuts a word wider than its cell).
double oneLineWidth(const printdoc::Document& doc, const QString& text)
{
    // The height of a single line, taken at a width where one digit cannot wrap; a text that comes
    // out taller has broken.
    const double oneLine = doc.textHeight(QStringLiteral("0"), 1e5);
    double widest = 0;
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    for (const QString& line : text.split(lineBreak)) {
        // Doubles the width until the line fits, then halves the interval. For a line that needs
        // 2000 twips, wide goes from 1440 to 2880 and the halving ends with narrow at 1999 and
        // wide at 2000. The limit of 1e6 ends the doubling for a line that stays too tall at any
        // width.
        double narrow = 0, wide = 1440;
        while (doc.textHeight(line, wide) > oneLine && wide < 1e6)
            wide *= 2;
        while (wide - narrow > 1) {
            const double mid = std::floor((narrow + wide) / 2);
            (doc.textHeight(line, mid) > oneLine ? narrow : wide) = mid;
        }
        widest = std::max(widest, wide);
    }
    return widest;
}

// Ten copies of a digit are measured, since a difference smaller than a twip in one digit adds up
// over ten. On a tie the lower digit is kept.
QChar widestDigit(const printdoc::Document& doc)
{
    QChar widest = QLatin1Char('0');
    double width = 0;
    for (char d = '0'; d <= '9'; ++d) {
        const double w = oneLineWidth(doc, QString(10, QLatin1Char(d)));
        if (w > width) {
            width = w;
            widest = QLatin1Char(d);
        }
    }
    return widest;
}

class Layout {
public:
    Layout(const ReportTemplate& report, const MonthMatrix& matrix, const Formulas& formulas,
           const RenderOptions& options)
        : m_report(report), m_matrix(matrix), m_formulas(formulas), m_options(options),
          m_numbers(options.locale, report.decimals)
    {
        // Refused before anything is drawn: a first month of 0 would put -1 into m_monthOrder,
        // which is later used as an index.
        if (options.firstMonth < 1 || options.firstMonth > 12)
            throw platform::Error(380, QStringLiteral("The first month of a report must be 1 to 12, not %1.")
                                           .arg(options.firstMonth),
                                  QStringLiteral("reports"));
        // A first month of 4 gives 3 to 11 and then 0, 1, 2: April to March.
        for (int c = 0; c < 12; ++c)
            m_monthOrder[c] = (options.firstMonth - 1 + c) % 12;
    }

    void run(printdoc::Document& doc);

private:
    QString number(const Cell& cell) const;
    QString label(const MatrixLine& line) const;
    QStringList headerCells() const;
    QList<QStringList> bodyCells() const;
    QVector<double> columnWidths(printdoc::Document& doc, const QStringList& header,
                                 const QList<QStringList>& body, double* fontSize) const;
    void heading(printdoc::Document& doc, const QString& title) const;
    void table(printdoc::Document& doc) const;
    void runningLines(printdoc::Document& doc, const QString& title) const;

    // These are references, so the four objects must outlive the Layout. renderReport() keeps to
    // this by creating and running it in one expression.
    const ReportTemplate& m_report;
    const MonthMatrix& m_matrix;
    const Formulas& m_formulas;
    const RenderOptions& m_options;
    NumberText m_numbers;
    // Table month column, 0 to 11, to calendar month, 0 for January.
    int m_monthOrder[12];
};

// An absent cell stays blank, while a present zero is written as a number. Thousands are divided
// out before the rounding, so 1250000 with one decimal is written from 1250.0.
QString Layout::number(const Cell& cell) const
{
    if (!cell.present)
        return QString();
    return m_numbers.format(m_report.thousands ? cell.value / 1000.0 : cell.value);
}

// The level picks the template's group for headings and subtotals and indents by two spaces a
// step; a detail line uses it for the indent alone. The grand total leaves the switch and takes
// neither keys nor indent.
QString Layout::label(const MatrixLine& line) const
{
    const QString keys = line.keys.join(QStringLiteral(" - "));
    switch (line.kind) {
    case MatrixLine::GroupHeading:
        return indent(line.level) + m_report.groups[line.level].caption.expand(m_formulas) + QStringLiteral(": ") + keys;
    case MatrixLine::Subtotal:
        return indent(line.level) + m_report.groups[line.level].total.expand(m_formulas) + QLatin1Char(' ') + keys;
    case MatrixLine::Detail:
        return indent(line.level) + keys;
    case MatrixLine::GrandTotal:
        break;
    }
    return m_report.grandTotal.expand(m_formulas);
}

// The month captions are formula values, looked up in the order that bodyCells() uses for the
// figures.
QStringList Layout::headerCells() const
{
    QStringList cells{m_report.detail.caption.expand(m_formulas)};
    for (int c = 0; c < 12; ++c)
        cells << m_formulas.value(monthFormulaNames()[m_monthOrder[c]]);
    cells << m_report.totalCaption.expand(m_formulas);
    return cells;
}

QList<QStringList> Layout::bodyCells() const
{
    QList<QStringList> body;
    body.reserve(m_matrix.lines.size());
    for (const MatrixLine& line : m_matrix.lines) {
        QStringList cells;
        cells.reserve(Columns);
        cells << label(line);
        // A group heading gets its label only, so its row has one cell instead of 14; code that
        // walks the rows must go by row.size().
        if (line.kind != MatrixLine::GroupHeading) {
            for (int c = 0; c < 12; ++c)
                cells << number(line.sums.months[m_monthOrder[c]]);
            cells << number(line.sums.total);
        }
        body << cells;
    }
    return body;
}

QVector<double> Layout::columnWidths(printdoc::Document& doc, const QStringList& header,
                                     const QList<QStringList>& body, double* fontSize) const
{
    // The longest figures of each column, told apart only by their signs: every
    // digit 0-9 is measured as the widest of them.
    QVector<QSet<QString>> widest(Columns);
    QVector<qsizetype> longest(Columns, 0);
    for (const QStringList& row : body) {
        for (qsizetype c = 1; c < row.size(); ++c) {
            const QString& s = row[c];
            // Only the texts with the most characters are kept, and a longer one empties the set.
            // This leaves few shapes to measure however many rows there are, as each measurement
            // takes many calls of textHeight().
            if (s.size() < longest[c])
                continue;
            if (s.size() > longest[c]) {
                longest[c] = s.size();
                widest[c].clear();
            }
            // "-1.234,50" and "-9.876,10" both become "-8.888,88" and are measured once.
            QString shape = s;
            for (QChar& ch : shape)
                if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                    ch = QLatin1Char('8');
            widest[c].insert(shape);
        }
    }
    QVector<double> widths(Columns, 0);
    for (double size : TableSizes) {
        *fontSize = size;
        // Must come before widestDigit() and oneLineWidth(), whose results hold for this size
        // only; hence the digit is looked for again at each size.
        doc.setFont({FontName, size, true});
        const QChar digit = widestDigit(doc);
        double numbers = 0;
        for (int c = 1; c < Columns; ++c) {
            double w = oneLineWidth(doc, header[c]);
            for (QString shape : widest[c])
                w = std::max(w, oneLineWidth(doc, shape.replace(QLatin1Char('8'), digit)));
            widths[c] = std::ceil(w + 2 * printdoc::CellPaddingX + NumberSlack);
            numbers += widths[c];
        }
        // The labels get what the thirteen other columns leave, which can be less than nothing. In
        // a text area of 15400, columns of 1000 leave 2400 and the size is taken; columns of 1050
        // leave 1750 and the next smaller size is tried.
        widths[0] = std::floor(doc.textAreaWidth() - numbers);
        if (widths[0] >= MinLabelWidth)
            return widths;
    }
    // Not even the smallest size left enough room. Its font size and number widths stand, and the
    // labels keep 1440 even if the table then grows wider than the text area.
    widths[0] = std::max(widths[0], LastResortLabelWidth);
    return widths;
}

void Layout::heading(printdoc::Document& doc, const QString& title) const
{
    doc.setTextColor(Qt::black);
    doc.setTextAlignment(Qt::AlignLeft);
    doc.setFont({FontName, TitleSize, true});
    doc.paragraph(title);
    doc.setFont({FontName, HeadingSize, false});
    // A line whose formulas leave nothing but blanks is skipped and takes no space on the page.
    for (const TemplateText& line : m_report.headings) {
        const QString text = line.expand(m_formulas);
        if (!text.trimmed().isEmpty())
            doc.paragraph(text);
    }
    doc.paragraph();
}

void Layout::table(printdoc::Document& doc) const
{
    const QStringList header = headerCells();
    const QList<QStringList> body = bodyCells();
    double fontSize = TableSizes[0];
    const QVector<double> widths = columnWidths(doc, header, body, &fontSize);
    // Gives "<2400|>1000|>1000" and so on up to the closing ";", one entry a column, with the
    // labels marked "<" and the figures ">".
    QString format = QStringLiteral("<%1").arg(widths[0], 0, 'f', 0);
    for (int c = 1; c < Columns; ++c)
        format += QStringLiteral("|>%1").arg(widths[c], 0, 'f', 0);
    format += QLatin1Char(';');

    // Measuring has left the document in another font, so the table's own is set here, at the size
    // columnWidths() chose.
    doc.setFont({FontName, fontSize, false});
    // The captions are set cell by cell: a header text would be split at "|" and ";".
    printdoc::Table& t = doc.addTable(format, QStringLiteral(" "), body, HeaderShade, QColor());
    // In the table the header is row 0 and columns count from 1, hence c + 1.
    for (int c = 0; c < Columns; ++c)
        t.setText({0, c + 1}, header[c]);
    t.setBold({0, 1, 0, Columns}, true);
    for (qsizetype i = 0; i < m_matrix.lines.size(); ++i) {
        const MatrixLine::Kind kind = m_matrix.lines[i].kind;
        if (kind == MatrixLine::Detail)
            continue;
        // Body line i stands one row lower in the table, below the header.
        const int row = int(i) + 1;
        t.setBold({row, 1, row, Columns}, true);
        t.setBackColor({row, 1, row, Columns}, kind == MatrixLine::GroupHeading ? GroupShade
                                               : kind == MatrixLine::Subtotal   ? SubtotalShade
                                                                                : GrandTotalShade);
    }
    doc.endTable();
}

void Layout::runningLines(printdoc::Document& doc, const QString& title) const
{
    const printdoc::PageSetup& setup = doc.pageSetup();
    const double left = setup.left;
    const double width = doc.textAreaWidth();
    // The total is known only after the whole table has been laid out, so this has to run after
    // endDoc().
    const int pages = doc.pageCount();
    doc.setFont({FontName, RunningSize, false});
    for (int p = 1; p <= pages; ++p) {
        doc.reopenPage(p);
        // Page 1 already shows the title above the table and gets the page number alone.
        if (p > 1) {
            doc.setTextAlignment(Qt::AlignLeft);
            doc.textBox(title, left, setup.header, width * 0.8);
        }
        doc.setTextAlignment(Qt::AlignRight);
        doc.textBox(QStringLiteral("%1 / %2").arg(p).arg(pages), left + width * 0.8, setup.header, width * 0.2);
        doc.closePage();
    }
    doc.setTextAlignment(Qt::AlignLeft);
}

void Layout::run(printdoc::Document& doc)
{
    const QString title = m_report.title.expand(m_formulas);
    doc.setDocumentName(title);
    // The document's own header and footer are emptied, as runningLines() writes the line at the
    // top of each page itself.
    doc.setHeader(QString());
    doc.setFooter(QString());
    doc.startDoc();
    heading(doc, title);
    table(doc);
    doc.endDoc();
    runningLines(doc, title);
}

} // namespace

// In calendar order from January, because m_monthOrder holds indexes into this list.
const QStringList& monthFormulaNames()
{
    static const QStringList names = {QStringLiteral("MJAN"), QStringLiteral("MFEB"), QStringLiteral("MMAR"),
                                      QStringLiteral("MAPR"), QStringLiteral("MMAY"), QStringLiteral("MJUN"),
                                      QStringLiteral("MJUL"), QStringLiteral("MAUG"), QStringLiteral("MSEP"),
                                      QStringLiteral("MOCT"), QStringLiteral("MNOV"), QStringLiteral("MDEC")};
    return names;
}

printdoc::PageSetup reportPageSetup()
{
    printdoc::PageSetup s;
    s.paper = QPageSize(QPageSize::A4);
    s.orientation = QPageLayout::Landscape;
    s.left = s.right = 720;
    s.top = 900;
    s.bottom = 720;
    // The running line starts at 450 and the text at 900, so the line has the space between them.
    s.header = 450;
    s.footer = 360;
    return s;
}

void renderReport(printdoc::Document& doc, const ReportTemplate& report, const MonthMatrix& matrix,
                  const Formulas& formulas, const RenderOptions& options)
{
    Layout(report, matrix, formulas, options).run(doc);
}

void buildReport(printdoc::Document& doc, const QString& templatePath, RowSource& rows, const Formulas& formulas,
                 const RenderOptions& options)
{
    // The template is read before any row is fetched, so a malformed one throws without touching
    // the rows or the document. The matrix is a temporary that lives until renderReport() returns,
    // as long as the Layout refers to it.
    const ReportTemplate report = readTemplate(templatePath);
    renderReport(doc, report, buildMatrix(report, rows), formulas, options);
}

} // namespace reports
