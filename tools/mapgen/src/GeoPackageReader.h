#pragma once
#include <QList>
#include <QPolygonF>
#include <QString>

namespace mapgen {

// One row of a GeoPackage feature table: its name and its polygon rings.
struct SourceFeature {
    QString name;
    QList<QPolygonF> rings;
};

struct GeoPackageQuery {
    QString path;
    QString table;
    QString nameColumn;
    QString filterColumn; // rows whose filterColumn equals filterValue; empty = all rows
    QString filterValue;
};

// Reads polygon features of a GeoPackage (SQLite with GPKG binary geometry: a
// header with an optional envelope, then WKB). Table and column names must exist
// in the file; values are bound, never pasted into the SQL.
QList<SourceFeature> readGeoPackage(const GeoPackageQuery& query);

// Decodes one GPKG geometry blob into rings (exposed for tests).
QList<QPolygonF> decodeGpkgGeometry(const QByteArray& blob);

} // namespace mapgen
