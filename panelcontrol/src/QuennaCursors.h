#pragma once
// The cursors SetCursor names: Windows' system cursors by the name or number of
// their resource, or cursor files found through BitmapPath.
#include <QCursor>
#include <QString>

#include <optional>

namespace QuennaCursors {

// A system cursor by its resource name or number, with or without the IDC_
// prefix or a "#" ("IDC_HAND", "Hand", "32649", "#32649"); else a cursor file
// (.cur, with its hot spot) or a small picture (up to 256 pixels a side) that
// BitmapPath leads to. Nothing when the name is neither.
std::optional<QCursor> find(const QString& name, const QString& bitmapPath);

} // namespace QuennaCursors
