/*
 * Lays text, pictures and tables out on pages and keeps the result in m_data, which painting,
 * printing and saving read. Drawing calls go through drawingPage, which checks that drawing is
 * allowed and begins the first page when there is none. Flowing content (paragraph and
 * layOutTable) starts at m_y on page m_target and moves on with nextPage when contentBottom is
 * reached, while boxes, pictures, rectangles and lines go where they are told and leave m_y alone.
 * A table is built in m_table and reaches the pages only when endTable lays it out. startDoc opens
 * a document and endDoc closes it, after which a page must be reopened to draw on it.
 */
#include "printdoc/Document.h"

#include "Frame.h"
#include "TextMetrics.h"
#include "printdoc/OrvFile.h"
#include "printdoc/Units.h"

#include <platform/Error.h>

#include <cmath>

namespace printdoc {

namespace {

const QString Source = QStringLiteral("printdoc");
constexpr double MaxLength = 1e7; // twips: about 580 feet, far past any paper
// Slack in twips when a sum of heights is compared with a page edge, so that rounding does not
// push on a line or row that fills the page exactly.
constexpr double Epsilon = 0.01;
// Between the header's last line and the text, and the text and the footer.
constexpr double FrameGap = 60;

[[noreturn]] void invalidValue(const QString& what)
{
    throw platform::Error(380, QStringLiteral("Invalid property value: %1").arg(what), Source);
}

// The condition is written as a negated range so that NaN, which fails every comparison, is
// refused too.
void checkFont(const FontStyle& f)
{
    if (!(f.size >= MinFontSize && f.size <= MaxFontSize))
        invalidValue(QStringLiteral("font size %1").arg(f.size));
}

QRgb rgbaOr(const QColor& c, QRgb otherwise) { return c.isValid() ? c.rgba() : otherwise; }

// Rows are parted by ";" and cells by "|". One empty piece after the last ";" is dropped:
// "a|b;c|d;" gives two rows, and ";;" gives two rows of one empty cell. An empty body gives no
// rows.
QList<QStringList> splitRows(const QString& body)
{
    QList<QStringList> rows;
    if (body.isEmpty())
        return rows;
    QStringList lines = body.split(QLatin1Char(';'));
    if (lines.last().isEmpty())
        lines.removeLast();
    rows.reserve(lines.size());
    for (const QString& l : lines)
        rows << l.split(QLatin1Char('|'));
    return rows;
}

} // namespace

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document() = default;

// Zero is allowed, as several callers take it to mean "not given". The negated range also refuses
// NaN.
void Document::checkLength(double twips) const
{
    if (!(twips >= 0 && twips <= MaxLength))
        invalidValue(QStringLiteral("length %1").arg(twips));
}

// Everything is checked before m_setup is assigned, so a refused set-up leaves the old one whole.
// The page size and frame reach only pages begun later, but contentTop and contentBottom read the
// new top and bottom margins at once, also for the current page.
void Document::setPageSetup(const PageSetup& setup)
{
    for (double v : {setup.left, setup.top, setup.right, setup.bottom, setup.header, setup.footer})
        checkLength(v);
    if (!setup.paper.isValid())
        invalidValue(QStringLiteral("paper size"));
    m_setup = setup;
}

void Document::setOrientation(QPageLayout::Orientation orientation) { m_setup.orientation = orientation; }

void Document::setMargin(double PageSetup::*margin, double twips)
{
    checkLength(twips);
    m_setup.*margin = twips;
}

void Document::setHeaderFont(const FontStyle& font)
{
    checkFont(font);
    m_headerFont = font;
}

void Document::setHeaderColor(const QColor& color) { m_headerColor = rgbaOr(color, 0xff000000); }

void Document::setFont(const FontStyle& font)
{
    checkFont(font);
    m_font = font;
}

void Document::setFontName(const QString& name) { m_font.name = name; }

// Goes through setFont so that the size is checked.
void Document::setFontSize(double points) { setFont({m_font.name, points, m_font.bold}); }

void Document::setFontBold(bool bold) { m_font.bold = bold; }

void Document::setTextColor(const QColor& color) { m_textColor = rgbaOr(color, 0xff000000); }

// Vertical flags are masked out because the items add AlignTop themselves. With no horizontal flag
// left the text goes to the left, so AlignTop alone gives AlignLeft.
void Document::setTextAlignment(Qt::Alignment horizontal)
{
    const quint16 h = quint16(horizontal & Qt::AlignHorizontal_Mask);
    m_alignment = h ? h : quint16(Qt::AlignLeft);
}

// Drops the pages, tables and pictures but keeps the set-up, fonts, colours and frame texts.
// m_pictureIndex holds positions in m_data.pictures, so the two must be cleared together. No page
// is begun here (m_target is -1), so a set-up changed before the first drawing still counts for
// page 1.
void Document::startDoc()
{
    m_table.reset();
    m_tableStarted = false;
    m_reopened.reset();
    m_data.pages.clear();
    m_data.tables.clear();
    m_data.pictures.clear();
    m_pictureIndex.clear();
    m_state = State::Open;
    m_target = -1;
    m_y = 0;
    emit changed();
}

void Document::endDoc()
{
    if (m_state != State::Open)
        return;
    // A pending table comes first, since laying it out may begin pages, and while the state is
    // still Open, since endTable ends in requireDrawing.
    if (m_table || m_tableStarted)
        endTable();
    // An ended document has at least one page, if only a blank one with its header and footer.
    if (m_data.pages.isEmpty())
        beginPage();
    m_state = State::Ended;
    emit changed();
}

void Document::requireDrawing() const
{
    if (m_state == State::Open || m_reopened)
        return;
    throw platform::Error(5,
                          m_state == State::None ? QStringLiteral("No document has been started")
                                                 : QStringLiteral("The document has ended: reopen a page to draw on it"),
                          Source);
}

// Valid only while m_target points at a page. The reference must not be kept across beginPage or
// nextPage, which may add to the list and move its pages.
Page& Document::target() { return m_data.pages[m_target]; }

Page& Document::drawingPage()
{
    requireDrawing();
    if (m_data.pages.isEmpty())
        beginPage();
    return target();
}

// The page takes its own copy of the header, footer, font and colour, so changing them later
// leaves it as it is. right and footerBottom are positions from the left and top edges: a width of
// 12240 with a right margin of 1440 gives 10800.
void Document::beginPage()
{
    Page p;
    p.size = m_setup.pageSize();
    p.frame.header = m_header;
    p.frame.footer = m_footer;
    p.frame.font = m_headerFont;
    p.frame.color = m_headerColor;
    p.frame.left = m_setup.left;
    p.frame.right = p.size.width() - m_setup.right;
    p.frame.headerTop = m_setup.header;
    p.frame.footerBottom = p.size.height() - m_setup.footer;
    m_data.pages << p;
    m_target = int(m_data.pages.size()) - 1;
    m_y = contentTop(m_target);
}

// Items already on a following page stay, and new ones are added after them.
void Document::nextPage()
{
    if (m_target + 1 < m_data.pages.size()) {
        ++m_target; // flowing on over a page that is there (a reopened one's followers)
        m_y = contentTop(m_target);
    } else {
        beginPage();
    }
}

// The top margin, or lower when the header needs the room. With headerTop 720, lines of 280 and a
// margin of 1440, one header line ends at 1060 with the gap and the margin holds; three lines end
// at 1620, and the text starts there. The header and its font are those of the page, the margin
// that of the current set-up.
double Document::contentTop(int pageIndex) const
{
    const PageFrame& f = m_data.pages[pageIndex].frame;
    const int lines = detail::frameLineCount(f.header);
    double top = m_setup.top;
    if (lines > 0)
        top = qMax(top, f.headerTop + lines * detail::metrics(f.font).lineSpacing() + FrameGap);
    return top;
}

// The mirror of contentTop, measured up from footerBottom: the higher of the margin and the top of
// the footer less the gap.
double Document::contentBottom(int pageIndex) const
{
    const Page& p = m_data.pages[pageIndex];
    const int lines = detail::frameLineCount(p.frame.footer);
    double bottom = p.size.height() - m_setup.bottom;
    if (lines > 0)
        bottom = qMin(bottom, p.frame.footerBottom - lines * detail::metrics(p.frame.font).lineSpacing() - FrameGap);
    return bottom;
}

// Breaks the text into lines, then puts as many as fit on each page as one TextItem. With m_y
// 13000, a bottom of 14000 and lines of 280, three of ten lines fit (to 13840) and seven go on to
// the next page.
void Document::paragraph(const QString& text)
{
    // Called for its effects: it refuses drawing on a closed document and makes m_target valid for
    // contentTop below.
    drawingPage();
    const detail::FontMetrics& fm = detail::metrics(m_font);
    const double lh = fm.lineSpacing();
    const double width = qMax(0.0, textAreaWidth());
    const QStringList lines = detail::breakLines(fm, text, width);
    qsizetype i = 0;
    while (i < lines.size()) {
        const double top = contentTop(m_target);
        const double bottom = contentBottom(m_target);
        qsizetype n = 0;
        double y = m_y;
        // A line taller than the page still goes on an empty page.
        while (i + n < lines.size() && (y + lh <= bottom + Epsilon || (n == 0 && m_y <= top + Epsilon))) {
            y += lh;
            ++n;
        }
        // Nothing fits below m_y, so the same lines are tried on the next page. That cannot go on
        // for ever, because nextPage sets m_y to the content top, where one line is always taken.
        if (n == 0) {
            nextPage();
            continue;
        }
        const QStringList part = lines.mid(i, n);
        bool blank = true;
        for (const QString& l : part)
            blank = blank && l.trimmed().isEmpty();
        // Blank lines take up their height but leave no item.
        if (!blank) {
            TextItem item;
            item.box = QRectF(m_setup.left, m_y, width, n * lh);
            item.font = m_font;
            item.color = m_textColor;
            item.alignment = m_alignment | Qt::AlignTop;
            item.lineHeight = lh;
            item.lines = part;
            target().items << item;
        }
        m_y = y;
        i += n;
        // Only when lines remain, so a paragraph that just fills the page does not begin an empty
        // one.
        if (i < lines.size())
            nextPage();
    }
}

void Document::textBox(const QString& text, double left, double top, double width, double height)
{
    Page& page = drawingPage();
    if (!std::isfinite(left) || !std::isfinite(top) || std::abs(left) > MaxLength || std::abs(top) > MaxLength)
        invalidValue(QStringLiteral("position %1, %2").arg(left).arg(top));
    checkLength(width);
    checkLength(height);
    // Without a width the box reaches to the right margin, or has no width when left is already
    // past it.
    if (width <= 0)
        width = qMax(0.0, page.size.width() - m_setup.right - left);
    const detail::FontMetrics& fm = detail::metrics(m_font);
    TextItem item;
    item.lines = detail::breakLines(fm, text, width);
    bool blank = true;
    for (const QString& l : std::as_const(item.lines))
        blank = blank && l.trimmed().isEmpty();
    if (blank)
        return;
    item.lineHeight = fm.lineSpacing();
    item.box = QRectF(left, top, width, height > 0 ? height : item.lineHeight * item.lines.size());
    item.font = m_font;
    item.color = m_textColor;
    item.alignment = m_alignment | Qt::AlignTop;
    // A given height cuts off text that runs over it; without one the box is as high as its lines.
    item.clip = height > 0;
    page.items << item;
}

double Document::textHeight(const QString& text, double width) const
{
    if (width <= 0)
        width = qMax(0.0, textAreaWidth());
    const detail::FontMetrics& fm = detail::metrics(m_font);
    return fm.lineSpacing() * double(detail::breakLines(fm, text, width).size());
}

// Returns the place of the picture in m_data.pictures. Copies of one QImage share a cacheKey and
// are stored once; the same image loaded twice has two keys and is stored twice. The stored copy
// keeps the image data alive, and with it the key.
int Document::addPicture(const QImage& picture)
{
    auto it = m_pictureIndex.constFind(picture.cacheKey());
    if (it != m_pictureIndex.constEnd())
        return *it;
    m_data.pictures << picture;
    const int index = int(m_data.pictures.size()) - 1;
    m_pictureIndex.insert(picture.cacheKey(), index);
    return index;
}

void Document::drawPicture(const QImage& picture, double x, double y, double width, double height)
{
    Page& page = drawingPage();
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > MaxLength || std::abs(y) > MaxLength)
        invalidValue(QStringLiteral("position %1, %2").arg(x).arg(y));
    checkLength(width);
    checkLength(height);
    // This also keeps the divisions by the picture's size below from dividing by zero.
    if (picture.isNull())
        return;
    // With both sides given the picture is stretched to them, with one the other follows in
    // proportion. A picture of 3000 by 1500 twips drawn 6000 wide becomes 3000 high.
    QSizeF size = pictureSize(picture);
    if (width > 0 && height > 0)
        size = QSizeF(width, height);
    else if (width > 0)
        size = QSizeF(width, size.height() * width / size.width());
    else if (height > 0)
        size = QSizeF(size.width() * height / size.height(), height);
    PictureItem item;
    item.box = QRectF(QPointF(x, y), size);
    item.picture = addPicture(picture);
    page.items << item;
}

void Document::drawRectangle(const QRectF& box, const QColor& fill)
{
    Page& page = drawingPage();
    // A box drawn backwards is turned round: left 100 and width -50 become left 50 and width 50.
    const QRectF r = box.normalized();
    if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !(r.width() <= MaxLength) ||
        !(r.height() <= MaxLength))
        invalidValue(QStringLiteral("rectangle"));
    // An invalid colour means no fill and so nothing to draw, unlike in drawLine, where it means
    // black.
    if (!fill.isValid())
        return;
    page.items << RectItem{r, fill.rgba()};
}

void Document::drawLine(const QPointF& from, const QPointF& to, const QColor& color, double width)
{
    Page& page = drawingPage();
    for (double v : {from.x(), from.y(), to.x(), to.y()})
        if (!std::isfinite(v) || std::abs(v) > MaxLength)
            invalidValue(QStringLiteral("line"));
    checkLength(width);
    page.items << LineItem{QLineF(from, to), rgbaOr(color, 0xff000000), width};
}

// Makes an existing page, counted from 1, the one drawn on, also after the document has ended.
void Document::reopenPage(int page)
{
    if (m_state == State::None)
        throw platform::Error(5, QStringLiteral("No document has been started"), Source);
    if (page < 1 || page > pageCount())
        invalidValue(QStringLiteral("page %1 (the document has %2)").arg(page).arg(pageCount()));
    // Only the first reopening saves the place to return to; going from one reopened page to
    // another must not overwrite it.
    if (!m_reopened)
        m_reopened = Reopened{m_target, m_y, pageCount()};
    m_target = page - 1;
}

void Document::closePage()
{
    if (!m_reopened)
        return;
    // Returns to the saved place unless drawing flowed past the pages there were. With three
    // pages, text that flows from page 2 to page 3 returns, but text that reaches a new page 4
    // stays there, so that what follows comes after it.
    if (m_target < m_reopened->pagesBefore) {
        m_target = m_reopened->savedTarget;
        m_y = m_reopened->savedY;
    }
    m_reopened.reset();
    // While the document is still open, endDoc emits this.
    if (m_state == State::Ended)
        emit changed();
}

void Document::startTable()
{
    requireDrawing();
    if (m_table)
        endTable();
    m_tableStarted = true;
}

Table& Document::addTable(const QString& format, const QString& header, const QString& body,
                          const QColor& headerShade, const QColor& bodyShade)
{
    return addTable(format, header, splitRows(body), headerShade, bodyShade);
}

Table& Document::addTable(const QString& format, const QString& header, const QList<QStringList>& body,
                          const QColor& headerShade, const QColor& bodyShade)
{
    requireDrawing();
    if (m_table)
        endTable();
    m_tableStarted = true;
    // The table starts with the document's current font and text colour, and its pictures go into
    // the document's list through the callback. Table's constructor is private to its friend
    // Document, which rules out std::make_unique. The returned reference holds until the table is
    // laid out or dropped.
    m_table.reset(new Table(format, header, body, headerShade, bodyShade, m_font, textColor(),
                            [this](const QImage& p) { return addPicture(p); }));
    return *m_table;
}

Table& Document::table()
{
    if (!m_table)
        throw platform::Error(5, QStringLiteral("No table is being built"), Source);
    return *m_table;
}

void Document::endTable()
{
    m_tableStarted = false;
    if (!m_table)
        return;
    // Taken out of m_table first, so no half-finished table stays behind if the layout throws. The
    // Table is destroyed on return, which ends references from addTable and table.
    std::unique_ptr<Table> t = std::move(m_table);
    drawingPage();
    layOutTable(*t);
}

// Measures each row, moves the model into m_data.tables, then cuts its rows into slices, one for
// each page.
void Document::layOutTable(Table& table)
{
    TableModel& m = table.m_model;
    m.left = m_setup.left;
    const int cols = m.columnCount();
    const int rows = m.rowCount();

    // Metrics are looked up once for each format, not for each cell, as many cells share a format.
    QVector<const detail::FontMetrics*> fonts(m.formats.size());
    for (qsizetype i = 0; i < m.formats.size(); ++i) {
        const CellFormat& f = m.formats[i];
        fonts[i] = &detail::metrics({m.fontNames.value(f.fontName), double(f.fontSize), f.bold});
    }
    // Cells are stored row by row, so one pointer walks them in step with the two loops.
    TableCell* cell = m.cells.data();
    for (int r = 0; r < rows; ++r) {
        double h = 0;
        for (int c = 0; c < cols; ++c, ++cell) {
            const CellFormat& f = m.formats[cell->format];
            const detail::FontMetrics& fm = *fonts[cell->format];
            const double room = qMax(0.0, m.columns[c].width - 2 * CellPaddingX);
            double content = fm.lineSpacing();
            if (!cell->text.isEmpty() && !detail::fitsOneLine(fm, cell->text, room)) {
                // Lines are stored only for text that has to be broken; text that fits on one line
                // stays in cell->text alone.
                cell->lines = detail::breakLines(fm, cell->text, room);
                content = fm.lineSpacing() * double(cell->lines.size());
            }
            if (f.picture >= 0) {
                QSizeF s = pictureSize(m_data.pictures[f.picture]);
                // A picture wider than the cell is scaled down to it with its proportions kept; a
                // narrower one keeps its size.
                if (s.width() > room && s.width() > 0)
                    s *= room / s.width();
                content = qMax(content, s.height());
            }
            h = qMax(h, content + 2 * CellPaddingY);
        }
        m.rowHeights[r] = qMax(h, table.m_minHeights[r]);
    }

    const int index = int(m_data.tables.size());
    // m is moved from here on, so the rest reads t. That reference stays good because the loop
    // adds pages but no tables.
    m_data.tables << std::move(m);
    const TableModel& t = m_data.tables.constLast();
    const double headerHeight = t.hasHeader ? t.rowHeights[0] : 0;

    // Rows go on while they fit; on every further page the header row comes first.
    int r = 1;
    for (;;) {
        const double top = contentTop(m_target);
        const double bottom = contentBottom(m_target);
        const bool atTop = m_y <= top + Epsilon;
        const int first = r;
        double y = m_y + headerHeight;
        // The first row at the top of a page is taken even when it is too high, as no other page
        // would give it more room. With m_y 13000, a bottom of 14000 and a header and rows of 300
        // each, rows 1 and 2 fit (to 13900) and row 3 goes on.
        while (r < rows && (y + t.rowHeights[r] <= bottom + Epsilon || (r == first && atTop))) {
            y += t.rowHeights[r];
            ++r;
        }
        // A table with no body rows still gets one slice, with firstRow and endRow both 1, for its
        // header.
        const bool placed = r > first || (rows == 1 && (y <= bottom + Epsilon || atTop));
        if (!placed) {
            nextPage();
            continue;
        }
        TableSliceItem slice;
        slice.table = index;
        slice.firstRow = first;
        slice.endRow = r;
        slice.top = m_y;
        slice.header = t.hasHeader;
        target().items << slice;
        m_y = y;
        if (r >= rows)
            break;
        nextPage();
    }
}

const Page& Document::page(int page) const
{
    if (page < 1 || page > pageCount())
        invalidValue(QStringLiteral("page %1 (the document has %2)").arg(page).arg(pageCount()));
    return m_data.pages[page - 1];
}

void Document::paintPage(QPainter& painter, int page, const QRectF& target) const
{
    printdoc::paintPage(painter, m_data, page - 1, target);
}

bool Document::print(QPagedPaintDevice& device, int from, int to, const PrintProgress& progress) const
{
    return printPages(device, m_data, from, to, progress);
}

void Document::writePdf(const QString& path, const PrintProgress& progress) const
{
    printdoc::writePdf(path, m_data, progress);
}

void Document::save(const QString& path) const { saveOrv(path, m_data); }

void Document::load(const QString& path)
{
    // Loaded before anything is touched, so a file that cannot be read leaves the current document
    // as it was.
    DocumentData loaded = loadOrv(path);
    m_table.reset();
    m_tableStarted = false;
    m_reopened.reset();
    m_data = std::move(loaded);
    // The index is built anew for the loaded pictures, so that one of them drawn again on a
    // reopened page is not stored twice.
    m_pictureIndex.clear();
    for (qsizetype i = 0; i < m_data.pictures.size(); ++i)
        m_pictureIndex.insert(m_data.pictures[i].cacheKey(), int(i));
    m_state = State::Ended;
    m_target = int(m_data.pages.size()) - 1;
    m_y = 0;
    emit changed();
}

} // namespace printdoc
