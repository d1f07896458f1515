#pragma once
#include "CountryMaps.h"
#include "MapFiles.h"

#include <functional>

namespace mapgen {

struct GenerateOptions {
    QString appDir;         // the program folder: the resource folders are made in it
    QString countryCode;    // appended to the folder names
    QString folder07 = "Res07";
    QString folder10 = "Res10";
    QStringList only;       // base names to make; empty = every map
    int threads = 0;        // 0 = one per processor
};

// Runs job(mapPlan) for the selected maps on several threads and returns the results in
// the order of the specs; the first failure is rethrown after all threads stopped.
QList<MeasuredMap> forEachMap(const CountryMaps& country, const QStringList& only, int threads,
                              const std::function<MeasuredMap(const MapDefinition&)>& job);

// Writes every map file of the country and the legend picture.
QList<MeasuredMap> generateCountryMaps(const CountryMaps& country, const GenerateOptions& options);

// Measures every map without writing files (for the database geometry).
QList<MeasuredMap> measureCountryMaps(const CountryMaps& country, int threads);

} // namespace mapgen
