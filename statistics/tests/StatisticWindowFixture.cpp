/*
 * Sets up the program around a seeded database and drives its modal windows from timers. The
 * constructor registers the windows, fills the database, loads parameters and texts, and then
 * shows the main window; the destructor takes this down again, forms first. A modal window blocks
 * the code that opens it, so its answer is queued with OnModalWidget beforehand, and Settle then
 * runs events until no answer is outstanding. The export window is replaced by a dialog that notes
 * what it was handed in a record shared through exported().
 */
#include "StatisticWindowFixture.h"

#include "StatisticFixture.h"
#include "StatisticTableModel.h"
#include "TestState.h"
#include "WindowsFixture.h"
#include "frmActiveFilter.h"
#include "frmChooseStat.h"
#include "frmMain.h"
#include "frmStatistic.h"
#include "modFormRegistry.h"
#include "modFormUtility.h"
#include "modGroups.h"
#include "modInterSetting.h"
#include "modMain.h"
#include "modParam.h"
#include "modResource.h"

#include <QCheckBox>
#include <QDialog>
#include <QLocale>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The codes are in capitals here, GROUP1 where StatisticFixture::inputs uses Group1. The free
// groups have no items statement (NULL), and GROUP3 and SELLOUTGROUP2 have no row at all.
const char* const kGroups =
    "INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fLangDescr, fSearch, fFieldName, fTableName, fItemsSQL, "
    "fOrder) VALUES "
    "('NIELSEN', 'CUSTOMER', 'Nielsen Area', 0, 0, 'fNielsen_cd', 'tNielsen', "
    "'SELECT fNielsen_cd, fNielsen_dn FROM tNielsen ORDER BY fNielsen_cd', 1), "
    "('REGION', 'CUSTOMER', 'Region', 0, 0, 'fRegion_cd', 'tRegion', "
    "'SELECT fRegion_cd, fRegion_dn FROM tRegion ORDER BY fRegion_dn', 2), "
    "('SUBREGION', 'CUSTOMER', 'Province', 0, 0, 'fSubRegion_cd', 'tSubRegion', "
    "'SELECT fSubRegion_cd, fSubRegion_dn FROM tSubRegion ORDER BY fSubRegion_dn', 3), "
    "('GROUP1', 'CUSTOMER', 'Channel', 0, 0, 'fGroup1', 'tCustomer', NULL, 10), "
    "('GROUP2', 'CUSTOMER', 'Class', 0, 0, 'fGroup2', 'tCustomer', NULL, 11), "
    "('PRODUCT_GROUP', 'PRODUCT', 'Product Group', 0, 0, 'fProduct_Group', 'tSellout', "
    "'SELECT DISTINCT fProduct_Group FROM tSellout ORDER BY fProduct_Group', 30), "
    "('PRODUCT_LINE', 'PRODUCT', 'Product Line', 0, 0, 'fProduct_Line', 'tSellout', "
    "'SELECT DISTINCT fProduct_Line FROM tSellout ORDER BY fProduct_Line', 31), "
    "('PRODUCT_FAMILY', 'PRODUCT', 'Product Family', 0, 0, 'fProduct_Family', 'tSellout', "
    "'SELECT DISTINCT fProduct_Family FROM tSellout ORDER BY fProduct_Family', 32), "
    "('PRODUCT_SUBFAMILY', 'PRODUCT', 'Product SubFamily', 0, 0, 'fProduct_SubFamily', 'tSellout', "
    "'SELECT DISTINCT fProduct_SubFamily FROM tSellout ORDER BY fProduct_SubFamily', 33), "
    "('SELLOUTGROUP1', 'PRODUCT', 'Order channel', 0, 0, 'fSelloutGroup1', 'tSellout', NULL, 40), "
    "('YEAR', 'PERIOD', 'Year', 0, 0, 'fYear', 'tSellout', 'SELECT DISTINCT fYear FROM tSellout ORDER BY fYear', 50), "
    "('QUARTER', 'PERIOD', 'Quarter', 0, 0, 'fQuarter', 'tSellout', "
    "'SELECT DISTINCT fQuarter FROM tSellout ORDER BY fQuarter', 51), "
    "('MONTH', 'PERIOD', 'Month', 0, 0, 'fMonth', 'tSellout', 'SELECT DISTINCT fMonth FROM tSellout ORDER BY fMonth', "
    "52)";

// Keeps what it is handed and closes at once.
class ExportStandIn : public QDialog {
public:
    ExportStandIn() { setObjectName(QStringLiteral("frmExport")); }
    // Never shows a window or starts an event loop, so the caller goes straight on as if the user
    // had cancelled. The hand-off is read from dynamic properties, which must be set before exec;
    // one that is not set arrives as null or an empty string. shown counts up, while the other
    // fields keep the latest call only.
    int exec() override
    {
        ExportHandOff& h = StatisticWindowTest::exported();
        ++h.shown;
        h.grid = property("objTDBGrid").value<QObject*>();
        h.rowModel = property("objRowModel").value<QObject*>();
        h.recordsetSql = property("objRecordsetSql").toString();
        h.tableName = property("strTableName").toString();
        return QDialog::Rejected;
    }
};

// Raised when an answer is queued and lowered when its timer ends, whether it succeeded or gave
// up; Settle waits for zero.
int g_drivers = 0; // modal windows still to be answered

} // namespace

ExportHandOff& StatisticWindowTest::exported()
{
    static ExportHandOff h;
    return h;
}

StatisticWindowTest::StatisticWindowTest()
{
    // Fixes the number format, so that expected figures do not depend on the machine's regional
    // settings.
    QLocale::setDefault(QLocale::c());
    modInterSetting::InitInternationalSettings(QLocale::c());
    exported() = ExportHandOff();
    RegisterFilters();
    RegisterStatistics();
    modFormRegistry::RegisterForm(QStringLiteral("frmExport"), modFormRegistry::FormKind::Dialog,
                                  [] { return new ExportStandIn; });
    db = std::make_unique<FixtureDb>();
    for (const QString& sql : StatisticFixture::seedStatements())
        db->exec(sql);
    db->exec(QString::fromUtf8(kGroups));
    db->setStored(QStringLiteral("GeographicLevel"), QStringLiteral("11110"));
    db->setStored(QStringLiteral("ProductDetail"), 4);
    modParam::LoadParam(QString(), QVariant(), false);
    modResource::UITextBase = modResource::GetUITextBase(2); // English
    modResource::GeoTextBase = modResource::GetGeoTextBase(QStringLiteral("IT"), 2);
    modMain::LoadCommonTexts();
    // Points into the fixture's own folder, so the tests stay away from an installed settings
    // file.
    modMain::ElementsIniPath = db->folder() + QStringLiteral("ElementsIT.ini");
    InitFilter(true);
    main = new frmMain;
    main->resize(1280, 900);
    main->show();
}

StatisticWindowTest::~StatisticWindowTest()
{
    // The forms go while the database is still open. The reset is explicit because members are
    // otherwise destroyed only after this body has ended.
    UnloadAllForms();
    modGroups::gColGroups.clear();
    db.reset();
    QLocale::setDefault(QLocale::c());
}

// Call it before the action that opens the window. The timer then fires inside the window's own
// event loop and offers the active modal widget to handler at each tick. A handler that returns
// false, for instance for a window of another type, is asked again, up to 2000 ticks; after that
// the test fails.
void StatisticWindowTest::OnModalWidget(std::function<bool(QWidget*)> handler)
{
    ++g_drivers;
    auto* timer = new QTimer;
    timer->setInterval(0);
    // Shared, because the counter must outlive this function and stay the same one for every tick.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, handler, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool done = modal && handler(modal);
        if (!done && ++*tries < 2000)
            return;
        timer->stop();
        // The timer is still emitting its signal here, so it cannot be deleted directly.
        timer->deleteLater();
        --g_drivers;
        if (!done)
            ADD_FAILURE() << "the modal window did not come up";
    });
    timer->start();
}

// Both loops are bounded, so a window that never comes up cannot hang the test. The ten extra
// rounds let repaints caused by the last answer finish.
void StatisticWindowTest::Settle()
{
    for (int i = 0; i < 5000 && g_drivers > 0; ++i)
        QApplication::processEvents();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
}

frmStatistic* StatisticWindowTest::open(const std::function<void(frmChooseStat*)>& choose)
{
    OnModal<frmChooseStat>(choose);
    main->btn_Click(3);
    Settle();
    return frmStatistic::Instance();
}

namespace {
// click() toggles, so this counts on the boxes being clear when the chooser comes up. A negative
// secondGroup leaves region as the only dimension.
std::function<void(frmChooseStat*)> byRegion(int secondGroup)
{
    return [secondGroup](frmChooseStat* c) {
        c->chkGroup[0]->click();
        c->opt[0][1]->click();
        if (secondGroup >= 0)
            c->chkGroup[size_t(secondGroup)]->click();
        c->cmdOK_Click();
    };
}
}

frmStatistic* StatisticWindowTest::openByRegion(int secondGroup) { return open(byRegion(secondGroup)); }

// Queues the answer first, as the click does not return until the chooser has closed.
void StatisticWindowTest::chooseByRegion(frmStatistic* w, int secondGroup)
{
    OnModal<frmChooseStat>(byRegion(secondGroup));
    w->btn[5]->click();
    Settle();
}

// Joins the display text of each row's cells with '|'; column headers are not included.
QStringList TableRows(frmStatistic* w)
{
    QStringList rows;
    const StatisticTableModel* m = w->tableModel();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}
