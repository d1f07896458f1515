/*
 * Draws document pages with a QPainter and sends ranges of them to a paged device or a PDF file.
 * paintPage scales the painter so that all drawing below it works in the twips of the page,
 * whatever the target, and passes text, pictures and table slices to a PageDrawer. printPages
 * calls paintPage for each page with a target worked out from the device resolution, and writePdf
 * runs printPages on a QPdfWriter over a QSaveFile. PageDrawer remembers the font and pen it last
 * set, so code that changes either behind its back must also clear that memory.
 */
#include "printdoc/PageRenderer.h"

#include "Frame.h"
#include "TextMetrics.h"
#include "printdoc/Units.h"

#include <platform/Error.h>

#include <QVarLengthArray>

#include <cmath>

#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

namespace printdoc {

namespace {

using detail::FontMetrics;

// Drops spaces and tabs at the end, which would otherwise count in the width and push
// right-aligned or centred text to the left. The result is a view into the caller's text and must
// not outlive it.
QStringView trimmedRight(QStringView v)
{
    qsizetype n = v.size();
    while (n > 0 && (v[n - 1] == QLatin1Char(' ') || v[n - 1] == QLatin1Char('\t')))
        --n;
    return v.first(n);
}

// Keeps the painter's font and pen as they are while the next text needs the same.
class PageDrawer {
public:
    // Text as outlines where the glyph cache of the font engine fails: scales far
    // apart in the two directions.
    PageDrawer(QPainter& p, const DocumentData& d, bool textAsPaths) : m_p(p), m_d(d), m_paths(textAsPaths) {}

    void frame(const Page& page, int pageNumber);
    void text(const TextItem& t);
    void picture(const QRectF& box, int index);
    void slice(const TableSliceItem& s);

private:
    void use(const FontMetrics& fm, QRgb color);
    // Lines inside box by the alignment, one every lineHeight.
    void lines(const FontMetrics& fm, const QStringList& lines, const QRectF& box, quint16 alignment,
               double lineHeight);
    void line(const FontMetrics& fm, QStringView text, double left, double right, double top, quint16 alignment);

    QPainter& m_p;
    const DocumentData& m_d;
    const bool m_paths;
    // Compared by address, not by content. Null makes the next use set the font again.
    const FontMetrics* m_font = nullptr;
    // Also the fill colour of text drawn as outlines, which does not go through the pen.
    QRgb m_color = 0;
    // Tells whether m_color matches the painter's pen. A special colour could not serve as the
    // mark, since 0 is a valid QRgb too.
    bool m_penSet = false;
};

// Has to run before line or lines, with the same metrics: they place the text by fm but draw it
// with the font and colour set here.
void PageDrawer::use(const FontMetrics& fm, QRgb color)
{
    if (m_font != &fm) {
        m_p.setFont(fm.font());
        m_font = &fm;
    }
    if (!m_penSet || m_color != color) {
        m_p.setPen(QColor::fromRgba(color));
        m_color = color;
        m_penSet = true;
    }
}

// Draws one line whose top edge is at top and looks at the horizontal alignment alone. With left
// 100, right 1100 and a text 400 wide, x is 700 for right and 400 for centred. A text wider than
// the span is not cut; aligned right it starts before left.
void PageDrawer::line(const FontMetrics& fm, QStringView text, double left, double right, double top,
                      quint16 alignment)
{
    const QStringView shown = trimmedRight(text);
    if (shown.isEmpty())
        return;
    double x = left;
    if (alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
        const double w = fm.width(shown);
        x = (alignment & Qt::AlignRight) ? right - w : left + (right - left - w) / 2;
    }
    if (m_paths) {
        QPainterPath path;
        path.addText(QPointF(x, top + fm.ascent()), fm.font(), shown.toString());
        m_p.fillPath(path, QColor::fromRgba(m_color));
        return;
    }
    // drawText takes the baseline, hence the ascent added to the top edge.
    m_p.drawText(QPointF(x, top + fm.ascent()), shown.toString());
}

void PageDrawer::lines(const FontMetrics& fm, const QStringList& list, const QRectF& box, quint16 alignment,
                       double lineHeight)
{
    double y = box.top();
    const double total = lineHeight * double(list.size());
    // Three lines of 200 in a box 1000 high take 600: they start 400 below the top for bottom and
    // 200 below it for centred. When the lines are higher than the box, these starts lie above its
    // top, and nothing here clips them.
    if (alignment & Qt::AlignBottom)
        y = box.bottom() - total;
    else if (alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - total) / 2;
    for (const QString& l : list) {
        line(fm, l, box.left(), box.right(), y, alignment);
        y += lineHeight;
    }
}

// Header and footer are each split into a left, a centred and a right part, drawn independently
// between the same two edges, so long parts can run into each other.
void PageDrawer::frame(const Page& page, int pageNumber)
{
    const PageFrame& f = page.frame;
    if (f.header.isEmpty() && f.footer.isEmpty())
        return;
    const FontMetrics& fm = detail::metrics(f.font);
    use(fm, f.color);
    static const quint16 align[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int which = 0; which < 2; ++which) {
        const auto parts = detail::frameParts(which == 0 ? f.header : f.footer);
        for (int k = 0; k < 3; ++k) {
            if (parts[k].isEmpty())
                continue;
            const QStringList ls = detail::frameLines(parts[k], pageNumber);
            // The header grows down from headerTop, the footer up from footerBottom. With a bottom
            // of 15000, a spacing of 240 and two lines, the footer starts at 14520 and its last
            // line ends at 15000.
            double y = which == 0 ? f.headerTop : f.footerBottom - fm.lineSpacing() * double(ls.size());
            for (const QString& l : ls) {
                line(fm, l, f.left, f.right, y, align[k]);
                y += fm.lineSpacing();
            }
        }
    }
}

void PageDrawer::text(const TextItem& t)
{
    const FontMetrics& fm = detail::metrics(t.font);
    use(fm, t.color);
    if (t.clip) {
        m_p.save();
        // Intersecting keeps the page clip set by paintPage in force; replacing it would let a box
        // that sticks out draw past the page.
        m_p.setClipRect(t.box, Qt::IntersectClip);
        lines(fm, t.lines, t.box, t.alignment, t.lineHeight);
        m_p.restore();
        // After the restore the memory is dropped, so the next use sets font and pen anew instead
        // of relying on the state brought back.
        m_font = nullptr;
        m_penSet = false;
    } else {
        lines(fm, t.lines, t.box, t.alignment, t.lineHeight);
    }
}

// An index outside the list, such as -1 for no picture, or an empty box draws nothing. The image
// is stretched to the box, so a caller that wants the proportions kept must pass a fitting box, as
// slice does through placed.
void PageDrawer::picture(const QRectF& box, int index)
{
    if (index >= 0 && index < m_d.pictures.size() && !box.isEmpty())
        m_p.drawImage(box, m_d.pictures[index]);
}

// A picture of its own size made smaller to fit the box, placed by the alignment.
QRectF placed(const QSizeF& own, const QRectF& box, quint16 alignment)
{
    QSizeF s = own;
    // A picture of 2000 x 1000 in a box of 1000 x 1000 becomes 1000 x 500. One that fits already
    // keeps its size and is never enlarged.
    if (s.width() > box.width() || s.height() > box.height())
        s.scale(box.size(), Qt::KeepAspectRatio);
    double x = box.left();
    double y = box.top();
    if (alignment & Qt::AlignRight)
        x = box.right() - s.width();
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - s.width()) / 2;
    if (alignment & Qt::AlignBottom)
        y = box.bottom() - s.height();
    else if (alignment & Qt::AlignVCenter)
        y = box.top() + (box.height() - s.height()) / 2;
    return {QPointF(x, y), s};
}

// Draws the rows from firstRow up to but not including endRow, in three passes over the same rows:
// fills, then pictures and text, then rules. Each pass starts again at s.top and adds up the same
// heights, which keeps them in step.
void PageDrawer::slice(const TableSliceItem& s)
{
    if (s.table < 0 || s.table >= m_d.tables.size())
        return;
    const TableModel& t = m_d.tables[s.table];
    const int cols = t.columnCount();
    // Row 0 is the header and comes in through s.header alone, so body rows start at 1. An equal
    // firstRow and endRow is allowed and leaves at most the header.
    if (s.firstRow < 1 || s.endRow < s.firstRow || s.endRow > t.rowCount() || cols == 0)
        return;
    QVarLengthArray<int, 64> rows;
    if (s.header && t.hasHeader)
        rows.append(0);
    for (int r = s.firstRow; r < s.endRow; ++r)
        rows.append(r);
    // The column edges, one more than there are columns: left 100 with widths 500 and 700 gives
    // 100, 600 and 1300. Column c lies between xs[c] and xs[c + 1].
    QVarLengthArray<double, 32> xs;
    xs.append(t.left);
    for (const TableColumn& c : t.columns)
        xs.append(xs.last() + c.width);

    // Fills first, one rectangle for each run of cells of one colour.
    double y = s.top;
    for (int r : rows) {
        const double h = t.rowHeights[r];
        for (int c = 0; c < cols;) {
            const QRgb back = t.formats.value(t.cell(r, c).format).back;
            int end = c + 1;
            // Colours A, A, B in three columns give two rectangles, xs[0] to xs[2] and xs[2] to
            // xs[3]. With antialiasing on, separate rectangles of one colour could show a seam
            // where they meet.
            while (end < cols && t.formats.value(t.cell(r, end).format).back == back)
                ++end;
            if (qAlpha(back))
                m_p.fillRect(QRectF(xs[c], y, xs[end] - xs[c], h), QColor::fromRgba(back));
            c = end;
        }
        y += h;
    }
    const double bottom = y;

    y = s.top;
    for (int r : rows) {
        const double h = t.rowHeights[r];
        for (int c = 0; c < cols; ++c) {
            const TableCell& cell = t.cell(r, c);
            // The fills above take a default format for an index out of range; here such a cell is
            // left without content.
            if (cell.format >= quint32(t.formats.size()))
                continue;
            const CellFormat& f = t.formats[cell.format];
            const QRectF box(xs[c] + CellPaddingX, y + CellPaddingY, t.columns[c].width - 2 * CellPaddingX,
                             h - 2 * CellPaddingY);
            if (f.picture >= 0 && f.picture < m_d.pictures.size()) {
                const QImage& img = m_d.pictures[f.picture];
                // Drawn before the text of the cell, which therefore lies on top of it.
                picture(placed(pictureSize(img), box, f.pictureAlignment), f.picture);
            }
            if (cell.text.isEmpty())
                continue;
            const FontMetrics& fm =
                detail::metrics({t.fontNames.value(f.fontName), double(f.fontSize), f.bold});
            use(fm, f.fore);
            // Without broken lines the whole text is drawn as a single line, however wide.
            if (cell.lines.isEmpty())
                lines(fm, QStringList{cell.text}, box, f.alignment, fm.lineSpacing());
            else
                lines(fm, cell.lines, box, f.alignment, fm.lineSpacing());
        }
        y += h;
    }

    // The rules last, over the fills.
    QVarLengthArray<QLineF, 128> rules;
    y = s.top;
    // One rule on top, one under each row and one at each column edge: 2 rows and 3 columns make 1
    // + 2 + 4 = 7.
    rules.append(QLineF(xs.first(), y, xs.last(), y));
    for (int r : rows) {
        y += t.rowHeights[r];
        rules.append(QLineF(xs.first(), y, xs.last(), y));
    }
    for (double x : xs)
        rules.append(QLineF(x, s.top, x, bottom));
    m_p.setPen(QPen(Qt::black, TableRuleWidth));
    // The pen was set without use, so its memory no longer holds. The font was not touched and
    // stays remembered.
    m_penSet = false;
    m_p.drawLines(rules.constData(), int(rules.size()));
}

} // namespace

// Draws nothing for an index out of range or an empty page or target, without an error. The
// painter's state is saved and restored around the drawing.
void paintPage(QPainter& painter, const DocumentData& document, int pageIndex, const QRectF& target)
{
    if (pageIndex < 0 || pageIndex >= document.pages.size())
        return;
    const Page& page = document.pages[pageIndex];
    if (page.size.isEmpty() || target.isEmpty())
        return;
    painter.save();
    // Translate comes before scale so that the target's corner is taken in the caller's units. A
    // page 12000 wide on a target 600 wide is then drawn at a scale of 0.05.
    painter.translate(target.topLeft());
    painter.scale(target.width() / page.size.width(), target.height() / page.size.height());
    painter.setClipRect(QRectF(QPointF(0, 0), page.size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform t = painter.transform();
    // The lengths of the two transformed unit vectors, including what the caller had set before.
    // Unlike m11 and m22 alone, they also hold for a rotated painter, where those can be 0.
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    // Scales of 0.8 and 0.05 differ 16 times and switch to outlines; 0.2 and 0.05 differ 4 times
    // and keep normal text.
    const bool skewed = std::max(sx, sy) > 8 * std::min(sx, sy);
    PageDrawer draw(painter, document, skewed);
    draw.frame(page, pageIndex + 1);
    // The stored order is the stacking order: later items cover earlier ones, and all of them
    // cover the header and footer drawn before.
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            draw.text(*t);
        } else if (const auto* s = std::get_if<TableSliceItem>(&item)) {
            draw.slice(*s);
        } else if (const auto* p = std::get_if<PictureItem>(&item)) {
            draw.picture(p->box, p->picture);
        } else if (const auto* r = std::get_if<RectItem>(&item)) {
            painter.fillRect(r->box, QColor::fromRgba(r->fill));
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            // Saving and restoring around the pen change keeps what PageDrawer remembers about the
            // pen true for the next text.
            painter.save();
            painter.setPen(QPen(QColor::fromRgba(l->color), l->width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(l->line);
            painter.restore();
        }
    }
    painter.restore();
}

namespace {

// The size is handed over upright, with the orientation beside it. A page of 842 x 595 points
// becomes a size of 595 x 842 with Landscape. The margins are zero because page coordinates
// already start at the edge of the paper.
QPageLayout layoutOf(const Page& page)
{
    const QSizeF points = page.size / TwipsPerPoint;
    const bool landscape = points.width() > points.height();
    const QPageSize size(landscape ? points.transposed() : points, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

// Pages count from 1 and to is included. With 5 pages, 0 to 0 means 1 to 5, while 7 to 9 becomes 7
// to 5 and is refused. Returns false when progress asks to stop or the painter cannot finish; the
// other failures throw.
bool printPages(QPagedPaintDevice& device, const DocumentData& document, int from, int to,
                const PrintProgress& progress)
{
    const int count = int(document.pages.size());
    if (count == 0)
        throw platform::Error(5, QStringLiteral("There is nothing to print: the document has no pages"),
                              QStringLiteral("printdoc"));
    from = qMax(1, from);
    if (to <= 0 || to > count)
        to = count;
    if (from > to)
        throw platform::Error(380, QStringLiteral("Invalid page range %1 to %2").arg(from).arg(to),
                              QStringLiteral("printdoc"));
    QPageLayout layout = layoutOf(document.pages[from - 1]);
    // Set before begin, which starts the first page with the layout the device has at that moment.
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        throw platform::Error(75, QStringLiteral("The pages cannot be written to the printer or the file"),
                              QStringLiteral("printdoc"));
    for (int n = from; n <= to; ++n) {
        // Asked before the page is drawn. The second number is the page count of the document, not
        // of the range: pages 3 to 4 of 10 report 3, 10 and 4, 10.
        if (progress && !progress(n, count)) {
            painter.end();
            return false;
        }
        const Page& page = document.pages[n - 1];
        // The first page exists since begin. For later ones the new layout has to be set before
        // newPage, as it takes effect with the page started next.
        if (n > from) {
            const QPageLayout next = layoutOf(page);
            if (!next.isEquivalentTo(layout)) {
                device.setPageLayout(next);
                layout = next;
            }
            if (!device.newPage()) {
                painter.end();
                throw platform::Error(75, QStringLiteral("Page %1 cannot be written to the printer or the file").arg(n),
                                      QStringLiteral("printdoc"));
            }
        }
        const double sx = device.logicalDpiX() / TwipsPerInch;
        const double sy = device.logicalDpiY() / TwipsPerInch;
        // The target is in device units: at 1200 dpi a page 12240 twips wide, 8.5 inches, becomes
        // 10200.
        paintPage(painter, document, n - 1, QRectF(0, 0, page.size.width() * sx, page.size.height() * sy));
    }
    return painter.end();
}

// An exception from printPages leaves the QSaveFile uncommitted, so a file already at path keeps
// its content.
void writePdf(const QString& path, const DocumentData& document, const PrintProgress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::Error(75, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()),
                              QStringLiteral("printdoc"));
    bool done = false;
    {
        // The inner block ends the life of the writer before commit, since it must be done with
        // the file by then.
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Orvalis"));
        pdf.setTitle(document.name);
        // A last page of 0 stands for the end of the document, so this prints all pages.
        done = printPages(pdf, document, 1, 0, progress);
    }
    if (!done) {
        // When progress stops the printing, the function returns without an exception and the
        // target is not replaced.
        file.cancelWriting();
        return;
    }
    if (!file.commit())
        throw platform::Error(75, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()),
                              QStringLiteral("printdoc"));
}

} // namespace printdoc
