#pragma once
// The fonts and colours of the four parts of the preview's documents, kept as the
// settings tab keeps them: every value as text, a colour as the decimal text of its
// 0x00BBGGRR code (a system colour, such as the button face, as the negative decimal
// of its 32-bit code). The document builders convert them when they use them.
#include <printdoc/FontStyle.h>

#include <QColor>
#include <QString>

#include <array>

// The parts, in the order of the settings tab's rows.
enum class DocumentPart : int {
    Headings = 0, // the data table's heading row
    Rows = 1,     // the data table's body
    Titles = 2,   // titles and page headers
    Comments = 3, // the foot text
};
constexpr int DocumentPartCount = 4;

struct PartStyle {
    QString fontName;
    QString fontSize;
    QString textColor;
    QString backColor; // empty: the part has none

    bool operator==(const PartStyle&) const = default;
};

struct PartStyles {
    std::array<PartStyle, DocumentPartCount> parts;
    bool bold = false; // one bold setting for titles, page headers and headings

    // What the window starts with (DefaultValue).
    static PartStyles defaults();

    PartStyle& operator[](DocumentPart part) { return parts[size_t(part)]; }
    const PartStyle& operator[](DocumentPart part) const { return parts[size_t(part)]; }

    // Converted for a document: a size that is no number gives 8 points, one outside
    // what the document takes is brought within it; a colour that is no number is
    // black for text and no fill for a background.
    double fontSize(DocumentPart part) const;
    printdoc::FontStyle font(DocumentPart part, bool withBold = false) const;
    QColor textColor(DocumentPart part) const;
    QColor backColor(DocumentPart part) const;

    bool operator==(const PartStyles&) const = default;
};

// The system button-face colour, as the styles hold it.
inline constexpr qint64 ButtonFaceCode = 0x8000000F;

// The decimal text of a colour's 0x00BBGGRR code, and back (invalid for a text that
// is no number).
QString colorCodeText(const QColor& color);
QColor colorFromCodeText(const QString& text);
