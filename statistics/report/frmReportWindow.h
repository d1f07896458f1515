#pragma once
// The window of one report run to the screen: its document's pages in a preview
// with page and zoom controls, a button that prints it and one that closes it.
// Titled with the report's caption and the fiscal year. It belongs to the report
// dialog and shares the dialog's printer choice.
#include <printdoc/Document.h>

#include <QWidget>

#include <memory>

class QToolButton;

namespace printdoc {
class DocumentPrinter;
class PreviewWidget;
}

class frmReportWindow : public QWidget {
    Q_OBJECT
public:
    frmReportWindow(std::unique_ptr<printdoc::Document> document, const QString& title,
                    printdoc::DocumentPrinter& printer, QWidget* parent);
    ~frmReportWindow() override;

    const printdoc::Document& document() const { return *m_document; }
    printdoc::PreviewWidget* preview() const { return m_preview; }
    QToolButton* btnPrint() const { return m_print; }
    QToolButton* btnClose() const { return m_close; }

    void btnPrint_Click();

private:
    std::unique_ptr<printdoc::Document> m_document;
    printdoc::DocumentPrinter& m_printer;
    printdoc::PreviewWidget* m_preview = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_close = nullptr;
};
