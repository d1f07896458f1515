/*
 * Runs one job per map on a pool of threads and gathers the measurements. forEachMap does the
 * selection, the threading and the error handling; generating and measuring differ only in the job
 * they hand it. The CountryMaps object is shared by all threads and only read.
 */
#include "CountryGenerator.h"
#include "MapgenError.h"

#include <QDir>
#include <QSaveFile>

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace mapgen {

// job is called from several threads at once, so it must not change shared data without a lock.
QList<MeasuredMap> forEachMap(const CountryMaps& country, const QStringList& only, int threads,
                              const std::function<MeasuredMap(const MapDefinition&)>& job)
{
    QList<MapPlan> specs;
    // Starts with every requested name and loses those that match a map, whatever their case. What
    // is left is a mistyped name, reported before any work starts.
    QStringList unknown = only;
    for (const MapPlan& s : country.specs()) {
        if (only.isEmpty() || only.contains(CountryMaps::baseName(s), Qt::CaseInsensitive))
            specs << s;
        unknown.removeIf([&](const QString& u) { return u.compare(CountryMaps::baseName(s), Qt::CaseInsensitive) == 0; });
    }
    if (!unknown.isEmpty())
        throw MapgenError("no map is called " + unknown.join(", "));
    std::vector<MeasuredMap> results(size_t(specs.size())); // one slot per job: no sharing between threads
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        // The atomic increment hands each index to one thread only, so a slow map does not hold up
        // the others.
        for (int i; (i = next++) < specs.size();) {
            try {
                results[size_t(i)] = job(country.build(specs[i]));
            } catch (...) {
                // An exception leaving a thread function would end the program, so it is stored
                // and rethrown by the caller. The lock lets only the first one be kept.
                std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                // Moves the counter past the end, so the other threads finish their current map
                // and take no more.
                next = int(specs.size());
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; at least one thread is needed.
    const int n = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    // No more threads than maps: three maps on eight processors start three.
    for (int t = 0; t < std::min<qsizetype>(n, specs.size()); ++t)
        pool.emplace_back(worker);
    // Results and failure may be read only after every thread has ended.
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    return QList<MeasuredMap>(results.begin(), results.end());
}

QList<MeasuredMap> generateCountryMaps(const CountryMaps& country, const GenerateOptions& o)
{
    const QDir app(o.appDir);
    const QString dir07 = app.filePath(o.folder07 + o.countryCode);
    const QString dir10 = app.filePath(o.folder10 + o.countryCode);
    // Both folders must exist before the legend and the threads write into them; mkpath also
    // succeeds when a folder is already there.
    for (const QString& d : {dir07, dir10})
        if (!QDir().mkpath(d))
            throw MapgenError("cannot create the folder " + d);
    // The legend is drawn from the plain maps' folder; a copy beside the statistic maps
    // serves a host that looks there.
    for (const QString& d : {dir07, dir10}) {
        QSaveFile legend(QDir(d).filePath(LegendFileName));
        if (!legend.open(QIODevice::WriteOnly) || legend.write(legendBmp()) < 0 || !legend.commit())
            throw MapgenError("cannot write the legend picture in " + d);
    }
    // Capturing by reference works because forEachMap joins its threads before it returns.
    return forEachMap(country, o.only, o.threads,
                      [&](const MapDefinition& map) { return writeMapFiles(map, dir07, dir10); });
}

QList<MeasuredMap> measureCountryMaps(const CountryMaps& country, int threads)
{
    return forEachMap(country, {}, threads, [](const MapDefinition& map) { return measureMap(map); });
}

} // namespace mapgen
