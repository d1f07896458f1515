// Both documents written to PDF and read back by poppler: the pages, the title, the
// flag names and the last customer on the last page.
#include "DataDocument.h"
#include "MapDocument.h"
#include "PdfText.h"
#include "PreviewPictures.h"

#include <printdoc/Document.h>

#include <TempDir.h>

#include <gtest/gtest.h>

// Writes a finished document to PDF and reads the file back, so the checks cover what reaches the
// file and not just the document in memory. Each test builds the document, writes it into a
// temporary folder, compares the page count and then searches the extracted text. The folder
// object has to live until the last read.
TEST(PreviewPdf, TheMapDocumentWithItsFlags)
{
    printdoc::Document doc;
    MapDocumentInputs in;
    in.title = QStringLiteral("Nazione with Flags");
    in.sourceStrip = PreviewPictures::sourceStrip();
    in.titleBanner = PreviewPictures::titleBanner();
    in.withTable = true;
    in.printKind = 2;
    in.flags = {{"Veneto", "3", "Deposito Mestre", "", ""}, {"Lombardia", "12", "Agenzia Milano", "", ""}};
    in.footText = QStringLiteral("Gruppi selezionati: Bar");
    buildMapDocument(doc, in);
    TempDir dir;
    const QString file = dir.file(QStringLiteral("grafica.pdf"));
    doc.writePdf(file);

    EXPECT_EQ(pdf::pageCount(file), doc.pageCount());
    const QString text = pdf::text(file);
    for (const char* part : {"Nazione with Flags", "Deposito Mestre", "Agenzia Milano",
                             "Flag Name", "Gruppi selezionati: Bar"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " in:\n" << text.toStdString();
}

TEST(PreviewPdf, TheDataDocumentToItsLastCustomer)
{
    printdoc::Document doc;
    // Set before the build, because the rows are laid out for the page as it is then.
    doc.setOrientation(QPageLayout::Landscape);
    DataDocumentInputs in;
    in.title = QStringLiteral("Clienti della Nazione");
    in.texts.page = QStringLiteral("Page");
    in.table.columns = {{"Customer", "fCustomer_ID", GridFormat::Text}, {"Company", "fCompany", GridFormat::Text}};
    in.table.numeric = {false, false};
    // Padding to five digits gives 7 as C00007, so C00500 can match one customer only, whereas
    // "Bar 5" would also be found in "Bar 50".
    for (int i = 1; i <= 500; ++i)
        in.table.rows.append({QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Bar %1").arg(i)});
    buildDataDocument(doc, in);
    TempDir dir;
    const QString file = dir.file(QStringLiteral("dati.pdf"));
    doc.writePdf(file);

    // With more than five pages, the first page, the last and the one before it are all different.
    ASSERT_GT(doc.pageCount(), 5);
    EXPECT_EQ(pdf::pageCount(file), doc.pageCount());
    const QString first = pdf::text(file, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Clienti della Nazione"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("C00001")));
    const QString last = pdf::text(file, doc.pageCount());
    EXPECT_TRUE(last.contains(QStringLiteral("C00500"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Page")));
    // Together with the check above, this shows that the last row went over to the final page and
    // was not printed twice.
    EXPECT_FALSE(pdf::text(file, doc.pageCount() - 1).contains(QStringLiteral("C00500")));
}
