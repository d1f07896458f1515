#pragma once
#include <QString>

// Items queries in tGroup are the organisation's own configuration, written
// in the original engine's dialect. They run as written, with the two
// differences of that dialect from SQLite rewritten: "&" joins strings
// ("||" here), and LIKE patterns use "*" and "?" ("%" and "_" here).
namespace modJetSql {
QString ToSqlite(const QString& sql);

// A SELECT DISTINCT … ORDER BY … written so that SQLite removes the
// duplicates before it sorts (it otherwise sorts every row of a large table
// first): "SELECT * FROM (<query without ORDER BY>) ORDER BY …". Empty when
// the query is not of that shape. Same rows in the same order.
QString SortAfterDistinct(const QString& sql);
}
