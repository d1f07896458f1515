#include "DerivedCodes.h"

#include <localdb/Database.h>

#include <QVariantList>

namespace DerivedCodes {

void UpdateGeographicCodes(localdb::Database& db)
{
    // A link's sub-region has a row in tArea for each of its towns, all of one region
    // and Nielsen area: any of them gives the codes.
    db.execute(QStringLiteral(
        "UPDATE tCustomer SET fRegion_cd = g.fRegion_cd, fNielsen_cd = g.fNielsen_cd, fSubRegion_cd = g.fSubRegion_cd"
        " FROM (SELECT l.fCountry, l.fCustomSubRegion_cd, l.fSubRegion_cd, a.fRegion_cd, a.fNielsen_cd"
        "       FROM tCustomSubRegion AS l JOIN tArea AS a ON a.fSubRegion_cd = l.fSubRegion_cd"
        "       GROUP BY l.fCountry, l.fCustomSubRegion_cd) AS g"
        " WHERE tCustomer.fCountry = g.fCountry AND tCustomer.fSubRegion_cd = g.fCustomSubRegion_cd"));
}

namespace {
QString MonthNumber(const QString& month) { return QStringLiteral("CAST(substr(%1, 5, 2) AS INTEGER)").arg(month); }
QString CalendarYear(const QString& month) { return QStringLiteral("CAST(substr(%1, 1, 4) AS INTEGER)").arg(month); }
} // namespace

QString FiscalYearExpr(const QString& month)
{
    // Months before the start month belong to the fiscal year before.
    return QStringLiteral("CAST(%1 + ?2 - (%2 < ?1) AS TEXT)").arg(CalendarYear(month), MonthNumber(month));
}

QString FiscalQuarterExpr(const QString& month, const FiscalCalendar& calendar)
{
    const QString m = MonthNumber(month);
    const QString quarter =
        QStringLiteral(
            "substr('0' || (CASE WHEN %1 >= ?1 THEN %1 - (?1 - 1) + 2 ELSE %1 + 12 - (?1 - 1) + 2 END / 3), -2)")
            .arg(m);
    // The two forms of the original statement: with offset 0 the year part is the
    // fiscal year plus the offset, otherwise the calendar year plus the offset from
    // the start month on. For their own offsets (0 and 1) both are the fiscal year.
    const QString yearPart =
        calendar.offset == 0
            ? QStringLiteral("CAST(CAST(%1 AS INTEGER) + ?2 AS TEXT)").arg(FiscalYearExpr(month))
            : QStringLiteral("CAST(%1 + CASE WHEN %2 >= ?1 THEN ?2 ELSE 0 END AS TEXT)").arg(CalendarYear(month), m);
    return yearPart + QStringLiteral(" || ") + quarter;
}

QString ValidMonthExpr(const QString& month)
{
    return QStringLiteral(
               "coalesce(%1 GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]' AND substr(%1, 5, 2) BETWEEN '01' AND '12', 0)")
        .arg(month);
}

QVariantList FiscalParams(const FiscalCalendar& calendar) { return {calendar.startMonth, calendar.offset}; }

void UpdateFiscalPeriods(localdb::Database& db, const FiscalCalendar& calendar)
{
    const QString month = QStringLiteral("fMonth");
    const QString year = FiscalYearExpr(month);
    const QString quarter = FiscalQuarterExpr(month, calendar);
    // Only rows whose periods change are written: each write moves the row's figures
    // between the rows of tSelloutSummary (its triggers).
    db.execute(QStringLiteral(
                   "UPDATE tSellout SET fYear = %1, fQuarter = %2 WHERE %3 AND (fYear IS NOT %1 OR fQuarter IS NOT %2)")
                   .arg(year, quarter, ValidMonthExpr(month)),
               FiscalParams(calendar));
}

} // namespace DerivedCodes
