#pragma once
// The codes computed from imported rows: the geography of the customers from
// their link codes, the fiscal year and quarter of the sell-out from its month.
#include <QString>
#include <QVariantList>

namespace localdb {
class Database;
}

// The parameters FYStartMonth (1 to 12) and FYOffset (0 or 1).
struct FiscalCalendar {
    int startMonth = 1;
    int offset = 0;
};

namespace DerivedCodes {

// Every customer whose country and sub-region code are a geographic link gets the
// link's sub-region, and that sub-region's region and Nielsen area from tArea.
// The whole table: customers of earlier imports whose code still reads as a link
// are translated again. Throws platform::Error.
void UpdateGeographicCodes(localdb::Database& db);

// The fiscal year ("YYYY") and quarter (fiscal year and "01" to "04") of the
// month text "YYYYMM" in the column month, as SQLite expressions over the bound
// parameters ?1 (start month) and ?2 (offset): FiscalParams gives their values.
QString FiscalYearExpr(const QString& month);
QString FiscalQuarterExpr(const QString& month, const FiscalCalendar& calendar);
// True for a text of six digits whose last two are a month 01 to 12.
QString ValidMonthExpr(const QString& month);
QVariantList FiscalParams(const FiscalCalendar& calendar);

// fYear and fQuarter of every sell-out row recomputed with the calendar; rows that
// already hold those values are left alone, and so are rows whose month is no
// year and month. Throws platform::Error.
void UpdateFiscalPeriods(localdb::Database& db, const FiscalCalendar& calendar);

} // namespace DerivedCodes
