// Two copies by the wizard's Execute, each against a reference run in the same process:
//  - the demo sell-out table as a 1,000,000-row CSV file (written by the sqlite3 shell
//    from tSellout of $ORVALIS_APP_DIR/DBOrvalisIT.db) into a new table of a new SQLite
//    file, against the sqlite3 shell's .import of the same file (goal: at least 1.0 times
//    its rows per second);
//  - the same table from SQLite into a new PostgreSQL table through ODBC, against psql's
//    \copy of the same rows from the CSV file (goal: at least 0.5).
// (The wizard window's run against the engine's is in WindowBench.cpp.)
// The server is a throwaway one: without it the program runs itself again under
// testsupport/pgserver. The ratios of the best times are printed at the end.
#include "BenchPgServer.h"
#include "DravelloBench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <localdb/Database.h>
#include <odbc/Odbc.h>

#include <cstdio>

namespace {

odbc::Connection server()
{
    odbc::Connection c;
    c.connect(odbc::connectionString({{"DSN", "dravello"}, {"UID", qEnvironmentVariable("ORVALIS_PG_USER")},
                                      {"PWD", qEnvironmentVariable("ORVALIS_PG_PASSWORD")}}));
    return c;
}

// One Execute of the wizard from source to destination (the table created by it):
// its seconds, from the mapping on, or a negative number when it failed.
double wizardRun(const Dravello::ConnectionPtr& source, const Dravello::ConnectionPtr& destination)
{
    QuietSite site;
    Dravello::setSite(&site);
    Dravello::cQEVWizard w;
    w.setLogFilePath(benchData().work->path());
    w.setSource(source);
    destination->setCreatedDestinationTable(true);
    w.setDestination(destination);
    const auto start = std::chrono::steady_clock::now();
    w.Mapping();
    const bool ok = w.Execute() && w.CountCorrectImport() == 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    w.CloseWizard();
    Dravello::setSite(nullptr);
    return ok ? seconds : -1;
}

// A program of the reference: its seconds, or a negative number when it failed.
double programRun(const QString& program, const QStringList& args)
{
    QProcess p;
    const auto start = std::chrono::steady_clock::now();
    p.start(program, args);
    p.waitForFinished(-1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (p.exitCode() != 0)
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), p.readAllStandardError().constData());
    return p.exitCode() == 0 ? seconds : -1;
}

void BM_WizardTextIntoSqlite(benchmark::State& state)
{
    for (auto _ : state)
        report(state, "text-wizard", wizardRun(csvSource(), connection(Dravello::CONN_ACCESS, newDatabase(), "tSellout")));
}

void BM_Sqlite3Import(benchmark::State& state)
{
    for (auto _ : state)
        report(state, "text-sqlite3", programRun("sqlite3", {newDatabase(), ".import --csv " + benchData().csv + " tSellout"}));
}

void BM_WizardIntoPostgres(benchmark::State& state)
{
    for (auto _ : state) {
        server().execute("DROP TABLE IF EXISTS \"tSelloutCopy\"");
        report(state, "wizard", wizardRun(connection(Dravello::CONN_ACCESS, benchData().database, "tSellout"),
                                          connection(Dravello::CONN_SQLServer, "dravello", "tSelloutCopy")));
    }
}

void BM_PsqlCopy(benchmark::State& state)
{
    for (auto _ : state) {
        odbc::Connection c = server();
        c.execute("DROP TABLE IF EXISTS \"tSelloutPsql\"");
        c.execute("CREATE TABLE \"tSelloutPsql\" (LIKE \"tSelloutCopy\")");
        report(state, "psql",
               programRun("psql", {"-X", "-q", "-d", "dravello", "-c", "\\copy \"tSelloutPsql\" from '" + benchData().csv + "' csv header"}));
    }
}

BENCHMARK(BM_WizardTextIntoSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Sqlite3Import)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WizardIntoPostgres)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PsqlCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    if (!bench::BesidePgServer(argc, argv, "dravello", "testsupport/pgschema/dravello.sql"))
        return 2;
    QApplication app(argc, argv); // the window benchmark shows the wizard window
    QTemporaryDir work;
    BenchData& d = benchData();
    d.work = &work;
    d.database = QDir(qEnvironmentVariable("ORVALIS_APP_DIR")).filePath("DBOrvalisIT.db");
    if (!QFile::exists(d.database)) {
        std::fprintf(stderr, "%s is missing: build the demo database first (cmake --build build)\n", qPrintable(d.database));
        return 2;
    }
    localdb::Database db;
    db.open(d.database);
    d.rows = db.value("SELECT count(*) FROM tSellout").toLongLong();
    db.close();
    // The CSV file of the text copies, and of psql's reference, written by the sqlite3 shell.
    d.csv = work.filePath("sellout.csv");
    QProcess dump;
    dump.setStandardOutputFile(d.csv);
    dump.start("sqlite3", {"-csv", "-header", d.database, "SELECT * FROM tSellout"});
    if (!dump.waitForFinished(-1) || dump.exitCode() != 0)
        return 2;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& best = d.bestSeconds;
    if (best["text-wizard"] > 0 && best["text-sqlite3"] > 0)
        std::printf("%lld rows of CSV into SQLite: wizard %.0f rows/s, sqlite3 .import %.0f rows/s, ratio %.2f (goal at least 1.0)\n",
                    d.rows, d.rows / best["text-wizard"], d.rows / best["text-sqlite3"], best["text-sqlite3"] / best["text-wizard"]);
    if (best["wizard"] > 0 && best["psql"] > 0)
        std::printf("%lld rows from SQLite into PostgreSQL: wizard %.0f rows/s, psql \\copy %.0f rows/s, ratio %.2f (goal at least 0.5)\n",
                    d.rows, d.rows / best["wizard"], d.rows / best["psql"], best["psql"] / best["wizard"]);
    if (best["window"] > 0 && best["engine"] > 0)
        std::printf("%lld rows of CSV into SQLite from the wizard window: %.2f s against %.2f s through the engine, "
                    "ratio %.2f (goal at most 1.1); longest gap between repaints of the progress bar %.0f ms "
                    "(goal at most 200), between the engine's progress notifications %.0f ms (the commit gives none)\n",
                    d.rows, best["window"], best["engine"], best["window"] / best["engine"], d.longestGapMs["repaint"],
                    d.longestGapMs["progress"]);
    return 0;
}
