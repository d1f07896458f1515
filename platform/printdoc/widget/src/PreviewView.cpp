/*
 * Shows a document's pages in a scroll area and moves between them. A change of document, page,
 * zoom or size leads to relayout(), which sets the scroll bars from the content size and asks for
 * a repaint; only a page change among thumbnails does without it. The layout itself is not stored:
 * painting and clicks compute it afresh and shift it by the scroll bars. Drawn pages are kept as
 * pixmaps until the document changes, their size no longer fits or the cache is full.
 */
#include "printdoc/PreviewView.h"

#include <printdoc/Document.h>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace printdoc {

namespace {
constexpr int MaxCachedPages = 64;
}

PreviewView::PreviewView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent() fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
}

void PreviewView::setDocument(const Document* document)
{
    // Without this the view would go on following the earlier document's changes.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document)
        connect(m_document, &Document::changed, this, &PreviewView::documentChanged);
    documentChanged();
}

int PreviewView::pageCount() const { return m_document ? m_document->pageCount() : 0; }

void PreviewView::setBackgroundColor(const QColor& color)
{
    // An invalid colour brings back the default grey.
    m_background = color.isValid() ? color : QColor(128, 128, 128);
    viewport()->update();
}

void PreviewView::documentChanged()
{
    // The drawn pages show the old content, even where their size stays the same.
    m_pixmaps.clear();
    const int count = pageCount();
    const int before = m_current;
    if (count != m_count) {
        m_count = count;
        // Sent before the current page is adjusted, so a listener may briefly see a page beyond
        // the new count; currentPageChanged follows if the page moves.
        emit pageCountChanged(count);
    }
    // The page is kept where possible: page 4 stays 4 while there are 4 pages or more and becomes
    // 2 when only 2 are left. Coming from no pages, 0 becomes 1.
    m_current = count == 0 ? 0 : qBound(1, m_current == 0 ? 1 : m_current, count);
    if (m_current != before)
        emit currentPageChanged(m_current);
    relayout();
}

void PreviewView::setCurrentPage(int page)
{
    const int count = pageCount();
    const int next = count == 0 ? 0 : qBound(1, page, count);
    if (next == m_current)
        return;
    m_current = next;
    emit currentPageChanged(m_current);
    // Thumbnail positions do not depend on the current page, so only the frame moves. In the other
    // modes the new page may have another size, and it is shown from its top.
    if (m_mode == ZoomMode::Thumbnail) {
        ensureCurrentVisible();
        viewport()->update();
    } else {
        relayout();
        verticalScrollBar()->setValue(0);
    }
}

void PreviewView::firstPage() { setCurrentPage(1); }
void PreviewView::previousPage() { setCurrentPage(m_current - 1); }
void PreviewView::nextPage() { setCurrentPage(m_current + 1); }
void PreviewView::lastPage() { setCurrentPage(pageCount()); }

void PreviewView::setZoomMode(ZoomMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    relayout();
    if (mode == ZoomMode::Thumbnail)
        ensureCurrentVisible();
    emit zoomChanged();
}

void PreviewView::setZoomPercent(int percent)
{
    percent = qBound(1, percent, 10000);
    if (percent == m_percent)
        return;
    m_percent = percent;
    // In the other modes the percentage is only remembered; it takes effect when the mode becomes
    // Percentage.
    if (m_mode == ZoomMode::Percentage)
        relayout();
    emit zoomChanged();
}

PreviewLayout PreviewView::layout() const
{
    PreviewLayoutInput in;
    if (m_document)
        for (const Page& p : m_document->data().pages)
            in.pageSizes << p.size;
    in.currentPage = m_current;
    in.mode = m_mode;
    in.percent = m_percent;
    in.viewport = viewport()->size();
    in.dpi = logicalDpiX();
    return layOutPreview(in);
}

// Content coordinates become viewport coordinates, the same ones mouse events on the viewport use.
PreviewLayout PreviewView::currentLayout() const
{
    PreviewLayout l = layout();
    const QPointF shift(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    for (PlacedPage& p : l.pages)
        p.rect.translate(shift);
    return l;
}

void PreviewView::relayout()
{
    const PreviewLayout l = layout();
    const QSize room = viewport()->size();
    horizontalScrollBar()->setPageStep(room.width());
    verticalScrollBar()->setPageStep(room.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // The range covers only what does not fit: content 1150 high in a viewport of 600 scrolls from
    // 0 to 550, and content that fits gets 0 to 0.
    horizontalScrollBar()->setRange(0, qMax(0, int(l.contentSize.width()) - room.width()));
    verticalScrollBar()->setRange(0, qMax(0, int(l.contentSize.height()) - room.height()));
    viewport()->update();
}

void PreviewView::ensureCurrentVisible()
{
    const PreviewLayout l = layout();
    for (const PlacedPage& p : l.pages) {
        if (p.page != m_current)
            continue;
        QScrollBar* v = verticalScrollBar();
        // The gap is included, so the frame and shadow of the page come into view with it. A page
        // already in view does not scroll.
        const int top = int(p.rect.top() - PreviewGap);
        const int bottom = int(p.rect.bottom() + PreviewGap);
        if (top < v->value())
            v->setValue(top);
        else if (bottom > v->value() + viewport()->height())
            v->setValue(bottom - viewport()->height());
    }
}

// The reference points into the cache and holds only until the cache is next changed, so use it
// before asking for another page.
const QPixmap& PreviewView::pagePixmap(int page, const QSize& size)
{
    auto it = m_pixmaps.find(page);
    const qreal ratio = devicePixelRatioF();
    // Pixmap sizes are in device pixels: 200 x 300 at a ratio of 1.5 is stored as 300 x 450. A
    // move to a screen with another ratio therefore redraws the page.
    if (it == m_pixmaps.end() || it->size() != size * ratio) {
        if (m_pixmaps.size() >= MaxCachedPages)
            m_pixmaps.clear();
        QPixmap pm(size * ratio);
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::white);
        QPainter p(&pm);
        m_document->paintPage(p, page, QRectF(QPointF(0, 0), QSizeF(size)));
        p.end();
        it = m_pixmaps.insert(page, pm);
    }
    return *it;
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
    if (!m_document)
        return;
    const QRect visible = viewport()->rect();
    for (const PlacedPage& p : currentLayout().pages) {
        const QRect r = p.rect.toAlignedRect();
        // Pages out of sight are not drawn, which spares a long document from rendering every
        // thumbnail.
        if (!r.intersects(visible))
            continue;
        painter.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
        painter.drawPixmap(r.topLeft(), pagePixmap(p.page, r.size()));
        if (m_mode == ZoomMode::Thumbnail && p.page == m_current) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
            // Moved outwards so that the 3-pixel pen runs around the page and not over it.
            painter.drawRect(r.adjusted(-2, -2, 1, 1));
        }
    }
}

void PreviewView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void PreviewView::scrollContentsBy(int, int) { viewport()->update(); }

void PreviewView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // The page keys are taken here because the base class would scroll with them; it still gets
    // the remaining keys, such as the arrows.
    case Qt::Key_PageUp:
        previousPage();
        break;
    case Qt::Key_PageDown:
        nextPage();
        break;
    case Qt::Key_Home:
        firstPage();
        break;
    case Qt::Key_End:
        lastPage();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PreviewView::mousePressEvent(QMouseEvent* event)
{
    if (m_mode == ZoomMode::Thumbnail && event->button() == Qt::LeftButton) {
        for (const PlacedPage& p : currentLayout().pages) {
            if (p.rect.contains(event->position())) {
                setCurrentPage(p.page);
                break;
            }
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

} // namespace printdoc
