// Compaction of the local database (CompactLocalDatabase's primitive) against the
// reference: the sqlite3 shell running VACUUM INTO on a copy of the same file.
//
// The file is $ORVALIS_APP_DIR/DBOrvalisIT.db (the demo database made at build time);
// when it is missing a synthetic file of similar size is built first (1,000,000 sell-out
// rows, a tenth deleted so there is something to compact). Every iteration works on a
// fresh copy made outside the timing. The repetitions of the two are interleaved in
// random order, so that a change of the machine's load falls on both; the ratio of the
// two median times is printed at the end. The goal is at most 1.1.
#include <localdb/Database.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

// Null until main points it at its own QTemporaryDir, so work() may only be called after that.
QTemporaryDir* g_work = nullptr;
QString g_source;

QString work(const QString& name) { return g_work->filePath(name); }

// Everything is inserted in one transaction with the indexes already in place. The delete comes
// after the commit: ids count up from 1 in the empty table, so it takes 3, 13, 23 and so on,
// 100,000 rows spread evenly over the table, and 900,000 remain.
void buildSynthetic(const QString& path)
{
    std::fprintf(stderr, "%s is missing: building a synthetic database of 1,000,000 rows\n",
                 qPrintable(QDir(qEnvironmentVariable("ORVALIS_APP_DIR")).filePath("DBOrvalisIT.db")));
    localdb::Database::createFromSchema(path, QStringLiteral(
        "CREATE TABLE tSellout (fSellout_id INTEGER PRIMARY KEY, fCustomer_cd TEXT COLLATE NOCASE, "
        "fProduct_cd TEXT COLLATE NOCASE, fMonth TEXT COLLATE NOCASE, fYear TEXT COLLATE NOCASE, "
        "fQuarter TEXT COLLATE NOCASE, fSubRegion_cd TEXT COLLATE NOCASE, fQuantity REAL, fValue REAL);"
        "CREATE INDEX ixSelloutCustomer ON tSellout (fCustomer_cd);"
        "CREATE INDEX ixSelloutMonth ON tSellout (fMonth);"
        "CREATE TABLE tCustomer (fCustomer_cd TEXT COLLATE NOCASE PRIMARY KEY, fName TEXT COLLATE NOCASE, "
        "fAddress TEXT COLLATE NOCASE, fCity TEXT COLLATE NOCASE, fSubRegion_cd TEXT COLLATE NOCASE);"));
    localdb::Database db;
    db.open(path);
    localdb::Transaction tr(db);
    localdb::Statement c = db.prepare(QStringLiteral("INSERT INTO tCustomer VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < 20000; ++i)
        c.execute({QStringLiteral("C%1").arg(i, 6, 10, QChar('0')), QStringLiteral("Customer %1 s.r.l.").arg(i),
                   QStringLiteral("Via Roma %1").arg(i % 300), QStringLiteral("City %1").arg(i % 800),
                   QStringLiteral("%1").arg(i % 110, 3, 10, QChar('0'))});
    localdb::Statement s = db.prepare(QStringLiteral(
        "INSERT INTO tSellout (fCustomer_cd, fProduct_cd, fMonth, fYear, fQuarter, fSubRegion_cd, fQuantity, fValue) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    // A fixed seed gives the same rows on every build. The product wraps modulo 2^32, which is
    // defined for an unsigned type; the first step gives 3554416254, hence month 9, year 2018,
    // quarter 2018Q3 and customer C011015.
    quint32 r = 12345;
    for (int i = 0; i < 1000000; ++i) {
        r = r * 1103515245u + 12345u;
        // The shift leaves at most 16 bits, so the int is never negative and the month stays
        // within 1 to 12. The other shifts below keep their remainders positive in the same way.
        const int month = 1 + int(r >> 16) % 12;
        const int year = 2018 + int(r >> 8) % 3;
        s.bindText(1, QStringLiteral("C%1").arg(int(r >> 4) % 20000, 6, 10, QChar('0')));
        s.bindText(2, QStringLiteral("P%1").arg(int(r >> 12) % 5000, 5, 10, QChar('0')));
        s.bindText(3, QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QChar('0')));
        s.bindText(4, QString::number(year));
        // Integer division maps months to quarters: 3 gives 5 / 3 = 1, 4 gives 6 / 3 = 2 and 12
        // gives 14 / 3 = 4.
        s.bindText(5, QStringLiteral("%1Q%2").arg(year).arg((month + 2) / 3));
        s.bindText(6, QStringLiteral("%1").arg(int(r >> 20) % 110, 3, 10, QChar('0')));
        s.bindDouble(7, double(r % 100));
        s.bindDouble(8, double(r % 100000) / 100.0);
        s.execute();
    }
    tr.commit();
    db.execute(QStringLiteral("DELETE FROM tSellout WHERE fSellout_id % 10 = 3"));
}

void prepareCopy(const QString& copy)
{
    // QFile::copy refuses to overwrite, so the old file has to go first. A -wal or -journal left
    // from an earlier run must go too, or SQLite could take it as belonging to the new copy.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(copy + QLatin1String(suffix));
    if (!QFile::copy(g_source, copy))
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(g_source));
}

void BM_LocalDbCompactFile(benchmark::State& state)
{
    const QString copy = work(QStringLiteral("ours.db"));
    const QString temp = work(QStringLiteral("TempDB.db"));
    for (auto _ : state) {
        state.PauseTiming();
        prepareCopy(copy);
        state.ResumeTiming();
        try {
            localdb::Database::compactFile(copy, temp, QStringLiteral("password"));
        } catch (const platform::Error& e) {
            // SkipWithError does not end the loop by itself, so it has to be left by hand.
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["bytes_after"] = double(QFileInfo(copy).size());
}

void BM_Sqlite3ShellVacuumInto(benchmark::State& state)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    const QString copy = work(QStringLiteral("shell.db"));
    const QString out = work(QStringLiteral("shell-out.db"));
    for (auto _ : state) {
        state.PauseTiming();
        prepareCopy(copy);
        // VACUUM INTO fails when its target already exists with content.
        QFile::remove(out);
        state.ResumeTiming();
        QProcess p;
        p.start(shell, {copy, QStringLiteral("VACUUM INTO '%1'").arg(out)});
        // -1 waits without a time limit; the wait returns false when the shell could not be
        // started.
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
    }
    state.counters["bytes_after"] = double(QFileInfo(out).size());
}

// Remembers the median time of each benchmark to print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the bare function name, without the iteration and repetition suffixes of the full
    // name, because main looks the two up that way. A benchmark that was filtered out or failed in
    // every repetition has no entry.
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// Wall-clock time is used because the shell's work runs in a child process, which this process's
// CPU time would miss. Each of the seven repetitions is a single run, and the median is taken over
// them.
BENCHMARK(BM_LocalDbCompactFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Sqlite3ShellVacuumInto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave); // a flag given on the command line still wins
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    // Must outlive the benchmarks; its destructor removes the copies and the synthetic database.
    QTemporaryDir dir;
    g_work = &dir;
    g_source = QDir(qEnvironmentVariable("ORVALIS_APP_DIR")).filePath(QStringLiteral("DBOrvalisIT.db"));
    // With the variable unset the path would be relative to the current folder, so a file that
    // happens to lie there must not be taken.
    if (qEnvironmentVariableIsEmpty("ORVALIS_APP_DIR") || !QFileInfo::exists(g_source)) {
        g_source = work(QStringLiteral("synthetic.db"));
        buildSynthetic(g_source);
    }
    std::printf("database: %s (%.1f MB)\n", qPrintable(g_source), QFileInfo(g_source).size() / 1048576.0);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_LocalDbCompactFile");
    const auto shell = reporter.times.find("BM_Sqlite3ShellVacuumInto");
    // Prints nothing when either median is missing, for example under a --benchmark_filter.
    // Medians of 550 ms and 500 ms give 1.100.
    if (ours != reporter.times.end() && shell != reporter.times.end() && shell->second > 0)
        std::printf("\ncompaction time / sqlite3 VACUUM INTO time = %.3f (goal <= 1.1)\n", ours->second / shell->second);
    benchmark::Shutdown();
    return 0;
}
