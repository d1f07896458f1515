#pragma once
// Where the preview puts the pages for a zoom mode: plain geometry, so it can be
// tested without a screen.
#include <QRectF>
#include <QSizeF>
#include <QVector>

namespace printdoc {

// The order is the one of the window's zoom list.
enum class ZoomMode { Percentage = 0, Thumbnail = 1, TwoPages = 2, WholePage = 3, PageWidth = 4, Stretch = 5 };

struct PreviewLayoutInput {
    QVector<QSizeF> pageSizes; // twips, page 1 first
    int currentPage = 1;
    ZoomMode mode = ZoomMode::WholePage;
    int percent = 100;
    QSizeF viewport;           // pixels
    double dpi = 96;           // pixels per inch of the screen (for percentages)
};

struct PlacedPage {
    int page = 0;  // from 1
    QRectF rect;   // in content coordinates, pixels
};

struct PreviewLayout {
    QVector<PlacedPage> pages; // the pages shown
    QSizeF contentSize;        // larger than the viewport: scroll bars
};

// Thumbnail shows every page in rows; the other modes the current page (and the next
// one, for two pages).
PreviewLayout layOutPreview(const PreviewLayoutInput& in);

constexpr double PreviewGap = 12;           // pixels around and between pages
constexpr double ThumbnailWidth = 150;      // pixels

} // namespace printdoc
