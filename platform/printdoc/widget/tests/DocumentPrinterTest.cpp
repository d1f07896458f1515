// Printing through a QPrinter (to a PDF file here) and the two dialogs.
#include "SampleDocument.h"

#include <printdoc/DocumentPrinter.h>

#include <TempDir.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

using namespace printdoc;

namespace {

// Has pdfinfo read the file and picks the number from its "Pages:" line. Without such a line the
// result is -1, which matches no document, so the comparison in the test fails.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    p.waitForFinished(-1);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void toPdf(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Once the dialog's own event loop runs, do this with it.
void whenDialogShows(const std::function<void(QDialog*)>& act)
{
    // A timer of 0 waits for the next event loop, which is the one the dialog's exec() starts, so
    // this has to be called before the code that opens the dialog. The action is copied into the
    // timer because this function has returned by then. It runs once, on the first visible dialog
    // found.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                return act(d);
    });
}

} // namespace

TEST(DocumentPrinter, PrintsEveryPageOrTheRangeChosen)
{
    Document doc;
    buildSample(doc, 200);
    TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, dir.file(QStringLiteral("all.pdf")));
    ASSERT_TRUE(DocumentPrinter::printWithProgress(printer, doc, nullptr, {QStringLiteral("Orvalis"),
                                                                           QStringLiteral("Page %1 of %2"),
                                                                           QStringLiteral("Undo")}));
    EXPECT_EQ(pdfPages(dir.file(QStringLiteral("all.pdf"))), doc.pageCount());

    // The same printer goes on to a second file, now with a range. Pages 2 to 3 include both ends,
    // so 2 pages are expected.
    toPdf(printer, dir.file(QStringLiteral("range.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(DocumentPrinter::printWithProgress(printer, doc, nullptr));
    EXPECT_EQ(pdfPages(dir.file(QStringLiteral("range.pdf"))), 2);
}

TEST(DocumentPrinter, ThePrintDialogPrintsWhenAcceptedAndNothingWhenCancelled)
{
    Document doc;
    buildSample(doc, 60);
    TempDir dir;
    DocumentPrinter printer;
    const QString cancelled = dir.file(QStringLiteral("cancelled.pdf"));
    toPdf(printer.printer(), cancelled);
    // Rejecting makes print() return before any printing starts, so not even an empty file may
    // appear.
    whenDialogShows([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(printer.print(nullptr, doc));
    EXPECT_FALSE(QFile::exists(cancelled));

    const QString printed = dir.file(QStringLiteral("printed.pdf"));
    toPdf(printer.printer(), printed);
    // Accepted as it opens, the dialog leaves the range alone, and the whole document is printed.
    whenDialogShows([](QDialog* d) { d->accept(); });
    EXPECT_TRUE(printer.print(nullptr, doc));
    EXPECT_EQ(pdfPages(printed), doc.pageCount());
}

TEST(DocumentPrinter, AnAcceptedPageSetupBecomesTheDocumentsAndACancelledOneChangesNothing)
{
    Document doc;
    DocumentPrinter printer;
    // Landscape is chosen before the dialog is rejected, to show that a change made in it does not
    // reach the document. The button is found by its object name inside the dialog.
    whenDialogShows([](QDialog* d) {
        if (auto* landscape = d->findChild<QRadioButton*>(QStringLiteral("landscape")))
            landscape->click();
        d->reject();
    });
    EXPECT_FALSE(printer.pageSetup(nullptr, doc));
    EXPECT_EQ(doc.pageSetup().orientation, QPageLayout::Portrait);

    whenDialogShows([](QDialog* d) {
        auto* landscape = d->findChild<QRadioButton*>(QStringLiteral("landscape"));
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        d->accept();
    });
    EXPECT_TRUE(printer.pageSetup(nullptr, doc));
    EXPECT_EQ(doc.pageSetup().orientation, QPageLayout::Landscape);
    // The orientation has to show in the page's measures as well, not just in the stored setting.
    EXPECT_GT(doc.pageWidth(), doc.pageHeight());
}
