/*
 * Runs a three-stage import wizard in one modal dialog: choose a text file and its type, describe
 * how its rows divide into columns, then tie preview columns to fields and start the import. The
 * widgets hold what is typed or shown; m_session judges that input and does the work, m_fields
 * keeps the associations, m_limits the fixed-width limits and m_savedLayouts the named layouts.
 * The build functions create the widgets, so they run before applyTags sets the captions and
 * ShowPanel picks a page. The wizard moves on from a stage when the session accepts it, and
 * LumendaState holds the import result.
 */
#include "frmInterfaccia.h"

#include "LumendaState.h"
#include "LumendaText.h"
#include "frmMessage.h"

#include <platform/Error.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using LumendaText::text;

namespace {
// Dynamic property that holds a widget's text number until applyTags turns it into a caption.
const char* const kTag = "tag";
// 9975 x 6720 twips (2395 high at stage 1), at 15 twips a pixel.
constexpr int kWidth = 665;
constexpr int kHeight = 448;
// 2395 / 15 is 159.67, taken up to a whole pixel.
constexpr int kStage1Height = 160;

// Returns the widget it was given, with its own type, so creation and naming fit in one
// expression. A tag of -1 leaves the property unset; applyTags then skips the widget, and a text
// set by code, as on LabNomeImpD, stays.
template <class W>
W* tagged(W* w, const char* name, int tag = -1)
{
    w->setObjectName(QLatin1String(name));
    if (tag >= 0)
        w->setProperty(kTag, tag);
    return w;
}

QLabel* label(const char* name, int tag)
{
    auto* l = tagged(new QLabel, name, tag);
    l->setWordWrap(true);
    return l;
}

QLabel* stageTitle(const char* name, int tag)
{
    auto* l = label(name, tag);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: red"));
    return l;
}

QPushButton* button(const char* name, int tag = -1) { return tagged(new QPushButton, name, tag); }

QComboBox* list(const char* name, bool editable)
{
    auto* c = tagged(new QComboBox, name);
    c->setEditable(editable);
    // Without this, pressing Enter in an editable list would add the typed text to its entries.
    c->setInsertPolicy(QComboBox::NoInsert);
    if (editable) { // room for the longest token, "{NESSUNO}"
        c->setMinimumContentsLength(10);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    return c;
}

// Offers 0 to 10, but stays editable so that a larger number can be typed; the text is handed to
// the session as it stands.
QComboBox* rowsList(const char* name)
{
    QComboBox* c = list(name, true);
    for (int i = 0; i <= 10; ++i)
        c->addItem(QString::number(i));
    return c;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

// The order of the entries matters because ResetPanelsFase2 selects by index: separator 2 is
// text(14). withNone adds text(10) as a fifth separator, index 4.
void fillDelimiters(QComboBox* separator, QComboBox* qualifier, bool withNone)
{
    separator->clear();
    separator->addItems({QStringLiteral(","), QStringLiteral(";"), text(14), text(11)});
    if (withNone)
        separator->addItem(text(10));
    qualifier->clear();
    qualifier->addItems({text(10), QStringLiteral("\""), QStringLiteral(",")});
    qualifier->setCurrentIndex(0);
}
} // namespace

// With no site given, the dialog itself answers the messages, questions and progress calls.
// Members initialise in declaration order, so m_site must be declared ahead of m_session and
// m_savedLayouts, which dereference it here.
frmInterfaccia::frmInterfaccia(QWidget* parent, WizardSite* site)
    : QDialog(parent), m_site(site ? site : this), m_session(LumendaState::instance(), *m_site),
      m_fields(LumendaState::instance().infoFields()), m_savedLayouts(SavedLayoutStore::shared(), *m_site)
{
    setObjectName(QStringLiteral("frmInterfaccia"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    m_panels = new QStackedWidget(this);
    // Pages go in the same order as the names in ShowPanel, which uses a name's position there as
    // the page index.
    m_panels->addWidget(buildStage1());
    m_panels->addWidget(buildDelimited());
    m_panels->addWidget(buildFixed());
    m_panels->addWidget(buildStage3());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_panels);

    cmbTipoFonte->addItems({text(105), text(106)});
    // Adding entries to an empty list selects the first one; -1 undoes that, so no type is
    // preselected.
    cmbTipoFonte->setCurrentIndex(-1);
    applyTags();
    // A run starts as cancelled, so a wizard closed by its title bar reports that.
    LumendaState::instance().setImportResult(Lumenda::Abort);
    ShowPanel(QStringLiteral("pnlFase1di3"));
}

frmInterfaccia::~frmInterfaccia() = default;

// The widgets are made without a parent. The layouts hand them to the panel and the stack takes
// the panel, so the dialog ends up owning them all.
QWidget* frmInterfaccia::buildStage1()
{
    auto* panel = tagged(new QWidget, "pnlFase1di3");
    // "*.txt" stands for no file chosen; cmdCercaFile_Click and CmdAvanti_Click put it back.
    txtNomeFile = tagged(new QLineEdit(QStringLiteral("*.txt")), "txtNomeFile");
    cmbTipoFonte = list("cmbTipoFonte", false);
    cmdCercaFile = button("cmdCercaFile", 103);
    CmdAvanti = button("CmdAvanti", 0);
    cmdAnnulla = button("cmdAnnulla", 2);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(stageTitle("Label3", 100), 0, 0, 1, 3);
    grid->addWidget(label("Label1", 101), 1, 0);
    grid->addWidget(txtNomeFile, 1, 1);
    grid->addWidget(cmdCercaFile, 1, 2);
    grid->addWidget(label("Label2", 102), 2, 0);
    grid->addWidget(cmbTipoFonte, 2, 1);
    grid->addWidget(label("Label4", 104), 3, 0, 1, 3);
    grid->addLayout(buttonRow({CmdAvanti, cmdAnnulla}), 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(cmdCercaFile, &QPushButton::clicked, this, &frmInterfaccia::cmdCercaFile_Click);
    connect(CmdAvanti, &QPushButton::clicked, this, &frmInterfaccia::CmdAvanti_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmInterfaccia::cancel);
    return panel;
}

QWidget* frmInterfaccia::buildDelimited()
{
    auto* panel = tagged(new QWidget, "pnlFase2di3Del");
    DelimCampoD = list("DelimCampoD", true);
    DelimTestoD = list("DelimTestoD", true);
    SaltaRigheD = rowsList("SaltaRigheD");
    LabNomeImpD = label("LabNomeImpD", -1);
    cmdImpDefDel = button("cmdImpDefDel", 212);
    cmdSalvImpDel = button("cmdSalvImpDel", 213);
    cmdCancImpDel = button("cmdCancImpDel", 214);
    CAvantiD = button("CAvantiD", 0);
    CIndD = button("CIndD", 1);
    Command20 = button("Command20", 2);
    List1 = tagged(new QListWidget, "List1");
    // Sends the list's key presses through eventFilter first, which swallows them.
    List1->installEventFilter(this);

    auto* settings = tagged(new QGroupBox, "Frame7", 201);
    auto* form = new QGridLayout(settings);
    form->addWidget(label("Label16", 202), 0, 0);
    form->addWidget(DelimCampoD, 0, 1);
    form->addWidget(label("Label14", 204), 1, 0);
    form->addWidget(DelimTestoD, 1, 1);
    form->addWidget(label("Label15", 205), 2, 0);
    auto* rows = new QHBoxLayout;
    rows->addWidget(SaltaRigheD);
    rows->addWidget(label("Label25", 206));
    form->addLayout(rows, 2, 1);
    form->addWidget(label("Label18", 208), 3, 0, 1, 2);
    auto* entries = new QVBoxLayout;
    entries->addWidget(LabNomeImpD);
    entries->addWidget(cmdImpDefDel);
    entries->addWidget(cmdSalvImpDel);
    entries->addWidget(cmdCancImpDel);
    entries->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(settings, 1);
    top->addLayout(entries);
    auto* preview = tagged(new QGroupBox, "Frame4", 210);
    (new QVBoxLayout(preview))->addWidget(List1);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(stageTitle("Label24", 200));
    layout->addLayout(top);
    layout->addWidget(preview, 1);
    layout->addLayout(buttonRow({CIndD, CAvantiD, Command20}));

    using M = SavedLayoutCommands::Mode;
    // The arrays are matched by position: button i runs mode i, and the last array must be back,
    // next, cancel.
    connectStageTwo({DelimCampoD, DelimTestoD, SaltaRigheD}, LabNomeImpD, {cmdImpDefDel, cmdSalvImpDel, cmdCancImpDel},
                    {M::LoadDel, M::SaveDel, M::CancDel}, {CIndD, CAvantiD, Command20});
    // connectStageTwo leaves the next button alone, because each stage 2 panel has its own handler
    // for it.
    connect(CAvantiD, &QPushButton::clicked, this, &frmInterfaccia::CAvantiD_Click);
    return panel;
}

QWidget* frmInterfaccia::buildFixed()
{
    auto* panel = tagged(new QWidget, "pnlFase2di3Fisso");
    ComboCharDeli = list("ComboCharDeli", true);
    ComboDelimTesto = list("ComboDelimTesto", true);
    ComboNumRighe = rowsList("ComboNumRighe");
    LabNomeImpF = label("LabNomeImpF", -1);
    cmdImpDefFisso = button("cmdImpDefFisso", 212);
    cmdSalvImpFisso = button("cmdSalvImpFisso", 213);
    cmdCancImpFisso = button("cmdCancImpFisso", 214);
    ComAvanti = button("ComAvanti", 0);
    ComIndietro = button("ComIndietro", 1);
    ComAnnulla = button("ComAnnulla", 2);
    grdInfoFldFix = tagged(new QTableWidget(0, 3), "grdInfoFldFix");
    // Keys typed here go through eventFilter into m_limits, and showLimits writes the cells. A
    // cell editor would change the table without changing m_limits.
    grdInfoFldFix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInfoFldFix->setSelectionMode(QAbstractItemView::SingleSelection);
    grdInfoFldFix->verticalHeader()->hide();
    grdInfoFldFix->setColumnWidth(0, 30);
    grdInfoFldFix->setColumnWidth(1, 50);
    grdInfoFldFix->setColumnWidth(2, 50);
    // The columns take 30 + 50 + 50 = 130 pixels; the other 20 leave room for the frame and a
    // vertical scroll bar.
    grdInfoFldFix->setFixedWidth(150);
    grdInfoFldFix->setFixedHeight(170);
    grdInfoFldFix->verticalHeader()->setDefaultSectionSize(22);
    grdInfoFldFix->installEventFilter(this);
    txtPreView = tagged(new QPlainTextEdit, "txtPreView");
    txtPreView->setReadOnly(true);
    // One file line per row, in a font of equal character widths, lets positions be counted
    // straight down the text.
    txtPreView->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPreView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtPreView->setMinimumHeight(140);

    auto* settings = tagged(new QGroupBox, "Frame2", 201);
    auto* form = new QGridLayout(settings);
    form->addWidget(label("Label7", 202), 0, 0);
    form->addWidget(ComboCharDeli, 0, 1);
    form->addWidget(label("Label20", 203), 0, 2);
    form->addWidget(label("Label5", 204), 1, 0);
    form->addWidget(ComboDelimTesto, 1, 1);
    form->addWidget(label("Label6", 205), 2, 0);
    form->addWidget(ComboNumRighe, 2, 1);
    form->addWidget(label("Label26", 206), 2, 2);
    auto* fields = tagged(new QGroupBox, "Frame1", 207);
    (new QVBoxLayout(fields))->addWidget(grdInfoFldFix);
    auto* entries = new QVBoxLayout;
    entries->addWidget(LabNomeImpF);
    entries->addWidget(cmdImpDefFisso);
    entries->addWidget(cmdSalvImpFisso);
    entries->addWidget(cmdCancImpFisso);
    entries->addStretch();
    auto* preview = tagged(new QGroupBox, "Frame3", 210);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(label("Label27", 209));
    previewLayout->addWidget(txtPreView);
    auto* top = new QHBoxLayout;
    top->addWidget(settings, 1);
    top->addWidget(fields);
    top->addLayout(entries);

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(stageTitle("Label21", 200));
    layout->addLayout(top);
    layout->addWidget(label("Label8", 208));
    layout->addWidget(preview, 1);
    layout->addLayout(buttonRow({ComIndietro, ComAvanti, ComAnnulla}));

    using M = SavedLayoutCommands::Mode;
    connectStageTwo({ComboCharDeli, ComboDelimTesto, ComboNumRighe}, LabNomeImpF,
                    {cmdImpDefFisso, cmdSalvImpFisso, cmdCancImpFisso}, {M::LoadFix, M::SaveFix, M::CancFix},
                    {ComIndietro, ComAvanti, ComAnnulla});
    connect(ComAvanti, &QPushButton::clicked, this, &frmInterfaccia::ComAvanti_Click);
    return panel;
}

// Wires what both stage 2 panels share. The lists must be editable, since editTextChanged comes
// from the line edit of the box. backNextCancel[1] is left for the caller to connect.
void frmInterfaccia::connectStageTwo(std::array<QComboBox*, 3> lists, QLabel* label,
                                     std::array<QPushButton*, 3> layoutButtons,
                                     std::array<SavedLayoutCommands::Mode, 3> modes,
                                     std::array<QPushButton*, 3> backNextCancel)
{
    // Any change of the lists means the panel no longer holds the named saved layout.
    for (QComboBox* c : lists)
        connect(c, &QComboBox::editTextChanged, this, [label] { label->setText(SavedLayoutCommands::labelText()); });
    // The mode is copied into the lambda, as the loop and the arrays are gone by the time the
    // button is clicked.
    for (int i = 0; i < 3; ++i)
        connect(layoutButtons[size_t(i)], &QPushButton::clicked, this, [this, mode = modes[size_t(i)]] { PreLoadFrmMessage(mode); });
    connect(backNextCancel[0], &QPushButton::clicked, this, [this] { ShowPanel(QStringLiteral("pnlFase1di3")); });
    connect(backNextCancel[2], &QPushButton::clicked, this, &frmInterfaccia::cancel);
}

QWidget* frmInterfaccia::buildStage3()
{
    auto* panel = tagged(new QWidget, "pnlFase3di3");
    cmbNomeCampo = list("cmbNomeCampo", false);
    txtColAssociata = tagged(new QLineEdit, "txtColAssociata");
    txtColAssociata->setReadOnly(true);
    txtNmFldUtente = tagged(new QLineEdit, "txtNmFldUtente");
    txtValoreCost = tagged(new QLineEdit, "txtValoreCost");
    Label10 = label("Label10", 305);
    Label11 = label("Label11", 303);
    Label13 = label("Label13", 304);
    CmdDisassocia = button("CmdDisassocia", 319);
    grdPreview = tagged(new QTableWidget, "grdPreview");
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->setSelectionBehavior(QAbstractItemView::SelectColumns);
    grdPreview->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPreview->verticalHeader()->hide();
    grdPreview->verticalHeader()->setDefaultSectionSize(22);
    Command2 = button("Command2", 1);
    Command3 = button("Command3", 2);
    Command4 = button("Command4", 3);

    auto* association = tagged(new QGroupBox, "Frame5", 301);
    auto* form = new QGridLayout(association);
    form->addWidget(label("Label12", 302), 0, 0);
    form->addWidget(cmbNomeCampo, 0, 1);
    form->addWidget(Label11, 0, 2);
    form->addWidget(txtColAssociata, 0, 3);
    form->addWidget(CmdDisassocia, 0, 4);
    form->addWidget(Label13, 1, 0);
    form->addWidget(txtNmFldUtente, 1, 1);
    form->addWidget(Label10, 1, 2);
    form->addWidget(txtValoreCost, 1, 3, 1, 2);
    form->addWidget(label("Label28", 318), 2, 0, 1, 5);
    form->setColumnStretch(1, 1);
    auto* preview = tagged(new QGroupBox, "Frame6", 307);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(grdPreview);
    previewLayout->addWidget(label("Label22", 306));

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(stageTitle("Label23", 300));
    layout->addWidget(association);
    layout->addWidget(preview, 1);
    layout->addLayout(buttonRow({Command2, Command4, Command3}));

    // activated fires when the user picks an entry, not when code changes the list, so
    // Command4_Click has to call showBoxes itself after selecting a field.
    connect(cmbNomeCampo, &QComboBox::activated, this, &frmInterfaccia::cmbNomeCampo_Click);
    connect(grdPreview, &QTableWidget::cellClicked, this, [this](int, int column) {
        // An empty result means the click changed nothing, and the box and button stay as they
        // are. The column counts from 0, while the header shown above it counts from 1.
        if (auto box = m_fields.clickColumn(cmbNomeCampo->currentText(), column)) {
            txtColAssociata->setText(*box);
            CmdDisassocia->setEnabled(true);
        }
    });
    // A click on a header is passed on as a click in row 0 of that column. The row is ignored by
    // the handler above, so both clicks associate the same way.
    connect(grdPreview->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        emit grdPreview->cellClicked(0, column);
    });
    connect(CmdDisassocia, &QPushButton::clicked, this, [this] {
        m_fields.disassociate();
        txtColAssociata->clear();
        CmdDisassocia->setEnabled(false);
    });
    // editingFinished comes on Enter or when the box loses the focus, and the text is stored under
    // the field the list shows at that moment. storeBoxes covers text still being typed.
    connect(txtNmFldUtente, &QLineEdit::editingFinished, this,
            [this] { m_fields.storeName(cmbNomeCampo->currentText(), txtNmFldUtente->text()); });
    connect(txtValoreCost, &QLineEdit::editingFinished, this,
            [this] { m_fields.storeConstant(cmbNomeCampo->currentText(), txtValoreCost->text()); });
    connect(Command2, &QPushButton::clicked, this, &frmInterfaccia::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmInterfaccia::cancel);
    connect(Command4, &QPushButton::clicked, this, &frmInterfaccia::Command4_Click);
    return panel;
}

// Looks through all descendants of the dialog, so the panels must already be in the stack. Tagged
// widgets other than labels, buttons and group boxes are passed over.
void frmInterfaccia::applyTags()
{
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant tag = w->property(kTag);
        // A property that was never set reads back as an invalid QVariant; this also skips the
        // children Qt creates inside its own widgets.
        if (!tag.isValid())
            continue;
        const QString caption = text(tag.toInt());
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(caption);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(caption);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(caption);
    }
}

// An unknown name leaves the current page and size alone, though the window title is set all the
// same.
void frmInterfaccia::ShowPanel(const QString& strPanel)
{
    setWindowTitle(text(15));
    static const QStringList panels{QStringLiteral("pnlFase1di3"), QStringLiteral("pnlFase2di3Del"),
                                    QStringLiteral("pnlFase2di3Fisso"), QStringLiteral("pnlFase3di3")};
    const int index = int(panels.indexOf(strPanel));
    if (index < 0)
        return;
    m_panels->setCurrentIndex(index);
    const int height = index == 0 ? kStage1Height : kHeight;
    // resize does not go below an explicit minimum, so it is dropped first, for example for the
    // way back from 448 to 160 pixels.
    setMinimumSize(0, 0);
    // The height is taken from the current page because the stack's own hint covers its tallest
    // page, which would keep stage 1 too high. The 16 is the dialog's top and bottom margin of 8
    // each: a page needing 170 gives 186, one needing 120 gives the 160 of stage 1.
    resize(qMax(kWidth, minimumSizeHint().width()), qMax(height, m_panels->currentWidget()->minimumSizeHint().height() + 16));
}

// Gives back the same names that ShowPanel takes, as each page carries its name as object name.
QString frmInterfaccia::currentPanel() const { return m_panels->currentWidget()->objectName(); }

// ---- WizardSite over Qt's dialogs

void frmInterfaccia::message(const QString& message, Icon icon)
{
    // A wait cursor set by workStarted would otherwise stay over the message box. A later restore
    // in workEnded does no harm, as restoring with no override left has no effect.
    QApplication::restoreOverrideCursor();
    // Icons other than Information and Critical come out as a warning.
    const QMessageBox::Icon qtIcon = icon == Icon::Information ? QMessageBox::Information
        : icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Warning;
    QMessageBox box(qtIcon, QStringLiteral("Lumenda"), message, QMessageBox::Ok, this);
    box.exec();
}

bool frmInterfaccia::ask(const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Lumenda"), question, QMessageBox::Yes | QMessageBox::No, this);
    // Closing the box without an answer counts as No.
    return box.exec() == QMessageBox::Yes;
}

void frmInterfaccia::workStarted()
{
    // Must be paired with workEnded, which takes the cursor back and deletes the dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progress = new QProgressDialog(text(600), text(2), 0, 1000, this);
    m_progress->setObjectName(QStringLiteral("progressImport"));
    m_progress->setWindowTitle(text(15));
    // Once visible, the dialog blocks input to the wizard, which the processEvents call in
    // progress could otherwise deliver in the middle of the import.
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(500);
    // Reaching 1000 would otherwise reset and hide the dialog by itself; it is to stay until
    // workEnded.
    m_progress->setAutoReset(false);
    m_progress->setValue(0);
}

// Returns false once Cancel has been clicked, and true when no progress dialog exists, so work
// outside workStarted and workEnded is not stopped.
bool frmInterfaccia::progress(qint64 done, qint64 total)
{
    if (!m_progress)
        return true;
    // Scales to thousandths, multiplying first so that integer division keeps the fraction: 250 of
    // 2000 gives 125, where dividing first would give 0. A total of 0 shows 0 instead of dividing
    // by it.
    m_progress->setValue(total > 0 ? int(done * 1000 / total) : 0);
    // The import runs in this thread: let the window repaint and Cancel be clicked.
    QCoreApplication::processEvents();
    return !m_progress->wasCanceled();
}

void frmInterfaccia::workEnded()
{
    delete m_progress;
    // progress tests this pointer, so it must not be left pointing at the deleted dialog.
    m_progress = nullptr;
    QApplication::restoreOverrideCursor();
}

// Returning true swallows a key press; everything not handled here goes on to QDialog.
bool frmInterfaccia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == List1)
        return true; // the file lines are only to look at
    if (watched == grdInfoFldFix) {
        // Turns the key into the single number m_limits.key expects: its constants for Backspace
        // and Enter, otherwise the code of the first character, so "7" gives 55. Keys without text
        // give -1.
        int code = key->key() == Qt::Key_Backspace ? ColumnLimitGrid::Backspace
            : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? ColumnLimitGrid::Enter
            : key->text().isEmpty() ? -1 : key->text().at(0).unicode();
        if (code < 0)
            return QDialog::eventFilter(watched, event); // arrows and the like move the cell
        // The limits belong to a saved layout too, but the signals of the lists do not cover the
        // grid, so the name is cleared here.
        LabNomeImpF->setText(SavedLayoutCommands::labelText());
        // Row 0 of m_limits has no row in the table, hence the + 1: the first table row is row 1
        // there.
        const ColumnLimitGrid::Cell at{grdInfoFldFix->currentRow() + 1, grdInfoFldFix->currentColumn()};
        // key returns the cell to go to next; showLimits then selects it.
        m_limitCell = m_limits.key(at, code);
        showLimits();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- stage 1

void frmInterfaccia::cmdCercaFile_Click()
{
    // Only parts 0 and 2 of the text are used, joined by the ";;" Qt expects between filters:
    // "A|B|C|D" becomes "A;;C". value() gives an empty string for a missing part, where indexing
    // would be out of range.
    const QString filter = text(110).split(u'|').value(0) + QStringLiteral(";;") + text(110).split(u'|').value(2);
    const QString file = QFileDialog::getOpenFileName(this, text(109), QString(), filter);
    // Cancelling the file dialog returns an empty name, which drops any earlier choice.
    txtNomeFile->setText(file.isEmpty() ? QStringLiteral("*.txt") : file);
}

void frmInterfaccia::CmdAvanti_Click()
{
    // The index is -1 while no type has been picked. The two results are handled separately: the
    // name can be reset without the file being accepted.
    const WizardSession::FileCheck check = m_session.acceptFile(txtNomeFile->text(), cmbTipoFonte->currentIndex());
    if (check.resetName)
        txtNomeFile->setText(QStringLiteral("*.txt"));
    if (check.accepted)
        LoadFase2di3();
}

// Puts the panel for the current file type back to its starting values; the other panel's lists
// are not touched.
void frmInterfaccia::ResetPanelsFase2()
{
    if (m_session.fileType() == Lumenda::fDelimited) {
        fillDelimiters(DelimCampoD, DelimTestoD, false);
        // Filling the list has just selected the comma, so this takes it back and the separator
        // starts empty. These text changes also clear the layout name, through connectStageTwo.
        DelimCampoD->setCurrentIndex(-1);
        DelimCampoD->setEditText(QString());
        SaltaRigheD->setCurrentIndex(0);
        return;
    }
    fillDelimiters(ComboCharDeli, ComboDelimTesto, true);
    // Entry 2 is text(14), by the order in fillDelimiters.
    ComboCharDeli->setCurrentIndex(2);
    ComboNumRighe->setCurrentIndex(0);
    m_limits.reset(LumendaState::instance().numField());
    // Forgets the old cell before showLimits selects one, as the grid has just been rebuilt.
    m_limitCell = {};
    showLimits();
    LabNomeImpD->setText(SavedLayoutCommands::labelText());
    LabNomeImpF->setText(SavedLayoutCommands::labelText());
}

// Needs the file type that acceptFile settled. Each pass from stage 1 resets the panel first, so
// earlier stage 2 entries are lost; if the file cannot be read, stage 1 is shown again.
void frmInterfaccia::LoadFase2di3()
{
    ResetPanelsFase2();
    cmbNomeCampo->clear();
    cmbNomeCampo->addItems(m_fields.fieldList());
    if (m_session.fileType() == Lumenda::fDelimited) {
        QStringList lines;
        if (!m_session.fileLines(lines))
            return ShowPanel(QStringLiteral("pnlFase1di3"));
        List1->clear();
        List1->addItems(lines);
        List1->setCurrentRow(0);
        ShowPanel(QStringLiteral("pnlFase2di3Del"));
    } else {
        QString preview;
        if (!m_session.fixedPreviewText(preview))
            return ShowPanel(QStringLiteral("pnlFase1di3"));
        txtPreView->setPlainText(preview);
        ShowPanel(QStringLiteral("pnlFase2di3Fisso"));
    }
}

void frmInterfaccia::cancel()
{
    // Set again on the way out, so the result is Abort whatever an earlier import attempt left
    // there.
    LumendaState::instance().setImportResult(Lumenda::Abort);
    reject();
}

// ---- stage 2

void frmInterfaccia::showLimits()
{
    // Row 0 of m_limits is left out, so row r there is table row r - 1: a rowCount of 6 gives 5
    // table rows.
    grdInfoFldFix->setRowCount(m_limits.rowCount() - 1);
    grdInfoFldFix->setHorizontalHeaderLabels({QString(), text(12), text(13)});
    for (int r = 1; r < m_limits.rowCount(); ++r) {
        const QString cells[] = {m_limits.number(r), m_limits.start(r), m_limits.end(r)};
        for (int c = 0; c < 3; ++c) {
            QTableWidgetItem* item = grdInfoFldFix->item(r - 1, c);
            // Rows just added have no items yet. Existing items are reused, and the table owns
            // them all.
            if (!item) {
                item = new QTableWidgetItem;
                grdInfoFldFix->setItem(r - 1, c, item);
            }
            item->setText(cells[c]);
        }
    }
    grdInfoFldFix->setCurrentCell(m_limitCell.row - 1, m_limitCell.column);
}

void frmInterfaccia::showPreview()
{
    const PreviewTable& t = m_session.preview();
    grdPreview->clear();
    grdPreview->setColumnCount(t.columns);
    grdPreview->setRowCount(int(t.rows.size()));
    QStringList headers;
    for (int c = 0; c < t.columns; ++c)
        headers << QString::number(c + 1);
    grdPreview->setHorizontalHeaderLabels(headers);
    // Rows can differ in length. With 4 columns, a row of 2 values leaves two cells without an
    // item, and values past the fourth are not shown.
    for (int r = 0; r < t.rows.size(); ++r)
        for (int c = 0; c < t.rows[r].size() && c < t.columns; ++c)
            grdPreview->setItem(r, c, new QTableWidgetItem(t.rows[r][c]));
    // 2500 / 15 is 166.67, cut to 166.
    for (int c = 0; c < t.columns; ++c)
        grdPreview->setColumnWidth(c, 166); // 2500 twips
    cmbNomeCampo->setCurrentIndex(0);
    ShowPanel(QStringLiteral("pnlFase3di3"));
}

void frmInterfaccia::CAvantiD_Click()
{
    // Passes the texts, not the indexes, so separators typed by hand count as well. On false this
    // panel stays up.
    if (m_session.nextDelimited({DelimCampoD->currentText(), DelimTestoD->currentText(), SaltaRigheD->currentText()}))
        showPreview();
}

void frmInterfaccia::ComAvanti_Click()
{
    const bool ok = m_session.nextFixed({ComboCharDeli->currentText(), ComboDelimTesto->currentText(),
                                         ComboNumRighe->currentText()}, m_limits);
    // Runs even when the step is refused, since nextFixed may have changed m_limits by then.
    showLimits(); // a first START of 0 became 1
    if (ok)
        showPreview();
}

void frmInterfaccia::PreLoadFrmMessage(SavedLayoutCommands::Mode mode)
{
    const std::optional<QStringList> names = m_savedLayouts.prepare(mode);
    // No names means the command cannot go ahead, and the panel stays unchanged.
    if (!names)
        return;
    const bool fixed = SavedLayoutCommands::isFixed(mode);
    QComboBox* lists[] = {fixed ? ComboCharDeli : DelimCampoD, fixed ? ComboDelimTesto : DelimTestoD,
                          fixed ? ComboNumRighe : SaltaRigheD};
    QLabel* label = fixed ? LabNomeImpF : LabNomeImpD;
    // The list texts and the label are copies, written back below once the dialog is accepted.
    // m_limits is passed by pointer, so a command works on the live limits and the grid only needs
    // redrawing.
    SavedLayoutCommands::Panel panel{{lists[0]->currentText(), lists[1]->currentText(), lists[2]->currentText()},
                                       fixed ? &m_limits : nullptr, label->text()};
    frmMessage dialog(m_savedLayouts, mode, *names, panel, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    lists[0]->setEditText(panel.lists.separator);
    lists[1]->setEditText(panel.lists.qualifier);
    lists[2]->setEditText(panel.lists.rowsToSkip);
    if (fixed)
        showLimits();
    label->setText(panel.label); // after the lists, whose changes clear it
}

// ---- stage 3

void frmInterfaccia::showBoxes(const FieldAssociation::Boxes& b)
{
    // The enabled states matter beyond looks: storeBoxes stores the name and the constant only
    // from enabled boxes.
    txtNmFldUtente->setEnabled(b.nameEnabled);
    Label13->setEnabled(b.nameEnabled);
    txtNmFldUtente->setText(b.name);
    txtValoreCost->setEnabled(b.constantEnabled);
    Label10->setEnabled(b.constantEnabled);
    txtValoreCost->setText(b.constant);
    txtColAssociata->setEnabled(true);
    Label11->setEnabled(true);
    txtColAssociata->setText(b.column);
    CmdDisassocia->setEnabled(b.disassociateEnabled);
}

void frmInterfaccia::cmbNomeCampo_Click()
{
    // With no result the boxes keep showing what they had.
    if (auto boxes = m_fields.choose(cmbNomeCampo->currentText()))
        showBoxes(*boxes);
}

// A disabled box does not apply to the chosen field, so its text must not be stored.
void frmInterfaccia::storeBoxes()
{
    if (txtNmFldUtente->isEnabled())
        m_fields.storeName(cmbNomeCampo->currentText(), txtNmFldUtente->text());
    if (txtValoreCost->isEnabled())
        m_fields.storeConstant(cmbNomeCampo->currentText(), txtValoreCost->text());
}

// Goes back without LoadFase2di3, so the lists, limits and preview of stage 2 keep what was
// entered.
void frmInterfaccia::Command2_Click()
{
    ShowPanel(m_session.fileType() == Lumenda::fFixedWidth ? QStringLiteral("pnlFase2di3Fisso")
                                                          : QStringLiteral("pnlFase2di3Del"));
}

void frmInterfaccia::Command4_Click()
{
    storeBoxes(); // what was typed counts even when the box still has the focus
    // Stays -1 unless the import names a field; a value of 0 or more makes the wizard stay open
    // and show that field.
    int field = -1;
    if (m_session.import(&field) == WizardSession::ImportEnd::Closed) {
        accept();
        return;
    }
    if (field >= 0) {
        cmbNomeCampo->setCurrentText(LumendaState::instance().infoFields().cell(field, InfoFieldMatrix::Caption));
        showBoxes(m_fields.boxesOf(field));
    }
}
