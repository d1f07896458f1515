#pragma once
// What the wizard's benchmarks share: the CSV file of the demo's sell-out rows, new
// destination files, the connections of a run, and a site that answers every message.
#include "QevSite.h"
#include "cQEVWizard.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

class QuietSite : public Dravello::QevSite {
public:
    int showMessage(const QString& prompt, int style, const QString&) override;
    bool openFile(const QString&) override { return false; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

struct BenchData {
    QTemporaryDir* work = nullptr;
    QString database, csv; // the demo database and its tSellout as CSV
    qint64 rows = 0;
    std::map<std::string, double> bestSeconds;
    std::map<std::string, double> longestGapMs; // the worst of the repetitions
};
BenchData& benchData();

Dravello::ConnectionPtr connection(long kind, const QString& database, const QString& table);
Dravello::ConnectionPtr csvSource();
// A new SQLite file of its own for every run.
QString newDatabase();
// Records a run's seconds (the best of the repetitions is kept under name).
void record(benchmark::State& state, const char* name, double seconds);
void report(benchmark::State& state, const char* name, double seconds);
