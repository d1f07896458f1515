#pragma once
// A small country for the grid: two regions of the nation map with five provinces,
// one continent, six customers and their sell-out, in a fixture database that is
// the shell's LocalDatabase.
#include "AreaGridSql.h"
#include "AreaGridWorker.h"
#include "QtPrinters.h"
#include "FixtureDb.h"

#include <deque>
#include <memory>

// A job queue that runs only when told: the tests drive the grid's workers by hand.
class ManualGridQueue final : public GridJobQueue {
public:
    void post(std::function<void()> job) override { m_jobs.push_back(std::move(job)); }
    // Runs the oldest job; false when none waits.
    bool runNext();
    int pending() const { return int(m_jobs.size()); }

private:
    std::deque<std::function<void()>> m_jobs;
};

// The grid's two workers on queues of the test.
struct ManualGridWorkers {
    ManualGridWorkers();
    ManualGridQueue* rows;
    ManualGridQueue* figures;
    GridWorkers workers;
    // Delivers the results waiting for the receivers (the event loop's part).
    static void deliver();
    // Runs every job and delivers its result, until nothing is left to do.
    void settle();
};

class GridFixture {
public:
    GridFixture();
    ~GridFixture();

    FixtureDb& db() { return *m_db; }
    // A builder with this fixture's parameters: product detail 4, continents 21-25,
    // and the summaries of the schema.
    AreaGridSql builder() const;
    // The named fields of a query's rows as "a|b|c" lines (numbers without trailing zeros).
    QStringList rows(const QString& sql, const QStringList& fields) const;

    // Nation map (level 1) with these regions locked.
    static GridSelection nation(const QStringList& lockedRegions);

private:
    std::unique_ptr<FixtureDb> m_db;
};
