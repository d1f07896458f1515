#pragma once

#include <QString>

class QWidget;

// Keeps the controls of a resizable window in place as its size changes. Each
// control whose "Tag" property begins with "#" follows the window as the two
// letters after the "#" say ("t" top, "l" left, "h" height, "w" width; "#"
// alone stretches both ways). The window's own "Tag" begins with "#" (never
// smaller than designed), "]" (may shrink to 60 %) or "O" (fixed size).
namespace modResizer {

// Records the design layout in the Tag texts; once, after the controls exist.
void InitResize(QWidget* frm);
// Lays the controls out for the window's current size (from resizeEvent).
void ResizeControls(QWidget* frm);
// Puts the window and its controls back to the recorded layout (double click).
void RestoreLayout(QWidget* frm);

// Last five digits of n, zero-padded: the fixed-width numbers of the Tag texts.
QString PadNumber(long n);

}
