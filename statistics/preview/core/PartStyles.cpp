/*
 * Fills in the default styles and converts between the stored texts and the fonts and colours used
 * for drawing. Text and back colours share one parser; its invalid result becomes black for text
 * and is passed on unchanged for a background.
 */
#include "PartStyles.h"

#include <printdoc/Units.h>

#include <QtGlobal>

namespace {

// 0x8000000F is 2147483663, too large for a signed 32-bit number; it wraps to -2147483633, and
// that is the text kept.
QString systemColourText(qint64 code)
{
    // Held as the signed 32-bit number the original kept.
    return QString::number(qint32(quint32(code)));
}

} // namespace

PartStyles PartStyles::defaults()
{
    PartStyles s;
    const QString arial = QStringLiteral("Arial");
    s[DocumentPart::Headings] = {arial, QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("65535")};
    s[DocumentPart::Rows] = {arial, QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("16777215")};
    s[DocumentPart::Titles] = {arial, QStringLiteral("10"), QStringLiteral("0"), systemColourText(ButtonFaceCode)};
    // The empty back colour does not parse as a number, so backColor() returns an invalid colour
    // for this part.
    s[DocumentPart::Comments] = {arial, QStringLiteral("8"), QStringLiteral("0"), QString()};
    s.bold = false;
    return s;
}

double PartStyles::fontSize(DocumentPart part) const
{
    bool ok = false;
    const double size = (*this)[part].fontSize.toDouble(&ok);
    if (!ok)
        return 8;
    return qBound(printdoc::MinFontSize, size, printdoc::MaxFontSize);
}

printdoc::FontStyle PartStyles::font(DocumentPart part, bool withBold) const
{
    return {(*this)[part].fontName, fontSize(part), withBold && bold};
}

QColor PartStyles::textColor(DocumentPart part) const
{
    const QColor c = colorFromCodeText((*this)[part].textColor);
    return c.isValid() ? c : QColor(Qt::black);
}

QColor PartStyles::backColor(DocumentPart part) const
{
    return colorFromCodeText((*this)[part].backColor);
}

QString colorCodeText(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // Red takes the lowest byte: pure blue (0, 0, 255) gives 255 << 16 = 16711680.
    const qint64 code = qint64(rgb.red()) | qint64(rgb.green()) << 8 | qint64(rgb.blue()) << 16;
    return QString::number(code);
}

QColor colorFromCodeText(const QString& text)
{
    bool ok = false;
    const qint64 code = text.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return printdoc::oleColor(code);
}
