/*
 * Sets up database tests: makeDatabase creates the tables, pointAt directs the shared LumendaState
 * to them, and rows reads results back as text. The state is one instance for the whole process,
 * so call pointAt before each use of a new database.
 */
#include "LumendaTestSupport.h"

#include <localdb/Database.h>

namespace LumendaTest {

QString makeDatabase(const TempDir& dir, const QString& name)
{
    const QString path = dir.file(name);
    // The constraints give rows to refuse: text that is no number in qty, or a repeated n.
    localdb::Database::createFromSchema(path, QStringLiteral(
        "CREATE TABLE tImport (code TEXT(10) COLLATE NOCASE, name TEXT(30) COLLATE NOCASE,"
        " qty REAL CHECK (qty IS NULL OR typeof(qty) IN ('integer', 'real')), n INTEGER UNIQUE);"
        "CREATE TABLE tImportError (NumRiga INTEGER, CodErr INTEGER, MsgErr TEXT(255) COLLATE NOCASE);"));
    return path;
}

void pointAt(const QString& database, const QStringList& fieldNames)
{
    LumendaState& s = LumendaState::instance();
    s.initProperties();
    s.setLanguage(2);
    s.setMDBPassword(QString());
    s.setMDBFile(database);
    s.setTabError(QStringLiteral("tImportError"));
    s.setTabImport(QStringLiteral("tImport"));
    // Holds the highest index, not the count: three names give 2.
    s.setNumField(int(fieldNames.size()) - 1);
    for (int i = 0; i < fieldNames.size(); ++i) {
        s.setInfoField(i, 0, QStringLiteral("F%1").arg(i));
        s.setInfoField(i, 1, fieldNames[i]);
    }
}

QStringList rows(const QString& database, const QString& sql)
{
    localdb::Database db;
    db.open(database);
    QStringList out;
    localdb::Statement st = db.query(sql);
    while (st.next()) {
        QStringList values;
        for (int i = 0; i < st.columnCount(); ++i)
            values << (st.isNull(i) ? QStringLiteral("NULL") : st.value(i).toString());
        out << values.join(u'|');
    }
    return out;
}

} // namespace LumendaTest
