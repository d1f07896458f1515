/*
 * Moves the staged rows of one import kind into its target table, as one transaction on the
 * caller's connection. The INSERT is built from the column mapping of the kind, so both kinds
 * share the same statement. Emptying the staging table and recomputing the derived codes belong to
 * that transaction too; the clearing and the counts can also be called on their own.
 */
#include "StagingAppend.h"

#include <localdb/Database.h>

#include <QStringList>

namespace StagingAppend {

namespace {

qint64 RowCount(localdb::Database& db, const QString& table)
{
    return db.value(QStringLiteral("SELECT count(*) FROM ") + localdb::quoteIdentifier(table)).toLongLong();
}

void InsertStagedRows(localdb::Database& db, ImportKind kind, const FiscalCalendar& calendar)
{
    // The two lists run in step: the n-th source expression fills the n-th target column, so
    // anything added to one needs its partner in the other.
    QStringList targets, sources;
    for (const ImportTables::ColumnMapping& m : ImportTables::Mapping(kind)) {
        targets << QLatin1String(m.target);
        sources << localdb::quoteIdentifier(QLatin1String(m.staging));
    }
    QVariantList params;
    if (kind == ImportKind::Sellout) {
        // The periods come with the row, so that its summary row is right at once;
        // the update over the whole table then only touches older rows.
        const QString month = localdb::quoteIdentifier(QStringLiteral("09_Month"));
        targets << QStringLiteral("fYear") << QStringLiteral("fQuarter");
        sources << DerivedCodes::FiscalYearExpr(month) << DerivedCodes::FiscalQuarterExpr(month, calendar);
        params = DerivedCodes::FiscalParams(calendar);
    }
    // This arg overload fills the places in a single pass, so a percent sign in an inserted name
    // is not taken for a placeholder.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                   .arg(ImportTables::TargetTable(kind), targets.join(QStringLiteral(", ")),
                        sources.join(QStringLiteral(", ")), ImportTables::StagingTable(kind)),
               params);
}

} // namespace

void AppendImportedRows(localdb::Database& db, ImportKind kind, bool replace, const FiscalCalendar& calendar)
{
    localdb::Transaction transaction(db);
    // The old rows go before the insert; the other way round the new rows would be deleted with
    // them.
    if (replace)
        db.execute(QStringLiteral("DELETE FROM ") + ImportTables::TargetTable(kind));
    InsertStagedRows(db, kind, calendar);
    // The insert reads the staging table, so it is emptied only afterwards. A rollback brings the
    // staged rows back together with the old target rows.
    ClearImportTables(db, kind);
    if (kind == ImportKind::Customers)
        DerivedCodes::UpdateGeographicCodes(db);
    else
        DerivedCodes::UpdateFiscalPeriods(db, calendar);
    transaction.commit();
}

void ClearImportTables(localdb::Database& db, ImportKind kind)
{
    db.execute(QStringLiteral("DELETE FROM ") + ImportTables::StagingTable(kind));
}

qint64 StagedRowCount(localdb::Database& db, ImportKind kind) { return RowCount(db, ImportTables::StagingTable(kind)); }

qint64 TargetRowCount(localdb::Database& db, ImportKind kind) { return RowCount(db, ImportTables::TargetTable(kind)); }

} // namespace StagingAppend
