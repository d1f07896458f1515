// Pictures of the statistics window over the demo database, for a look by eye:
//   statistics_screenshots <output folder> [language]
// opens the main window, the statistics window and its chooser (chooser.png),
// computes the sell-out value by region and year and writes bar.png, pie.png
// (percentages), pie3d.png and pie3d-turned.png (a few steps of the rotation),
// then type-<n>.png for every type of the chart-type set. Language 1 is Italian
// (the default), 2 English. Reads $ORVALIS_APP_DIR (the demo database); writes
// nothing there but the database's WAL files.
#include "ProgramState.h"
#include "StatisticChartView.h"
#include "frmActiveFilter.h"
#include "frmChooseStat.h"
#include "frmMain.h"
#include "frmStatistic.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// Writes pictures of widgets into one folder, once what is pending has been drawn.
class Shots {
public:
    explicit Shots(const QString& folder) : m_folder(folder) { QDir().mkpath(folder); }
    void take(QWidget* w, const QString& name) const
    {
        for (int round = 0; round < 5; ++round) {
            QApplication::processEvents();
            QTest::qWait(50);
        }
        const QString path = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
        std::fprintf(stderr, "%s %s\n", w->grab().save(path) ? "wrote" : "could not write", qPrintable(path));
    }

private:
    QString m_folder;
};

// The demo database of the build's app folder as the program's local database.
bool OpenDemoDatabase(const QString& programFolder, int language)
{
    const QString appDir = qEnvironmentVariable("ORVALIS_APP_DIR");
    modMain::AppPath = programFolder + QLatin1Char('/');
    modMain::ElementsIniPath = modMain::AppPath + QStringLiteral("ElementsIT.ini");
    modMain::CountryCode = QStringLiteral("IT");
    modMain::LocalDbPath = appDir + QStringLiteral("/DBOrvalisIT.db");
    modLocalDb::OpenLocalDatabase(true);
    if (!ProgramState::instance().isLocalDatabaseOpen())
        return false;
    modParam::LoadParam(QString(), QVariant(), true);
    modMain::CopyCountryCodes();
    modResource::UITextBase = modResource::GetUITextBase(language);
    modResource::GeoTextBase = modResource::GetGeoTextBase(modMain::CountryCode, language);
    modMain::LoadCommonTexts();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: statistics_screenshots <output folder> [language]\n");
        return 2;
    }
    const Shots shots(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir home;
    if (!OpenDemoDatabase(home.path(), argc > 2 ? std::atoi(argv[2]) : 1))
        return 1;
    RegisterFilters();
    RegisterStatistics();
    InitFilter(true);

    auto* main = new frmMain;
    main->RefreshLanguage();
    main->resize(1400, 900);
    main->show();

    // The chooser comes up modally: sell-out value by region and year.
    auto* answer = new QTimer;
    answer->setInterval(20);
    QObject::connect(answer, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<frmChooseStat*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        answer->stop();
        chooser->chkGroup[0]->click();
        chooser->opt[0][1]->click();
        chooser->chkGroup[2]->click();
        shots.take(chooser, QStringLiteral("chooser"));
        chooser->cmdOK_Click();
    });
    answer->start();
    main->btn_Click(3);
    for (int i = 0; i < 1000 && answer->isActive(); ++i)
        QTest::qWait(10);
    frmStatistic* w = frmStatistic::Instance();
    if (!w)
        return 1;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->showMaximized();
    w->btn[4]->click(); // the table too
    shots.take(main, QStringLiteral("bar"));
    w->ribTorta->click();
    QApplication::processEvents();
    w->ChkVisualizza[1]->click();
    shots.take(main, QStringLiteral("pie"));
    w->chkEffect3D->click();
    shots.take(main, QStringLiteral("pie3d"));
    w->CmdStart->click();
    for (int i = 0; i < 14; ++i)
        w->RotateStep();
    shots.take(main, QStringLiteral("pie3d-turned"));
    QTest::keyClick(w->VtChart1, Qt::Key_Escape);

    StatisticChartView gallery;
    gallery.resize(800, 520);
    gallery.setFigures(w->VtChart1->figures());
    for (int type = 0; type < modStatisticChart::kChartTypeCount; ++type) {
        StatisticChartLook look;
        look.type = type;
        look.legend = true;
        look.labelComponents = type == modStatisticChart::Pie3D || type == modStatisticChart::Pie2D ? 2 : 0;
        gallery.setLook(look);
        shots.take(&gallery, QStringLiteral("type-%1").arg(type, 2, 10, QLatin1Char('0')));
    }
    delete main;
    return 0;
}
