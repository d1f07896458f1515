/*
 * Builds the wizard's window and keeps it in step with the frame that holds its state. The
 * constructor creates the controls, SetupWindow() gives them their texts and icons, and render()
 * copies the frame's state onto them. Clicks go the other way, into calls on the frame, whose
 * signals lead back to render(). The frame in turn calls this window as its site when it needs a
 * dialog, a settings file name or an open cell edit finished. During a run a timer draws progress
 * and steps, and showRunning() locks the other buttons. Closing passes through closeEvent(), which
 * asks the frame first.
 */
#include "frmMain.h"

#include "FileDialogs.h"
#include "QevText.h"
#include "WindowWidgets.h"
#include "WizardIcons.h"
#include "cQEVWizard.h"
#include "frmConnection.h"
#include "frmTabelle.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Dravello {
namespace {


// A value shown in a sunken box, as high as a line of input.
QLabel* value(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(260);
    // A throwaway line edit supplies the height under the current style, so these labels line up
    // with the password row, which is a real QLineEdit.
    l->setMinimumHeight(QLineEdit().sizeHint().height());
    l->setMargin(2);
    return l;
}

// What the password box shows: as many stars whatever the password, or none.
QString passwordMask(bool has) { return has ? QString(8, QLatin1Char('*')) : QString(); }

} // namespace

// The frame receives this window as its site while no control exists yet, so it must not call back
// before the body has built them. The pages enter the stack in page number order (source,
// destination, mapping, execution), because render() uses the frame's page number directly as the
// stack index.
frmMain::frmMain(QWidget* parent) : QDialog(parent), m_frame(*this)
{
    setObjectName(QStringLiteral("frmMain"));
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    pnlControl = new QStackedWidget(this);
    pnlControl->addWidget(buildSide(SourceSide));
    pnlControl->addWidget(buildSide(DestinationSide));
    pnlControl->addWidget(buildMapping());
    pnlControl->addWidget(buildExecution());
    layout->addWidget(pnlControl, 1);

    auto* bottom = new QHBoxLayout;
    cmdEsci = namedButton(this, "cmdEsci");
    cmdIndietro = namedButton(this, "cmdIndietro");
    cmdAvanti = namedButton(this, "cmdAvanti");
    bottom->addWidget(cmdEsci);
    bottom->addStretch(1);
    bottom->addWidget(cmdIndietro);
    bottom->addWidget(cmdAvanti);
    layout->addLayout(bottom);

    connect(cmdEsci, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAvanti, &QPushButton::clicked, this, [this] { m_frame.go(); });
    connect(cmdIndietro, &QPushButton::clicked, this, [this] { m_frame.back(); });
    connect(cmdLoad, &QToolButton::clicked, this, [this] { m_frame.loadSettings(); });
    connect(cmdSave, &QToolButton::clicked, this, [this] { m_frame.saveSettings(); });
    for (int i = 0; i < 4; ++i)
        connect(ribSelection[size_t(i)], &QToolButton::clicked, this, [this, i] {
            // A pressed ribbon button stays pressed: only another page is selected.
            if (i != m_frame.state().page)
                m_frame.selectPage(i);
            else
                render();
        });
    connect(&m_frame, &WizardFrame::changed, this, &frmMain::render);
    connect(&m_frame, &WizardFrame::textsChanged, this, &frmMain::SetupWindow);
    // The close waits for the next turn of the event loop, so the frame's call that emitted the
    // signal has returned before closeEvent() asks the frame whether it may close.
    connect(&m_frame, &WizardFrame::closeRequested, this, [this] { QTimer::singleShot(0, this, &QWidget::close); });
    ExecutionRun& run = m_frame.execution();
    // While a run goes the page is drawn from a timer, not at every notification: the
    // copy waits for each notification's handler, which therefore only takes note.
    connect(&run, &ExecutionRun::progressChanged, this, [this] {
        // During a run this does nothing, since the timer draws instead. Outside a run no timer
        // ticks, so the change is drawn at once.
        if (!m_frame.execution().running())
            showProgress();
    });
    connect(&run, &ExecutionRun::stepAdded, this, [this] {
        if (!m_frame.execution().running())
            showSteps();
    });
    connect(&run, &ExecutionRun::runningChanged, this, &frmMain::showRunning);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // The button goes dead at the first press. showRunning() keeps it so by looking at
        // cancelRequested(), otherwise the next render() during the run would enable it again.
        m_frame.execution().requestCancel();
        cmdCancel->setEnabled(false);
    });
    // It also shows the bar busy while the run gives no news (opening the stores, the
    // commit). 20 times a second is smooth to the eye and leaves the copy its time.
    m_refresh = new QTimer(this);
    m_refresh->setInterval(50);
    connect(m_refresh, &QTimer::timeout, this, [this] {
        showProgress();
        showSteps();
    });

    // This has to come after the last control and m_refresh exist: SetupWindow() ends in render(),
    // and that ends in showRunning(), which dereferences the timer. The second render() below
    // shows what load() has put into the frame.
    SetupWindow();
    CenterOnScreen(this);
    m_frame.load();
    render();
}

frmMain::~frmMain() = default;

QWidget* frmMain::buildToolbar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("pnlToolbar"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 4, 4);
    auto tool = [bar](const QString& name) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(32, 32));
        b->setFixedSize(100, 62);
        return b;
    };
    // The buttons carry no text or icon here; SetupWindow() sets both, so that a change of
    // language needs no rebuilding. The index is the page number that the click handler and
    // render() use.
    for (int i = 0; i < 4; ++i) {
        ribSelection[size_t(i)] = tool(QStringLiteral("ribSelection%1").arg(i));
        ribSelection[size_t(i)]->setCheckable(true);
        row->addWidget(ribSelection[size_t(i)]);
    }
    row->addStretch(1);
    cmdLoad = tool(QStringLiteral("cmdLoadSave1"));
    cmdSave = tool(QStringLiteral("cmdLoadSave2"));
    row->addWidget(cmdLoad);
    row->addWidget(cmdSave);
    return bar;
}

QWidget* frmMain::buildSide(int side)
{
    // Sides count from 1 and the array from 0: side 1 fills sides[0] and side 2 fills sides[1]. A
    // side of 0 would wrap round in size_t and index far outside the array.
    SideControls& c = sides[size_t(side - 1)];
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    c.fraSourceConnection = new QGroupBox(page);
    auto* grid = new QGridLayout(c.fraSourceConnection);
    // The row number ties three places together: caption i sits in row i, SetupWindow() gives it
    // text 9 + i, and the value boxes below are placed by hand in the same rows. Moving one row
    // means changing all three.
    for (int i = 0; i < 6; ++i) {
        c.captions[size_t(i)] = new QLabel(c.fraSourceConnection);
        grid->addWidget(c.captions[size_t(i)], i, 0);
    }
    c.imgIcon = new QLabel(c.fraSourceConnection);
    c.imgIcon->setFixedSize(32, 32);
    c.lblConnection = value(c.fraSourceConnection);
    grid->addWidget(c.lblConnection, 0, 1);
    grid->addWidget(c.imgIcon, 0, 2, Qt::AlignLeft);
    c.lblDatabase = value(c.fraSourceConnection);
    c.lblServer = value(c.fraSourceConnection);
    c.lblUser = value(c.fraSourceConnection);
    // A line edit rather than a label, because it can mask its text. The lines below take away
    // what would make it look like an input: it is read-only, gets no focus and has the window's
    // background.
    c.lblPassword = new QLineEdit(c.fraSourceConnection);
    c.lblPassword->setEchoMode(QLineEdit::Password);
    c.lblPassword->setReadOnly(true);
    c.lblPassword->setFocusPolicy(Qt::NoFocus); // the display cannot be entered
    c.lblPassword->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    c.lblTable = value(c.fraSourceConnection);
    c.lblTable->setWordWrap(true);
    c.lblTable->setMinimumHeight(40);
    c.lblTable->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(c.lblDatabase, 1, 1);
    grid->addWidget(c.lblServer, 2, 1);
    grid->addWidget(c.lblUser, 3, 1);
    grid->addWidget(c.lblPassword, 4, 1);
    grid->addWidget(c.lblTable, 5, 1);
    grid->setColumnStretch(1, 1);
    c.cmdInsertConn = namedButton(c.fraSourceConnection, side == SourceSide ? "cmdInsertConnSource" : "cmdInsertConnDestination");
    c.cmdInsertTable = namedButton(c.fraSourceConnection, side == SourceSide ? "cmdInsertTableSource" : "cmdInsertTableDestination");
    grid->addWidget(c.cmdInsertConn, 1, 2);
    grid->addWidget(c.cmdInsertTable, 5, 2, Qt::AlignTop);
    outer->addWidget(c.fraSourceConnection);
    outer->addStretch(1);
    connect(c.cmdInsertConn, &QPushButton::clicked, this, [this, side] { m_frame.insertConnection(side); });
    connect(c.cmdInsertTable, &QPushButton::clicked, this, [this, side] { m_frame.insertTable(side); });
    return page;
}

QWidget* frmMain::buildMapping()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    lblTabella = new QLabel(page);
    lblTabella2 = new QLabel(page);
    for (QLabel* l : {lblTabella, lblTabella2}) {
        l->setWordWrap(true);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        layout->addWidget(l);
    }
    fraOption = new QGroupBox(page);
    auto* options = new QVBoxLayout(fraOption);
    // The button for adding rows (1) is laid out above the one for replacing them (0), while each
    // index keeps its meaning for chooseModification(). The handler listens to clicked, which
    // setChecked() does not emit, so render() can set the buttons without sending a choice back to
    // the frame.
    for (int i : {1, 0}) {
        optHowModifyTable[size_t(i)] = new QRadioButton(fraOption);
        optHowModifyTable[size_t(i)]->setObjectName(QStringLiteral("optHowModifyTable%1").arg(i));
        options->addWidget(optHowModifyTable[size_t(i)]);
        connect(optHowModifyTable[size_t(i)], &QRadioButton::clicked, this, [this, i](bool on) {
            if (on)
                m_frame.chooseModification(i);
        });
    }
    layout->addWidget(fraOption);
    mappingModel = new MappingModel(m_frame.mapping(), this);
    tdbMain = new MappingView(*mappingModel, page);
    tdbMain->setObjectName(QStringLiteral("tdbMain"));
    layout->addWidget(tdbMain, 1);
    // The headers and the visibility of the option box come from the mapping page, and render() is
    // what reads them, so a rebuilt mapping needs a full render.
    connect(&m_frame.mapping(), &MappingPage::rebuilt, this, &frmMain::render);
    return page;
}

QWidget* frmMain::buildExecution()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* summary = new QHBoxLayout;
    // Builds one summary box and hands back its four labels through the pointer references, so the
    // same code fills the members of both Frame1 and Frame2.
    auto frame = [page](QLabel*& connectionCaption, QLabel*& connection, QLabel*& tableCaption, QLabel*& table) {
        auto* box = new QGroupBox(page);
        auto* grid = new QGridLayout(box);
        connectionCaption = new QLabel(box);
        tableCaption = new QLabel(box);
        connection = value(box);
        table = value(box);
        // Overrides the 260 pixels that value() sets. Two boxes stand side by side here, and 2 x
        // 260 = 520 plus captions and margins would leave little of the initial width of 640.
        connection->setMinimumWidth(120);
        table->setMinimumWidth(120);
        table->setWordWrap(true);
        grid->addWidget(connectionCaption, 0, 0);
        grid->addWidget(connection, 0, 1);
        grid->addWidget(tableCaption, 1, 0);
        grid->addWidget(table, 1, 1);
        grid->setColumnStretch(1, 1);
        return box;
    };
    Frame1 = frame(label12, lblRConnection1, label11, lblRTable1);
    Frame2 = frame(label18, lblRConnection2, label14, lblRTable2);
    summary->addWidget(Frame1);
    summary->addWidget(Frame2);
    layout->addLayout(summary);
    fraSteps = new QGroupBox(page);
    auto* steps = new QVBoxLayout(fraSteps);
    lstSteps = new QTreeWidget(fraSteps);
    lstSteps->setObjectName(QStringLiteral("lstSteps"));
    lstSteps->setColumnCount(3);
    lstSteps->setRootIsDecorated(false);
    lstSteps->setEditTriggers(QAbstractItemView::NoEditTriggers); // its texts are never edited
    lstSteps->setUniformRowHeights(true);
    // The spare width goes to column 1, the step's text. With the last section stretching as well,
    // the result column would take part of it.
    lstSteps->header()->setStretchLastSection(false);
    lstSteps->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    steps->addWidget(lstSteps);
    layout->addWidget(fraSteps, 1);
    lblRowCount = new QLabel(page);
    layout->addWidget(lblRowCount);
    auto* progress = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    cmdCancel = namedButton(page, "cmdCancel");
    progress->addWidget(ProgressBar1, 1);
    progress->addWidget(cmdCancel);
    layout->addLayout(progress);
    return page;
}

// Runs once from the constructor and again whenever the frame reports changed texts, so it must be
// repeatable and hold the fixed captions of the window. A new control's caption belongs here, not
// in the build functions, or it would stay in the old language.
void frmMain::SetupWindow()
{
    // There may be no current wizard; the title then falls back to a fixed name.
    const cQEVWizard* w = CurrentWizard();
    setWindowTitle((w ? w->AppName() : QStringLiteral("DRAVELLO")) + QStringLiteral(" - Version 1.0.1"));
    setWindowIcon(GetResPicture(QStringLiteral("ICO_MAIN")));
    static const long ribbon[4] = {3, 4, 5, 6};
    static const char* const ribbonPictures[4] = {"ICO_SOURCEDESTINATION", "ICO_SOURCEDESTINATION", "ICO_MAPPA",
                                                  "ICO_EXECUTION"};
    for (int i = 0; i < 4; ++i) {
        ribSelection[size_t(i)]->setText(GetText(ribbon[i]));
        ribSelection[size_t(i)]->setIcon(GetResPicture(QLatin1String(ribbonPictures[i])));
    }
    for (int s = 0; s < 2; ++s) {
        SideControls& c = sides[size_t(s)];
        // Six consecutive texts, 9 for the connection type up to 9 + 5 = 14 for the table. The
        // execution page uses 14 again for its own table captions.
        for (int i = 0; i < 6; ++i)
            c.captions[size_t(i)]->setText(GetText(9 + i));
        c.fraSourceConnection->setTitle(GetText(55));
        c.cmdInsertConn->setText(GetText(15));
        c.cmdInsertConn->setIcon(GetResPicture(QStringLiteral("ICO_CONN")));
        c.cmdInsertTable->setText(GetText(16));
        c.cmdInsertTable->setIcon(GetResPicture(QStringLiteral("ICO_TABLE")));
    }
    optHowModifyTable[1]->setText(GetText(22));
    optHowModifyTable[0]->setText(GetText(23));
    mappingModel->retranslate();
    label12->setText(GetText(20));
    label18->setText(GetText(20));
    label11->setText(GetText(14));
    label14->setText(GetText(14));
    Frame1->setTitle(GetText(3));
    Frame2->setTitle(GetText(4));
    fraSteps->setTitle(GetText(28));
    lstSteps->setHeaderLabels({QString(), GetText(64), GetText(65)});
    lblRowCount->setText(GetText(73));
    cmdCancel->setText(GetText(72));
    cmdCancel->setIcon(GetResPicture(QStringLiteral("ICO_CANCEL")));
    cmdEsci->setText(GetText(17));
    cmdEsci->setIcon(GetResPicture(QStringLiteral("ICO_ESCI")));
    cmdIndietro->setText(GetText(19));
    cmdIndietro->setIcon(GetResPicture(QStringLiteral("ICO_INDIETRO")));
    cmdLoad->setText(GetText(7));
    cmdLoad->setIcon(GetResPicture(QStringLiteral("ICO_LOADINI")));
    cmdSave->setText(GetText(8));
    cmdSave->setIcon(GetResPicture(QStringLiteral("ICO_SALVA")));
    // The caption of the Go button depends on the frame's state and is set in render(), so a
    // change of language reaches it only through this call.
    render();
}

// Copies the whole state each time instead of tracking what changed, so it can be called at any
// moment once the controls exist. It changes nothing in the frame, and what the user did to a
// control by clicking, such as toggling a ribbon button, is overwritten by the state.
void frmMain::render()
{
    const FrameState& s = m_frame.state();
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = ribSelection[size_t(i)];
        b->setChecked(i == s.page);
        b->setEnabled(s.ribbonEnabled[size_t(i)]);
        b->setStyleSheet(i == s.page ? QLatin1String(PressedCaption) : QString());
    }
    pnlControl->setCurrentIndex(s.page);
    cmdAvanti->setVisible(s.goVisible);
    cmdAvanti->setEnabled(s.goEnabled);
    cmdAvanti->setText(GetText(s.goCaption));
    // goCaption is a text number, and it picks the icon too: 21 gets the execute picture, any
    // other number the plain forward arrow.
    cmdAvanti->setIcon(GetResPicture(s.goCaption == 21 ? QStringLiteral("ICO_EXECUTE") : QStringLiteral("ICO_AVANTI")));
    cmdIndietro->setVisible(s.backVisible);
    for (int i = 0; i < 2; ++i) {
        const SideView& v = s.sides[size_t(i)];
        SideControls& c = sides[size_t(i)];
        c.lblConnection->setText(v.kindName);
        c.lblDatabase->setText(v.database);
        c.lblServer->setText(v.server);
        c.lblUser->setText(v.user);
        c.lblPassword->setText(passwordMask(v.hasPassword));
        c.lblTable->setText(v.table);
        c.imgIcon->setPixmap(kindPicture(v.kind).pixmap(32, 32));
        c.cmdInsertConn->setEnabled(v.databaseEnabled);
        c.cmdInsertTable->setVisible(v.tableVisible);
        c.cmdInsertTable->setEnabled(v.tableEnabled);
    }
    MappingPage& m = m_frame.mapping();
    lblTabella->setText(m.sourceHeader());
    lblTabella2->setText(m.destinationHeader());
    fraOption->setVisible(m.optionVisible());
    const cQEVWizard* w = CurrentWizard();
    // Without a current wizard this is false, and the window shows the option that adds rows.
    const bool replace = w && w->ReplaceDestinationRows();
    // Both calls are needed. An exclusive radio button ignores setChecked(false) while it is the
    // checked one; it is the call with true on its neighbour that unchecks it. With replace false
    // and button 0 checked, the first call has no effect and the second moves the mark to button
    // 1.
    optHowModifyTable[0]->setChecked(replace);
    optHowModifyTable[1]->setChecked(!replace);
    lblRConnection1->setText(s.summary[0]);
    lblRTable1->setText(s.summary[1]);
    lblRConnection2->setText(s.summary[2]);
    lblRTable2->setText(s.summary[3]);
    // Must stay last: the lines above enable buttons from the state alone, and during a run this
    // call disables them again.
    showRunning(m_frame.execution().running());
}

// Draws the run's current position. It is called by the timer during a run, by the progress signal
// outside one, and once more when a run ends.
void frmMain::showProgress()
{
    const ExecutionRun& run = m_frame.execution();
    // The row count appears only after the run has stopped, even if the run already offers it.
    lblRowCount->setVisible(run.rowCountVisible() && !run.running());
    if (run.quiet()) {
        ProgressBar1->setRange(0, 0); // busy
        return;
    }
    const ProgressRule& p = run.progress();
    // The run counts in doubles and the bar in int. A maximum of 3,000,000,000 becomes 2147483647,
    // the largest int, and the value is then held to that maximum: 250 out of 200 is drawn as 200.
    const int maximum = int(std::min(p.maximum, 2147483647.0));
    const int value = int(std::min(p.value, double(maximum)));
    // Most useful on timer ticks between two notifications: nothing has moved, so no repaint is
    // spent. After the busy state the bar's maximum is 0, so a positive maximum gets past this
    // test and restores the normal range.
    if (maximum == ProgressBar1->maximum() && value == ProgressBar1->value())
        return;
    // The range goes first because the bar ignores a value outside its range. Going from 0..100 to
    // 0..500 with a value of 300, the opposite order would lose the 300.
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(value);
    // The bar repaints by itself only when it moved by a whole chunk; a long run's
    // steps are smaller, and the user should still see it creep on.
    ProgressBar1->update();
}

// Brings the list up to date by appending, with the number of rows already shown as the mark of
// how far it has got. This relies on the run adding steps at the end and not altering those
// already listed.
void frmMain::showSteps()
{
    static const QIcon done = GetResPicture(QStringLiteral("ICO_STEP_DONE"));
    static const QIcon error = GetResPicture(QStringLiteral("ICO_STEP_ERROR"));
    const QList<ExecutionRun::Step>& steps = m_frame.execution().steps();
    // Fewer steps than rows means that the run has started a new list, so the old rows go and the
    // loop below begins again at 0.
    if (steps.size() < lstSteps->topLevelItemCount())
        lstSteps->clear();
    QList<QTreeWidgetItem*> items;
    bool completed = false;
    // With 3 rows shown and 5 steps known, steps 3 and 4 are added.
    for (qsizetype i = lstSteps->topLevelItemCount(); i < steps.size(); ++i) {
        const ExecutionRun::Step& step = steps[i];
        auto* item = new QTreeWidgetItem(QStringList{step.text, step.text, GetText(step.error ? 70 : 71)});
        item->setIcon(0, step.error ? error : done);
        items << item;
        completed = completed || !step.error;
    }
    // A tick without new steps ends here, so the list stays where the user has scrolled it.
    if (items.isEmpty())
        return;
    lstSteps->addTopLevelItems(items);
    if (completed)
        lstSteps->scrollToTop();
}

// Called when a run starts or ends and at the end of every render(), so it may come many times
// with the same value. It disables the ribbon and the Go button but never enables them: whether
// they are available depends on the page, and render() restores that from the state.
void frmMain::showRunning(bool running)
{
    // While the copy goes, only Cancel acts: the rest would change what is being copied.
    for (QToolButton* b : ribSelection)
        if (running)
            b->setEnabled(false);
    cmdLoad->setEnabled(!running);
    cmdSave->setEnabled(!running);
    cmdEsci->setEnabled(!running);
    cmdIndietro->setEnabled(!running);
    if (running)
        cmdAvanti->setEnabled(false);
    cmdCancel->setVisible(running);
    // A cancel that has been requested but not yet carried out keeps the button disabled.
    cmdCancel->setEnabled(running && !m_frame.execution().cancelRequested());
    // The timer's own state tells whether this is the first call of a run. Later calls with the
    // same value pass by without restarting the timer or touching the cursor.
    if (running && !m_refresh->isActive()) {
        m_refresh->start();
        // Changes a wait cursor that is already set and adds none, so the count of set and
        // restored override cursors stays as it was.
        if (QGuiApplication::overrideCursor())
            QGuiApplication::changeOverrideCursor(Qt::BusyCursor); // busy, but Cancel is heard
    } else if (!running && m_refresh->isActive()) {
        // Signals that arrive during a run are not drawn, so news since the last tick would be
        // missing without this final drawing.
        m_refresh->stop();
        showProgress();
        showSteps();
    }
}

// The frame is asked once per attempt, and its refusal keeps the window open.
void frmMain::closeEvent(QCloseEvent* event)
{
    if (!m_closeConfirmed && !m_frame.mayClose()) {
        event->ignore();
        return;
    }
    // Set before the base handler, because that calls reject() on a visible dialog. With the flag
    // up, reject() goes on to QDialog::reject(); without it, reject() would call close() and start
    // over.
    m_closeConfirmed = true;
    QDialog::closeEvent(event);
    // The window stayed open after all, so the next attempt must ask the frame again.
    if (!event->isAccepted())
        m_closeConfirmed = false;
}

// Escape arrives here with the flag down and takes the path close(), closeEvent(), mayClose(). If
// the frame agrees, the base close handler calls this method a second time, now with the flag up,
// and the dialog really ends.
void frmMain::reject()
{
    // Escape closes the window the way its close box does.
    if (m_closeConfirmed)
        QDialog::reject();
    else
        close();
}

// Called by the frame, which waits while the modal dialog is open and gets its result as the
// return value.
ConnectionDialogResult frmMain::editConnection(int side, bool connectionCancelled)
{
    return frmConnection::run(this, side, connectionCancelled);
}

TableChooserResult frmMain::chooseTable(int side) { return frmTabelle::run(this, side); }

std::optional<QString> frmMain::settingsFile(bool save)
{
    const QString filter = QStringLiteral("File INI (*.INI *.ini)");
    return save ? fileDialogs().saveFile(this, filter, QString(), QStringLiteral("INI"))
                : fileDialogs().openFile(this, filter, QString());
}

// Lets the frame have a cell edit that is still open finished without knowing the grid or its
// delegate.
void frmMain::commitMappingEdit() { tdbMain->delegate().commitOpenEditor(); }

} // namespace Dravello
