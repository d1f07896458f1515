#pragma once
// The SQL of a report run: the WHERE of the run (the active filter without its
// periods, and the fiscal year) and each report's SELECT over sell-out and
// customers. Values are bound, never spliced: the filter's text comes quoted by the
// filter model, the year is a parameter.
#include <QString>
#include <QVariantList>

namespace modReport {

struct ReportQuery {
    QString sql;
    QVariantList params; // one per "?", in order
};

// The fiscal-year list's entry is a year (a number) rather than "ALL".
bool IsFiscalYear(const QString& choice);

// The WHERE of a run. whereNoPeriods is the filter's condition without its period
// groups (WhereSelloutNoFY: empty or " ( ... ) "). A year restricts the rows to that
// fiscal year; "ALL" leaves only the filter, and with an empty filter no WHERE at all.
ReportQuery ReportWhere(const QString& whereNoPeriods, const QString& fiscalYear);

// The report's SELECT with the run's WHERE. freeField is the n of fSelloutGroup<n>
// that reports 0 and 2 group by; the others ignore it.
ReportQuery ReportSelect(int index, int freeField, const ReportQuery& where);

} // namespace modReport
