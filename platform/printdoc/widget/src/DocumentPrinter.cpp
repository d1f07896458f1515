/*
 * Takes a document through the page setup and print dialogs and prints it behind a progress dialog
 * that can cancel. Both dialogs work on the one member printer, which gets the document's page
 * layout before each opens. Once accepted, print() hands over to printWithProgress(), which works
 * on whatever printer it is given and so needs no dialog.
 */
#include "printdoc/DocumentPrinter.h"

#include <printdoc/Document.h>

#include <platform/Error.h>

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProgressDialog>

namespace printdoc {

DocumentPrinter::DocumentPrinter() : m_printer(QPrinter::HighResolution) {}

bool DocumentPrinter::pageSetup(QWidget* parent, Document& document)
{
    m_printer.setFullPage(false);
    m_printer.setPageLayout(document.pageSetup().toPageLayout());
    QPageSetupDialog dialog(&m_printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PageSetup setup = document.pageSetup();
    setup.setFromPageLayout(m_printer.pageLayout());
    document.setPageSetup(setup);
    return true;
}

bool DocumentPrinter::print(QWidget* parent, const Document& document, const PrintTexts& texts)
{
    if (document.pageCount() == 0)
        return false;
    m_printer.setFullPage(false);
    m_printer.setPageLayout(document.pageSetup().toPageLayout());
    m_printer.setDocName(document.documentName());
    QPrintDialog dialog(&m_printer, parent);
    dialog.setMinMax(1, document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return printWithProgress(m_printer, document, parent, texts);
}

bool DocumentPrinter::printWithProgress(QPrinter& printer, const Document& document, QWidget* parent,
                                        const PrintTexts& texts)
{
    // A first page of 0 means no range was set, so everything is printed. Pages 2 to 9 of a 5-page
    // document become 2 to 5.
    const bool all = printer.printRange() == QPrinter::AllPages || printer.fromPage() == 0;
    const int from = all ? 1 : printer.fromPage();
    const int to = all ? document.pageCount() : qMin(printer.toPage(), document.pageCount());

    QProgressDialog progress(parent);
    progress.setWindowTitle(texts.title);
    progress.setCancelButtonText(texts.cancel);
    progress.setRange(0, to - from + 1);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);

    // The document's pages bring their own size and margins.
    const bool fullPage = printer.fullPage();
    printer.setFullPage(true);
    bool done = false;
    try {
        done = document.print(printer, from, to, [&](int page, int count) {
            progress.setLabelText(texts.label.arg(page).arg(count));
            // In a window-modal dialog setValue() also processes events, so a click on Cancel is
            // seen by the check that follows.
            progress.setValue(page - from);
            if (progress.wasCanceled()) {
                printer.abort();
                return false;
            }
            return true;
        });
    } catch (...) {
        // The printer is the caller's, so its full-page setting is put back on failure too.
        printer.setFullPage(fullPage);
        throw;
    }
    printer.setFullPage(fullPage);
    progress.setValue(progress.maximum());
    // A cancelled job also leaves done false, but its state is Aborted, so it returns false
    // instead of throwing.
    if (!done && printer.printerState() == QPrinter::Error)
        throw platform::Error(75, QStringLiteral("The document could not be printed"), QStringLiteral("printdoc"));
    return done;
}

} // namespace printdoc
