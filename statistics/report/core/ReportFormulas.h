#pragma once
// The formula values a report run hands to a template: titles, column labels, month
// names in the user's language, the period and the filter line. Values are texts by
// name, never spliced into anything, so a group called "Buyer's; group" prints as
// typed.
#include <reports/Formulas.h>

#include <QString>

#include <array>

namespace modReport {

// The texts of the formulas in the current language (the report dialog loads them
// with its captions).
struct ReportTexts {
    std::array<QString, 12> months; // three-letter abbreviations, January first
    QString fiscalYear;             // "Fiscal Year"
    QString grandTotal;
    QString total;
    QString totalCustomer;
    QString customer;
    QString productLine;
    QString productSubFamily;
    QString productGroup;
    QString value;            // "Value"
    QString quantity;         // "Quantity"
    QString salesIn;          // "Sales in "
    QString valuesInThousand; // "(Values in Thousand)"
};

ReportTexts LoadReportTexts();

// What a run gives one report besides the texts.
struct ReportFormulaInput {
    QString fiscalYear;   // the fiscal-year list's entry
    QString currency;     // the currency word after the value caption (CurrencyText)
    QString dataSource;   // the free-field name of the last wholesaler report of the run
    QString title;        // the report box's caption
    QString activeFilter; // the filter and period lines, or empty when not shown
};

// All the formulas of one report, in the order of the report engine's formula list:
// Period, TITLE, CURRENCY, MJAN ... MDEC, GRANDTOTAL, TOTAL, DATASOURCE, CUSTOMER,
// PRODLINE, PRODSUBFAM, SELLOUTVALUE, SELLOUTQTA, SELLOUTIN, TOTCUSTOMER,
// CURRENCYQTA, VALUEINTHOUSAND, ACTIVEFILTER, PRODGROUP. Every report gets them all,
// whichever its template prints.
reports::Formulas SetReportVersion(const ReportTexts& texts, const ReportFormulaInput& input);

// "PERIOD: <year>" (text 285).
QString PeriodLine(const QString& fiscalYear);
// "Selected filter :" and the filter's one-line description, or empty when there is
// no active filter or no description of it.
QString FilterLine(const QString& filterSubtitle, bool filterActive);

} // namespace modReport
