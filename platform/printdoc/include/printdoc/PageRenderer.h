#pragma once
// Drawing and printing the pages of a finished document (Document's own paintPage,
// print and writePdf call these).
#include "printdoc/PageModel.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>

namespace printdoc {

// Called before each page is printed with the page about to go (from 1) and the
// number of pages; false stops the printing.
using PrintProgress = std::function<bool(int page, int pageCount)>;

// Page index (from 0) scaled into target. Items that point at a table row or a
// picture the document lacks are not drawn.
void paintPage(QPainter& painter, const DocumentData& document, int pageIndex, const QRectF& target);

// Pages from..to (from 1; to 0 for the last) on the device, each page with its own
// size and orientation and no margins. False when progress stopped it; throws
// platform::Error when there is no page or the device cannot be painted on.
bool printPages(QPagedPaintDevice& device, const DocumentData& document, int from = 1, int to = 0,
                const PrintProgress& progress = {});

// The whole document as a PDF file, written to a temporary file renamed over path.
void writePdf(const QString& path, const DocumentData& document, const PrintProgress& progress = {});

} // namespace printdoc
