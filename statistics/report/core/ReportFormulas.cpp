/*
 * Turns numbered text resources and the inputs of one run into the named values a template prints.
 * LoadReportTexts is kept apart from SetReportVersion, so a set of texts loaded once can serve
 * many reports, while PeriodLine and FilterLine load their captions at each call.
 */
#include "ReportFormulas.h"

#include <modResource.h>
#include <reports/ReportRender.h>

#include <utility>

using modResource::LoadText;

namespace modReport {

ReportTexts LoadReportTexts()
{
    ReportTexts t;
    // left(3) keeps "Jan" of "January"; a month name shorter than three letters stays whole.
    for (int m = 0; m < 12; ++m)
        t.months[size_t(m)] = LoadText(3 + m).left(3); // texts 3 "January" ... 14 "December"
    // Each row ties a member to its text number. A new text needs a member in ReportTexts and a
    // row here; without the row it stays empty.
    const std::pair<QString ReportTexts::*, int> texts[] = {
        {&ReportTexts::fiscalYear, 702},       {&ReportTexts::grandTotal, 42},    {&ReportTexts::total, 41},
        {&ReportTexts::totalCustomer, 43},     {&ReportTexts::customer, 608},     {&ReportTexts::productLine, 620},
        {&ReportTexts::productSubFamily, 706}, {&ReportTexts::productGroup, 631}, {&ReportTexts::value, 939},
        {&ReportTexts::quantity, 938},         {&ReportTexts::salesIn, 40},       {&ReportTexts::valuesInThousand, 44},
    };
    for (const auto& [member, id] : texts)
        t.*member = LoadText(id);
    return t;
}

reports::Formulas SetReportVersion(const ReportTexts& t, const ReportFormulaInput& in)
{
    reports::Formulas f;
    f.set(QStringLiteral("Period"), t.fiscalYear + QLatin1Char(' ') + in.fiscalYear);
    f.set(QStringLiteral("TITLE"), in.title);
    // salesIn brings its own trailing blank, so "Sales in " and "Value" join directly and only the
    // currency needs one added: "Sales in Value EUR".
    f.set(QStringLiteral("CURRENCY"), t.salesIn + t.value + QLatin1Char(' ') + in.currency);
    const QStringList& monthNames = reports::monthFormulaNames();
    // The index m pairs the two lists, so monthFormulaNames must run from January to December as
    // t.months does.
    for (int m = 0; m < 12; ++m)
        f.set(monthNames[m], t.months[size_t(m)].toUpper());
    f.set(QStringLiteral("GRANDTOTAL"), t.grandTotal);
    f.set(QStringLiteral("TOTAL"), t.total);
    f.set(QStringLiteral("DATASOURCE"), in.dataSource);
    f.set(QStringLiteral("CUSTOMER"), t.customer);
    f.set(QStringLiteral("PRODLINE"), t.productLine);
    f.set(QStringLiteral("PRODSUBFAM"), t.productSubFamily);
    f.set(QStringLiteral("SELLOUTVALUE"), t.value);
    f.set(QStringLiteral("SELLOUTQTA"), t.quantity);
    f.set(QStringLiteral("SELLOUTIN"), t.salesIn);
    f.set(QStringLiteral("TOTCUSTOMER"), t.totalCustomer);
    f.set(QStringLiteral("CURRENCYQTA"), t.salesIn + t.quantity);
    f.set(QStringLiteral("VALUEINTHOUSAND"), t.valuesInThousand);
    f.set(QStringLiteral("ACTIVEFILTER"), in.activeFilter);
    f.set(QStringLiteral("PRODGROUP"), t.productGroup);
    return f;
}

QString PeriodLine(const QString& fiscalYear) { return LoadText(285) + QStringLiteral(": ") + fiscalYear; }

QString FilterLine(const QString& filterSubtitle, bool filterActive)
{
    if (filterSubtitle.isEmpty() || !filterActive)
        return QString();
    return LoadText(88) + QStringLiteral(" :") + filterSubtitle;
}

} // namespace modReport
