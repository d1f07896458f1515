// Pictures of the map window over the demo database, for a look by eye:
//   map_screenshots <output folder> [group]
// opens the main window with the map, then writes nation-graphic.png (the nation in
// the geographic-statistic view, under a filter on the customer group when one is
// given), nation-percent.png, nation-value.png (and with the classes' colours,
// nation-value-graphic.png), region.png (a region map with a locked province) and
// province.png (a province map, plain and in the statistic view). Reads
// $ORVALIS_APP_DIR (the demo database and the generated maps); writes nothing there
// but the database's WAL files.
#include "AreaGridPanel.h"
#include "MapClicks.h"
#include "frmActiveFilter.h"
#include "frmMain.h"
#include "frmRegion.h"
#include "modFormRegistry.h"
#include "modLocalDb.h"
#include "modMain.h"
#include "modParam.h"
#include "ProgramState.h"
#include "modResource.h"
#include "modUtility.h"

#include <CQuennaCtrl.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(50);
    }
}

bool save(QWidget* w, const QString& path)
{
    settle();
    const bool ok = w->grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_screenshots <output folder> [customer group]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString group = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(out);
    const QString appDir = qEnvironmentVariable("ORVALIS_APP_DIR");
    QTemporaryDir home;

    modMain::AppPath = home.path() + QLatin1Char('/');
    modMain::CountryCode = QStringLiteral("IT");
    modMain::LocalDbPath = appDir + QStringLiteral("/DBOrvalisIT.db");
    modMain::GridIniPath = modMain::AppPath + QStringLiteral("GridIT.ini");
    modLocalDb::OpenLocalDatabase(true);
    if (!ProgramState::instance().isLocalDatabaseOpen())
        return 1;
    modParam::LoadParam(QString(), QVariant(), true);
    modMain::CopyCountryCodes();
    modMain::ResourcePath07 = appDir + QStringLiteral("/Res07IT");
    modMain::ResourcePath10 = appDir + QStringLiteral("/Res10IT");
    modMain::LoadCommonTexts();

    RegisterFilters();
    RegisterMap();
    if (!group.isEmpty()) {
        FilterTexts filter;
        filter.WhereSellout =
            QStringLiteral(" ( ( tCustomer.fGroup1 IN ( '%1' ) ) ) ").arg(modUtility::SqlEscape(group));
        ProgramState::instance().setActiveFilter(filter, true);
    }

    auto* main = new frmMain;
    main->RefreshLanguage();
    main->resize(1400, 900);
    main->show();
    main->btn_Click(4);
    frmRegion* region = frmRegion::Instance();
    if (!region)
        return 1;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(region->parentWidget()))
        sub->showMaximized();
    settle();

    main->mnuValoriGrafica->trigger();
    save(main, out + QStringLiteral("/nation-graphic.png"));
    main->mnuValoriGrafica->trigger();
    main->mnuPercent->trigger();
    save(region, out + QStringLiteral("/nation-percent.png"));
    // The View menu shows the view state: the percentage view checked.
    main->mnuVisualizza->popup(main->mapToGlobal(QPoint(60, 30)));
    save(main->mnuVisualizza, out + QStringLiteral("/view-menu.png"));
    main->mnuVisualizza->close();
    main->mnuValue->trigger();
    save(region, out + QStringLiteral("/nation-value.png"));
    // With the classes' colours too: the labels keep clear of the legend.
    main->mnuValoriGrafica->trigger();
    save(region, out + QStringLiteral("/nation-value-graphic.png"));
    main->mnuValoriGrafica->trigger();
    main->mnuValue->trigger();

    // Zoom into Lombardia and Milano by double clicks where the areas are.
    auto doubleClickOn = [&](const QString& button) {
        const std::optional<QPoint> p = MapClicks::PointInside(*region->qnsMap, button);
        if (!p) {
            std::fprintf(stderr, "no point inside %s\n", qPrintable(button));
            return false;
        }
        MapClicks::DoubleClick(*region->qnsMap, *p);
        return true;
    };
    if (doubleClickOn(QStringLiteral("Nazione.03"))) {
        save(region, out + QStringLiteral("/region.png"));
        if (doubleClickOn(QStringLiteral("Regione.015"))) {
            save(region, out + QStringLiteral("/province.png"));
            main->mnuValoriGrafica->trigger();
            save(region, out + QStringLiteral("/province-graphic.png"));
        }
    }
    delete main;
    return 0;
}
