#pragma once
// A small country for the grid: two regions of the nation map with five provinces,
// one continent, six customers and their sell-out, in a fixture database that is
// the shell's LocalDatabase.
#include "AreaGridSql.h"
#include "QtPrinters.h"
#include "FixtureDb.h"

#include <memory>

class GridFixture {
public:
    GridFixture();
    ~GridFixture();

    FixtureDb& db() { return *m_db; }
    // A builder with this fixture's parameters: product detail 4, continents 21-25.
    AreaGridSql builder() const;
    // The named fields of a query's rows as "a|b|c" lines (numbers without trailing zeros).
    QStringList rows(const QString& sql, const QStringList& fields) const;

    // Nation map (level 1) with these regions locked.
    static GridSelection nation(const QStringList& lockedRegions);

private:
    std::unique_ptr<FixtureDb> m_db;
};
