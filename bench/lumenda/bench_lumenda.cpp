// Background import (Action = 1) of a generated delimited file of 5,000,000
// rows x 7 columns (about 200 MB), against the sqlite3 shell's .import of the
// same file into the same table definition; then a fixed-width file of the
// same rows. Counters: rows per second, the ratio to the shell, peak RSS.
//   LUMENDA_BENCH_ROWS=500000 build/bench/bench_lumenda    # a smaller run
#include "SavedLayoutStore.h"
#include "WizImp.h"

#include <localdb/Database.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const char* const kTable =
    "CREATE TABLE t (id INTEGER, code TEXT(10), name TEXT(40), town TEXT(30), qty REAL, value REAL, month TEXT(6));"
    "CREATE TABLE tImportError (NumRiga INTEGER, CodErr INTEGER, MsgErr TEXT(255));";
// The order is shared by the columns of t, these names and the cells written per row; the shell's
// .import matches by position, so a change in one place must be made in the others.
const char* const kFields[] = {"id", "code", "name", "town", "qty", "value", "month"};

// Unset, non-numeric, zero or negative values all fall back to 5,000,000 rows.
qint64 rowCount() { return qEnvironmentVariableIntValue("LUMENDA_BENCH_ROWS") > 0 ? qEnvironmentVariableIntValue("LUMENDA_BENCH_ROWS") : 5000000; }

struct Files {
    QTemporaryDir dir;
    QString delimited, fixed;
    qint64 rows = rowCount();
    // Stays 0 until ShellImport has run, for example when a benchmark filter leaves it out;
    // BackgroundImport then reports no ratio.
    double shellRowsPerSecond = 0;

    Files()
    {
        // Set before the layout store is first used below, and pointing into the temporary folder
        // that is deleted with this object.
        qputenv("ORVALIS_HOME", dir.path().toLocal8Bit());
        delimited = dir.filePath(QStringLiteral("rows.txt"));
        fixed = dir.filePath(QStringLiteral("rows.fix"));
        QFile d(delimited), f(fixed);
        d.open(QIODevice::WriteOnly);
        f.open(QIODevice::WriteOnly);
        QByteArray bd, bf;
        for (qint64 i = 1; i <= rows; ++i) {
            const QByteArray id = QByteArray::number(i);
            // Row 1234 gives 1234, C1234, N234, T70, 34, 12.34 and 202411. No cell contains the
            // semicolon or a quote, so none needs quoting.
            const QByteArray cells[] = {id, "C" + id, "N" + QByteArray::number(i % 1000), "T" + QByteArray::number(i % 97),
                                        QByteArray::number(i % 50), QByteArray::number(double(i % 100000) / 100, 'f', 2),
                                        "2024" + QByteArray::number(10 + i % 3)};
            // Each width holds the longest cell of its column; leftJustified pads but does not
            // cut, so an id of nine digits would shift the columns after it.
            const int widths[] = {8, 9, 5, 4, 3, 8, 6};
            for (int c = 0; c < 7; ++c) {
                bd += cells[c];
                bd += c < 6 ? ';' : '\n';
                bf += cells[c].leftJustified(widths[c], ' ');
            }
            bf += '\n';
            // Both buffers are flushed together whenever the delimited one passes 1 MiB, which
            // keeps memory small; the remainder is written after the loop.
            if (bd.size() > (1 << 20)) {
                d.write(bd);
                f.write(bf);
                bd.clear();
                bf.clear();
            }
        }
        d.write(bd);
        f.write(bf);
        SavedLayoutStore::shared().append(SavedDelimited{"bench", ";", "\"", 0});
        SavedFixed entry{{"bench", "{NONE}", "{NONE}", 0}, {}, {}, {}};
        // First and last character positions, counted from 1 and inclusive, as running sums of the
        // widths above: 8 gives 1 to 8, 9 gives 9 to 17, 5 gives 18 to 22. Change them together.
        entry.starts = {"1", "9", "18", "23", "27", "30", "38"};
        entry.ends = {"8", "17", "22", "26", "29", "37", "43"};
        SavedLayoutStore::shared().append(entry);
    }

    QString freshDatabase(const QString& name) const
    {
        const QString path = dir.filePath(name);
        // Each import starts from an empty t, because reportRows compares the table's whole count
        // with the rows generated.
        QFile::remove(path);
        localdb::Database::createFromSchema(path, QString::fromLatin1(kTable));
        return path;
    }
};

// The files are generated on the first call, which comes from inside a benchmark but before its
// timer starts, and are then shared by all three.
Files& files()
{
    static Files f;
    return f;
}

// Linux gives ru_maxrss in kilobytes. It is a high-water mark for this process alone: it leaves
// out the shell and never falls, so FixedWidth also carries the peak of a Delimited run before it.
double peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void reportRows(benchmark::State& state, double seconds, const QString& db)
{
    localdb::Database d;
    d.open(db);
    const qint64 n = d.value(QStringLiteral("SELECT count(*) FROM t")).toLongLong();
    if (n != files().rows)
        state.SkipWithError("not every row was imported");
    state.SetIterationTime(seconds);
    state.counters["rows"] = double(n);
    state.counters["rows_per_s"] = double(n) / seconds;
    state.counters["file_MB"] = double(QFile(files().delimited).size()) / 1e6;
}

void ShellImport(benchmark::State& state)
{
    for (auto _ : state) {
        const QString db = files().freshDatabase(QStringLiteral("shell.db"));
        QElapsedTimer t;
        t.start();
        QProcess shell;
        // The separator is set after .mode csv, which would reset it to a comma. As t already
        // exists, .import takes the first line as data, and the files have no header.
        shell.start(QStringLiteral("sqlite3"), {db, QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                                               QStringLiteral(".import ") + files().delimited + QStringLiteral(" t")});
        shell.waitForFinished(-1);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        if (shell.exitCode() != 0)
            state.SkipWithError("the sqlite3 shell failed");
        reportRows(state, seconds, db);
        files().shellRowsPerSecond = double(files().rows) / seconds;
    }
}

void BackgroundImport(benchmark::State& state, bool fixedWidth)
{
    for (auto _ : state) {
        const QString db = files().freshDatabase(fixedWidth ? QStringLiteral("fixed.db") : QStringLiteral("ours.db"));
        WizImp control;
        control.setProperty("MDBFile", db);
        control.setProperty("TabError", "tImportError");
        control.setProperty("TabImport", "t");
        control.setProperty("NumField", 6);
        for (int i = 0; i < 7; ++i) {
            control.setInfoField(i, 1, QString::fromLatin1(kFields[i]));
            control.setInfoField(i, 5, QString::number(i));
        }
        control.setProperty("FileType", fixedWidth ? 1 : 0);
        control.setProperty("ImportFile", fixedWidth ? files().fixed : files().delimited);
        control.setProperty("SpecificationName", "bench");
        QElapsedTimer t;
        t.start();
        // Set last, since it starts the import with the properties given so far. The rows are
        // counted right after, so the timing relies on the import being finished when this
        // returns.
        control.setProperty("Action", 1);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        reportRows(state, seconds, db);
        // A ratio of speeds, above 1 when the control is faster: 500,000 rows per second against
        // the shell's 1,000,000 gives 0.5.
        if (files().shellRowsPerSecond > 0)
            state.counters["vs_shell"] = double(files().rows) / seconds / files().shellRowsPerSecond;
        state.counters["peak_rss_MB"] = peakRssMb();
    }
}

void Delimited(benchmark::State& state) { BackgroundImport(state, false); }
void FixedWidth(benchmark::State& state) { BackgroundImport(state, true); }

// Registered first so that the shell's speed is known when the two imports below compute their
// ratio.
BENCHMARK(ShellImport)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(Delimited)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(FixedWidth)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
