#pragma once
// The columns of the three grids under the map, with the per-column state the
// layout file, the set-up dialog and the SQL read: availability, visibility,
// display position and width.
#include <QString>
#include <QVector>

enum class GridFormat {
    Text,
    Amount,     // "#,###.#0"
    Quantity,   // "#,###"
    Percentage, // fInvoiced as percent of the tab's value total, "##0.00"
};

struct GridColumn {
    QString field;       // data field of the query
    int captionId = 0;   // interface text; 0 when the caption is set otherwise
    GridFormat format = GridFormat::Text;
    QString caption;
    bool unavailable = false; // no data in this set-up: hidden, not in the SQL
    bool visible = true;
    bool offered = true;      // listed in the column set-up dialog
    int order = 0;            // display position
    int width = 0;            // twips; 0 until chosen (the default fits header and typical values)
};

using GridColumns = QVector<GridColumn>;

namespace modGridColumns {

constexpr int TabCount = 3;
// Customers grid: 3..12 the ten customer groups, 21 invoiced, 22 its percentage.
constexpr int FirstGroupColumn = 3;
constexpr int InvoicedColumn = 21;
constexpr int PercentageColumn = 22;
constexpr int TwipsPerInch = 1440;

// The design-time columns of a tab, captions in the current language.
GridColumns DesignColumns(int tab);
// Product columns unavailable by the product detail parameter (both product grids).
void ApplyProductDetail(GridColumns& columns, int productDetail);
// Visible and offered follow availability (ApplyColumnAvailability).
void ApplyAvailability(GridColumns& columns);
// At least one visible column: the first available one when none is.
void EnsureVisibleColumn(GridColumns& columns);
// The leftmost visible column (by display position), -1 when none.
int LeftmostVisible(const GridColumns& columns);
// A value as long as the column's values usually are, in the column's format: the
// default width gives room for it (and for the caption).
QString TypicalValue(const GridColumn& column);

}
