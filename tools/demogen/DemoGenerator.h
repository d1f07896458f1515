#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

// Builds the demo country database (DBOrvalisIT.db) from the schema script
// and the geography extract: geography levels, geographic links, parameters,
// filter groups, keywords, flag catalogue, customers and their sell-out over
// three fiscal years. The same options and seed always give the same content.
namespace demogen {

struct Options {
    std::string outputPath;
    std::string schemaPath;      // resources/schema/local.sql
    std::string geodataDir;      // resources/geodata
    uint64_t seed = 20240601;
    int customers = 20000;
    int64_t selloutRows = 1000000;
    int firstFiscalYear = 2022;
    int fiscalYears = 3;
    int fyStartMonth = 1;        // parameter FYStartMonth
    int fyOffset = 0;            // parameter FYOffset
};

constexpr int64_t kMaxSelloutRows = 10000000;

struct Stats {
    int64_t customers = 0;
    int64_t selloutRows = 0;
    int64_t products = 0;
    int64_t towns = 0;
    double selloutSeconds = 0;   // bulk insert of the sell-out alone
    double indexSeconds = 0;     // building the indexes after the load
    double totalSeconds = 0;
    double selloutRowsPerSecond() const { return selloutSeconds > 0 ? selloutRows / selloutSeconds : 0; }
};

// Throws std::runtime_error with the reason; a failed run leaves no file at
// outputPath. An existing file at outputPath is replaced.
Stats generate(const Options& options, std::ostream* log = nullptr);

}
