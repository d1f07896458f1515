#pragma once
#include <QString>

// The program's compiled-in resources.
namespace OrvalisResources {
// The whole schema of the local database (resources/schema/local.sql).
QString schemaSql();
// Raw UTF-8 text of a string table: "orvalis" for resources/strings/orvalis.tsv.
QByteArray stringTable(const QString& deliverable);
}
