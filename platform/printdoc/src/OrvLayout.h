#pragma once
// The parts of the .orv file that writer and reader share (see README.md).
#include <QtGlobal>

namespace printdoc::detail {

constexpr char OrvMagic[8] = {'O', 'R', 'V', 'D', 'O', 'C', '\r', '\n'};

constexpr char TagInfo[4] = {'D', 'O', 'C', 'I'};
constexpr char TagPicture[4] = {'P', 'I', 'C', 'T'};
constexpr char TagTable[4] = {'T', 'A', 'B', 'L'};
constexpr char TagPage[4] = {'P', 'A', 'G', 'E'};
constexpr char TagEnd[4] = {'E', 'N', 'D', ' '};

enum ItemKind : quint8 { KindText = 1, KindPicture = 2, KindRect = 3, KindLine = 4, KindTableSlice = 5 };

// Bounds a reader holds a file to.
constexpr double MaxCoordinate = 1e7;   // twips
constexpr double MinPageSide = 144;     // twips: a tenth of an inch
constexpr double MaxPageSide = 288000;  // twips: 200 inches
constexpr int MaxPictureSide = 32768;   // pixels
constexpr qint64 MaxPicturePixels = qint64(64) * 1024 * 1024; // all pictures together
constexpr int MaxFontNameLength = 1024;

} // namespace printdoc::detail
