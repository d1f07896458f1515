#pragma once
// The pages of a Document on screen: the current page (two pages, or every page as
// thumbnails) at the zoom mode chosen, on a background of the host's colour. It
// follows the document's changed() signal; it never changes the document.
//
//   auto* view = new printdoc::PreviewView(this);
//   view->setDocument(&doc);
//   view->setZoomMode(printdoc::ZoomMode::WholePage);
//   connect(view, &printdoc::PreviewView::currentPageChanged, this, &Win::updateButtons);
//
// Keys: Page Up / Page Down the previous and next page, Home / End the first and the
// last; in thumbnails a click chooses the page.
#include "printdoc/PreviewLayout.h"

#include <printdoc/Document.h>

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointer>

namespace printdoc {

class PreviewView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);

    // Not owned; the view forgets a document that is destroyed.
    void setDocument(const Document* document);
    const Document* document() const { return m_document; }

    int currentPage() const { return m_current; } // from 1; 0 without pages
    int pageCount() const;
    ZoomMode zoomMode() const { return m_mode; }
    int zoomPercent() const { return m_percent; }
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    // Where the pages are now, in viewport coordinates.
    PreviewLayout currentLayout() const;

public slots:
    void setCurrentPage(int page); // kept within 1..pageCount
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void setZoomMode(printdoc::ZoomMode mode);
    void setZoomPercent(int percent);

signals:
    void currentPageChanged(int page);
    void pageCountChanged(int count);
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void documentChanged();
    PreviewLayout layout() const;
    void relayout();
    void ensureCurrentVisible();
    const QPixmap& pagePixmap(int page, const QSize& size);

    QPointer<const Document> m_document;
    int m_current = 0;
    int m_count = 0;
    ZoomMode m_mode = ZoomMode::WholePage;
    int m_percent = 100;
    QColor m_background = QColor(128, 128, 128);
    QHash<int, QPixmap> m_pixmaps; // drawn pages at the size shown
    QSize m_pixmapSize;
};

} // namespace printdoc
