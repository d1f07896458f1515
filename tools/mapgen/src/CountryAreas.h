#pragma once
#include <QList>
#include <QString>

namespace mapgen {

struct NamedArea {
    QString code;
    QString name;
    QString parentCode; // the area of the level above; empty for Nielsen areas
};

// The administrative areas of one country with their codes, from the geodata
// tables: Nielsen areas, regions (with their Nielsen area), provinces (with their
// region) and towns (whose code begins with their province's).
struct CountryAreas {
    QList<NamedArea> nielsen;
    QList<NamedArea> regions;
    QList<NamedArea> provinces;
    QList<NamedArea> towns;

    QList<NamedArea> provincesOfRegion(const QString& regionCode) const;
    QList<NamedArea> townsOfProvince(const QString& provinceCode) const;
    QString regionOfProvince(const QString& provinceCode) const;
    QString nielsenOfRegion(const QString& regionCode) const;
};

// Reads nielsen.tsv, regions.tsv, provinces.tsv and towns.tsv of a geodata folder
// (tab-separated, header line first, columns found by name).
CountryAreas readCountryAreas(const QString& folder);

} // namespace mapgen
