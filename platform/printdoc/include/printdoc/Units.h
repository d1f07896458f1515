#pragma once
// Units and values the document takes as the program hands them over: lengths in
// twips (1440 to the inch), colours as 0x00BBGGRR codes.
//
//   double w = printdoc::parseTwips("2.5in");          // 3600
//   QSizeF s = printdoc::pictureSize(image);            // 15 twips a pixel at 96 dpi
//   QColor c = printdoc::oleColor(0x8000000F);          // the button-face colour
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace printdoc {

constexpr double TwipsPerInch = 1440.0;
constexpr double TwipsPerPoint = 20.0;

// A length: a number of twips, or a number followed by "in", "cm", "mm", "pt" or "tw".
// Throws platform::Error (380) for anything else or a negative length.
double parseTwips(const QString& text);

// The size a picture takes on the page when drawn at its own size: its pixels at its
// own resolution, 96 dpi when it has none.
QSizeF pictureSize(const QImage& picture);

// 0x00BBGGRR, or a system colour (0x80000000 + index, also given as the negative
// 32-bit number) as Windows draws it by default.
QColor oleColor(qint64 code);

} // namespace printdoc
