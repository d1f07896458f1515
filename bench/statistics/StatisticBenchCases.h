#pragma once
// What the statistics benchmarks share: the three statistics on the demo
// database with no filter, the inputs they are computed with, the sqlite3 shell
// running the same statement as the reference, and the report of the ratios.
//   kind 0 (sell-out value) by region and fiscal year (a crosstab),
//   kind 2 (active customers) by product line and quarter (a crosstab),
//   kind 3 (customers for 80 % of the business) by region.
// The goals: at most 1.3 times the shell, and under 500 ms.
#include "StatisticChoice.h"
#include "StatisticInputs.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct StatisticBenchCase {
    const char* name;
    StatisticChoice choice;
};

const std::vector<StatisticBenchCase>& StatisticBenchCases();

// The captions and the groups the three statistics name.
StatisticInputs StatisticBenchInputs();

// The sqlite3 shell on the database, reading what the core reads: the statement
// the core ran for the choice, its parameters set with .param, sorting with the
// same helper threads.
void RunShellReference(benchmark::State& state, const QString& databasePath, const StatisticBenchCase& c,
                       const QString& sql);

// Keeps the time of each run, to print "ours / the shell" once all have run.
class StatisticRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // One line per case: the time of prefix/<case> against Sqlite3Shell/<case>.
    void PrintRatios(const std::string& prefix) const;

private:
    std::map<std::string, double> m_ms;
};
