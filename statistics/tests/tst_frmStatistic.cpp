// The statistics window as a user reaches it: from the main window's button,
// through the chooser, to the table and the chart; the filter changed from the
// filter window and from the chooser; the chart's options and settings; the
// rotation; printing; the export hand-off; a failing statistic.
#include "StatisticChartView.h"
#include "StatisticTableModel.h"
#include "StatisticWindowFixture.h"
#include "TestState.h"
#include "TreeNodesView.h"
#include "frmActiveFilter.h"
#include "frmChartSettings.h"
#include "frmChooseStat.h"
#include "frmMain.h"
#include "frmStatistic.h"
#include "modFormUtility.h"
#include "modResource.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace modStatisticChart;

namespace {

// The filter window opened, the item selected and Continue pressed.
void ChangeFilter(const QString& itemKey)
{
    // A zero timer fires at the next turn of an event loop, which is the one the filter window
    // runs once it is open. Callers therefore call ChangeFilter first and open the window
    // afterwards; the other way round, nothing would press Continue.
    QTimer::singleShot(0, [itemKey] {
        // A captured value is const inside the lambda, so AddNode is given a local copy that may
        // be modified.
        QString key = itemKey;
        frmActiveFilter::Instance().Trees().Editor().AddNode(key);
        frmActiveFilter::Instance().cmdFilter_Click(frmActiveFilter::cmdContinue);
    });
}

} // namespace

TEST_F(StatisticWindowTest, TheStatisticsButtonOpensTheWindowWithTheChooserAndUndoLeavesItEmpty)
{
    // The chooser comes up by itself with the window. Undo at this point closes only the chooser:
    // the window stays, with no statistic started and no rows.
    frmStatistic* w = open([](frmChooseStat* c) {
        EXPECT_EQ(c->windowTitle(), modResource::LoadText(301));
        EXPECT_EQ(c->cmbStatistics->currentIndex(), 0);
        EXPECT_TRUE(c->optDimension[1]->isChecked()) << "value";
        for (QCheckBox* box : c->chkGroup)
            EXPECT_FALSE(box->isChecked());
        c->cmdUndo_Click();
    });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), modResource::LoadText(505));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())) << "a child window of the main window";
    EXPECT_FALSE(w->session().started());
    EXPECT_EQ(w->tableModel()->rowCount(), 0);
    EXPECT_FALSE(main->SSPanelTop->isVisible()) << "the banner gives its room while the window is active";
    EXPECT_EQ(w->tablePaneSize(), 0) << "the table starts shut";

    // Button 5 offers the chooser again; Continue computes.
    chooseByRegion(w);
    EXPECT_TRUE(w->session().started());
    EXPECT_EQ(TableRows(w), (QStringList{"Piemonte|85.00", "Lombardia|75.00", "Campania|50.00"}));
}

TEST_F(StatisticWindowTest, ContinueShowsTheFiguresAsTableAndBarChart)
{
    // The region stays the row and the year becomes a column, headed by its prefix and value: "Y
    // 2024".
    frmStatistic* w = openByRegion(2); // by region and year
    ASSERT_TRUE(w);
    const StatisticTableModel* m = w->tableModel();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Region");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Y 2024");
    // A crosstab keeps the order of the first dimension's codes.
    EXPECT_EQ(TableRows(w), (QStringList{"Piemonte|85.00", "Lombardia|75.00", "Campania|50.00"}));
    EXPECT_EQ(w->options().chartType(), Bar2D);
    EXPECT_TRUE(w->ribIstogramma->isChecked());
    QChart* chart = w->VtChart1->chart2D();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->title(), "SELLOUT");
    // One series for the single year column, with the three regions as its categories.
    EXPECT_EQ(chart->series().size(), 1);
    // The box is set by the painting, from the chart type, so this holds only after the chart has
    // been drawn.
    EXPECT_FALSE(w->ChkVisualizza[1]->isEnabled()) << "no percentages on bars, once painted";
    EXPECT_TRUE(w->VtChart1->isVisible());
}

TEST_F(StatisticWindowTest, AFilterChangedInTheFilterWindowRecomputesWhileTheChooserIsHidden)
{
    frmStatistic* w = openByRegion();
    ASSERT_TRUE(w);
    // Queued before SelectFilter opens the window, so that it runs inside it.
    ChangeFilter(QStringLiteral("GROUP1.Hotel"));
    frmActiveFilter::Instance().SelectFilter();
    Settle();
    // The Hotel customers account for 45 of Piemonte's 85 and 30 of Campania's 50. Lombardia has
    // no such sales, so its row disappears instead of showing zero.
    EXPECT_EQ(TableRows(w), (QStringList{"Piemonte|45.00", "Campania|30.00"}));
}

TEST_F(StatisticWindowTest, AFilterChangedFromTheChooserWaitsForItsUndoOrContinue)
{
    frmStatistic* w = openByRegion();
    ASSERT_TRUE(w);
    // Two changes are made in one visit to the chooser. Undo takes back the group click but not
    // the filter, which was confirmed in its own window, so the figures have to be computed again
    // for the old choice.
    OnModal<frmChooseStat>([](frmChooseStat* c) {
        c->chkGroup[0]->click(); // a change that Undo takes back
        ChangeFilter(QStringLiteral("GROUP1.Hotel"));
        c->btnActiveFilter_Click();
        // The three rows of the old filter are still there: the new filter is applied when the
        // chooser closes.
        EXPECT_EQ(TableRows(frmStatistic::Instance()).size(), 3) << "not while the chooser is up";
        c->cmdUndo_Click();
    });
    w->btn[5]->click();
    Settle();
    EXPECT_EQ(TableRows(w), (QStringList{"Piemonte|45.00", "Campania|30.00"})) << "the choice in force, new filter";
    EXPECT_TRUE(w->chooser()->chkGroup[0]->isChecked()) << "the controls put back";

    // Undo without a change of the filter computes nothing.
    db->exec(QStringLiteral("UPDATE tSellout SET fValue = fValue * 2"));
    OnModal<frmChooseStat>([](frmChooseStat* c) { c->cmdUndo_Click(); });
    w->btn[5]->click();
    Settle();
    EXPECT_EQ(TableRows(w), (QStringList{"Piemonte|45.00", "Campania|30.00"}));
}

TEST_F(StatisticWindowTest, APieWithValuesAndPercentagesThenItsThreeDTwin)
{
    frmStatistic* w = openByRegion();
    ASSERT_TRUE(w);
    w->ribTorta->click();
    // The percentage box is enabled by painting the pie; without this wait the click on it below
    // would have no effect.
    Settle();
    EXPECT_EQ(w->options().chartType(), Pie2D);
    ASSERT_TRUE(w->ChkVisualizza[1]->isEnabled());
    w->ChkVisualizza[0]->click();
    w->ChkVisualizza[1]->click();
    Settle();
    // The shares are taken from the total of 210: 85 / 210 = 40.5%, 75 / 210 = 35.7% and 50 / 210
    // = 23.8%.
    EXPECT_EQ(w->VtChart1->labelTexts(), (QStringList{"85 (40.5%)", "75 (35.7%)", "50 (23.8%)"}));
    w->chkEffect3D->click();
    Settle();
    EXPECT_EQ(w->options().chartType(), Pie3D);
    EXPECT_TRUE(w->VtChart1->showsThreeD());
    EXPECT_TRUE(w->ribTorta->isChecked());
    EXPECT_EQ(w->VtChart1->labelTexts().size(), 3);
    // Back to bars: the labels go.
    w->ribIstogramma->click();
    Settle();
    // The 3-D box is still ticked from the pie, so the bars come back in their 3-D form.
    EXPECT_EQ(w->options().chartType(), Bar3D);
    // Bars take no such labels, so painting them unticks both boxes. Otherwise the ticks would
    // promise labels that the chart does not show.
    EXPECT_FALSE(w->ChkVisualizza[0]->isChecked() || w->ChkVisualizza[1]->isChecked());
    EXPECT_TRUE(w->VtChart1->labelTexts().isEmpty());
}

TEST_F(StatisticWindowTest, TheChartSettingsReachTheOtherTypesAndTheControlsFollow)
{
    frmStatistic* w = openByRegion();
    ASSERT_TRUE(w);
    // The controls expected after painting. The doughnut has no 2-D twin, so its 3-D box is
    // disabled; its tick is then not compared, and the last value of that row has no effect.
    const struct {
        int type;
        bool threeDEnabled;
        bool threeDTicked;
    } cases[] = {
        {HorizontalBar2D, true, false}, {Line3D, true, true}, {Doughnut3D, false, true}, {Step2D, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        OnModal<frmChartSettings>([&c](frmChartSettings* d) {
            // The row in the list is the chart type's own number, so the order of the list must
            // follow the type constants.
            d->lstType->setCurrentRow(c.type);
            d->chkLegend->setChecked(true);
            d->cmdOK->click();
        });
        w->btn[3]->click();
        Settle();
        EXPECT_EQ(w->options().chartType(), c.type);
        // This button stands for the types that are neither plain bars nor a pie.
        EXPECT_TRUE(w->RibWizard->isChecked());
        EXPECT_EQ(w->chkEffect3D->isEnabled(), c.threeDEnabled);
        if (c.threeDEnabled) {
            EXPECT_EQ(w->chkEffect3D->isChecked(), c.threeDTicked);
        }
        EXPECT_TRUE(w->chkLegend->isChecked());
    }
    // Undo in the dialog leaves the chart alone.
    OnModal<frmChartSettings>([](frmChartSettings* d) {
        d->lstType->setCurrentRow(Pie2D);
        d->cmdUndo->click();
    });
    w->btn[3]->click();
    Settle();
    // Step2D is the last type confirmed in the loop. The pie selected before Undo must not get
    // through.
    EXPECT_EQ(w->options().chartType(), Step2D);
}

TEST_F(StatisticWindowTest, TheRotationTurnsOnATimerAndEscStopsIt)
{
    frmStatistic* w = open([](frmChooseStat* c) { c->cmdUndo_Click(); });
    ASSERT_TRUE(w);
    // Without a statistic the button is accepted but starts nothing, so no timer is left running
    // on an empty chart.
    w->CmdStart->click();
    EXPECT_FALSE(w->isRotating()) << "nothing to turn without a statistic";

    chooseByRegion(w);
    w->chkEffect3D->click();
    w->CmdStart->click();
    ASSERT_TRUE(w->isRotating());
    EXPECT_TRUE(w->rotationTimer()->isActive());
    // Both panels are locked during the turn, which keeps the options from changing under the
    // moving chart. Every way of stopping has to enable them again.
    EXPECT_FALSE(w->SSPanel1->isEnabled());
    EXPECT_FALSE(w->SSPanel3->isEnabled());
    // The steps are called directly instead of waiting for the timer, so their number is exact: 20
    // steps of 5 degrees give an angle of 100, and past 90 the elevation falls back as 180 - 100 =
    // 80.
    for (int i = 0; i < 20; ++i)
        w->RotateStep();
    EXPECT_EQ(w->VtChart1->look().rotation, 100);
    EXPECT_EQ(w->VtChart1->look().elevation, 80);

    QTest::keyClick(w->VtChart1, Qt::Key_Space);
    EXPECT_TRUE(w->isRotating()) << "other keys are swallowed";
    // Escape is sent to the chart, which handles the keys during the turn. Stopping undoes what
    // the start did: the timer, the two panels and the focus on the start button.
    QTest::keyClick(w->VtChart1, Qt::Key_Escape);
    EXPECT_FALSE(w->isRotating());
    EXPECT_FALSE(w->rotationTimer()->isActive());
    EXPECT_TRUE(w->SSPanel1->isEnabled());
    EXPECT_TRUE(w->SSPanel3->isEnabled());
    EXPECT_EQ(w->window()->focusWidget(), w->CmdStart);
    EXPECT_EQ(w->VtChart1->look().rotation, 100) << "the view stays where it stopped";
}

TEST_F(StatisticWindowTest, ClosingTheWindowWhileTheChartTurnsEndsTheTurnFirst)
{
    // QPointer turns null when its object is destroyed. That is how the unloading is observed
    // here; a plain pointer would be left dangling.
    QPointer<frmStatistic> w = openByRegion();
    ASSERT_TRUE(w);
    w->CmdStart->click();
    ASSERT_TRUE(w->isRotating());
    QPointer<QTimer> timer = w->rotationTimer();
    QPointer<frmChooseStat> chooser = w->chooser();
    // The window's own buttons are disabled while it turns: its close box.
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    // Checked before Settle, while the window may still await its deletion: the timer must already
    // be stopped, or a step could run on a window that is closing.
    EXPECT_FALSE(timer && timer->isActive());
    // Lets the pending deletions happen; the two pointers are only expected to be null afterwards.
    Settle();
    EXPECT_FALSE(w) << "unloaded";
    EXPECT_FALSE(chooser) << "with its chooser";
    EXPECT_TRUE(main->SSPanelTop->isVisible());
    // There is nothing to compare: the key must simply find no handler still tied to the destroyed
    // window.
    QTest::keyClick(main, Qt::Key_Escape); // nothing left to stop
}

TEST_F(StatisticWindowTest, ButtonOnePrintsTheChartThroughThePrintDialog)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    frmStatistic* w = open([](frmChooseStat* c) {
        c->chkGroup[0]->click();
        // This option needs a region code. Code 01 is Piemonte, and under it a single province has
        // sales, hence the one row expected below.
        c->opt[0][4]->click(); // the provinces of one region: the region is the footnote
        c->cmbRegion->setCurrentIndex(c->cmbRegion->findData(QStringLiteral("01")));
        // QComboBox emits activated only when a user picks an item, not for setCurrentIndex, so
        // the signal is sent by hand for the chooser to learn of the region.
        emit c->cmbRegion->activated(c->cmbRegion->currentIndex());
        c->cmdOK_Click();
    });
    ASSERT_TRUE(w);
    ASSERT_EQ(w->tableModel()->rowCount(), 1);
    QTemporaryDir dir;
    // Once as bars (Qt Charts), once as a 3-D pie (drawn by us) with its labels.
    for (const bool pie3D : {false, true}) {
        SCOPED_TRACE(pie3D ? "3-D pie" : "bars");
        if (pie3D) {
            w->ribTorta->click();
            Settle(); // painted as a pie: the percentage box is offered
            w->chkEffect3D->click();
            w->ChkVisualizza[1]->click();
            w->chkLegend->click();
            Settle();
            ASSERT_EQ(w->options().chartType(), Pie3D);
        }
        // A file per round, so that the second round cannot pass on the first one's output.
        const QString pdf = dir.filePath(pie3D ? QStringLiteral("pie.pdf") : QStringLiteral("bars.pdf"));
        // The window's own printer is pointed at a PDF file before the dialog opens; accepting the
        // dialog unchanged then prints there, with no real printer needed.
        w->printer().setOutputFormat(QPrinter::PdfFormat);
        w->printer().setOutputFileName(pdf);
        OnModal<QPrintDialog>([](QPrintDialog* d) { d->accept(); });
        w->btn[1]->click();
        Settle();
        ASSERT_TRUE(QFile::exists(pdf));
        QProcess text;
        // The dash makes pdftotext write to standard output, from where the text is read back.
        text.start(pdftotext, {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(printed.contains(QStringLiteral("SELLOUT"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Piemonte"))) << "the footnote";
        // The only province is the whole pie, so its label is 100.0%. The bars have no
        // percentages; there the short name on the axis is looked for.
        EXPECT_TRUE(printed.contains(pie3D ? QStringLiteral("100.0%") : QStringLiteral("TO")))
            << "the label or the category: Torino's short name";
    }
}

TEST_F(StatisticWindowTest, TheExportIsHandedTheRowsAndTheGridAndLeavesTheMapAlone)
{
    frmStatistic* w = open([](frmChooseStat* c) { c->cmdUndo_Click(); });
    ASSERT_TRUE(w);
    // Without a statistic the export window must not open at all, since there are no rows to hand
    // over.
    w->btn[2]->click();
    EXPECT_EQ(exported().shown, 0) << "no statistic yet";

    chooseByRegion(w, 2);
    QWidget* map = new QWidget; // stands for the map window, which must stay loaded
    // Forms are looked up by object name, so a bare widget with this name counts as the map for
    // IsFormLoaded.
    map->setObjectName(QStringLiteral("frmRegion"));
    w->btn[2]->click();
    EXPECT_EQ(exported().shown, 1);
    EXPECT_EQ(exported().grid, w->TDBGrid1);
    EXPECT_EQ(exported().rowModel, w->tableModel());
    EXPECT_TRUE(exported().recordsetSql.isEmpty()) << "rows, not a statement with parameters";
    EXPECT_EQ(exported().tableName, "EXPORT");
    EXPECT_TRUE(modFormUtility::IsFormLoaded(QStringLiteral("frmRegion")));
    // The widget has no parent, so nothing else would delete it, and it would still count as
    // loaded in later tests.
    delete map;
}

TEST_F(StatisticWindowTest, ButtonFourOpensAndShutsTheTable)
{
    frmStatistic* w = openByRegion();
    ASSERT_TRUE(w);
    w->btn[4]->click();
    // Both states are judged by a limit and not by an exact size: at least 250 is open, under 7 is
    // shut. One button does both, depending on the present size.
    EXPECT_GE(w->tablePaneSize(), 250);
    w->btn[4]->click();
    EXPECT_LT(w->tablePaneSize(), 7);
}

TEST_F(StatisticWindowTest, AFailingStatisticIsReportedOnceAndTheWindowStaysUsable)
{
    frmStatistic* w = openByRegion();
    ASSERT_TRUE(w);
    // A filter on a table that does not exist makes the statement itself fail, which is the
    // simplest way to reach the error path with a valid choice.
    SetWhereSellout(QStringLiteral(" ( tNoSuchTable.fField = 1 ) "));
    messages.messages.clear();
    w->NotifyFilterChanged();
    EXPECT_EQ(messages.messages.size(), 1);
    // The style may combine an icon with other flags, so only the critical bits are compared.
    // value(0) gives a default entry when the list is empty, so a missing message fails the check
    // without a crash.
    EXPECT_EQ(messages.messages.value(0).style & modStandard::vbCritical, modStandard::vbCritical);
    // A null cursor means that each override was taken back, on the error path too; a forgotten
    // one would leave the application with a busy pointer.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The figures of the previous filter must not stay on view as if they belonged to the new one.
    EXPECT_EQ(w->tableModel()->rowCount(), 0);
    EXPECT_TRUE(w->VtChart1->isVisible());

    SetWhereSellout(QString());
    w->NotifyFilterChanged();
    EXPECT_EQ(w->tableModel()->rowCount(), 3) << "computed again once the filter is sound";
}

TEST_F(StatisticWindowTest, ItsTextsFollowTheLanguage)
{
    frmStatistic* w = openByRegion();
    ASSERT_TRUE(w);
    // The text base is global and changing it alone repaints nothing. The call below reaches the
    // loaded forms by method name, so RefreshLanguage has to remain callable under that name.
    modResource::UITextBase = modResource::GetUITextBase(1);
    modFormUtility::CallOnLoadedForms("RefreshLanguage");
    EXPECT_EQ(w->windowTitle(), "Modulo statistiche");
    EXPECT_EQ(w->CmdStart->text(), "ROTAZIONE - ESC per fermare");
    // The chooser is hidden at this point but still loaded, so it must follow the language as
    // well.
    EXPECT_EQ(w->chooser()->windowTitle(), "Scegli una statistica");
    EXPECT_EQ(w->btn[1]->toolTip(), "Stampa grafico");
}
