/*
 * Turns page sizes in twips, a zoom mode and a viewport into page rectangles in pixels, together
 * with the content size that scrolling needs. The modes that show one or two pages only choose a
 * scale and leave the placing to centred(); thumbnails are set out on a grid from the top left
 * instead. It keeps no state, so the same input gives the same layout.
 */
#include "printdoc/PreviewLayout.h"

#include <algorithm>

namespace printdoc {

namespace {

constexpr double TwipsPerInch = 1440.0;

// Centres the row of pages horizontally and the tallest vertically while they fit.
PreviewLayout centred(QVector<PlacedPage> pages, const QSizeF& viewport)
{
    // The pages start at PreviewGap, so adding one more gap to the far edges gives an even margin.
    // Content larger than the viewport gets no shift and keeps its origin, which leaves the rest
    // to scrolling.
    double right = 0;
    double bottom = 0;
    for (const PlacedPage& p : pages) {
        right = std::max(right, p.rect.right());
        bottom = std::max(bottom, p.rect.bottom());
    }
    const QSizeF content(right + PreviewGap, bottom + PreviewGap);
    const double dx = std::max(0.0, (viewport.width() - content.width()) / 2);
    const double dy = std::max(0.0, (viewport.height() - content.height()) / 2);
    for (PlacedPage& p : pages)
        p.rect.translate(dx, dy);
    return {pages, content};
}

} // namespace

PreviewLayout layOutPreview(const PreviewLayoutInput& in)
{
    const int count = int(in.pageSizes.size());
    // This must come before the clamp, whose upper bound would be below its lower one without
    // pages.
    if (count == 0 || in.viewport.isEmpty())
        return {};
    const int current = std::clamp(in.currentPage, 1, count);
    const QSizeF page = in.pageSizes[current - 1];
    // At least 1, so that a viewport smaller than its margins cannot give a zero or negative
    // scale.
    const double roomW = std::max(1.0, in.viewport.width() - 2 * PreviewGap);
    const double roomH = std::max(1.0, in.viewport.height() - 2 * PreviewGap);
    const QPointF origin(PreviewGap, PreviewGap);

    switch (in.mode) {
    case ZoomMode::Percentage: {
        // At 100 percent and 96 dpi a page 11906 twips wide becomes 11906 / 1440 * 96, about 794
        // pixels.
        const double scale = std::clamp(in.percent, 1, 10000) / 100.0 * in.dpi / TwipsPerInch;
        return centred({{current, QRectF(origin, page * scale)}}, in.viewport);
    }
    case ZoomMode::WholePage: {
        const double scale = std::min(roomW / page.width(), roomH / page.height());
        return centred({{current, QRectF(origin, page * scale)}}, in.viewport);
    }
    case ZoomMode::PageWidth:
        return centred({{current, QRectF(origin, page * (roomW / page.width()))}}, in.viewport);
    case ZoomMode::Stretch:
        return centred({{current, QRectF(origin, QSizeF(roomW, roomH))}}, in.viewport);
    case ZoomMode::TwoPages: {
        if (current == count)
            return centred({{current, QRectF(origin, page * std::min(roomW / page.width(), roomH / page.height()))}},
                           in.viewport);
        // The current page counts from 1 and the index from 0, so this is the page after it.
        const QSizeF next = in.pageSizes[current];
        const double scale = std::min((roomW - PreviewGap) / (page.width() + next.width()),
                                      roomH / std::max(page.height(), next.height()));
        const QRectF first(origin, page * scale);
        const QRectF second(QPointF(first.right() + PreviewGap, origin.y()), next * scale);
        return centred({{current, first}, {current + 1, second}}, in.viewport);
    }
    case ZoomMode::Thumbnail:
        break;
    }
    // Thumbnails: every page at one scale, as many to a row as the width takes.
    double widest = 1;
    for (const QSizeF& s : in.pageSizes)
        widest = std::max(widest, s.width());
    // One scale for all keeps the pages in proportion: the widest fills ThumbnailWidth, and the
    // tallest sets the row height.
    const double scale = ThumbnailWidth / widest;
    double cellH = 0;
    for (const QSizeF& s : in.pageSizes)
        cellH = std::max(cellH, s.height() * scale);
    const int perRow = std::max(1, int((in.viewport.width() - PreviewGap) / (ThumbnailWidth + PreviewGap)));
    PreviewLayout out;
    out.pages.reserve(count);
    for (int i = 0; i < count; ++i) {
        // With 4 to a row, index 5 lands in column 1 of row 1, both counted from 0.
        const QPointF at(PreviewGap + (i % perRow) * (ThumbnailWidth + PreviewGap),
                         PreviewGap + (i / perRow) * (cellH + PreviewGap));
        out.pages.append({i + 1, QRectF(at, in.pageSizes[i] * scale)});
    }
    // Rounds up, so a part-filled last row counts: 11 pages at 4 to a row need 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    out.contentSize = QSizeF(PreviewGap + perRow * (ThumbnailWidth + PreviewGap), PreviewGap + rows * (cellH + PreviewGap));
    return out;
}

} // namespace printdoc
