#pragma once
#include <QString>

// Items queries in tGroup are the organisation's own configuration, written
// in the original engine's dialect. They run as written, with the two
// differences of that dialect from SQLite rewritten: "&" joins strings
// ("||" here), and LIKE patterns use "*" and "?" ("%" and "_" here).
namespace modJetSql {
QString ToSqlite(const QString& sql);
}
