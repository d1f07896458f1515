#pragma once
// Measuring and breaking text the same way for layout and for drawing. Fonts are
// sized in twips (pixel size = points x 20), so a painter scaled from twips to the
// device draws exactly what was measured; kerning and hinting are off, so a line's
// width is the sum of its characters' advances and does not depend on the device.
#include "printdoc/FontStyle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <array>

namespace printdoc::detail {

class FontMetrics {
public:
    explicit FontMetrics(const FontStyle& style);

    const QFont& font() const { return m_font; }
    double ascent() const { return m_ascent; }
    double lineSpacing() const { return m_lineSpacing; }
    double width(QStringView text) const;

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    double m_ascent;
    double m_lineSpacing;
    mutable std::array<float, 0x300> m_advance; // up to the combining marks; NaN until measured
    mutable QHash<char32_t, float> m_other;
};

// One object per font for the whole process (the GUI thread's).
const FontMetrics& metrics(const FontStyle& style);
QFont makeFont(const FontStyle& style);

// The lines of text broken to width at blanks (a word longer than the width is cut
// between characters); line breaks in the text (CR LF, LF, CR) always break. Blanks at
// the end of a line and at the start of a wrapped line are dropped. At least one line.
QStringList breakLines(const FontMetrics& font, const QString& text, double width);
// True when the text is one line that fits: nothing to break.
bool fitsOneLine(const FontMetrics& font, const QString& text, double width);

} // namespace printdoc::detail
