/*
 * Looks for data in each free-field column of a table, updates the matching tGroup rows and builds
 * the query that lists the fields in use.
 */
#include "FreeFieldDescriptions.h"

#include <localdb/Database.h>
#include <modUtility.h>

#include <QStringList>

namespace FreeFieldDescriptions {

namespace {
// The group code "Group3" belongs to the column "fGroup3".
QString FieldName(const QString& groupCode) { return QStringLiteral("f") + groupCode; }
} // namespace

bool HoldsData(localdb::Database& db, const QString& table, const QString& groupCode)
{
    // Table and column names cannot be bound as parameters, so they go into the text as quoted
    // identifiers. A NULL value makes the comparison NULL and does not count as data.
    const QString field = localdb::quoteIdentifier(FieldName(groupCode));
    return db
        .value(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE length(trim(%2)) > 0)")
                   .arg(localdb::quoteIdentifier(table), field))
        .toBool();
}

QString ManageFreeFields(localdb::Database& db, const ImportTables::FreeFieldSet& set, bool dataReplaced)
{
    QStringList active;
    localdb::Transaction transaction(db);
    for (int n = 1; n <= set.count; ++n) {
        const QString code = set.prefix + QString::number(n);
        if (HoldsData(db, set.table, code)) {
            // Written as an SQL literal because the codes end up in the returned query text, which
            // carries no bound parameters.
            active << QLatin1Char('\'') + modUtility::SqlEscape(code) + QLatin1Char('\'');
            // Both statements take the same two values: ?1 serves as the new description and as
            // the key of the row.
            db.execute(dataReplaced
                           ? QStringLiteral("UPDATE tGroup SET fGroupDescr = ?1, fFieldName = ?2 WHERE fGroupCode = ?1")
                           : QStringLiteral("UPDATE tGroup SET fGroupDescr = ?1, fFieldName = ?2"
                                            " WHERE (fGroupDescr = '' OR fGroupDescr IS NULL) AND fGroupCode = ?1"),
                       {code, FieldName(code)});
        } else {
            db.execute(QStringLiteral("UPDATE tGroup SET fGroupDescr = NULL, fFieldName = NULL WHERE fGroupCode = ?"),
                       {code});
        }
    }
    transaction.commit();
    // With no field in use there is no query, rather than one with an empty In list.
    if (active.isEmpty())
        return {};
    // The renaming window runs this text as it stands.
    return QStringLiteral("SELECT tGroup.fGroupCode,tGroup.fGroupDescr,tGroup.fFieldName From tGroup "
                          " WHERE tGroup.fGroupCode In (%1) AND tGroup.fTableName='%2'")
        .arg(active.join(QLatin1Char(',')), modUtility::SqlEscape(set.table));
}

} // namespace FreeFieldDescriptions
