// mapgen: makes the map files of a country (scripts and bitmap packs for the map
// window) from province boundaries and the area tables, extracts those boundaries
// from a GeoPackage, and writes the label geometry into a country database.
#include "BoundaryFile.h"
#include "CountryAreas.h"
#include "CountryGenerator.h"
#include "CountryMaps.h"
#include "ExtractRecipe.h"
#include "GeoPackageReader.h"
#include "GeometryDatabase.h"
#include "MapgenError.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

using namespace mapgen;

namespace {

// Messages go to the error stream, the progress reports included.
void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

// An option that is absent and one given with an empty value both count as missing.
QString required(const QCommandLineParser& p, const QString& name)
{
    const QString v = p.value(name);
    if (v.isEmpty())
        throw MapgenError("the option --" + name + " is required");
    return v;
}

int runExtract(const QCommandLineParser& p)
{
    // The braces evaluate from left to right, so the first missing option is the one reported. The
    // filter options may stay empty.
    GeoPackageQuery q{required(p, "gpkg"), required(p, "table"), required(p, "name-column"),
                      p.value("filter-column"), p.value("filter-value")};
    const QList<SourceFeature> features = readGeoPackage(q);
    BoundarySet set = applyRecipe(readExtractRecipe(required(p, "recipe")), features);
    // The file records how it was made: without --source the GeoPackage path as given stands in as
    // the source, while the command line below it shows bare file names.
    set.comments << "Province boundaries for mapgen. Source: " + (p.isSet("source") ? p.value("source") : q.path)
                 << "Made by: mapgen extract --gpkg " + QFileInfo(q.path).fileName() + " --table " + q.table
                        + " --name-column " + q.nameColumn
                        + (q.filterColumn.isEmpty() ? "" : " --filter-column " + q.filterColumn + " --filter-value " + q.filterValue)
                        + " --recipe " + QFileInfo(p.value("recipe")).fileName()
                 << "Rings in longitude/latitude degrees, filled even-odd; one area per code.";
    writeBoundaryFile(required(p, "output"), set);
    say(QString("%1 features became %2 areas in %3").arg(features.size()).arg(set.areas.size()).arg(p.value("output")));
    return 0;
}

// Shared by the maps and geometry commands, so that both work from the same boundaries and area
// tables.
CountryMaps loadCountry(const QCommandLineParser& p)
{
    return CountryMaps(readBoundaryFile(required(p, "boundaries")), readCountryAreas(required(p, "areas")));
}

int runMaps(const QCommandLineParser& p)
{
    QElapsedTimer clock;
    // Started before the input is read, so the reported seconds include loading.
    clock.start();
    const CountryMaps country = loadCountry(p);
    GenerateOptions o;
    o.appDir = required(p, "output");
    o.countryCode = required(p, "country");
    // Skipping empty parts makes an absent --only an empty list instead of a list with one empty
    // name.
    o.only = p.value("only").split(',', Qt::SkipEmptyParts);
    // An absent or non-numeric thread count becomes 0.
    o.threads = p.value("threads").toInt();
    const QList<MeasuredMap> maps = generateCountryMaps(country, o);
    say(QString("%1 maps of %2 written in %3 s").arg(maps.size()).arg(o.countryCode).arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    // Comes last on purpose: generateCountryMaps throwing leaves the stamp untouched, so a build
    // that watches it does not take a failed run for a finished one.
    if (p.isSet("stamp")) {
        QFile stamp(p.value("stamp"));
        if (!stamp.open(QIODevice::WriteOnly) || stamp.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8()) < 0)
            throw MapgenError("cannot write the stamp file " + p.value("stamp"));
    }
    return 0;
}

// Measures the maps afresh from the boundaries instead of reading generated map files, so it needs
// no earlier maps run, but it must be given the same input for the labels to fit those maps.
int runGeometry(const QCommandLineParser& p)
{
    const CountryMaps country = loadCountry(p);
    const QList<MeasuredMap> maps = measureCountryMaps(country, p.value("threads").toInt());
    const GeometryReport r = writeGeometry(required(p, "db"), maps, country.nationOffset());
    say(QString("%1 rows updated in %2; NationMapGapX/Y = %3, %4")
            .arg(r.rowsUpdated).arg(p.value("db")).arg(country.nationOffset().x()).arg(country.nationOffset().y()));
    // Areas without a row are reported, yet the command still ends with 0.
    if (!r.missing.isEmpty())
        say(QString("%1 areas have no row in the database, first: %2").arg(r.missing.size()).arg(r.missing.first()));
    return 0;
}

} // namespace

// Returns 0 on success, 1 when a command throws, and 2 when the command is absent or unknown.
int main(int argc, char* argv[])
{
    // Painting into images needs the GUI module, not a screen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The platform plugin is chosen while this object is built, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        "Makes the map files of a country.\n"
        "  mapgen extract  --gpkg F --table T --name-column C [--filter-column C --filter-value V] --recipe R --output B\n"
        "  mapgen maps     --boundaries B --areas DIR --country CC --output APPDIR [--only Base,...] [--threads N] [--stamp F]\n"
        "  mapgen geometry --boundaries B --areas DIR --db DBFILE [--threads N]");
    p.addHelpOption();
    p.addPositionalArgument("command", "extract, maps or geometry");
    // All commands share one set of options; an option that belongs to another command is accepted
    // and simply not read.
    for (const char* name : {"gpkg", "table", "name-column", "filter-column", "filter-value", "recipe", "source",
                             "output", "boundaries", "areas", "country", "only", "threads", "stamp", "db"})
        p.addOption(QCommandLineOption(name, name, "value"));
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // a command line that parsed.
    p.process(app);
    // value(0) gives an empty string when no command was typed, which falls through to the hint
    // below.
    const QString command = p.positionalArguments().value(0);
    // MapgenError derives from std::exception, so its handler must stand first to be reached.
    try {
        if (command == "extract")
            return runExtract(p);
        if (command == "maps")
            return runMaps(p);
        if (command == "geometry")
            return runGeometry(p);
        say("mapgen: give a command: extract, maps or geometry (see --help)");
        return 2;
    } catch (const MapgenError& e) {
        say("mapgen: " + e.message());
        return 1;
    } catch (const std::exception& e) {
        say(QString("mapgen: ") + e.what());
        return 1;
    }
}
