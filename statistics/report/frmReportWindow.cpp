/*
 * Builds a top-level window around one document and joins its buttons and shortcuts to printing
 * and closing. The window owns the document, while the preview gets only a raw pointer to it, so
 * the two must be parted before the document is freed. Printing goes through a printer object held
 * by reference, which has to outlive the window.
 */
#include "frmReportWindow.h"

#include "modReportTexts.h"

#include <modResource.h>
#include <modSlotGuard.h>
#include <printdoc/DocumentPrinter.h>
#include <printdoc/PreviewWidget.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

frmReportWindow::frmReportWindow(std::unique_ptr<printdoc::Document> document, const QString& title,
                                 printdoc::DocumentPrinter& printer, QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(std::move(document)), m_printer(printer)
{
    setObjectName(QStringLiteral("frmReportWindow"));
    // Closing deletes the window, so a pointer to it must not be used once the deferred delete has
    // run.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);

    m_print = new QToolButton(this);
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_print->setIcon(modReportTexts::PrintIcon());
    m_print->setText(LoadText(905));
    m_print->setToolTip(LoadText(905));
    m_print->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_close->setText(LoadText(213));
    m_close->setToolTip(LoadText(213));
    m_close->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_preview = new printdoc::PreviewWidget(this);
    m_preview->setTexts(modReportTexts::PreviewTexts());
    m_preview->setDocument(m_document.get());
    // A report's pages are wide: read them across the window.
    m_preview->view()->setZoomMode(printdoc::ZoomMode::PageWidth);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_print);
    bar->addStretch(1);
    bar->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    connect(m_print, &QToolButton::clicked, this, [this] { modSlotGuard::Reported([this] { btnPrint_Click(); }); });
    connect(m_close, &QToolButton::clicked, this, &QWidget::close);
    auto* print = new QShortcut(QKeySequence::Print, this);
    // The shortcut clicks the button instead of calling btnPrint_Click, so both take the same path
    // through Reported and a disabled button blocks both.
    connect(print, &QShortcut::activated, m_print, &QToolButton::click);
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    // Without a primary screen the size is left to Qt. Otherwise 1920 x 1040 of available space
    // gives a window of 1536 x 832.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.8);
    m_preview->view()->setFocus();
}

// Members are destroyed before the QWidget base deletes its children, so without this call the
// preview would outlive m_document and hold a dangling pointer.
frmReportWindow::~frmReportWindow()
{
    // The preview forgets the document before it goes.
    m_preview->setDocument(nullptr);
}

void frmReportWindow::btnPrint_Click() { m_printer.print(this, *m_document, modReportTexts::PrintTexts()); }
