#pragma once
// A small country with known sales for the map: four Nielsen areas, five regions
// (one of them a continent, code 21), four provinces, towns, six customers and
// their sell-out, in a fixture database that is the shell's LocalDatabase. The
// shell's globals point at the fixture and at the generated map files
// ($ORVALIS_APP_DIR/Res07IT and Res10IT).
//
// Sales (value per region): 01 Piemonte 1000 (province 001 234, 002 766),
// 03 Lombardia 116, 05 Veneto 650, 12 Lazio none, 21 Europa 1000. Customers of
// group "Bar": C1 (001, 234), C3 (05, 650), C4 (12, no sales).
#include "FixtureDb.h"
#include "QtPrinters.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

// In a fixture's SetUp: without the generated maps the test fails where they are
// required, else it is skipped.
#define ORVALIS_NEEDS_GENERATED_MAPS()                                                                 \
    do {                                                                                               \
        if (!MapFixture::mapsPresent()) {                                                              \
            if (MapFixture::mapsRequired())                                                            \
                FAIL() << "the generated maps are missing in " << MapFixture::appDir().toStdString(); \
            GTEST_SKIP() << "the generated maps are missing in $ORVALIS_APP_DIR";                      \
        }                                                                                              \
    } while (false)

class MapFixture {
public:
    // Without withSummary the sell-out summary and its triggers are dropped.
    explicit MapFixture(bool withSummary = false);
    ~MapFixture();

    FixtureDb& db() { return *m_db; }
    // Points the shell's globals at the fixture again (after LoadParam, say).
    void applyGlobals() const;
    // The folder the build generated the maps into; "" when it is missing.
    static QString appDir();
    static bool mapsPresent();
    // Whether the maps must be there: tools/test says so with
    // ORVALIS_REQUIRE_MAPS; a test started by hand without them is skipped.
    static bool mapsRequired();

private:
    void dropSummary() const;
    std::unique_ptr<FixtureDb> m_db;
};
