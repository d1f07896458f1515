/*
 * Shows a computed statistic as a chart over a table, with toolbars to print, export, pick another
 * statistic and change the look of the chart. Figures come from m_session: a choice from the
 * chooser dialog or a changed filter goes through compute, then ShowStatisticResult hands the
 * result to the table model and the chart. The look lives in m_options; a click changes it there
 * first, and showOptions and drawChart then copy it to the controls and the chart. While the chart
 * turns, a timer drives the steps and an application-wide event filter holds back the window's
 * keys until Escape or a new computation ends the turn. Closing sets m_unloaded, which queued
 * calls check before they touch the window.
 */
#include "frmStatistic.h"

#include "ProgramState.h"
#include "StatisticChartFigures.h"
#include "StatisticChartView.h"
#include "StatisticTableModel.h"
#include "frmActiveFilter.h"
#include "frmChartSettings.h"
#include "frmChooseStat.h"
#include "frmMain.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modResource.h"
#include "modSlotGuard.h"
#include "modStandard.h"
#include "modStatisticInputs.h"
#include "modToolbarIcons.h"
#include "modTwips.h"
#include "modWinUtil.h"

#include <platform/Error.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using modResource::LoadText;
using Ribbon = modStatisticChart::Ribbon;

namespace {

// Serves as object name, registry key and error source at once. Instance and the registration
// below find the window by this text, so these uses have to stay the same.
const QString kFormName = QStringLiteral("frmStatistic");
const QString kChooserName = QStringLiteral("frmChooseStat");
constexpr int kTextCaption = 505;
// Tool tips and status texts of the toolbar buttons 0 to 5.
constexpr int kButtonTexts[6] = {500, 501, 506, 502, 503, 504};
// In the order of ChkVisualizza: values, percentages, label lines.
constexpr int kLabelTexts[3] = {507, 508, 509};
constexpr int kTextLegend = 451, kText3D = 452, kTextPie = 453, kTextBar = 454, kTextRotation = 455;
// The table's pane, in the window's twips: opened when below 100, else made small.
constexpr int kTableSmall = 50, kTableLimit = 100, kTableOpen = 4000;
// Between two steps of the turn: the chart draws each view in full before the next.
constexpr int kRotationInterval = 40;
constexpr long kPrinterError = 482;

// Separate from modToolbarIcons::Picture, which is written with its namespace wherever both are in
// use.
enum class Picture { Bars, Pie, Other, Table, Print };

// The small pictures of the ribbons and of a few toolbar buttons.
QIcon picture(Picture kind)
{
    // Drawn on a fixed grid of 32 by 32, so the coordinates below must stay within 0 to 31. The
    // buttons show the result at an icon size of 28.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    switch (kind) {
    case Picture::Bars:
        p.setBrush(QColor(0xd6, 0x27, 0x28));
        p.drawRect(5, 16, 6, 12);
        p.setBrush(QColor(0x1f, 0x77, 0xb4));
        p.drawRect(13, 6, 6, 22);
        p.setBrush(QColor(0x2c, 0xa0, 0x2c));
        p.drawRect(21, 11, 6, 17);
        break;
    case Picture::Pie:
        p.setBrush(QColor(0x1f, 0x77, 0xb4));
        p.drawEllipse(4, 4, 24, 24);
        p.setBrush(QColor(0xd6, 0x27, 0x28));
        // Qt counts pie angles in sixteenths of a degree, from three o'clock, with positive values
        // running counter-clockwise. The slice therefore starts at twelve o'clock (90 * 16 = 1440)
        // and runs 110 degrees clockwise (-1760).
        p.drawPie(4, 4, 24, 24, 90 * 16, -110 * 16);
        break;
    case Picture::Other:
        p.setPen(QPen(QColor(0xff, 0x7f, 0x0e), 2.5));
        p.drawPolyline(QPolygonF{QPointF(4, 24), QPointF(11, 14), QPointF(18, 19), QPointF(28, 6)});
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
        p.drawLine(3, 28, 29, 28);
        p.drawLine(3, 28, 3, 4);
        break;
    case Picture::Table:
        p.setBrush(Qt::white);
        p.drawRect(4, 6, 24, 20);
        for (int y : {12, 19})
            p.drawLine(4, y, 28, y);
        p.drawLine(13, 6, 13, 26);
        break;
    case Picture::Print:
        p.setBrush(Qt::white);
        p.drawRect(9, 4, 14, 9);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRoundedRect(4, 12, 24, 11, 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(9, 19, 14, 9);
        break;
    }
    return QIcon(pixmap);
}

// The object name set here is separate from the visible text, which RefreshLanguage supplies later
// as a tool tip. The parent owns the button.
QToolButton* toolButton(QWidget* parent, const QString& name, const QIcon& icon, bool checkable = false)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setIconSize(QSize(28, 28));
    b->setCheckable(checkable);
    return b;
}

QFrame* panel(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The order of the steps matters. The model must exist before buildLayout gives it to the table,
// and the timer before connectOptions connects it. RefreshLanguage and ShowStatisticResult write
// to the controls without testing for null, so they come after the layout. The last call puts the
// reset session on the screen, so the window starts in a defined state before a choice has been
// made.
frmStatistic::frmStatistic() : m_printer(QPrinter::HighResolution)
{
    setObjectName(kFormName);
    setAttribute(Qt::WA_DeleteOnClose);
    m_printer.setPageOrientation(QPageLayout::Landscape);
    m_model = new StatisticTableModel(this);
    m_rotationTimer = new QTimer(this);
    m_rotationTimer->setInterval(kRotationInterval);
    buildLayout();
    connectOptions();
    RefreshLanguage();
    // The button is handed over here only if the filter form is already found; otherwise nothing
    // is created for it. A click on the button hands it over as well.
    if (auto* filter = qobject_cast<frmActiveFilter*>(modFormUtility::FindForm(QStringLiteral("frmActiveFilter"))))
        filter->SetActiveFilterButton(btnActiveFilter);
    m_session.reset();
    ShowStatisticResult();
}

frmStatistic::~frmStatistic()
{
    // Destroyed without being closed (with its parent): only the window's own part.
    m_rotationTimer->stop();
    // Does nothing when no turn was running. stopRotation is not used here because it would go on
    // to draw the chart and move the focus among the children.
    qApp->removeEventFilter(this);
}

// Gives null when no form of this name is found or when it has another type, so callers have to
// test the result.
frmStatistic* frmStatistic::Instance() { return qobject_cast<frmStatistic*>(modFormUtility::FindForm(kFormName)); }

void frmStatistic::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);
    // buildToolbar must run before buildChartOptions: the first makes buttons 1, 2, 4 and 5, the
    // second makes 0 and 3 and then installs the event filter on all six. In the other order it
    // would meet null pointers.
    outer->addWidget(buildToolbar());
    outer->addWidget(buildChartOptions());

    SSSplitter1 = new QSplitter(Qt::Vertical, this);
    SSSplitter1->setObjectName(QStringLiteral("SSSplitter1"));
    VtChart1 = new StatisticChartView(SSSplitter1);
    VtChart1->setObjectName(QStringLiteral("VtChart1"));
    VtChart1->setMinimumHeight(200);
    // The filter sees the mouse enter the chart and clears the status text that a button left
    // behind.
    VtChart1->installEventFilter(this);
    TDBGrid1 = new QTableView(SSSplitter1);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(m_model);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setAlternatingRowColors(true);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->horizontalHeader()->setStretchLastSection(true);
    TDBGrid1->setMinimumHeight(1); // button 4 may make its pane a few pixels high
    SSSplitter1->addWidget(VtChart1);
    SSSplitter1->addWidget(TDBGrid1);
    // Only the chart's pane is barred from collapsing. The table's pane must remain collapsible,
    // as the first showing shuts it with a size of 0.
    SSSplitter1->setCollapsible(0, false);
    // With stretch 1 here and the default 0 for the table, height gained by enlarging the window
    // goes to the chart.
    SSSplitter1->setStretchFactor(0, 1);
    outer->addWidget(SSSplitter1, 1);
    resize(1100, 720);
}

// Fills the upper panel. Its buttons are placed by index rather than in sequence, because 0 and 3
// sit in the panel of the chart options.
QWidget* frmStatistic::buildToolbar()
{
    SSPanel3 = panel(this, QStringLiteral("SSPanel3"));
    auto* row = new QHBoxLayout(SSPanel3);
    row->setContentsMargins(4, 3, 4, 3);
    btn[1] = toolButton(SSPanel3, QStringLiteral("btn_1"), picture(Picture::Print));
    btn[2] = toolButton(SSPanel3, QStringLiteral("btn_2"), style()->standardIcon(QStyle::SP_DialogSaveButton));
    btn[4] = toolButton(SSPanel3, QStringLiteral("btn_4"), picture(Picture::Table));
    btn[5] = toolButton(SSPanel3, QStringLiteral("btn_5"),
                        modToolbarIcons::ToolbarIcon(modToolbarIcons::Picture::Statistics));
    for (int i : {1, 2, 4, 5})
        row->addWidget(btn[size_t(i)]);
    row->addStretch(1);
    btnActiveFilter = new QToolButton(SSPanel3);
    btnActiveFilter->setObjectName(QStringLiteral("btnActiveFilter"));
    btnActiveFilter->setCheckable(true);
    btnActiveFilter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnActiveFilter->setMinimumHeight(36);
    row->addWidget(btnActiveFilter);
    SSPanel3->installEventFilter(this);
    return SSPanel3;
}

QWidget* frmStatistic::buildChartOptions()
{
    SSPanel1 = panel(this, QStringLiteral("SSPanel1"));
    auto* row = new QHBoxLayout(SSPanel1);
    row->setContentsMargins(4, 3, 4, 3);
    btn[0] =
        toolButton(SSPanel1, QStringLiteral("btn_0"), modToolbarIcons::ToolbarIcon(modToolbarIcons::Picture::Exit));
    btn[3] = toolButton(SSPanel1, QStringLiteral("btn_3"), style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    row->addWidget(btn[0]);
    row->addWidget(btn[3]);
    row->addWidget(separator(SSPanel1));

    ribIstogramma = toolButton(SSPanel1, QStringLiteral("ribIstogramma"), picture(Picture::Bars), true);
    ribTorta = toolButton(SSPanel1, QStringLiteral("ribTorta"), picture(Picture::Pie), true);
    RibWizard = toolButton(SSPanel1, QStringLiteral("RibWizard"), picture(Picture::Other), true);
    // Pressed by the chart alone, when it shows a type of neither ribbon.
    RibWizard->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Together with the mouse setting above, this keeps Tab and the space bar from pressing the
    // ribbon.
    RibWizard->setFocusPolicy(Qt::NoFocus);
    // A button group is exclusive by default: checking one ribbon releases the other two.
    // showOptions relies on this and only ever checks the ribbon in force.
    auto* ribbons = new QButtonGroup(SSPanel1);
    for (QToolButton* r : {ribIstogramma, ribTorta, RibWizard}) {
        ribbons->addButton(r);
        row->addWidget(r);
    }
    row->addWidget(separator(SSPanel1));
    for (int i = 0; i < 3; ++i) {
        ChkVisualizza[size_t(i)] = new QCheckBox(SSPanel1);
        ChkVisualizza[size_t(i)]->setObjectName(QStringLiteral("ChkVisualizza_%1").arg(i));
        row->addWidget(ChkVisualizza[size_t(i)]);
    }
    row->addWidget(separator(SSPanel1));
    chkLegend = new QCheckBox(SSPanel1);
    chkLegend->setObjectName(QStringLiteral("chkLegend"));
    chkEffect3D = new QCheckBox(SSPanel1);
    chkEffect3D->setObjectName(QStringLiteral("chkEffect3D"));
    row->addWidget(chkLegend);
    row->addWidget(chkEffect3D);
    CmdStart = new QPushButton(SSPanel1);
    CmdStart->setObjectName(QStringLiteral("CmdStart"));
    row->addWidget(CmdStart);
    row->addStretch(1);
    SSPanel1->installEventFilter(this);
    // These two carry a Tag with their status text, which eventFilter shows when the mouse enters.
    // RibWizard gets no Tag and needs no filter.
    for (QWidget* w : {static_cast<QWidget*>(ribIstogramma), static_cast<QWidget*>(ribTorta)})
        w->installEventFilter(this);
    for (QToolButton* b : btn)
        b->installEventFilter(this);
    return SSPanel1;
}

// The options listen to clicked, not toggled, because setChecked from showOptions does not emit
// clicked. Otherwise showing the state could be taken for a new choice by the user.
void frmStatistic::connectOptions()
{
    for (int i = 0; i < int(btn.size()); ++i)
        connect(btn[size_t(i)], &QToolButton::clicked, this, [this, i] { btn_Click(i); });
    connect(btnActiveFilter, &QToolButton::clicked, this, [this] {
        // A change of the filter comes back through NotifyFilterChanged.
        modSlotGuard::Reported([this] {
            frmActiveFilter::Instance().SelectFilter();
            frmActiveFilter::Instance().SetActiveFilterButton(btnActiveFilter);
        });
    });
    // The click has already changed the button's own check mark. optionChanged then sets the marks
    // again from m_options, so the options have the last word on which ribbon is down.
    connect(ribIstogramma, &QToolButton::clicked, this,
            [this] { optionChanged([](StatisticChartOptions& o) { o.pressRibbon(Ribbon::Bar); }); });
    connect(ribTorta, &QToolButton::clicked, this,
            [this] { optionChanged([](StatisticChartOptions& o) { o.pressRibbon(Ribbon::Pie); }); });
    connect(ChkVisualizza[0], &QCheckBox::clicked, this,
            [this](bool on) { optionChanged([on](StatisticChartOptions& o) { o.setValueLabels(on); }); });
    connect(ChkVisualizza[1], &QCheckBox::clicked, this,
            [this](bool on) { optionChanged([on](StatisticChartOptions& o) { o.setPercentLabels(on); }); });
    connect(ChkVisualizza[2], &QCheckBox::clicked, this,
            [this](bool on) { optionChanged([on](StatisticChartOptions& o) { o.setLabelLines(on); }); });
    connect(chkLegend, &QCheckBox::clicked, this,
            [this](bool on) { optionChanged([on](StatisticChartOptions& o) { o.setLegend(on); }); });
    connect(chkEffect3D, &QCheckBox::clicked, this,
            [this](bool on) { optionChanged([on](StatisticChartOptions& o) { o.setEffect3D(on); }); });
    connect(CmdStart, &QPushButton::clicked, this, &frmStatistic::CmdStart_Click);
    // The timer is only connected here; CmdStart_Click starts it and stopRotation stops it.
    connect(m_rotationTimer, &QTimer::timeout, this, &frmStatistic::RotateStep);
    // After the painting has finished: the chart may be drawn anew then.
    connect(VtChart1, &StatisticChartView::donePainting, this, &frmStatistic::VtChart1_DonePainting,
            Qt::QueuedConnection);
}

// Can be called again at a change of language, as it only replaces texts. The position in
// kButtonTexts is the index of the button: btn[2] gets text 506 and btn[3] text 502. Each text is
// kept twice, as the tool tip and as the Tag that eventFilter sends to the status bar.
void frmStatistic::RefreshLanguage()
{
    setWindowTitle(LoadText(kTextCaption));
    for (int i = 0; i < int(btn.size()); ++i) {
        const QString text = LoadText(kButtonTexts[i]);
        btn[size_t(i)]->setProperty("Tag", text);
        btn[size_t(i)]->setToolTip(text);
    }
    chkLegend->setText(LoadText(kTextLegend));
    chkEffect3D->setText(LoadText(kText3D));
    CmdStart->setText(LoadText(kTextRotation));
    ribTorta->setProperty("Tag", LoadText(kTextPie));
    ribIstogramma->setProperty("Tag", LoadText(kTextBar));
    ribTorta->setToolTip(LoadText(kTextPie));
    ribIstogramma->setToolTip(LoadText(kTextBar));
    for (int i = 0; i < 3; ++i)
        ChkVisualizza[size_t(i)]->setText(LoadText(kLabelTexts[i]));
}

// Makes the dialog at the first call and returns the same one afterwards. The inputs, the area
// lists and the session's choice are thus read here only once; later choices reach the dialog
// through Choose. Being a child of this window, it cannot outlive it.
frmChooseStat* frmStatistic::chooser()
{
    if (!m_chooser) {
        QList<ChooserArea> nielsen, regions;
        modSlotGuard::Reported([&] {
            localdb::Database& db = ProgramState::instance().localDatabase();
            nielsen = LoadChooserAreas(db, 3);
            regions = LoadChooserAreas(db, 4);
        });
        m_chooser = new frmChooseStat(modStatisticInputs::CurrentInputs(), nielsen, regions, m_session.choice, this);
    }
    return m_chooser;
}

// m_unloaded is tested twice. The first showing is a queued call that may arrive after the window
// was closed, and the modal dialog runs its own event loop, in which the window may be closed
// before Choose returns. Without the second test a closed window would compute and activate
// itself.
void frmStatistic::ShowChooser()
{
    if (m_unloaded)
        return;
    const ChooseStatResult r = chooser()->Choose(m_session.choice);
    if (m_unloaded)
        return;
    if (r.action == ChooseStatResult::Continue) {
        m_session.choice = r.choice;
        BuildStatistic();
    } else {
        // Undo keeps the session's choice. The session is told whether the filter changed during
        // the showing and returns whether there is a result to show anew; false leaves table and
        // chart as they are.
        compute([this, &r](localdb::Database& db, const StatisticInputs& in) {
            return m_session.undo(r.filterChanged, db, in);
        });
    }
    modFormRegistry::ActivateForm(kFormName);
}

// Computes the session's current choice, so a new choice has to be stored in m_session before the
// call. Returning true makes compute show the result after each build.
void frmStatistic::BuildStatistic()
{
    compute([this](localdb::Database& db, const StatisticInputs& in) {
        m_session.build(db, in);
        return true;
    });
}

void frmStatistic::NotifyFilterChanged()
{
    // Tests the pointer instead of calling chooser(), which would create the dialog just to ask
    // whether it is visible. The session gets the answer because a change made from the open
    // dialog is also reported later, as filterChanged, when the dialog ends.
    const bool chooserShown = m_chooser && m_chooser->isVisible();
    compute([this, chooserShown](localdb::Database& db, const StatisticInputs& in) {
        return m_session.notifyFilterChanged(chooserShown, db, in);
    });
}

// The common frame of the computations. The turn ends first, so that no timer step draws while the
// figures are replaced and the panels are usable again afterwards. The chart stays hidden until
// the new figures are in place. The computation returns whether the result must be shown; a
// standard exception is reported and counts as a change, so old figures do not stay on the screen
// beside an error.
void frmStatistic::compute(const Computation& computation)
{
    stopRotation();
    VtChart1->hide();
    modWinUtil::ShowHourglass();
    bool changed = false;
    try {
        changed = computation(ProgramState::instance().localDatabase(), modStatisticInputs::CurrentInputs());
    } catch (const std::exception& e) {
        changed = true; // the figures were emptied
        modStandard::ShowErrors(true, e);
    }
    if (changed)
        ShowStatisticResult();
    VtChart1->show();
    modWinUtil::ResetPointer();
}

// Passes one result to both views, so table and chart agree. The options must learn whether there
// are figures before showOptions and drawChart read them, and the chart needs its figures before
// it gets its look. Title and footnote are not part of the result; they come from the session's
// choice.
void frmStatistic::ShowStatisticResult()
{
    const StatisticResult& result = m_session.result();
    StatisticChartFigures figures = StatisticChartFigures::FromResult(result);
    figures.title = m_session.choice.statisticName;
    figures.footnote = m_session.choice.areaName;
    m_model->setResult(result);
    TDBGrid1->resizeColumnsToContents();
    m_options.showResult(!result.isEmpty());
    VtChart1->setFigures(figures);
    showOptions();
    drawChart();
}

// Copies the state of m_options to the controls and never the other way round. Signals are blocked
// meanwhile, so that setting a control does not act as an input, and are released again at the
// end.
void frmStatistic::showOptions()
{
    const QList<QAbstractButton*> controls = {ribIstogramma,    ribTorta,         RibWizard, ChkVisualizza[0],
                                              ChkVisualizza[1], ChkVisualizza[2], chkLegend, chkEffect3D};
    for (QAbstractButton* c : controls)
        c->blockSignals(true);
    switch (m_options.ribbon()) {
    case Ribbon::Bar:
        ribIstogramma->setChecked(true);
        break;
    case Ribbon::Pie:
        ribTorta->setChecked(true);
        break;
    default:
        RibWizard->setChecked(true);
        break;
    }
    // The order must match ChkVisualizza and the connections made for it. For i = 1 the percentage
    // box sets ChkVisualizza[1], whose click calls setPercentLabels.
    const StatisticChartOptions::Box* boxes[] = {&m_options.valuesBox(), &m_options.percentBox(),
                                                 &m_options.linesBox()};
    for (int i = 0; i < 3; ++i) {
        ChkVisualizza[size_t(i)]->setChecked(boxes[i]->ticked);
        ChkVisualizza[size_t(i)]->setEnabled(boxes[i]->enabled);
    }
    chkLegend->setChecked(m_options.legendBox());
    chkEffect3D->setChecked(m_options.effect3DBox().ticked);
    chkEffect3D->setEnabled(m_options.effect3DBox().enabled);
    for (QAbstractButton* c : controls)
        c->blockSignals(false);
}

void frmStatistic::drawChart() { VtChart1->setLook(m_options.look(), m_options.rotating()); }

// The route for a change of the chart's look. The controls are refreshed as a whole, since one
// change may alter the tick or the enabled state of other boxes, and the chart is drawn last with
// the complete set of options.
void frmStatistic::optionChanged(const std::function<void(StatisticChartOptions&)>& change)
{
    change(m_options);
    showOptions();
    drawChart();
}

// Arrives through the event queue, so the window may have been unloaded since the painting. The
// controls are brought up to date in either case, but the chart is drawn again only when
// afterPaint asks for it; drawing unconditionally would let one painting start the next without
// end.
void frmStatistic::VtChart1_DonePainting()
{
    if (m_unloaded)
        return;
    const bool redraw = m_options.afterPaint();
    showOptions();
    if (redraw)
        drawChart();
}

// The index is the position in btn. The actions run inside Reported, which is also where an error
// thrown by PrintChart passes. After UnloadForm in case 0 nothing here uses the window any more.
void frmStatistic::btn_Click(int index)
{
    modSlotGuard::Reported([&] {
        switch (index) {
        case 0:
            modFormUtility::UnloadForm(this);
            break;
        case 1:
            printChart();
            break;
        case 2:
            exportTable();
            break;
        case 3:
            openChartSettings();
            break;
        case 4:
            toggleTable();
            break;
        case 5:
            ShowChooser();
            break;
        default:
            break;
        }
    });
}

void frmStatistic::printChart()
{
    // The dialog works on the member printer, so the printer and settings chosen stay for the next
    // print. The constructor has set it to landscape.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    modWinUtil::ShowHourglass();
    PrintChart(m_printer);
    modWinUtil::ResetPointer();
}

void frmStatistic::PrintChart(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::Error(kPrinterError, QStringLiteral("Printer error"), kFormName);
    // Once begin has succeeded, the viewport covers the printer's drawing area in its own pixels,
    // so the chart is laid out for the page and not for its size on the screen.
    VtChart1->render(painter, QRectF(painter.viewport()));
    painter.end();
}

void frmStatistic::exportTable()
{
    // Nothing to export before a statistic, or from an empty one.
    if (!m_session.started() || m_session.result().isEmpty())
        return;
    const QString exportName = QStringLiteral("frmExport");
    QWidget* dialog = modFormRegistry::FormInstance(exportName);
    if (!dialog)
        return;
    // The dialog receives pointers to the live table and model, not copies of the rows. They are
    // wrapped as QObject*, the type under which the property must be read. All three properties
    // have to be set before the dialog is shown.
    dialog->setProperty("objTDBGrid", QVariant::fromValue<QObject*>(TDBGrid1));
    dialog->setProperty("objRowModel", QVariant::fromValue<QObject*>(m_model));
    dialog->setProperty("strTableName", QStringLiteral("EXPORT"));
    modFormRegistry::ShowFormModal(exportName);
}

void frmStatistic::openChartSettings()
{
    frmChartSettings dialog(VtChart1->figures(), m_options.look(), this);
    // Without a choice nothing changes. With one, type, palette and legend go into a single
    // optionChanged, so the chart is given its new look once and not three times.
    if (const auto choice = dialog.Choose()) {
        optionChanged([&](StatisticChartOptions& o) {
            o.setChartType(choice->type);
            o.setPalette(choice->palette);
            o.setLegend(choice->legend);
        });
    }
}

// In pixels. value(1) yields 0 should there be no second pane, where an index would be out of
// range.
int frmStatistic::tablePaneSize() const { return SSSplitter1->sizes().value(1); }

void frmStatistic::toggleTable()
{
    QList<int> sizes = SSSplitter1->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // At 15 twips to the pixel the limit is about 6.7 pixels, the small size 3.3 and the open size
    // 267. The small size must stay below the limit, or the next press would shrink the pane again
    // instead of opening it.
    const int table =
        tablePaneSize() < modTwips::px(kTableLimit) ? modTwips::px(kTableOpen) : modTwips::px(kTableSmall);
    // The sum of both panes is kept: of 600 pixels, an open table takes 267 and the chart 333.
    // With only 200 in all the difference would be -67, which is raised to 0; the splitter then
    // applies the minimum heights.
    SSSplitter1->setSizes({std::max(0, total - table), table});
}

// A second start during a turn is ignored before startRotation is reached, and startRotation is
// told whether there are figures to turn. Only after it agrees are the panels disabled and the
// keys caught, so a refusal leaves the window as it was.
void frmStatistic::CmdStart_Click()
{
    if (m_options.rotating() || !m_options.startRotation(m_session.started() && !m_session.result().isEmpty()))
        return;
    SSPanel1->setEnabled(false);
    SSPanel3->setEnabled(false);
    // Every key of the window comes here first while the chart turns.
    qApp->installEventFilter(this);
    // CmdStart lies in the panel just disabled and cannot keep the focus. The chart takes it, so
    // that Escape still arrives at a widget of this window.
    VtChart1->setFocus();
    // The first step is taken at once; the timer would bring it only after its interval.
    RotateStep();
    m_rotationTimer->start();
}

void frmStatistic::RotateStep()
{
    // A step that comes after the turn has ended or the window was unloaded must not draw.
    if (!m_options.rotating() || m_unloaded)
        return;
    m_options.rotateStep();
    drawChart();
}

// May be called at any time and does nothing without a turn. The options leave the turn first, so
// drawChart passes rotating as false. An unloaded window stops there, with its controls left
// alone.
void frmStatistic::stopRotation()
{
    if (!m_options.rotating())
        return;
    m_options.stopRotation();
    m_rotationTimer->stop();
    // Removes the application-wide filter only. Those on the panels, buttons and chart remain, and
    // the status texts with them.
    qApp->removeEventFilter(this);
    if (m_unloaded)
        return;
    drawChart();
    // The panels must be enabled before CmdStart gets the focus, as a disabled widget cannot take
    // it.
    SSPanel1->setEnabled(true);
    SSPanel3->setEnabled(true);
    CmdStart->setFocus();
}

// Does two jobs: it swallows keys during a turn and feeds the status bar when the mouse enters a
// control. Events other than those keys go on to their receiver.
bool frmStatistic::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (m_options.rotating() &&
        (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)) {
        auto* target = qobject_cast<QWidget*>(watched);
        // The filter on the application sees the events of the whole program, so keys for other
        // windows must pass. isAncestorOf holds only within one window, which leaves out dialogs
        // that are children of this one.
        if (target && (target == this || isAncestorOf(target))) {
            if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                stopRotation();
            return true; // no key reaches the controls while the chart turns
        }
    }
    // The panels and the chart clear the status text; a control with a Tag shows it. Moving from a
    // button to the bare panel therefore removes the button's text.
    if (type == QEvent::Enter) {
        if (watched == SSPanel1 || watched == SSPanel3 || watched == VtChart1)
            modStandard::SetStatusText(QString());
        else if (watched->property("Tag").isValid())
            modStandard::SetStatusText(watched->property("Tag").toString());
    }
    return QWidget::eventFilter(watched, event);
}

void frmStatistic::showEvent(QShowEvent* event)
{
    // A window can be shown many times. The two flags below let the watching of the activation and
    // the first layout happen once each; without the first flag each showing would add another
    // connection.
    QWidget::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (area && !m_activationWatched) {
        m_activationWatched = true;
        // Another child window becoming active counts, not a dialog over the program.
        connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* activated) {
            if (!m_unloaded && activated)
                setActive(activated == sub);
        });
        // Set directly, because this window may have become active before the signal was
        // connected.
        setActive(true);
    }
    if (!m_loaded) {
        m_loaded = true;
        if (area)
            sub->resize(area->viewport()->size());
        // The window opens with the table shut (its pane of 10 twips is less than
        // a pixel) and the chart filling it.
        SSSplitter1->setSizes({SSSplitter1->height(), 0});
        // The load ends with the chooser, once the window is on the screen.
        QMetaObject::invokeMethod(this, &frmStatistic::ShowChooser, Qt::QueuedConnection);
    }
}

// While the statistics window is the active child, the main window's banner
// gives its room to the chart.
void frmStatistic::setActive(bool active)
{
    // The main window may be missing, in which case there is no banner to switch.
    if (frmMain* main = frmMain::Instance())
        main->SSPanelTop->setVisible(!active);
}

void frmStatistic::closeEvent(QCloseEvent* event)
{
    // Must come before unload: afterwards m_unloaded would make stopRotation skip the drawing and
    // the enabling of the panels. Accepting the event lets WA_DeleteOnClose delete the window.
    stopRotation();
    unload();
    event->accept();
}

void frmStatistic::unload()
{
    if (m_unloaded)
        return;
    modWinUtil::ShowHourglass();
    // Set before hiding. Hiding may make another child window active, and the activation handler,
    // like the queued calls, then finds the flag and does nothing. A second call of unload ends at
    // the same flag.
    m_unloaded = true;
    hide();
    if (frmMain* main = frmMain::Instance())
        main->SSPanelTop->setVisible(true);
    // Deleted now rather than with the window, so the dialog is gone as soon as the window is
    // unloaded. Deleting null does nothing if it was never made.
    delete m_chooser;
    modStandard::BringMainToFront();
    modWinUtil::ResetPointer();
}

// Makes both forms available by name. Registering creates neither: the functions given here run
// when a form is asked for.
void RegisterStatistics()
{
    modFormRegistry::RegisterForm(kFormName, modFormRegistry::FormKind::Child, [] { return new frmStatistic; });
    // The chooser belongs to the statistics window.
    modFormRegistry::RegisterForm(kChooserName, modFormRegistry::FormKind::Dialog, []() -> QWidget* {
        // The dialog is obtained through its window, so both share one instance and one owner. If
        // no statistics window is returned, the result is null.
        auto* window = qobject_cast<frmStatistic*>(modFormRegistry::FormInstance(kFormName));
        return window ? window->chooser() : nullptr;
    });
}
