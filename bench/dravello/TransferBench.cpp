// Two copies by the wizard's Execute, each against a reference run in the same process:
//  - the demo sell-out table as a 1,000,000-row CSV file (written by the sqlite3 shell
//    from tSellout of $ORVALIS_APP_DIR/DBOrvalisIT.db) into a new table of a new SQLite
//    file, against the sqlite3 shell's .import of the same file (goal: at least 1.0 times
//    its rows per second);
//  - the same table from SQLite into a new PostgreSQL table through ODBC, against psql's
//    \copy of the same rows from the CSV file (goal: at least 0.5).
// The server is a throwaway one: without it the program runs itself again under
// testsupport/pgserver. The ratios of the best times are printed at the end.
#include "QevSite.h"
#include "cQEVWizard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <localdb/Database.h>
#include <odbc/Odbc.h>

#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

class QuietSite : public Dravello::QevSite {
public:
    int showMessage(const QString& prompt, int style, const QString&) override
    {
        if (style & 16)
            std::fprintf(stderr, "%s\n", qPrintable(prompt));
        return Dravello::vbNo;
    }
    bool openFile(const QString&) override { return false; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

QTemporaryDir* g_work = nullptr;
QString g_database, g_csv;
qint64 g_rows = 0;
std::map<std::string, double> g_seconds;

odbc::Connection server()
{
    odbc::Connection c;
    c.connect(odbc::connectionString({{"DSN", "dravello"}, {"UID", qEnvironmentVariable("ORVALIS_PG_USER")},
                                      {"PWD", qEnvironmentVariable("ORVALIS_PG_PASSWORD")}}));
    return c;
}

void record(benchmark::State& state, const char* name, double seconds)
{
    state.SetIterationTime(seconds);
    state.counters["rows_per_s"] = double(g_rows) / seconds;
    auto& best = g_seconds[name];
    best = best == 0 ? seconds : std::min(best, seconds);
}

int g_round = 0; // every run writes a table or file of its own

// One Execute of the wizard from source to destination (the table created by it):
// its seconds, from the mapping on, or a negative number when it failed.
double wizardRun(const Dravello::ConnectionPtr& source, const Dravello::ConnectionPtr& destination)
{
    QuietSite site;
    Dravello::setSite(&site);
    Dravello::cQEVWizard w;
    w.setLogFilePath(g_work->path());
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

void report(benchmark::State& state, const char* name, double seconds)
{
    if (seconds < 0)
        state.SkipWithError("the run failed");
    else
        record(state, name, seconds);
}

Dravello::ConnectionPtr connection(long kind, const QString& database, const QString& table)
{
    auto c = std::make_shared<Dravello::clsConnection>();
    c->setProvider(kind);
    c->setDatabase(database);
    c->setTableName(table);
    c->setTableType(Dravello::qevTypeTable);
    if (kind == Dravello::CONN_SQLServer) {
        c->setServer("dravello");
        c->setUser(qEnvironmentVariable("ORVALIS_PG_USER"));
        c->setPassword(qEnvironmentVariable("ORVALIS_PG_PASSWORD"));
    }
    return c;
}

Dravello::ConnectionPtr csvSource()
{
    auto s = connection(Dravello::CONN_TEXTFILE, g_csv, QString());
    s->setFormatFile(Dravello::qevDelimitedFile);
    s->setRowDelimiter(Dravello::qevCRLF);
    s->setColumnDelimiter(",");
    s->setTextQualifier("\"");
    s->setFirstRow(-1);
    return s;
}

QString newDatabase()
{
    const QString path = g_work->filePath(QStringLiteral("target%1.db").arg(++g_round));
    localdb::Database::createFromSchema(path, QStringLiteral("SELECT 1"));
    return path;
}

void BM_WizardTextIntoSqlite(benchmark::State& state)
{
    for (auto _ : state)
        report(state, "text-wizard", wizardRun(csvSource(), connection(Dravello::CONN_ACCESS, newDatabase(), "tSellout")));
}

void BM_Sqlite3Import(benchmark::State& state)
{
    for (auto _ : state)
        report(state, "text-sqlite3", programRun("sqlite3", {newDatabase(), ".import --csv " + g_csv + " tSellout"}));
}

void BM_WizardIntoPostgres(benchmark::State& state)
{
    for (auto _ : state) {
        server().execute("DROP TABLE IF EXISTS \"tSelloutCopy\"");
        report(state, "wizard", wizardRun(connection(Dravello::CONN_ACCESS, g_database, "tSellout"),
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
               programRun("psql", {"-X", "-q", "-d", "dravello", "-c", "\\copy \"tSelloutPsql\" from '" + g_csv + "' csv header"}));
    }
}

BENCHMARK(BM_WizardTextIntoSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Sqlite3Import)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WizardIntoPostgres)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_PsqlCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("ORVALIS_PG_DSNS")) {
        // No server yet: run again beside a throwaway one.
        const QByteArray script = QByteArray(ORVALIS_SOURCE_DIR) + "/testsupport/pgserver";
        const QByteArray schema = "dravello=" + QByteArray(ORVALIS_SOURCE_DIR) + "/testsupport/pgschema/dravello.sql";
        std::vector<char*> args{const_cast<char*>(script.constData()), const_cast<char*>("run"),
                                const_cast<char*>("--schema"), const_cast<char*>(schema.constData()),
                                const_cast<char*>("--")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        execv(script.constData(), args.data());
        std::perror("pgserver");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    g_work = &work;
    g_database = QDir(qEnvironmentVariable("ORVALIS_APP_DIR")).filePath("DBOrvalisIT.db");
    if (!QFile::exists(g_database)) {
        std::fprintf(stderr, "%s is missing: build the demo database first (cmake --build build)\n", qPrintable(g_database));
        return 2;
    }
    localdb::Database db;
    db.open(g_database);
    g_rows = db.value("SELECT count(*) FROM tSellout").toLongLong();
    db.close();
    // The CSV file of the text copy, and of psql's reference, written by the sqlite3 shell.
    g_csv = work.filePath("sellout.csv");
    QProcess dump;
    dump.setStandardOutputFile(g_csv);
    dump.start("sqlite3", {"-csv", "-header", g_database, "SELECT * FROM tSellout"});
    if (!dump.waitForFinished(-1) || dump.exitCode() != 0)
        return 2;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_seconds["text-wizard"] > 0 && g_seconds["text-sqlite3"] > 0)
        std::printf("%lld rows of CSV into SQLite: wizard %.0f rows/s, sqlite3 .import %.0f rows/s, ratio %.2f (goal at least 1.0)\n",
                    g_rows, g_rows / g_seconds["text-wizard"], g_rows / g_seconds["text-sqlite3"],
                    g_seconds["text-sqlite3"] / g_seconds["text-wizard"]);
    if (g_seconds["wizard"] > 0 && g_seconds["psql"] > 0)
        std::printf("%lld rows from SQLite into PostgreSQL: wizard %.0f rows/s, psql \\copy %.0f rows/s, ratio %.2f (goal at least 0.5)\n", g_rows,
                    g_rows / g_seconds["wizard"], g_rows / g_seconds["psql"], g_seconds["psql"] / g_seconds["wizard"]);
    return 0;
}
