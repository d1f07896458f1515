// The map document built from plain inputs: where the pictures and the title go, the
// foot text, the values table and the flags table with the flags' pictures.
#include "DocumentProbe.h"
#include "MapDocument.h"
#include "PreviewPictures.h"

#include <TempDir.h>
#include <modMain.h>
#include <modParam.h>
#include <printdoc/Units.h>

#include <QDir>

#include <gtest/gtest.h>

using printdoc::Document;

namespace {

// Checks where the map document puts its pictures, texts and tables. Each test takes the shared
// inputs, changes what it needs, runs buildMapDocument on a fresh Document and then looks up the
// placed items through the probe helpers, comparing them with positions worked out in twips. The
// withTable and printKind inputs select no table, the values table or the flags table. Flag
// pictures come through a callback, so that test first points the program folder at a temporary
// one.
QImage picture(int w, int h, const QColor& colour)
{
    // A new QImage has undefined pixels until it is filled. The layout counts 15 twips to a pixel
    // of these pictures, so 495 pixels come to 7425 twips.
    QImage image = PreviewPictures::atScreenResolution(QImage(w, h, QImage::Format_RGB32));
    image.fill(colour);
    return image;
}

MapDocumentInputs inputs()
{
    MapDocumentInputs in;
    in.title = QStringLiteral(" Italia with Sellout");
    in.mapPicture = picture(495, 429, Qt::darkGreen);
    in.sourceStrip = PreviewPictures::sourceStrip();
    in.titleBanner = PreviewPictures::titleBanner();
    in.texts = {QStringLiteral("Page"), QStringLiteral("Comments"), QStringLiteral("Areas"), QStringLiteral("Sellout"),
                QStringLiteral("Percentage")};
    in.footText = footText(true, QStringLiteral("No Selection"), QStringLiteral("Spring"), in.texts.comments);
    return in;
}

// A program folder with a flag folder holding two pictures, and one outside it.
class FlagFolder {
public:
    // AppPath is global to the program, so the old value is copied in the initialiser list before
    // the body overwrites it. The trailing slash is needed because folder() joins the two parts
    // without adding one.
    FlagFolder() : m_previous(modMain::AppPath)
    {
        modMain::AppPath = m_dir.path() + QLatin1Char('/');
        QDir().mkpath(folder());
        picture(20, 20, Qt::red).save(folder() + QStringLiteral("/FlagRed.bmp"));
        picture(20, 20, Qt::blue).save(folder() + QStringLiteral("/FlagBlue.bmp"));
        picture(20, 20, Qt::black).save(m_dir.file(QStringLiteral("Outside.bmp")));
    }
    // The body runs before the members are destroyed, so AppPath is restored while m_previous and
    // m_dir still exist.
    ~FlagFolder() { modMain::AppPath = m_previous; }
    QString folder() const { return modMain::AppPath + modParam::FlagFolder(); }

private:
    TempDir m_dir;
    QString m_previous;
};

// Returns a reference into the document, which must outlive it. The count is checked with EXPECT
// because the ASSERT macros need a function that returns void.
const printdoc::TableModel& onlyTable(const Document& doc)
{
    EXPECT_EQ(doc.data().tables.size(), 1);
    return doc.data().tables.front();
}

} // namespace

TEST(MapDocument, PicturesTitleAndFootWithoutTable)
{
    Document doc;
    buildMapDocument(doc, inputs());
    EXPECT_EQ(doc.documentName(), QStringLiteral("Grafica"));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.data().tables.isEmpty());
    EXPECT_EQ(doc.page(1).frame.header, QStringLiteral("\r\n\n ||Page\n%d"));

    const double w = doc.pageWidth();
    const auto pictures = probe::items<printdoc::PictureItem>(doc, 1);
    ASSERT_EQ(pictures.size(), 3);
    // Strip at 1000, the map over its last 100 twips, the banner 77 twips below the map.
    EXPECT_DOUBLE_EQ(pictures[0]->box.top(), 1000);
    EXPECT_DOUBLE_EQ(pictures[0]->box.left(), (w - 481 * 15) / 2);
    // 1000 + 435 - 100 puts the top of the map at 1335.
    EXPECT_DOUBLE_EQ(pictures[1]->box.top(), 1000 + 29 * 15 - 100);
    EXPECT_DOUBLE_EQ(pictures[1]->box.width(), 495 * 15);
    // 225 + 1335 + 6435 - 148 gives 7847. The bottom of the map is at 7770, hence the gap of 77.
    EXPECT_DOUBLE_EQ(pictures[2]->box.top(), 225 + pictures[1]->box.top() + 429 * 15 - 148);

    const printdoc::TextItem* title = probe::findText(doc, 1, QStringLiteral("Italia with Sellout"));
    ASSERT_TRUE(title) << probe::allText(doc).toStdString();
    // Without a table the title keeps to the left margin; with one it is centred.
    EXPECT_DOUBLE_EQ(title->box.left(), doc.leftMargin());
    EXPECT_GT(title->box.top(), pictures[2]->box.bottom()) << "a title's height under the banner";
    EXPECT_EQ(title->font, (printdoc::FontStyle{QStringLiteral("Arial"), 10, false}));

    const printdoc::TextItem* foot = probe::findText(doc, 1, QStringLiteral("No Selection"));
    ASSERT_TRUE(foot);
    EXPECT_EQ(probe::text(*foot), QStringLiteral("No Selection\nComments:\nSpring"));
    EXPECT_DOUBLE_EQ(foot->box.top(), doc.pageHeight() - 1500);
    EXPECT_LE(foot->box.right(), w - doc.rightMargin() + 0.5) << "the foot stays on the sheet";
}

TEST(MapDocument, TheValuesTableUnderTheTitle)
{
    Document doc;
    MapDocumentInputs in = inputs();
    in.withTable = true;
    in.printKind = 1;
    in.values = {{"Lombardia", "116,00", "6,55"}, {"Piemonte", "1.000,00", "56,50"}, {"Veneto", "650,00", "36,72"}};
    // Read before the build, which moves the margin while it places the table and the foot.
    const double margin = doc.leftMargin();
    buildMapDocument(doc, in);
    EXPECT_DOUBLE_EQ(doc.leftMargin(), margin) << "the left margin is put back";

    const double w = doc.pageWidth();
    const printdoc::TextItem* title = probe::findText(doc, 1, QStringLiteral("Italia"));
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->box.left(), (w - 5600) / 2);

    const printdoc::TableModel& t = onlyTable(doc);
    // The title is centred as a block of 5600 twips and the table as one of 6200, so the table
    // starts 300 twips further left.
    EXPECT_DOUBLE_EQ(t.left, (w - 6200) / 2);
    ASSERT_EQ(t.columnCount(), 3);
    // The mask drops the vertical bits, which may be set in the same value.
    EXPECT_EQ(t.columns[1].alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(t.cell(0, 1).text, QStringLiteral("Sellout"));
    EXPECT_EQ(t.cell(2, 0).text, QStringLiteral("Piemonte"));
    // A cell holds only an index into the table's list of formats; the colour is read from there.
    const auto back = [&](int row) { return QColor::fromRgba(t.formats[t.cell(row, 0).format].back); };
    EXPECT_EQ(back(0), QColor(Qt::red));
    EXPECT_EQ(back(1), printdoc::oleColor(ButtonFaceCode)) << "odd rows on the button face";
    EXPECT_EQ(back(2), QColor(Qt::white));
    const printdoc::CellFormat& heading = t.formats[t.cell(0, 2).format];
    EXPECT_TRUE(heading.bold);
    EXPECT_EQ(heading.fontSize, 12.0f);
    EXPECT_EQ(QColor::fromRgba(heading.fore), QColor(Qt::white));

    // The table starts under the title, on page 1.
    const auto slices = probe::items<printdoc::TableSliceItem>(doc, 1);
    ASSERT_EQ(slices.size(), 1);
    EXPECT_GE(slices[0]->top, title->box.bottom());
    const printdoc::TextItem* foot = probe::findText(doc, doc.pageCount(), QStringLiteral("No Selection"));
    ASSERT_TRUE(foot);
    // The foot takes the table's left edge, so the margin may be put back only after the foot is
    // written.
    EXPECT_DOUBLE_EQ(foot->box.left(), (w - 6200) / 2) << "the table's margin is still in force";
}

TEST(MapDocument, TwoFlagsWithTheirPictures)
{
    // Has to exist before the build and live through it, since the pictures are looked up under
    // AppPath at that time.
    const FlagFolder flags;
    Document doc;
    MapDocumentInputs in = inputs();
    in.withTable = true;
    in.printKind = 2;
    // The inputs run area, value, name, memo, picture, while the table's columns run area,
    // picture, name, memo, value.
    in.flags = {{"Veneto", "3", "Deposito Mestre", "Aperto il sabato", "FlagRed.bmp"},
                {"Lombardia", "12,5", "Agenzia Milano", "", "FlagBlue.bmp"},
                {"Lazio", "1", "Punto Roma", "", "../Outside.bmp"},
                {"Lazio", "2", "Punto Latina", "", "Missing.bmp"}};
    in.flagPicture = &loadFlagPicture;
    buildMapDocument(doc, in);

    const printdoc::TableModel& t = onlyTable(doc);
    ASSERT_EQ(t.columnCount(), 5);
    EXPECT_DOUBLE_EQ(t.left, (doc.pageWidth() - 10900) / 2);
    // The widths add up to 10900, the figure used above to centre the table.
    const double widths[] = {2400, 800, 2500, 3500, 1700};
    for (int c = 0; c < 5; ++c)
        EXPECT_DOUBLE_EQ(t.columns[c].width, widths[c]);
    EXPECT_EQ(t.cell(0, 2).text, QStringLiteral("Flag Name"));
    EXPECT_EQ(t.cell(1, 2).text, QStringLiteral("Deposito Mestre"));
    EXPECT_EQ(t.cell(1, 3).text, QStringLiteral("Aperto il sabato"));
    EXPECT_EQ(t.cell(2, 4).text, QStringLiteral("12,5"));

    const auto format = [&](int row, int column) { return t.formats[t.cell(row, column).format]; };
    // The format's picture is an index into the document's pictures, and -1 means the cell has
    // none.
    const int red = format(1, 1).picture;
    const int blue = format(2, 1).picture;
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    EXPECT_EQ(doc.data().pictures[red].pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_EQ(doc.data().pictures[blue].pixel(5, 5), QColor(Qt::blue).rgb());
    EXPECT_EQ(format(3, 1).picture, -1) << "a name leading out of the flag folder is not read";
    EXPECT_EQ(format(4, 1).picture, -1) << "a missing picture leaves the cell empty";

    // Odd rows are white here and even ones have the button face, the reverse of the values table.
    EXPECT_EQ(QColor::fromRgba(format(1, 0).back), QColor(Qt::white));
    EXPECT_EQ(QColor::fromRgba(format(2, 0).back), printdoc::oleColor(ButtonFaceCode));
    // Row 1 is white elsewhere, so the flag column's own colour wins over the row's.
    EXPECT_EQ(QColor::fromRgba(format(1, 1).back), QColor(Qt::yellow)) << "the flag column";
    EXPECT_EQ(QColor::fromRgba(format(0, 0).back), QColor(Qt::red));
    EXPECT_TRUE(format(0, 4).bold);
}

TEST(MapDocument, FootTexts)
{
    EXPECT_EQ(footText(true, QStringLiteral("Filter"), QString(), QStringLiteral("Comments")), QStringLiteral("Filter"));
    // With the filter switched off its text is dropped, but the line break before the comment
    // label stays. Only an empty comment leaves out the label, as the next check shows.
    EXPECT_EQ(footText(false, QStringLiteral("Filter"), QStringLiteral("  "), QStringLiteral("Comments")),
              QStringLiteral("\r\nComments:\r\n  "))
        << "blanks count as a comment";
    EXPECT_EQ(footText(false, QStringLiteral("Filter"), QString(), QStringLiteral("Comments")), QString());
}
