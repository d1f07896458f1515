/*
 * Builds a document of centred pictures with a title under them, optionally a table, and a foot
 * text on the last page. buildMapDocument measures the title, gets all positions from
 * layOutMapDocument, draws, and then hands over to one of the two table writers. These reopen page
 * 1, move the left margin to centre their table and end the document themselves, so
 * buildMapDocument puts the margin back as its last step.
 */
#include "MapDocument.h"

#include <modFlag.h>
#include <printdoc/Document.h>
#include <printdoc/Units.h>

#include <QHash>

namespace {

constexpr double StripTop = 1000;
constexpr double MapOverlap = 100;     // the map covers the strip's last 100 twips
constexpr double PictureHolderTop = 225;
constexpr double BannerRaise = 148;
constexpr double TitleBoxWidth = 5600; // centring of the title above a table
constexpr double FootFromBottom = 1500;

constexpr double ValuesTableWidth = 6200;
constexpr double FlagsTableWidth = 10900;

const QColor White(Qt::white);
const QColor Red(Qt::red);
const QColor Yellow(Qt::yellow);

QColor buttonFace() { return printdoc::oleColor(ButtonFaceCode); }

void styleHeadingRow(printdoc::Table& t, int columns)
{
    const printdoc::CellRange heading(0, 1, 0, columns);
    t.setBold(heading, true);
    t.setFontName(heading, QStringLiteral("Arial"));
    t.setFontSize(heading, 12);
    t.setAlignment(heading, Qt::AlignCenter);
}

void colourHeadingRow(printdoc::Table& t, int columns)
{
    const printdoc::CellRange heading(0, 1, 0, columns);
    t.setForeColor(heading, White);
    t.setBackColor(heading, Red);
}

// Text from left to the right margin: a width past the sheet would lose its end.
double widthFrom(const printdoc::Document& doc, double left)
{
    return qMax(0.0, doc.pageWidth() - left - doc.rightMargin());
}

} // namespace

MapDocumentLayout layOutMapDocument(double pageWidth, double leftMargin, const QSizeF& strip, const QSizeF& map,
                                    const QSizeF& banner, double titleHeight, bool withTable)
{
    // For a page 12000 wide, a strip of 6000 x 400 starts at x 3000 and the map at y 1000 + 400 -
    // 100 = 1300. A map 5000 high puts the banner at 225 + 1300 + 5000 - 148 = 6377. With a banner
    // of 600 and a title of 300 the title starts at 7277, its own height below the banner.
    MapDocumentLayout l;
    l.strip = {(pageWidth - strip.width()) / 2, StripTop};
    const double mapTop = StripTop + strip.height() - MapOverlap;
    l.map = {(pageWidth - map.width()) / 2, mapTop};
    const double bannerTop = PictureHolderTop + mapTop + map.height() - BannerRaise;
    l.banner = {(pageWidth - banner.width()) / 2, bannerTop};
    l.titleTop = bannerTop + banner.height() + titleHeight;
    // The title's box starts at a fixed place whatever the title's length: on a page 12000 wide at
    // (12000 - 5600) / 2 = 3200.
    l.titleLeft = withTable ? (pageWidth - TitleBoxWidth) / 2 : leftMargin;
    return l;
}

QImage loadFlagPicture(const QString& picture)
{
    const QString path = modFlag::FlagPicturePath(picture);
    return path.isEmpty() ? QImage() : QImage(path);
}

void buildMapDocument(printdoc::Document& doc, const MapDocumentInputs& in)
{
    // The table writers change the margin, so it is kept here for the end.
    const double savedLeftMargin = doc.leftMargin();
    const double w = doc.pageWidth();
    doc.setDocumentName(MapDocumentName);
    doc.startDoc();
    // Only the name and size: the header's bold and colour stay as the data
    // document last left them.
    printdoc::FontStyle headerFont = doc.headerFont();
    headerFont.name = QStringLiteral("Arial");
    headerFont.size = 8;
    doc.setHeaderFont(headerFont);
    doc.setHeader(QStringLiteral("\r\n\n ||") + in.texts.page + QStringLiteral("\n%d"));
    doc.setFooter(QString());
    doc.setFont(in.styles.font(DocumentPart::Titles, true));
    doc.setTextColor(in.styles.textColor(DocumentPart::Titles));

    // The titles' font has to be set before this, since the height depends on it and decides where
    // the title and the table go.
    const double titleHeight = doc.textHeight(in.title);
    const MapDocumentLayout l = layOutMapDocument(
        w, doc.leftMargin(), printdoc::pictureSize(in.sourceStrip), printdoc::pictureSize(in.mapPicture),
        printdoc::pictureSize(in.titleBanner), titleHeight, in.withTable);
    doc.drawPicture(in.sourceStrip, l.strip.x(), l.strip.y());
    doc.drawPicture(in.mapPicture, l.map.x(), l.map.y());
    doc.drawPicture(in.titleBanner, l.banner.x(), l.banner.y());
    doc.textBox(in.title, l.titleLeft, l.titleTop, widthFrom(doc, l.titleLeft));

    if (in.withTable) {
        // Empty lines down to the title's foot, so that the table starts under it
        // (the map has the same size on every screen).
        const double titleFoot = l.titleTop + titleHeight;
        // The page test ends the loop if the empty lines run over to page 2, where the position
        // starts again from the top.
        while (doc.currentPage() == 1 && doc.currentY() < titleFoot)
            doc.paragraph();
        // Any other kind prints no table, though the title has then still been placed as if above
        // one.
        if (in.printKind == 1)
            writeValuesTable(doc, in.values, in.texts);
        else if (in.printKind == 2)
            writeFlagsTable(doc, in.flags, in.flagPicture);
    }
    doc.endDoc();

    doc.reopenPage(doc.pageCount());
    doc.setTextColor(in.styles.textColor(DocumentPart::Comments));
    doc.setFontName(in.styles[DocumentPart::Comments].fontName);
    doc.setFontSize(in.styles.fontSize(DocumentPart::Comments));
    // After a table the left margin is still the table's, so the foot text lines up with the
    // table's left edge.
    doc.textBox(in.footText, doc.leftMargin(), doc.pageHeight() - FootFromBottom, widthFrom(doc, doc.leftMargin()));
    doc.closePage();
    doc.setLeftMargin(savedLeftMargin);
}

void writeValuesTable(printdoc::Document& doc, const QList<ValueRow>& values, const DocumentTexts& texts)
{
    doc.reopenPage(1);
    // The column widths below add up to ValuesTableWidth (2400 + 2100 + 1700 = 6200); change them
    // together or the table is no longer centred.
    doc.setLeftMargin((doc.pageWidth() - ValuesTableWidth) / 2);
    doc.startTable();
    QList<QStringList> body;
    body.reserve(values.size());
    for (const ValueRow& r : values)
        body.append({r.area, r.value, r.percent});
    const QStringList heading{texts.areas, texts.sellout, texts.percentage};
    printdoc::Table& t = doc.addTable(QStringLiteral("2400|>2100|>1700;"), heading.join(QLatin1Char('|')) + QLatin1Char(';'),
                                      body, White, buttonFace());
    styleHeadingRow(t, 3);
    // Shading starts with the first body row here, while the flags table starts with white.
    for (int i = 1; i <= t.rowCount(); ++i)
        t.setBackColor({i, 1, i, 3}, i % 2 == 1 ? buttonFace() : White);
    colourHeadingRow(t, 3);
    doc.endTable();
    doc.endDoc();
    doc.closePage();
}

void writeFlagsTable(printdoc::Document& doc, const QList<FlagRow>& flags,
                     const std::function<QImage(const QString&)>& flagPicture)
{
    doc.reopenPage(1);
    // Here too the widths must match the constant: 2400 + 800 + 2500 + 3500 + 1700 = 10900.
    doc.setLeftMargin((doc.pageWidth() - FlagsTableWidth) / 2);
    doc.startTable();
    // The picture goes in the flag's cell; the blanks keep its place.
    const QString place(20, QLatin1Char(' '));
    QList<QStringList> body;
    body.reserve(flags.size());
    for (const FlagRow& f : flags)
        body.append({f.area, place, f.name, f.memo, f.value});
    // Until here the text colour is the titles', set by buildMapDocument.
    doc.setTextColor(Qt::black);
    printdoc::Table& t = doc.addTable(QStringLiteral("<+2400|+800|<+2500|<+3500|>+1700;"),
                                      QStringLiteral("Area|Flag|Flag Name|Comments|Value;"), body, White, buttonFace());
    styleHeadingRow(t, 5);
    QHash<QString, QImage> loaded;
    for (int i = 0; i < flags.size(); ++i) {
        const QString& name = flags[i].picture;
        // Each file is loaded once however many flags use it. A null picture is kept as well, so a
        // missing file is not tried again for every flag.
        if (!loaded.contains(name))
            loaded.insert(name, flagPicture ? flagPicture(name) : QImage());
        t.setPictureAlignment({i + 1, 2}, Qt::AlignCenter);
        t.setPicture({i + 1, 2}, loaded.value(name));
        t.setBackColor({i + 1, 1, i + 1, 5}, i % 2 == 0 ? White : buttonFace());
    }
    colourHeadingRow(t, 5);
    // Goes over the row shading, so it must come after the loop. Without flags the range would end
    // before it starts.
    if (t.rowCount() > 0)
        t.setBackColor({1, 2, t.rowCount(), 2}, Yellow);
    doc.endTable();
    doc.endDoc();
    doc.closePage();
}
