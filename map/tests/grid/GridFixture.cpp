/*
 * Fills the grid's fixture database and lets a test step through the grid's background work by
 * hand. The constructor sets the shell's parameters and globals, then inserts areas, customers and
 * sales; builder() and rows() each open their own connection to that database, so a test makes SQL
 * with one and reads its rows with the other. On the worker side, a job first has to be run from
 * its queue, and the result it posts then waits for deliver().
 */
#include "GridFixture.h"

#include "modMain.h"
#include "modParam.h"

#include <localdb/Database.h>

#include <QCoreApplication>

bool ManualGridQueue::runNext()
{
    if (m_jobs.empty())
        return false;
    // Taken off the queue before it runs, so a job that looks at pending() or calls runNext() does
    // not meet its own entry again.
    std::function<void()> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    job();
    return true;
}

ManualGridWorkers::ManualGridWorkers()
{
    auto rowsQueue = std::make_unique<ManualGridQueue>();
    auto figuresQueue = std::make_unique<ManualGridQueue>();
    // The plain pointers are taken first: after the move the unique_ptrs are empty and the workers
    // own the queues.
    rows = rowsQueue.get();
    figures = figuresQueue.get();
    workers = {std::make_shared<GridWorker>(std::move(rowsQueue)), std::make_shared<GridWorker>(std::move(figuresQueue))};
}

void ManualGridWorkers::deliver() { QCoreApplication::sendPostedEvents(); }

void ManualGridWorkers::settle()
{
    do {
        // The figures queue gets its turn when no rows job waits.
        while (rows->runNext() || figures->runNext()) {
        }
        // Delivers at least once, for results of jobs run before; a receiver may post new jobs,
        // hence the outer loop.
        deliver();
    } while (rows->pending() > 0 || figures->pending() > 0);
}

GridFixture::GridFixture() : m_db(std::make_unique<FixtureDb>())
{
    modParam::LoadParam(QStringLiteral("ProductDetail"), 4, true);
    modParam::LoadParam(QStringLiteral("SubRegionDescr"), QStringLiteral("001"), true); // the description alone
    modParam::ResetSubRegionDescrFields();
    modParam::CurrencyText.clear();
    modMain::CountryFirstContinentCode = QStringLiteral("21");
    modMain::CountryLastContinentCode = QStringLiteral("25");
    modMain::CountryFirstOtherSubCode = QStringLiteral("200");
    modMain::GridIniPath = m_db->folder() + QStringLiteral("GridIT.ini");

    m_db->exec(QStringLiteral(
        "INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_short_dn, fSubRegion_dn) VALUES "
        "('001','TO','Torino'), ('002','VC','Vercelli'), ('012','VA','Varese'), ('013','CO','Como'),"
        "('014','SO','Sondrio'), ('201','EN','Europa Nord');"));
    m_db->exec(QStringLiteral(
        "INSERT INTO tCustomer (fCustomer_ID, fCompany, fGroup1, fSubRegion_cd, fRegion_cd, fNielsen_cd, fTown) VALUES "
        "('C1','Alfa','A','001','01','1','Torino'), ('C2','beta','B','002','01','1','Vercelli'),"
        "('C3','Gamma','A','012','03','2','Varese'), ('C4','Delta','B','013','03','2','Como'),"
        "('C5','Epsilon','A','014','03','2','Sondrio'), ('C6','Zeta','B','201','21','0','Oslo');"));
    // Sales per customer: C1 150, C2 10, C3 50, C4 -5, C5 none, C6 40. Regions 01 and 03 together
    // make 205.
    const char* sellout =
        "INSERT INTO tSellout (fCustomer_ID, fProduct_Group, fProduct_Line, fProduct_Family, fProduct_SubFamily, "
        "fProduct_Number, fProduct_Description, fYear, fQuantity, fValue) VALUES "
        "('C1','G1','L1','F1','S1','P1','Pen','2024',10,100), ('C1','G2','L2','F2','S2','P2','Ink','2024',5,50),"
        "('C2','G1','L1','F1','S1','P1','Pen','2023',1,10),"
        "('C3','G1','L1','F1','S1','P1','Pen','2024',2,20), ('C3','G2','L2','F2','S2','P2','Ink','2023',3,30),"
        "('C4','G2','L2','F2','S2','P2','Ink','2024',-1,-5),"
        "('C6','G1','L1','F1','S1','P1','Pen','2024',4,40);";
    m_db->exec(QString::fromLatin1(sellout));
}

GridFixture::~GridFixture() = default;

AreaGridSql GridFixture::builder() const
{
    AreaGridSql sql;
    sql.allMapsText = QStringLiteral("All Maps");
    localdb::Database db = m_db->connect();
    // Read from the schema at each call: a test that drops a summary must ask for a new builder.
    sql.sources = GridSourcesOf(db);
    return sql;
}

QStringList GridFixture::rows(const QString& sql, const QStringList& fields) const
{
    localdb::Database db = m_db->connect();
    localdb::Statement st = db.query(sql);
    QStringList out;
    while (st.next()) {
        QStringList cells;
        for (const QString& f : fields) {
            const QVariant v = st.value(f);
            // QString::number keeps six significant digits: 150.0 becomes "150", but 1234567 would
            // become "1.23457e+06".
            cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

GridSelection GridFixture::nation(const QStringList& lockedRegions)
{
    GridSelection sel;
    sel.level = 1;
    sel.levelTitle = QStringLiteral("Italia");
    for (const QString& r : lockedRegions)
        sel.locked.append({r, QStringLiteral("Region ") + r});
    return sel;
}
