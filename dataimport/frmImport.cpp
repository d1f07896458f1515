/*
 * Collects the options for an import from the server, runs it on the GUI thread and shows each
 * step's state and time. cmdStartImport_Click passes this window, the options and the session to
 * RunServerRefresh, which returns only when the import has ended. Meanwhile the window serves the
 * run: it asks for the login and the parts, redraws the step list from m_panel and lets waiting
 * events in. Because of those events Undo, Esc and the close box work during a run, and m_running
 * tells them to request a stop instead of closing. A window does one run: the start button is
 * hidden at the start and not shown again.
 */
#include "frmImport.h"

#include "frmImportParam.h"
#include "frmLogin.h"
#include "modFormUtility.h"
#include "modMain.h"
#include "modParam.h"
#include "modSlotGuard.h"
#include "modStandard.h"
#include "modWinUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const refresh::SystemClock systemClock;
// Not null at any time, since SetClock turns a null into the system clock. The constructor can
// therefore dereference it without a test.
const refresh::Clock* currentClock = &systemClock;

// The two step pictures: a yellow rectangle while a step runs, a green check mark
// when it is done.
QPixmap StepImage(bool done)
{
    QPixmap pixmap(32, 22);
    // A new pixmap has undefined contents, so it is cleared before the shape is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (!done) {
        p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
        p.setBrush(QColor(0xff, 0xd8, 0x00));
        p.drawRect(4, 4, 24, 14);
    } else {
        p.setPen(QPen(QColor(0x00, 0x90, 0x20), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygon({QPoint(7, 11), QPoint(13, 17), QPoint(25, 4)}));
    }
    return pixmap;
}

const QString StopQuestion = QStringLiteral("Stop Import Routine ?\r\nThe local database will stay unchanged !");

} // namespace

// A window takes its clock when it is constructed, so a change affects only windows made
// afterwards. The clock stays the caller's; nothing here deletes it.
const refresh::Clock* frmImport::SetClock(const refresh::Clock* clock)
{
    // The system clock is reported as nullptr, the same value that selects it, so handing the
    // result back to SetClock restores the earlier state.
    const refresh::Clock* before = currentClock == &systemClock ? nullptr : currentClock;
    currentClock = clock ? clock : &systemClock;
    return before;
}

frmImport::frmImport(QWidget* parent) : QDialog(parent), m_panel(*currentClock, this)
{
    setObjectName(QStringLiteral("frmImport"));
    // Kept apart from the title because Timer1_Timer appends the elapsed time to it again at each
    // tick.
    m_baseCaption = QStringLiteral("IMPORT FROM ") + modMain::ServerDSN;
    setWindowTitle(m_baseCaption);

    SSTab1 = new QTabWidget(this);
    SSTab1->addTab(buildOptionsTab(), QStringLiteral("Import Options"));
    SSTab1->addTab(buildStatusTab(), QStringLiteral("Import Status"));
    cmdStartImport = new QPushButton(QStringLiteral("Start &Import"), this);
    cmdUndo = new QPushButton(QStringLiteral("&Undo"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    // OK takes the place of the other two buttons once a run has ended.
    cmdOK->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdStartImport);
    buttons->addWidget(cmdUndo);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmImport::Timer1_Timer);
    connect(cmdStartImport, &QPushButton::clicked, this,
            [this] { modSlotGuard::Reported([this] { cmdStartImport_Click(); }); });
    connect(cmdUndo, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdUndo_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { modSlotGuard::Reported([this] { cmdOK_Click(); }); });

    SSTab1->setCurrentIndex(0);
    resize(640, 560);
    modFormUtility::CenterForm(this);
}

frmImport::~frmImport()
{
    // Covers a window that goes away without a run. After a completed run this is a second call,
    // as cmdStartImport_Click has already closed the connection.
    m_session.CloseServerConnection();
}

QWidget* frmImport::buildOptionsTab()
{
    // Made without a parent; addTab in the constructor gives it to the tab widget, which then owns
    // it.
    auto* tab = new QWidget;
    chkInteractive = new QCheckBox(QStringLiteral("Interactive Import"), tab);

    auto* period = new QGroupBox(QStringLiteral("SELLOUT PERIOD"), tab);
    cmbPeriod = new QComboBox(period);
    cmbPeriod->addItems({QStringLiteral("CURRENT FISCAL YEAR"), QStringLiteral("CURRENT AND PREVIOUS FISCAL YEAR")});
    cmbPeriod->setCurrentIndex(0);
    (new QVBoxLayout(period))->addWidget(cmbPeriod);

    auto* detail = new QGroupBox(QStringLiteral("SELLOUT PRODUCTS DETAIL"), tab);
    auto* detailLayout = new QVBoxLayout(detail);
    // The order is the meaning: a button's position is the detail number, both in the stored
    // parameter and in what options() returns, from 0 for the group to 4 for the code.
    const char* names[] = {"PRODUCT GROUP", "PRODUCT LINE", "PRODUCT FAMILY", "PRODUCT SUBFAMILY", "PRODUCT CODE"};
    for (int i = 0; i < 5; ++i) {
        OptDetail[i] = new QRadioButton(QLatin1String(names[i]), detail);
        detailLayout->addWidget(OptDetail[i]);
    }
    // A stored value outside 0 to 4 marks no button; options() then falls back to 4.
    const int productDetail = modParam::ProductDetail();
    if (productDetail >= 0 && productDetail < 5)
        OptDetail[productDetail]->setChecked(true);

    auto* currency = new QGroupBox(QStringLiteral("SELLOUT CURRENCY"), tab);
    cmbCurrency = new QComboBox(currency);
    cmbCurrency->addItems({QStringLiteral("US DOLLAR"), QStringLiteral("LOCAL CURRENCY")});
    // Clamps the stored value to the two entries: -1 selects US DOLLAR, 3 selects LOCAL CURRENCY.
    cmbCurrency->setCurrentIndex(qBound(0, modParam::Currency(), 1));
    // The stored currency cannot be changed where the local one is not offered.
    cmbCurrency->setEnabled(modParam::EnableLCY());
    (new QVBoxLayout(currency))->addWidget(cmbCurrency);

    Label16 = new QLabel(QStringLiteral("TO IMPROVE SOFTWARE ELABORATION PERFORMANCE CHOOSE LESS DETAILED SELLOUT "
                                        "DATAS ( LAST FISCAL YEAR AND PRODUCT LINE DETAIL )\r\nIF YOU PREFER "
                                        "INTERACTION IN LONG TIME IMPORT SET THIS CHECK"),
                         tab);
    Label16->setWordWrap(true);

    auto* grid = new QGridLayout(tab);
    grid->addWidget(period, 0, 0);
    grid->addWidget(currency, 1, 0);
    grid->addWidget(detail, 0, 1, 2, 1);
    grid->addWidget(Label16, 2, 0, 1, 2);
    grid->addWidget(chkInteractive, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return tab;
}

QWidget* frmImport::buildStatusTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    auto* header1 = new QLabel(QStringLiteral("STEP DESCRIPTION"), tab);
    auto* header2 = new QLabel(QStringLiteral("TIME USED"), tab);
    QFont bold = header1->font();
    bold.setBold(true);
    header1->setFont(bold);
    header2->setFont(bold);
    grid->addWidget(header1, 0, 1);
    grid->addWidget(header2, 0, 2);
    // Row 0 holds the headings, so step i sits in row i + 1 and the progress line and bar follow
    // at StepCount + 1 and StepCount + 2.
    for (int i = 0; i < refresh::StepCount; ++i) {
        imgStep[i] = new QLabel(tab);
        // The size of StepImage's pictures, fixed so that the rows do not shift when a picture is
        // set or cleared.
        imgStep[i]->setFixedSize(32, 22);
        lblStepName[i] = new QLabel(refresh::StepNames().at(i), tab);
        lblStep[i] = new QLabel(QStringLiteral("00:00"), tab);
        grid->addWidget(imgStep[i], i + 1, 0);
        grid->addWidget(lblStepName[i], i + 1, 1);
        grid->addWidget(lblStep[i], i + 1, 2);
    }
    lblStepDescr = new QLabel(tab);
    prgStep = new QProgressBar(tab);
    prgStep->setRange(0, 100);
    // Both stay hidden until panelChanged finds that the panel has progress to show.
    lblStepDescr->hide();
    prgStep->hide();
    grid->addWidget(lblStepDescr, refresh::StepCount + 1, 0, 1, 3);
    grid->addWidget(prgStep, refresh::StepCount + 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(refresh::StepCount + 3, 1);
    return tab;
}

refresh::RefreshOptions frmImport::options() const
{
    refresh::RefreshOptions o;
    o.interactive = chkInteractive->isChecked();
    // Stands when no button is marked: the finest detail, PRODUCT CODE.
    o.detail = 4;
    for (int i = 0; i < 5; ++i)
        if (OptDetail[i]->isChecked()) {
            o.detail = i;
            break;
        }
    // List positions are passed on as they are: period 0 is the current fiscal year and 1 adds the
    // previous one; currency 0 is US dollar and 1 local. Reordering the lists would change what is
    // imported.
    o.period = cmbPeriod->currentIndex();
    o.currency = cmbCurrency->currentIndex();
    return o;
}

void frmImport::cmdStartImport_Click()
{
    cmdOK->hide();
    cmdStartImport->hide();
    SSTab1->setCurrentIndex(1);
    m_panel.start();
    Timer1->start();
    // Set before the run, because a click or a close served during it must already find the flag.
    m_running = true;
    const refresh::RefreshTargets targets = refresh::RefreshTargets::FromProgram();
    m_result = refresh::RunServerRefresh(*this, options(), targets, m_session);
    // Cleared before the message, so that from here on a close really closes the window instead of
    // asking for a stop.
    m_running = false;
    if (const QString message = refresh::ResultMessage(m_result); !message.isEmpty())
        modStandard::ShowUserMessage(message, refresh::ResultStyle(m_result));
    m_session.CloseServerConnection();
    Timer1->stop();
    cmdUndo->hide();
    cmdOK->show();
    // Without a result to look at, or when the user tried to close during the run, the window goes
    // by itself. Otherwise it stays with the step times until OK is pressed.
    if (m_result == refresh::Locked || m_result == refresh::Abandoned || m_closeAfterRun)
        accept();
}

void frmImport::cmdUndo_Click()
{
    // The button has two meanings. While the start button is still showing, nothing has begun and
    // the window simply closes; later it asks whether to stop.
    if (!m_running && cmdStartImport->isVisible()) {
        QDialog::reject();
        return;
    }
    // During a run this box opens inside the run's own event handling, so the import waits until
    // it is answered. No is the default, and only Yes requests the stop.
    if (modStandard::ShowUserMessage(StopQuestion, modStandard::vbYesNo | modStandard::vbQuestion
                                                       | modStandard::vbDefaultButton2)
        == modStandard::vbYes)
        m_stopRequested = true;
}

void frmImport::cmdOK_Click()
{
    modWinUtil::ShowHourglass();
    // The method is looked up by name at run time, so the spelling must match the main window's
    // exactly; the compiler cannot check it. Without a main window the step is skipped.
    if (QWidget* main = modFormUtility::FindForm(QStringLiteral("frmMain")))
        QMetaObject::invokeMethod(main, "RefresButtonStatus");
    modWinUtil::ResetPointer();
    accept();
}

void frmImport::Timer1_Timer()
{
    // During a run the timer fires only when events are served, so the title may lag behind in a
    // long step. The next tick corrects it, as the time is read anew.
    setWindowTitle(m_baseCaption + QStringLiteral(" - ") + m_panel.elapsed());
}

// Esc or the close box: before a run the window closes; during a run it counts as a
// stop and the window closes when the run has ended.
void frmImport::reject()
{
    // Unlike Undo, this asks no question. Returning without closing matters because
    // cmdStartImport_Click is still on the stack; it reads m_closeAfterRun when the run is over.
    if (m_running) {
        m_stopRequested = true;
        m_closeAfterRun = true;
        return;
    }
    QDialog::reject();
}

void frmImport::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        // The event must be refused here, or the window would close under the running import.
        // reject() then notes the stop.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

bool frmImport::login(modNV::ServerSession& session)
{
    // The hourglass would otherwise stay over the login window, where the user has to type and
    // click.
    modWinUtil::ResetPointer();
    frmLogin dialog(session, this);
    dialog.exec();
    // Success is read from the dialog itself and not from the code exec() returns.
    return dialog.LoginSucceeded();
}

std::optional<refresh::PartFlags> frmImport::chooseParts(const refresh::PartChoice& choice)
{
    return frmImportParam::Choose(choice, this);
}

void frmImport::hideMainWindow()
{
    if (QWidget* main = modFormUtility::FindForm(QStringLiteral("frmMain")))
        main->hide();
}

void frmImport::panelChanged()
{
    // Drawn once, at the first call. They cannot be globals of the file, since a QPixmap needs the
    // application object to exist first.
    static const QPixmap running = StepImage(false), done = StepImage(true);
    // Each call redraws all steps from m_panel and keeps no record of what changed, so a skipped
    // or repeated call does no harm.
    for (int i = 0; i < refresh::StepCount; ++i) {
        const refresh::StepPanel::Slot& s = m_panel.slot(i);
        lblStepName[i]->setStyleSheet(s.grey ? QStringLiteral("color: #808080") : QStringLiteral("color: #000000"));
        lblStep[i]->setText(s.time);
        switch (s.look) {
        case refresh::StepPanel::Look::Running:
            imgStep[i]->setPixmap(running);
            break;
        case refresh::StepPanel::Look::Done:
            imgStep[i]->setPixmap(done);
            break;
        // A step neither running nor done shows no picture, which also wipes one left from before.
        default:
            imgStep[i]->clear();
            break;
        }
    }
    lblStepDescr->setVisible(m_panel.progressVisible());
    prgStep->setVisible(m_panel.progressVisible());
    lblStepDescr->setText(m_panel.progressDescription());
    if (prgStep->value() != m_panel.progress())
        prgStep->setValue(m_panel.progress());
    // Paints at once: the import holds the thread, and an ordinary update would wait until events
    // are next served.
    repaint();
}

void frmImport::serveEvents()
{
    // Here clicks, Esc, the close box and Timer1 get their turn during a run. Their handlers
    // therefore run inside RunServerRefresh and must not destroy this window.
    QApplication::processEvents();
}
