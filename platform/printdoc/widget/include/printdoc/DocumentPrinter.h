#pragma once
// The printer of a window's documents, kept between the page set-up and printing,
// with the two dialogs the windows call.
//
//   printdoc::DocumentPrinter printer;                      // a member of the window
//   if (printer.pageSetup(this, doc)) regenerate();         // the new set-up is in doc
//   printer.print(this, doc, {"Orvalis", LoadText(191), LoadText(279)});
//
// Printing shows a progress window whose cancel button stops it. Failures throw
// platform::Error (75).
#include <QPrinter>
#include <QString>

class QWidget;

namespace printdoc {

class Document;

struct PrintTexts {
    QString title = QStringLiteral("Print");   // the progress window's title
    QString label = QStringLiteral("Printing"); // its text; "%1" and "%2" become page and page count
    QString cancel = QStringLiteral("Cancel");
};

class DocumentPrinter {
public:
    DocumentPrinter();

    QPrinter& printer() { return m_printer; }

    // The page set-up dialog on the document's page set-up; accepted, the choice
    // becomes the document's (for the pages it begins from then on) and true returns.
    bool pageSetup(QWidget* parent, Document& document);

    // The print dialog, then the pages it chose with progress. False when the dialog
    // or the printing was cancelled.
    bool print(QWidget* parent, const Document& document, const PrintTexts& texts = {});

    // Prints on printer without asking, with progress (pages from the printer's
    // range, all when it has none).
    static bool printWithProgress(QPrinter& printer, const Document& document, QWidget* parent,
                                  const PrintTexts& texts = {});

private:
    QPrinter m_printer;
};

} // namespace printdoc
