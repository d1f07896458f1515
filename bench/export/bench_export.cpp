// The whole nation's customers tab of the demo database (20,000 customers, the
// columns the tab shows) exported to CSV and to Excel 8.0 / 5.0, and the sqlite3
// shell writing the same query as CSV, in the same run. Goals: CSV at most 1.5 times
// the shell, .xls under one second. Beside them the same CSV through the export
// window (its progress keeps the window responsive), and from rows already in a
// model, as the statistics and report windows hand them over.
#include "ExportEngine.h"
#include "ExportRows.h"
#include "ProgramState.h"
#include "frmExport.h"
#include "modStandard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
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

// The customers tab's grid: its captions, and its fields in the header's Qt::UserRole.
void fillHeader(QStandardItemModel& model, const QList<ExportColumn>& columns)
{
    model.setColumnCount(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        model.setHeaderData(c, Qt::Horizontal, columns[c].caption);
        model.setHeaderData(c, Qt::Horizontal, columns[c].dataField, Qt::UserRole);
    }
}

void BM_ExportCsv(benchmark::State& state) { Export(state, ExportFileType::TextCsv, "customers.csv"); }

// Start Export in the window, the save dialog answered at once.
void BM_WindowExportCsv(benchmark::State& state)
{
    if (!g_db.isOpen()) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    auto db = std::make_unique<localdb::Database>();
    localdb::OpenOptions ro;
    ro.readOnly = true;
    db->open(g_dbPath, QString(), ro);
    ProgramState::instance().setLocalDatabase(std::move(db));
    const QString file = g_out->filePath(QStringLiteral("window.csv"));
    frmExport::SetSaveFileChooser([&](QWidget*, const ExportFileTypeInfo&) { return file; });
    // 850, and Yes to replacing the file of the iteration before.
    modStandard::SetMessageSink([](const QString&, int, const QString&) { return int(modStandard::vbYes); });
    QStandardItemModel header;
    fillHeader(header, customersTab(ExportFileType::TextCsv, "unused").columns);
    QTableView grid;
    grid.setModel(&header);
    for (auto _ : state) {
        frmExport w;
        w.setProperty("objTDBGrid", QVariant::fromValue<QObject*>(&grid));
        w.setProperty("objRecordsetSql", QString::fromLatin1(kCustomersTab));
        w.show();
        w.optTypeFile[size_t(ExportFileType::TextCsv)]->setChecked(true);
        w.cmdExport->click();
    }
    state.counters["bytes"] = double(QFile(file).size());
    ProgramState::instance().setLocalDatabase(nullptr);
}

// The rows already in a table model (read once, outside the timing).
void BM_ModelRowsCsv(benchmark::State& state)
{
    if (!g_db.isOpen()) {
        state.SkipWithError("demo database DBOrvalisIT.db not found in the app folder");
        return;
    }
    const ExportRequest request = customersTab(ExportFileType::TextCsv, "model.csv");
    QStandardItemModel model;
    fillHeader(model, request.columns);
    const localdb::Recordset rs = g_db.openRecordset(QString::fromLatin1(kCustomersTab));
    for (int r = 0; r < rs.recordCount(); ++r) {
        QList<QStandardItem*> items;
        for (const ExportColumn& c : request.columns) {
            auto* item = new QStandardItem;
            item->setData(rs.value(r, rs.fieldIndex(c.dataField)), Qt::EditRole);
            items << item;
        }
        model.appendRow(items);
    }
    for (auto _ : state) {
        const ExportResult r = ExportEngine::Run(ModelRows(model), request);
        if (r.status != ExportResult::Exported) {
            state.SkipWithError(r.errorDescription.toUtf8().constData());
            return;
        }
    }
    state.counters["rows"] = model.rowCount();
}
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
BENCHMARK(BM_WindowExportCsv)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ModelRowsCsv)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExportExcel80)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportExcel50)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
