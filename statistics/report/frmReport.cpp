/*
 * Builds the report dialog in code and carries out what a run asks of its windows. The constructor
 * creates and connects the controls before it fills them, because filling the year list already
 * runs a slot that sets the output buttons. Print copies the dialog's state into a request, and
 * modReport::RunReports then calls back into the private overrides for each result. One printer
 * object, m_printer, is shared by the printer dialog, direct printing and the report windows. The
 * filter window and the export form are looked up by name when needed.
 */
#include "frmReport.h"

#include "frmReportWindow.h"
#include "modReportTexts.h"

#include <ReportChoices.h>
#include <ReportSql.h>
#include <frmActiveFilter.h>
#include <frmChooseFreeField.h>
#include <modFormRegistry.h>
#include <modFormUtility.h>
#include <modGroups.h>
#include <modResource.h>
#include <modSlotGuard.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;

namespace {

const QString kFormName = QStringLiteral("frmReport");
const QString kExportForm = QStringLiteral("frmExport");

// Null when no such window is found or it is of another class; callers have to test for it.
frmActiveFilter* filterWindow()
{
    return qobject_cast<frmActiveFilter*>(modFormUtility::FindForm(QStringLiteral("frmActiveFilter")));
}

// A control of the window under its name.
template <class Control>
Control* named(QWidget* parent, const QString& name)
{
    // The parent owns the control and deletes it. The object name lets other code find it with
    // findChild.
    auto* c = new Control(parent);
    c->setObjectName(name);
    return c;
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QIcon& icon)
{
    auto* b = named<QToolButton>(parent, QLatin1String(name));
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

// Work behind a button: failures reported, none leaves the slot.
template <class Work>
auto reported(Work work)
{
    // The work is copied into the returned lambda, because the callable passed in is gone by the
    // time the button is clicked.
    return [work] { modSlotGuard::Reported(work); };
}

// A step of the load whose failure leaves its controls as they are.
template <class Work>
void skippingErrors(Work work)
{
    // Only this one step is cut short: what it did before the throw stays, and the next step still
    // runs. Exceptions not derived from std::exception pass through.
    try {
        work();
    } catch (const std::exception&) {
    }
}

} // namespace

frmReport::frmReport(QWidget* parent) : QDialog(parent)
{
    setObjectName(kFormName);
    setModal(true);

    m_reportsFrame = named<QGroupBox>(this, QStringLiteral("SSFrame1"));
    auto* reports = new QVBoxLayout(m_reportsFrame);
    for (int i = 0; i < modReport::ReportCount; ++i) {
        auto* box = named<QCheckBox>(m_reportsFrame, QStringLiteral("chkReport_%1").arg(i));
        reports->addWidget(box);
        m_reports[size_t(i)] = box;
        // The index is captured by value, since the loop variable no longer exists when a box is
        // toggled. The signal also comes when code changes the box, not only on a click.
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool on) { modSlotGuard::Reported([&] { chkReport_Click(i, on); }); });
    }

    m_yearFrame = named<QGroupBox>(this, QStringLiteral("SSFrame3"));
    m_fiscalYear = named<QComboBox>(m_yearFrame, QStringLiteral("CMBFiscalYear"));
    (new QVBoxLayout(m_yearFrame))->addWidget(m_fiscalYear);
    // Connected while the list is still empty, so the first fill runs the slot and sets the output
    // buttons to match the first entry. The slot uses the three radio buttons made below, so the
    // list must not be filled before they exist.
    connect(m_fiscalYear, &QComboBox::currentIndexChanged, this,
            [this] { modSlotGuard::Reported([&] { CMBFiscalYear_Click(); }); });

    m_outputFrame = named<QGroupBox>(this, QStringLiteral("SSFrame2"));
    auto* outputs = new QVBoxLayout(m_outputFrame);
    m_window = named<QRadioButton>(m_outputFrame, QStringLiteral("optWindow"));
    m_printerOption = named<QRadioButton>(m_outputFrame, QStringLiteral("optPrinter"));
    m_export = named<QRadioButton>(m_outputFrame, QStringLiteral("optExport"));
    for (QRadioButton* o : {m_window, m_printerOption, m_export})
        outputs->addWidget(o);
    // The three buttons share one parent, which makes them exclude each other; one is chosen from
    // the start so that the output is defined.
    m_window->setChecked(true);

    m_showFilter = named<QCheckBox>(this, QStringLiteral("SSChkShowFilter"));
    m_showFilter->setChecked(true);
    m_activeFilter = named<QPushButton>(this, QStringLiteral("btnActiveFilter"));
    m_activeFilter->setCheckable(true);
    // Push buttons in a dialog are auto-default, so without this the Enter key could open the
    // filter.
    m_activeFilter->setAutoDefault(false);

    m_config = pictureButton(this, "btnConfig", style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_print = pictureButton(this, "btnPrint", modReportTexts::PrintIcon());
    m_close = pictureButton(this, "btnClose", style()->standardIcon(QStyle::SP_DialogCloseButton));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_config);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto* right = new QVBoxLayout;
    right->addWidget(m_yearFrame);
    right->addWidget(m_outputFrame);
    right->addWidget(m_showFilter);
    right->addWidget(m_activeFilter);
    right->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_reportsFrame, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);

    // RunReports reports its own failures, as it can also be invoked from outside, so it needs no
    // wrapper here.
    connect(m_print, &QToolButton::clicked, this, [this] { RunReports(); });
    connect(m_config, &QToolButton::clicked, this, reported([this] { btnConfig_Click(); }));
    connect(m_close, &QToolButton::clicked, this, &QDialog::close);
    connect(m_activeFilter, &QPushButton::clicked, this, reported([this] { btnActiveFilter_Click(); }));

    // The load, in its order; a failing step leaves its controls as they are.
    skippingErrors([this] { FillFiscalYears(); });
    skippingErrors([this] { RefreshLanguage(); });
    skippingErrors([this] { CheckDataSource(); });
    // Sized only once the captions are in, then centred with the final size.
    adjustSize();
    modFormUtility::CenterForm(this);
    modWinUtil::ResetPointer();
    if (frmActiveFilter* filter = filterWindow())
        filter->SetActiveFilterButton(m_activeFilter);
}

frmReport::~frmReport() = default;

void frmReport::FillFiscalYears()
{
    m_fiscalYear->clear();
    frmActiveFilter* filter = filterWindow();
    // Without the filter window the list holds the all-years entry alone, which leaves only the
    // export to choose.
    const QStringList entries =
        filter ? modReport::FiscalYearEntries(filter->Trees().TreeView1(), LoadText(928)) : QStringList{LoadText(928)};
    m_fiscalYear->addItems(entries); // selects the first, which runs CMBFiscalYear_Click
}

void frmReport::RefreshLanguage()
{
    setWindowTitle(LoadText(900));
    m_reportsFrame->setTitle(LoadText(902));
    m_outputFrame->setTitle(LoadText(903));
    m_yearFrame->setTitle(LoadText(901));
    m_showFilter->setText(LoadText(886));
    m_window->setText(QLatin1Char(' ') + LoadText(907));
    m_printerOption->setText(QLatin1Char(' ') + LoadText(908));
    m_export->setText(QLatin1Char(' ') + LoadText(909));
    const std::pair<QToolButton*, int> tips[] = {{m_config, 904}, {m_print, 905}, {m_close, 213}};
    for (const auto& [button, text] : tips) {
        button->setToolTip(LoadText(text));
        button->setText(LoadText(text));
    }
    for (int i = 0; i < modReport::ReportCount; ++i)
        m_reports[size_t(i)]->setText(modReport::ReportCaption(i));
    // Kept for later runs: RunReports copies this set instead of loading it again, so the formula
    // texts are those of the last refresh.
    m_texts = modReport::LoadReportTexts();
}

void frmReport::CheckDataSource()
{
    // The groups are looked at only now, so this has to be called again when their data changes.
    const bool available = modReport::WholesalerReportsAvailable(modGroups::gColGroups);
    m_reports[0]->setEnabled(available);
    m_reports[2]->setEnabled(available);
}

void frmReport::chkReport_Click(int Index, bool value)
{
    // Only ticking asks for a field; clearing a box goes straight to the caption below.
    if (value && modReport::IsWholesalerReport(Index)) {
        // The choice captions the box with the field, or clears the box again.
        frmChooseFreeField chooser(this);
        // When the chooser clears the box, toggled fires inside this call and the slot runs again
        // with value false, which skips the chooser and so cannot loop.
        chooser.Choose(Index, m_reports[size_t(Index)]);
    }
    // The box is asked, not value: after a choice given up, value is still true though the box is
    // clear. A cleared box loses the field's name and gets its plain caption back.
    if (modReport::IsWholesalerReport(Index) && !m_reports[size_t(Index)]->isChecked())
        m_reports[size_t(Index)]->setText(modReport::ReportCaption(Index));
}

void frmReport::CMBFiscalYear_Click()
{
    // All years together can only be exported.
    const bool year = modReport::IsFiscalYear(m_fiscalYear->currentText());
    // For "2024" all three outputs are open; for "ALL" the first two are greyed and the export is
    // selected. Going back to a year opens them again but leaves the export selected.
    m_window->setEnabled(year);
    m_printerOption->setEnabled(year);
    m_export->setEnabled(true);
    if (!year)
        m_export->setChecked(true);
}

void frmReport::btnConfig_Click()
{
    QPrintDialog dialog(&m_printer.printer(), this);
    dialog.setWindowTitle(LoadText(904));
    // The choice serves every report of every run: no page range.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog works on the shared printer itself, so an accepted choice holds for later runs
    // and the result of exec is not needed.
    dialog.exec();
    // The printer object outlives the dialog, so a range left in it would cut later reports short.
    m_printer.printer().setPrintRange(QPrinter::AllPages);
}

void frmReport::btnActiveFilter_Click()
{
    // Every run rebuilds its condition: the answer is not needed.
    modFormRegistry::CallForm(QStringLiteral("frmActiveFilter"), "SelectFilter");
    // Looked up after the call, since the window may not have existed before it.
    if (frmActiveFilter* filter = filterWindow())
        filter->SetActiveFilterButton(m_activeFilter);
}

modReport::ReportOutput frmReport::Output() const
{
    // The window is the fallback: it is the answer whenever neither of the other two is checked.
    if (m_export->isChecked())
        return modReport::ReportOutput::Export;
    return m_printerOption->isChecked() ? modReport::ReportOutput::Printer : modReport::ReportOutput::Window;
}

void frmReport::RunReports()
{
    // The request is filled completely before the run starts, so the run works on copies and not
    // on the controls. An exception ends the work inside this guard and does not reach the slot's
    // caller.
    modSlotGuard::Reported([this] {
        modReport::ReportRunRequest request;
        for (int i = 0; i < modReport::ReportCount; ++i) {
            request.ticked[size_t(i)] = m_reports[size_t(i)]->isChecked();
            // The caption is taken from the box and not from ReportCaption, so a wholesaler report
            // is titled with the field chosen for it.
            request.captions[size_t(i)] = m_reports[size_t(i)]->text();
        }
        request.fiscalYear = m_fiscalYear->currentText();
        request.output = Output();
        request.showFilter = m_showFilter->isChecked();
        request.texts = m_texts;
        modReport::RunReports(request, *this);
    });
}

QList<frmReportWindow*> frmReport::reportWindows() const
{
    // Direct children only: ShowReport makes each report window a child of this dialog, and
    // windows nested deeper do not count.
    return findChildren<frmReportWindow*>(QString(), Qt::FindDirectChildrenOnly);
}

void frmReport::BuildSQLWhereAllPeriods()
{
    // true asks for the condition over all periods. Without the filter window nothing is rebuilt,
    // and the run uses the condition as it stands.
    if (frmActiveFilter* filter = filterWindow())
        filter->BuildSQLWhere(true);
}

void frmReport::ShowReport(std::unique_ptr<printdoc::Document> document, const QString& title)
{
    // Counted before the new window becomes a child, so the first one gets 0 and stays in the
    // centre.
    const int before = int(reportWindows().size());
    auto* window = new frmReportWindow(std::move(document), title, m_printer, this);
    // Each report of a run a little below the one before, so that every title shows.
    modFormUtility::CenterForm(window);
    // With two windows open the third moves by 64 pixels each way. After the eighth, at 224, the
    // steps start again from the centre, so the windows do not wander off the screen.
    window->move(window->pos() + QPoint(32, 32) * (before % 8));
    window->show();
    window->raise();
}

void frmReport::PrintReport(const printdoc::Document& document, const QString& title)
{
    QPrinter& printer = m_printer.printer();
    // The name has to be set before printing begins; the print queue shows it for the job.
    printer.setDocName(title);
    printdoc::DocumentPrinter::printWithProgress(printer, document, this, modReportTexts::PrintTexts());
}

void frmReport::ExportReport(QAbstractItemModel& rows, const QString& caption)
{
    // A QPointer turns null by itself if the form is deleted while it is shown, which the test
    // after the modal call relies on.
    QPointer<QWidget> dialog = modFormRegistry::FormInstance(kExportForm);
    if (!dialog)
        return;
    // Handed over as dynamic properties, so this code needs no knowledge of the form's class. Only
    // the address is passed: the rows still belong to the run. They must be set before the form is
    // shown, as the next steps wait until it closes.
    dialog->setProperty("objRowModel", QVariant::fromValue<QObject*>(&rows));
    dialog->setProperty("strTableName", QStringLiteral("EXPORT"));
    if (auto* frame = dialog->findChild<QGroupBox*>(QStringLiteral("frmExpRep"))) {
        frame->setTitle(LoadText(855));
        frame->setVisible(true);
    }
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblDescReport")))
        label->setText(caption);
    modFormRegistry::ShowFormModal(kExportForm);
    // The rows end with the run: a window that stays loaded must not keep them.
    if (dialog)
        dialog->setProperty("objRowModel", QVariant::fromValue<QObject*>(nullptr));
}

void RegisterReports()
{
    // Registers only a way to make the dialog; none is created here. The dialog deletes itself on
    // closing and takes its child report windows with it, so no pointer to it may be kept past
    // that.
    modFormRegistry::RegisterForm(kFormName, modFormRegistry::FormKind::Dialog, [] {
        auto* form = new frmReport;
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    });
}
