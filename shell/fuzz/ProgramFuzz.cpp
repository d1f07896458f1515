/*
 * Prepares one environment per process, held in a static Setup that the first call to any function
 * here creates. Setup builds the fixture database on disk once and keeps its bytes in memory.
 * Callers then write fresh copies from those bytes, so damage done to a copy never reaches the
 * next run.
 */
#include "ProgramFuzz.h"

#include <OrvalisResources.h>
#include <localdb/Database.h>
#include <modGroups.h>
#include <modLocalDb.h>
#include <modMain.h>
#include <modParam.h>
#include <modResource.h>
#include <modStandard.h>

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace ProgramFuzz {
namespace {

// The rows cover awkward cases: 'North' and 'north' differ only in case, 'O''Hara' holds a quote,
// C3 has no sales, and C3 and C4 have no keyword. Some groups name a table and field, others bring
// their own SELECT.
const char* kSeed = R"sql(
INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fLangDescr, fSearch, fFieldName, fTableName, fItemsSQL, fOrder) VALUES
 ('GROUP1', 'CUSTOMER', 'Channel', 0, 0, 'fGroup1', 'tCustomer', NULL, 1),
 ('KEYWORDS', 'CUSTOMER', 'Keywords', 0, 0, 'fKeywordCode', 'tKeyword', NULL, 2),
 ('CUSTOMER_ID', 'CUSTOMER', 'Customer', 0, 1, NULL, NULL, 'SELECT fCustomer_ID, fCompany FROM tCustomer ORDER BY fCompany', 3),
 ('PRODUCT_LINE', 'PRODUCT', 'Line', 0, 0, NULL, NULL, 'SELECT DISTINCT fProduct_Line FROM tSellout ORDER BY fProduct_Line', 4),
 ('YEAR', 'PERIOD', 'Year', 0, 0, 'fYear', 'tSellout', NULL, 5),
 ('MONTH', 'PERIOD', 'Month', 0, 0, 'fMonth', 'tSellout', NULL, 6);
INSERT INTO tKeyword (fGroupCode, fKeywordCode, fKeywordDescr) VALUES ('KEYWORDS', 'K1', 'Gold'), ('KEYWORDS', 'K2', 'Silver');
INSERT INTO tCustomer (fCustomer_ID, fCompany, fGroup1) VALUES
 ('C1', 'Alpha', 'North'), ('C2', 'Beta', 'South'), ('C3', 'Gamma', 'north'), ('C4', 'Delta', 'O''Hara');
INSERT INTO tCustomerKeyword (fCustomer_ID, fKeywordCode) VALUES ('C1', 'K1'), ('C2', 'K2');
INSERT INTO tSellout (fCustomer_ID, fProduct_Line, fYear, fMonth, fValue) VALUES
 ('C1', 'L1', '2022', '202201', 10), ('C1', 'L2', '2023', '202302', 20),
 ('C2', 'L1', '2023', '202303', 30), ('C4', 'L1', '2023', '202312', 50);
)sql";

struct Setup {
    Setup()
    {
        // Static because QGuiApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "program_fuzz";
        static char* argv[] = {name, nullptr};
        app.emplace(argc, argv);
        // Nobody answers: every message takes its default button, quietly.
        modStandard::SetMessageSink([](const QString&, int style, const QString&) {
            return modStandard::DefaultButtonOf(style);
        });
        // A folder named by the variable stays after the run; the temporary one is removed with
        // Setup.
        const QString named = qEnvironmentVariable("ORVALIS_FUZZ_DIR");
        if (named.isEmpty()) {
            temporary.emplace();
            path = temporary->path();
        } else {
            QDir().mkpath(named);
            path = QDir(named).absolutePath();
        }
        // File names are appended directly to this path, so the slash must be there.
        path += QLatin1Char('/');
        modMain::AppPath = path;
        modMain::CountryCode = QStringLiteral("IT");
        modMain::ConfigIniPath = path + QStringLiteral("Orvalis.ini");
        modMain::ElementsIniPath = path + QStringLiteral("ElementsIT.ini");
        modMain::GridIniPath = path + QStringLiteral("GridIT.ini");
        modResource::UITextBase = 1000;

        const QString made = path + QStringLiteral("fixture.db");
        // A named folder may still hold the fixture of an earlier run.
        QFile::remove(made);
        localdb::Database::createFromSchema(made, QStringLiteral("PRAGMA page_size = 512;") + OrvalisResources::schemaSql());
        {
            localdb::Database db;
            db.open(made);
            db.execute(QString::fromUtf8(kSeed));
            // Leaves no write-ahead log, so the main file alone holds all the data when it is read
            // below.
            db.execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        QFile f(made);
        f.open(QIODevice::ReadOnly);
        fixture = f.readAll();
    }
    // Declared first and therefore destroyed last, after the folder and the bytes.
    std::optional<QGuiApplication> app; // the wait cursor needs one
    std::optional<QTemporaryDir> temporary;
    QString path;
    QByteArray fixture;
};

Setup& setup()
{
    static Setup s;
    return s;
}

} // namespace

QString folder() { return setup().path; }

const QByteArray& fixtureDatabase() { return setup().fixture; }

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = folder() + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

// The order matters: the path is set before the open, and the parameters and groups are loaded
// from the opened database.
void openFixture()
{
    modMain::LocalDbPath = writeFile(QStringLiteral("DBOrvalisIT.db"), fixtureDatabase());
    modLocalDb::OpenLocalDatabase(true);
    modParam::LoadParam(QString(), QVariant(), false);
    modGroups::LoadGroups();
}

} // namespace ProgramFuzz
