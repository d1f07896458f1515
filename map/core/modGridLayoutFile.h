#pragma once
// The grid layout file Grid<CC>.ini: column visibility, display position and width
// of the three grids, kept from one run to the next. Written whole, CR LF lines:
//
//   [GRID 0]
//    NAME = Customers
//     [COLUMNS 0]
//      CAPTION = Customer code
//      VISIBLE = 1
//      ORDER = 0
//      WIDTH = 1440
//
// Reading takes only VISIBLE, ORDER and WIDTH back; names and captions come from the
// program. A bad line, an unknown grid or column, or a value that is no number is
// skipped; an unavailable column never becomes visible.
#include "modGridColumns.h"

#include <QStringList>

#include <array>

namespace modGridLayoutFile {

using GridLayouts = std::array<GridColumns, modGridColumns::TabCount>;

// The file text for the grids (tab captions in tabNames). False when it cannot be written.
bool SaveGridFormatToFile(const QString& fileName, const GridLayouts& grids, const QStringList& tabNames);
// Applies the file to the grids; false (nothing changed) when it cannot be opened.
bool LoadGridFormatFromFile(const QString& fileName, GridLayouts& grids);

}
