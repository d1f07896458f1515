// The whole nation's customers tab of the demo database (20,000 customers, the
// columns the tab shows) exported to CSV and to Excel 8.0 / 5.0, and the sqlite3
// shell writing the same query as CSV, in the same run. Goals: CSV at most 1.5 times
// the shell, .xls under one second.
#include "ExportEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_dbPath;
localdb::Database g_db;
QTemporaryDir* g_out = nullptr;

// The customers tab with every area of the nation and all customers, in grid order.
const char* const kCustomersTab =
    "SELECT tCustomer.fCustomer_ID AS fCustomer_ID, tCustomer.fCompany AS fCompany, tCustomer.fContact AS fContact,"
    " tCustomer.fGroup1 AS fGroup1, tCustomer.fGroup2 AS fGroup2, tCustomer.fGroup3 AS fGroup3,"
    " tCustomer.fGroup4 AS fGroup4, tCustomer.fGroup5 AS fGroup5, tCustomer.fAddress AS fAddress,"
    " tCustomer.fPostcode AS fPostcode, tCustomer.fTown AS fTown,"
    " Trim(tSubRegion.fSubRegion_cd) || ' - ' || tSubRegion.fSubRegion_dn AS fSubRegion,"
    " tCustomer.fCountry AS fCountry, tCustomer.fPhone AS fPhone, tCustomer.fFax AS fFax, tCustomer.fEMail AS fEMail"
    " FROM tCustomer INNER JOIN tSubRegion ON tCustomer.fSubRegion_cd = tSubRegion.fSubRegion_cd"
    " ORDER BY tCustomer.fCompany";

ExportRequest customersTab(ExportFileType type, const char* file)
{
    ExportRequest r;
    r.fileType = type;
    r.fileName = g_out->filePath(QString::fromLatin1(file));
    r.locale = QLocale(QLocale::Italian, QLocale::Italy);
    r.columns = {{"Customer code", "fCustomer_ID"}, {"Company", "fCompany"}, {"Contact", "fContact"},
                 {"Channel", "fGroup1"},           {"Customer class", "fGroup2"}, {"Sales agent", "fGroup3"},
                 {"Payment terms", "fGroup4"},     {"Customer since", "fGroup5"}, {"Address", "fAddress"},
                 {"Postcode", "fPostcode"},        {"Town", "fTown"},            {"Province", "fSubRegion"},
                 {"Country", "fCountry"},          {"Phone", "fPhone"},          {"Fax", "fFax"},
                 {"E-Mail", "fEMail"}};
    return r;
}

void Export(benchmark::State& state, ExportFileType type, const char* file)
{
    if (!g_db.isOpen()) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    int records = 0;
    for (auto _ : state) {
        const ExportResult r = ExportEngine::Run(g_db, QString::fromLatin1(kCustomersTab), customersTab(type, file));
        if (r.status != ExportResult::Exported) {
            state.SkipWithError(r.errorDescription.toUtf8().constData());
            return;
        }
        records = r.records;
    }
    state.counters["rows"] = records;
    state.counters["bytes"] = double(QFile(g_out->filePath(QString::fromLatin1(file))).size());
}

void BM_ExportCsv(benchmark::State& state) { Export(state, ExportFileType::TextCsv, "customers.csv"); }
void BM_ExportExcel80(benchmark::State& state) { Export(state, ExportFileType::Excel80, "customers8.xls"); }
void BM_ExportExcel50(benchmark::State& state) { Export(state, ExportFileType::Excel50, "customers5.xls"); }

// The same query written as CSV by the sqlite3 shell, process start included.
void BM_Sqlite3ShellCsv(benchmark::State& state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!g_db.isOpen() || shell.isEmpty()) {
        state.SkipWithError("demo database or sqlite3 shell missing");
        return;
    }
    const QString out = g_out->filePath(QStringLiteral("shell.csv"));
    for (auto _ : state) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(shell, {QStringLiteral("-readonly"), QStringLiteral("-csv"), QStringLiteral("-header"), g_dbPath,
                        QStringLiteral(".output ") + out, QString::fromLatin1(kCustomersTab)});
        p.waitForFinished(-1);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["bytes"] = double(QFile(out).size());
}

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Sqlite3ShellCsv)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_ExportExcel80)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportExcel50)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir out;
    g_out = &out;
    g_dbPath = qEnvironmentVariable("ORVALIS_APP_DIR", QStringLiteral(ORVALIS_APP_DIR)) + QStringLiteral("/DBOrvalisIT.db");
    if (QFile::exists(g_dbPath)) {
        localdb::OpenOptions ro;
        ro.readOnly = true;
        g_db.open(g_dbPath, QString(), ro);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
