/*
 * Supplies the fixed choices and captions the statistics benchmarks run with, times the sqlite3
 * shell as their reference, and compares the two. The case names tie it together: a benchmark has
 * to be registered as prefix/name and its reference as Sqlite3Shell/name, or no ratio is printed.
 * The reporter collects times while the benchmarks run, so PrintRatios comes last.
 */
#include "StatisticBenchCases.h"

#include "StatisticCompute.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

// A group of -1 means none: choice(3, 0, 1, -1, 0) is statistic 3 by group 0 with detail 1 and no
// second group.
StatisticChoice choice(int kind, int group1, int option1, int group2, int option2)
{
    StatisticChoice c;
    c.statistic = kind;
    c.group1 = group1;
    c.group1Detail = option1;
    c.group2 = group2;
    c.group2Detail = option2;
    c.percent = 80;
    return c;
}

} // namespace

// The vector is static because registered benchmarks keep pointers to its elements until they run.
const std::vector<StatisticBenchCase>& StatisticBenchCases()
{
    static const std::vector<StatisticBenchCase> cases = {
        {"SelloutByRegionAndYear", choice(0, 0, 1, 2, 0)},
        {"ActiveCustomersByLineAndQuarter", choice(2, 1, 0, 2, 1)},
        {"CustomersFor80PercentByRegion", choice(3, 0, 1, -1, 0)},
    };
    return cases;
}

StatisticInputs StatisticBenchInputs()
{
    StatisticInputs in;
    in.valueCaption = QStringLiteral("Value");
    in.quantityCaption = QStringLiteral("Quantity");
    in.countCaption = QStringLiteral("N Customer");
    for (const char* key : {"REGION", "PRODUCT_LINE", "QUARTER", "YEAR"})
        in.setGroup(QLatin1String(key), QLatin1String(key));
    return in;
}

void RunShellReference(benchmark::State& state, const QString& databasePath, const StatisticBenchCase& c,
                       const QString& sql)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    const QByteArray script = "PRAGMA threads = " + QByteArray::number(StatisticSortThreads()) + ";\n" +
                              ".param set :percent " + QByteArray::number(c.choice.percent) + "\n" + sql.toUtf8() +
                              ";\n";
    int rows = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(shell, {QStringLiteral("-readonly"), databasePath});
        p.write(script);
        // The end of its input is what makes the shell quit; without it the endless wait below
        // would not return.
        p.closeWriteChannel();
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
        rows = int(p.readAllStandardOutput().count('\n'));
    }
    state.counters["rows"] = rows;
}

void StatisticRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& r : runs)
        if (!r.error_occurred && r.run_type == Run::RT_Iteration)
            m_ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

void StatisticRatioReporter::PrintRatios(const std::string& prefix) const
{
    for (const StatisticBenchCase& c : StatisticBenchCases()) {
        const auto ours = m_ms.find(prefix + "/" + c.name);
        const auto shell = m_ms.find(std::string("Sqlite3Shell/") + c.name);
        // A case that failed or was filtered out has no entry and gets no line. With 260 ms
        // against 200 ms the ratio is 1.30.
        if (ours != m_ms.end() && shell != m_ms.end() && shell->second > 0)
            std::printf("%s: %s / sqlite3 shell = %.2f (goal at most 1.3), %.0f ms (goal under 500 ms)\n", c.name,
                        prefix.c_str(), ours->second / shell->second, ours->second);
    }
}
