#pragma once
// The rows of a query on a fixture's database, fields joined by "|", null as
// "<null>": what the import tests compare tables with.
#include "FixtureDb.h"

#include <QStringList>

inline QStringList TableRows(const FixtureDb& db, const QString& sql)
{
    localdb::Database c = db.connect();
    localdb::Statement st = c.query(sql);
    QStringList out;
    while (st.next()) {
        QStringList fields;
        for (int i = 0; i < st.columnCount(); ++i)
            fields << (st.isNull(i) ? QStringLiteral("<null>") : st.value(i).toString());
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}
