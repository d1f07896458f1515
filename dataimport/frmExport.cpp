/*
 * Takes one export from the choice of file type to the closing message, on the GUI thread.
 * cmdExport_Click leads: it has a target name settled, switches the controls to their running
 * state, builds a request from the caller's properties and hands it to the engine. The engine
 * reports back through UpdateProgress, which lets waiting events in, so Exit, Esc and the close
 * box can arrive in mid-run. They do no more than set m_cancelRequested, and the next progress
 * call passes that on as false. The caller's properties are read when the run starts, so they must
 * be set before the export button is pressed.
 */
#include "frmExport.h"

#include "ExportColumns.h"
#include "ExportRows.h"
#include "ProgramState.h"
#include "modFormUtility.h"
#include "modResource.h"
#include "modSlotGuard.h"
#include "modStandard.h"
#include "modWinUtil.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

using modResource::LoadText;
using namespace modStandard;

namespace {

constexpr int kTextExported = 850;
constexpr int kTextFailed = 851;
constexpr int kTextFormat = 852;
constexpr int kTextStart = 853;
constexpr int kTextReport = 855;
constexpr int kTextReplace = 856;
constexpr int kTextExit = 213;

// Returns "" when the dialog is cancelled. The remembered folder changes only after an accepted
// choice, and being static it outlives the window, which is made anew for each export.
QString ChooseWithFileDialog(QWidget* parent, const ExportFileTypeInfo& type)
{
    // The folder of the last export, for the next one; at first the documents folder.
    static QString folder;
    // The folder may have been removed since the last export, so it is tested each time and not
    // just when it is empty.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    QFileDialog dialog(parent, QStringLiteral("Export"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromLatin1(type.filter));
    dialog.setDefaultSuffix(QString::fromLatin1(type.extension));
    // The window asks before a file is replaced, for every chooser alike.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    folder = QFileInfo(chosen).absolutePath();
    return chosen;
}

// Holds the replaceable chooser as a local static, built at first use. While it is empty,
// ChooseTarget uses ChooseWithFileDialog.
frmExport::SaveFileChooser& chooser()
{
    static frmExport::SaveFileChooser current;
    return current;
}

} // namespace

frmExport::SaveFileChooser frmExport::SetSaveFileChooser(SaveFileChooser next)
{
    // The old function is moved out before the new one is stored, so the caller can put it back
    // with a second call.
    SaveFileChooser previous = std::move(chooser());
    chooser() = std::move(next);
    return previous;
}

frmExport::frmExport(QWidget* parent) : QDialog(parent), m_tableName(QStringLiteral("EXPORT"))
{
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(QStringLiteral("Export"));
    // CustomizeWindowHint drops the default title bar buttons; only the title and the close button
    // are asked for again.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    frmExpRep = new QGroupBox(LoadText(kTextReport), this);
    frmExpRep->setObjectName(QStringLiteral("frmExpRep"));
    lblDescReport = new QLabel(frmExpRep);
    lblDescReport->setObjectName(QStringLiteral("lblDescReport"));
    (new QVBoxLayout(frmExpRep))->addWidget(lblDescReport);
    frmExpRep->hide();

    fraOption = new QGroupBox(LoadText(kTextFormat), this);
    fraOption->setObjectName(QStringLiteral("fraOption"));
    auto* options = new QGridLayout(fraOption);
    // The next free row of each column. The first text type lands in row 0 of column 1, however
    // many other types came before it.
    int rows[2] = {0, 0};
    for (const ExportFileTypeInfo& type : AllFileTypes()) {
        // The enumerator's value serves as array position, object name suffix and click argument.
        // Values must therefore stay within 0 to 6, and each slot must be filled, since
        // SetExporting goes through the whole array without a null test.
        const int i = int(type.type);
        auto* option = new QRadioButton(QString::fromLatin1(type.optionCaption).trimmed(), fraOption);
        option->setObjectName(QStringLiteral("optTypeFile_%1").arg(i));
        // Spreadsheets and the database in the first column, the text files in the second.
        const int column = IsTextFileType(type.type) ? 1 : 0;
        options->addWidget(option, rows[column]++, column);
        // toggled fires for the button that loses the mark as well as for the one that gains it;
        // only the latter sets the type. Unlike clicked, it also reports a setChecked from code.
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                modSlotGuard::Reported([&] { optTypeFile_Click(i); });
        });
        optTypeFile[size_t(i)] = option;
    }

    Indicatore = new QProgressBar(this);
    Indicatore->setObjectName(QStringLiteral("Indicatore"));
    Indicatore->setRange(0, 100);
    Indicatore->hide();

    cmdExport = new QPushButton(LoadText(kTextStart), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setDefault(true);
    cmdExit = new QPushButton(LoadText(kTextExit), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdExport, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdExport_Click(); }); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdExit_Click(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmExpRep);
    layout->addWidget(fraOption);
    layout->addLayout(buttons);
    // Below the buttons: the window grows by the bar while it shows, and Exit stays
    // where the pointer is.
    layout->addWidget(Indicatore);
    // Ties the window to its layout's size hint: the user cannot resize it, and it grows and
    // shrinks by itself as the progress bar comes and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes after the connections, so the preselection passes through optTypeFile_Click like a
    // user's choice and m_fileType agrees with the marked button.
    optTypeFile[size_t(ExportFileType::Excel80)]->setChecked(true);
}

void frmExport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    modFormUtility::CenterForm(this);
}

// The index must be the value of an ExportFileType, which is how the constructor numbers the
// buttons.
void frmExport::optTypeFile_Click(int index) { m_fileType = ExportFileType(index); }

void frmExport::cmdExit_Click() { done(QDialog::Rejected); }

void frmExport::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window alive: cmdExport_Click is still on the call stack and
    // goes on using its members once the engine returns.
    if (m_exporting) {
        m_cancelRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmExport::done(int result)
{
    // Exit or Esc while the export runs cancel it; the window closes when it has stopped.
    if (m_exporting) {
        m_cancelRequested = true;
        return;
    }
    QDialog::done(result);
    // Reached only when the window really closes; a close turned into a cancel request returns
    // earlier.
    BringMainToFront();
}

QString frmExport::ChooseTarget()
{
    const ExportFileTypeInfo& type = FileTypeInfo(m_fileType);
    for (;;) {
        const QString chosen = chooser() ? chooser()(this, type) : ChooseWithFileDialog(this, type);
        // The existence test and the question both use the name ExportFileName makes of the
        // choice, because that is the name handed to the engine.
        const QString name = ExportFileName(chosen, m_fileType);
        if (name.isEmpty() || !QFileInfo::exists(name))
            return name;
        const QString question = LoadText(kTextReplace).arg(QDir::toNativeSeparators(name));
        // The second button, No, is the default, so a hasty Enter does not replace the file.
        if (ShowUserMessage(question, vbYesNo | vbExclamation | vbDefaultButton2) == vbYes)
            return name;
        // No: back to the save dialog, as the file dialog itself does.
    }
}

void frmExport::cmdExport_Click()
{
    // Events are served during a run, so a second call could arrive before the first has returned.
    if (m_exporting)
        return;
    const QString target = ChooseTarget();
    if (target.isEmpty())
        return;
    SetExporting(true);
    const ExportResult result = RunExport(target);
    // Must come before the switch: while m_exporting is set, done() records a cancel request and
    // leaves the window open, even for Accepted.
    SetExporting(false);
    switch (result.status) {
    case ExportResult::Exported:
        ShowUserMessage(LoadText(kTextExported), vbInformation);
        done(QDialog::Accepted);
        break;
    case ExportResult::Failed: {
        // Once, with the reason, and the window stays open for another try.
        QString text = LoadText(kTextFailed);
        if (!result.errorDescription.isEmpty())
            text += QStringLiteral("\n\n") + result.errorDescription;
        ShowUserMessage(text, vbInformation);
        // The message brought the main window forward; this window stays open over it.
        raise();
        activateWindow();
        break;
    }
    // The user has already asked to leave, so the window closes without a message.
    case ExportResult::Cancelled:
        done(QDialog::Rejected);
        break;
    }
}

void frmExport::SetExporting(bool exporting)
{
    m_exporting = exporting;
    // Cleared at both ends, so that a cancel request from one run cannot stop the next. Exit is
    // left enabled below because it is the way to cancel.
    m_cancelRequested = false;
    for (QRadioButton* option : optTypeFile)
        option->setEnabled(!exporting);
    cmdExport->setEnabled(!exporting);
    Indicatore->setValue(0);
    Indicatore->setVisible(exporting);
    if (exporting) {
        modWinUtil::ShowHourglass();
        // Draws the disabled controls at once; the engine is about to occupy the thread and a
        // queued paint would wait.
        repaint();
    } else {
        modWinUtil::ResetPointer();
    }
}

bool frmExport::UpdateProgress(int done, int total)
{
    // The product is taken in 64 bits: from 21,474,837 rows on, done * 100 no longer fits an int.
    // Division rounds down, so 499 of 50,000 gives 0 and 500 gives 1. An unknown total counts as 0
    // percent.
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
    // The window stays responsive at each step of the bar: Exit may be pressed meanwhile.
    if (done == 0 || percent != Indicatore->value()) {
        Indicatore->setValue(percent);
        QCoreApplication::processEvents();
    }
    // Tested at each call, also when the bar did not move and no events were served.
    return !m_cancelRequested;
}

ExportRequest frmExport::BuildRequest(const QString& fileName) const
{
    ExportRequest request;
    request.fileType = m_fileType;
    request.fileName = fileName;
    // A name that is blank after trimming falls back to the default table name.
    request.tableName = m_tableName.trimmed().isEmpty() ? QStringLiteral("EXPORT") : m_tableName.trimmed();
    request.locale = QLocale();
    // The cast gives null for an object that has been destroyed as well as for one of another
    // class, so both count as not supplied.
    const auto* view = qobject_cast<const QTableView*>(m_grid.data());
    const auto* rowModel = qobject_cast<const QAbstractItemModel*>(m_rowModel.data());
    // The columns come from the view's model when there is one, even if the rows are then read
    // from objRowModel or the SELECT.
    const QAbstractItemModel* shown = view && view->model() ? view->model() : rowModel;
    if (!shown)
        return request; // no column: the engine reports it
    QList<int> columns;
    if (view && view->model()) {
        const QHeaderView* header = view->horizontalHeader();
        // Walks the header in screen order, so dragged columns are exported where the user sees
        // them. With columns 0, 1, 2, the last dragged to the front and 1 hidden, the list becomes
        // 2, 0.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                columns << logical;
        }
    } else {
        for (int c = 0; c < shown->columnCount(); ++c)
            columns << c;
    }
    request.columns = GridExportColumns(*shown, columns, m_percentageColumn);
    return request;
}

ExportResult frmExport::RunExport(const QString& fileName)
{
    const ExportRequest request = BuildRequest(fileName);
    const ExportProgress progress = [this](int done, int total) { return UpdateProgress(done, total); };
    // A row model takes precedence: when both are set, the SELECT is not run.
    if (auto* model = qobject_cast<QAbstractItemModel*>(m_rowModel.data()))
        return ExportEngine::Run(ModelRows(*model), request, progress);
    ExportResult result;
    if (m_sql.trimmed().isEmpty()) {
        result.errorDescription = QStringLiteral("There are no rows to export.");
        return result;
    }
    // An error becomes a result here, so cmdExport_Click still gets to restore the controls and
    // the pointer.
    try {
        return ExportEngine::Run(ProgramState::instance().localDatabase(), m_sql, request, progress);
    } catch (const platform::Error& e) {
        // The local database is closed.
        result.errorNumber = e.number();
        result.errorDescription = e.description();
        return result;
    }
}
