/*
 * Loads the area tables of a country and answers questions about which area lies in which.
 * readTable turns one file into a list, and readCountryAreas calls it for each level and then
 * works out the province of every town. The levels are linked only by parentCode, which the
 * lookups search from the start of a list, so results keep the order of the file.
 */
#include "CountryAreas.h"
#include "MapgenError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

namespace mapgen {

namespace {

// Columns are found by their header names, so their order and any further columns do not matter.
// An empty parentColumn means that the table names no level above.
QList<NamedArea> readTable(const QString& path, const QString& codeColumn, const QString& parentColumn)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw MapgenError("cannot read " + path + ": " + file.errorString());
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = in.readLine().split('\t');
    const int code = header.indexOf(codeColumn);
    const int name = header.indexOf("name");
    const int parent = parentColumn.isEmpty() ? -1 : header.indexOf(parentColumn);
    if (code < 0 || name < 0 || (!parentColumn.isEmpty() && parent < 0))
        throw MapgenError(path + ": the header lacks " + codeColumn + ", name or " + parentColumn);
    QList<NamedArea> rows;
    QSet<QString> seen;
    int lineNo = 1;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split('\t');
        // A short row yields empty fields instead of failing. An empty code is refused just below,
        // but an empty name or parent is let through.
        NamedArea a{f.value(code).trimmed(), f.value(name).trimmed(), parent < 0 ? QString() : f.value(parent).trimmed()};
        if (a.code.isEmpty() || seen.contains(a.code))
            throw MapgenError(QString("%1:%2: empty or repeated code").arg(path).arg(lineNo));
        seen.insert(a.code);
        rows << a;
    }
    return rows;
}

} // namespace

// An unknown region gives an empty list, not an error.
QList<NamedArea> CountryAreas::provincesOfRegion(const QString& regionCode) const
{
    QList<NamedArea> out;
    for (const NamedArea& p : provinces)
        if (p.parentCode == regionCode)
            out << p;
    return out;
}

// Depends on parentCode having been filled in by readCountryAreas, since the town table is read
// without a parent column.
QList<NamedArea> CountryAreas::townsOfProvince(const QString& provinceCode) const
{
    QList<NamedArea> out;
    for (const NamedArea& t : towns)
        if (t.parentCode == provinceCode)
            out << t;
    return out;
}

// Returns an empty string for an unknown province. Codes are unique within a table read by
// readTable, so the first match is the only one.
QString CountryAreas::regionOfProvince(const QString& provinceCode) const
{
    for (const NamedArea& p : provinces)
        if (p.code == provinceCode)
            return p.parentCode;
    return {};
}

// The parent of a region is its Nielsen area, so passing in the result of regionOfProvince leads
// from a province to its Nielsen area.
QString CountryAreas::nielsenOfRegion(const QString& regionCode) const
{
    for (const NamedArea& r : regions)
        if (r.code == regionCode)
            return r.parentCode;
    return {};
}

CountryAreas readCountryAreas(const QString& folder)
{
    const QDir dir(folder);
    CountryAreas c;
    c.nielsen = readTable(dir.filePath("nielsen.tsv"), "nielsen_cd", {});
    c.regions = readTable(dir.filePath("regions.tsv"), "region_cd", "nielsen_cd");
    c.provinces = readTable(dir.filePath("provinces.tsv"), "province_cd", "region_cd");
    c.towns = readTable(dir.filePath("towns.tsv"), "town_cd", {});
    // Provinces must be loaded before this point, because every town is checked against their
    // codes.
    QSet<QString> provinceCodes;
    for (const NamedArea& p : c.provinces)
        provinceCodes.insert(p.code);
    // A town's province is the front of its code: the province code, then three digits.
    for (NamedArea& t : c.towns) {
        // Town 001002 gets province 001.
        t.parentCode = t.code.left(t.code.size() - 3);
        // The length test is needed because left() returns the whole string for a negative count,
        // so a two-character town code could pass for a province.
        if (t.code.size() <= 3 || !provinceCodes.contains(t.parentCode))
            throw MapgenError("town " + t.code + " belongs to no province of the list");
    }
    return c;
}

} // namespace mapgen
