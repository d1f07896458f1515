#pragma once
// Paper, orientation and margins of the pages a document begins, in twips.
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

namespace printdoc {

struct PageSetup {
    QPageSize paper{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double left = 1440;
    double top = 1440;
    double right = 1440;
    double bottom = 1440;
    double header = 720; // from the top edge to the header
    double footer = 720; // from the footer to the bottom edge

    // Width and height as the orientation turns the paper.
    QSizeF pageSize() const;
    // For the page set-up dialog and back; header and footer distances stay.
    QPageLayout toPageLayout() const;
    void setFromPageLayout(const QPageLayout& layout);
};

} // namespace printdoc
