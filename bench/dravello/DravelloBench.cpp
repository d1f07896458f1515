/*
 * Builds the connections of the copies, makes new target files and books the seconds a copy took.
 * The state lies in the one BenchData that benchData() hands out by reference, so its work folder,
 * CSV path and row count must be filled in before the first run. report() passes a successful run
 * on to record(), which sets the manual iteration time and keeps the lowest seconds under each
 * name.
 */
#include "DravelloBench.h"

#include <cstdio>
#include <localdb/Database.h>

int QuietSite::showMessage(const QString& prompt, int style, const QString&)
{
    if (style & 16)
        std::fprintf(stderr, "%s\n", qPrintable(prompt));
    return Dravello::vbNo;
}

BenchData& benchData()
{
    static BenchData d;
    return d;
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
    auto s = connection(Dravello::CONN_TEXTFILE, benchData().csv, QString());
    s->setFormatFile(Dravello::qevDelimitedFile);
    s->setRowDelimiter(Dravello::qevCRLF);
    s->setColumnDelimiter(",");
    s->setTextQualifier("\"");
    s->setFirstRow(-1);
    return s;
}

QString newDatabase()
{
    // Counts on through the whole process, so no path comes twice: target1.db, then target2.db.
    static int round = 0;
    const QString path = benchData().work->filePath(QStringLiteral("target%1.db").arg(++round));
    localdb::Database::createFromSchema(path, QStringLiteral("SELECT 1"));
    return path;
}

void record(benchmark::State& state, const char* name, double seconds)
{
    state.SetIterationTime(seconds);
    state.counters["rows_per_s"] = double(benchData().rows) / seconds;
    // A new name starts at 0, which stands for no run yet.
    auto& best = benchData().bestSeconds[name];
    best = best == 0 ? seconds : std::min(best, seconds);
}

void report(benchmark::State& state, const char* name, double seconds)
{
    if (seconds < 0)
        state.SkipWithError("the run failed");
    else
        record(state, name, seconds);
}
