// The sell-out import of a delimited file of 1,000,000 rows: through the text-import
// road in the background (Action 1 with a saved layout) from the press to
// the rebuilt filter model, and the sqlite3 shell's .import of the same file with
// the same INSERT ... SELECT and fiscal-period UPDATE, each into an empty tSellout.
#include "DerivedCodes.h"
#include "FixtureDb.h"
#include "ImportSite.h"
#include "ProgramState.h"
#include "SavedLayoutStore.h"
#include "StagedImport.h"
#include "TextImportRoad.h"
#include "WizImp.h"
#include "frmActiveFilter.h"
#include "modFilterLink.h"
#include "modStandard.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The rows of the file; BENCH_IMPORT_ROWS gives fewer for a quick look.
int kRows = 1000000;
constexpr int kCustomers = 2000;

FixtureDb* g_db = nullptr;
QString g_file;

// Lets the import run with nobody at the screen: every question is answered No, and the texts are
// kept so that a failed run can report them.
struct QuietSite : ImportSite {
    QStringList messages;
    int message(const QString& text, int) override
    {
        messages << text;
        return modStandard::vbNo;
    }
    void showErrorView(const StagingProblem& p) override
    {
        messages << QStringLiteral("refused (%1): %2 %3").arg(p.titleTextId).arg(p.rows.value(0).first, p.rows.value(0).second);
    }
    void showWindow(const QString&) override {}
    void showRejectedLines() override {}
};

void WriteFile()
{
    g_file = g_db->folder() + QStringLiteral("sellout.txt");
    QFile f(g_file);
    f.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < kRows; ++i) {
        const int month = 1 + i % 12;
        // Each arg() fills the lowest marker left, so the calls must stay in the order of the
        // numbers, and both %3 are filled at once. Row 13 becomes C00013;Retail;PG6;P13;Product
        // 13;L3;F2;S0;202302;5;23.5. The months run through 36 values, 202201 to 202412, before
        // they repeat.
        chunk += QStringLiteral("C%1;Retail;PG%2;P%3;Product %3;L%4;F%5;S%6;%7%8;%9;%10\n")
                     .arg(i % kCustomers, 5, 10, QLatin1Char('0'))
                     .arg(i % 7)
                     .arg(i % 500)
                     .arg(i % 5)
                     .arg(i % 11)
                     .arg(i % 13)
                     .arg(2022 + (i / 12) % 3)
                     .arg(month, 2, 10, QLatin1Char('0'))
                     .arg(1 + i % 9)
                     .arg(10.5 + i % 100)
                     .toLatin1();
        // Writes in pieces of about 1 MiB so that the whole file is never held in memory; the rest
        // is written after the loop.
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    f.write(chunk);
}

// The row count has to be settled before WriteFile, and the fixture must exist before the file,
// which is put in its folder. None of this is timed.
void Setup()
{
    // An unset variable, or one that is no number, gives 0, which like a negative value keeps the
    // default.
    if (const int rows = qEnvironmentVariableIntValue("BENCH_IMPORT_ROWS"); rows > 0)
        kRows = rows;
    g_db = new FixtureDb();
    ProgramState::instance().setLanguage(2);
    RegisterFilters();
    localdb::Database c = g_db->connect();
    localdb::Transaction t(c);
    for (int i = 0; i < kCustomers; ++i)
        c.execute(QStringLiteral("INSERT INTO tCustomer (fCustomer_ID, fCompany, fCountry) VALUES (?, ?, 'IT')"),
                  {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Customer %1").arg(i)});
    t.commit();
    WriteFile();
    // The saved layout: ";" between fields, no text qualifier, no line skipped.
    SavedLayoutStore::shared().append(SavedDelimited{QStringLiteral("Sellout"), QStringLiteral(";"), QString(), 0});
}

void EmptySellout() { g_db->exec(QStringLiteral("DELETE FROM tSellout")); }

void BM_TextImportRoad(benchmark::State& state)
{
    WizImp control;
    QuietSite site;
    // The numbers from 0 to 10 are the eleven fields of a line written by WriteFile, counted from
    // zero.
    TextImportRoad::BackgroundImport background{g_file, QStringLiteral("Sellout"), 0,
                                                // code, group 1, product group … subfamily, month, quantity, value
                                                {0, 1, -1, -1, -1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    for (auto _ : state) {
        state.PauseTiming();
        EmptySellout();
        state.ResumeTiming();
        TextImportRoad::ImportWin95(control, 1, site, background);
    }
    // Every iteration starts from an empty table, so the count after the last one has to equal the
    // rows of the file. If it does not, the run is marked as failed with the messages the site
    // collected.
    const double rows = g_db->value(QStringLiteral("SELECT count(*) FROM tSellout")).toDouble();
    state.counters["rows"] = rows;
    if (rows != kRows)
        state.SkipWithError(site.messages.join(u'\n').toUtf8().constData());
}

// The same statements as the road's: the staged rows into tSellout with their
// fiscal periods, then the update of the rows whose periods are not yet right.
QString ShellScript()
{
    const FiscalCalendar calendar = StagedImport::CurrentCalendar();
    // Quoted because the name starts with a digit. The INSERT computes the periods from this
    // staged column, the UPDATE from fMonth of the stored rows.
    const QString month = QStringLiteral("\"09_Month\"");
    const QString year = DerivedCodes::FiscalYearExpr(QStringLiteral("fMonth"));
    const QString quarter = DerivedCodes::FiscalQuarterExpr(QStringLiteral("fMonth"), calendar);
    // The two numbers fill %1 and %2 first; the last arg() then fills %3 to %8 in one pass, so a
    // percent sign inside an expression is not taken for a marker. .separator has to follow .mode
    // csv, which sets the comma. Because s already exists, .import takes the first line as data,
    // and being temporary the table vanishes with the shell. IS NOT also catches periods that are
    // NULL.
    return QStringLiteral(
               ".parameter set ?1 %1\n.parameter set ?2 %2\n"
               ".mode csv\n.separator ;\n"
               "CREATE TEMP TABLE s (\"01_Customer_ID\", \"02_Group1\", \"03_Product_Group\", \"04_Product_Number\","
               " \"05_Product_Description\", \"06_Product_Line\", \"07_Product_Family\", \"08_Product_Subfamily\","
               " \"09_Month\", \"10_Quantity\", \"11_Value\");\n"
               ".import '%3' s\n"
               "BEGIN;\n"
               "INSERT INTO tSellout (fCustomer_id, fSelloutGroup1, fProduct_group, fProduct_number,"
               " fProduct_description, fProduct_line, fProduct_family, fProduct_subfamily, fMonth, fQuantity, fValue,"
               " fYear, fQuarter)"
               " SELECT *, %4, %5 FROM s;\n"
               "UPDATE tSellout SET fYear = %6, fQuarter = %7 WHERE %8 AND (fYear IS NOT %6 OR fQuarter IS NOT %7);\n"
               "COMMIT;\n")
        .arg(calendar.startMonth)
        .arg(calendar.offset)
        .arg(g_file, DerivedCodes::FiscalYearExpr(month), DerivedCodes::FiscalQuarterExpr(month, calendar), year,
             quarter, DerivedCodes::ValidMonthExpr(QStringLiteral("fMonth")));
}

void BM_Sqlite3Shell(benchmark::State& state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("sqlite3 not found");
        return;
    }
    const QByteArray script = ShellScript().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        EmptySellout();
        state.ResumeTiming();
        QProcess p;
        p.start(shell, {g_db->dbPath()});
        p.write(script);
        // The end of its input is what makes the shell exit; without it the unlimited wait below
        // would never return.
        p.closeWriteChannel();
        p.waitForFinished(-1);
        // When it reads from standard input the shell goes on after a failed statement, so any
        // text on the error channel counts as a failure too.
        if (p.exitCode() != 0 || !p.readAllStandardError().isEmpty()) {
            state.SkipWithError("sqlite3 failed");
            return;
        }
    }
    state.counters["rows"] = g_db->value(QStringLiteral("SELECT count(*) FROM tSellout")).toDouble();
}

BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextImportRoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_db;
    return 0;
}
