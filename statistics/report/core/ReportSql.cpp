/*
 * Puts together the SQL text and the bound values of a report. ReportWhere makes the condition
 * once for a run, and ReportSelect sets it between the fixed join and the grouping, passing its
 * parameters on unchanged. The pieces are joined as plain text, so each must bring the blanks that
 * part it from its neighbours.
 */
#include "ReportSql.h"

#include "ReportCatalog.h"

#include <array>

namespace modReport {
namespace {

// The trailing blank matters when there is no WHERE: GROUP BY then follows directly.
const QString From =
    QStringLiteral(" FROM (tSellout INNER JOIN tCustomer ON tSellout.fCustomer_ID = tCustomer.fCustomer_ID) ");

// Reports by customer: the customer, a product level (none for report 1), the month
// and the measure summed.
struct CustomerReport {
    const char* level; // column of tSellout, or nullptr
    const char* measure;
    const char* alias;
};

constexpr std::array<CustomerReport, ReportCount> CustomerReports{{
    {nullptr, nullptr, nullptr}, // 0: by free field alone
    {nullptr, "fValue", "VALUE"},
    {nullptr, "fValue", "VALUE"}, // 2: the free field as its level
    {"fProduct_Line", "fValue", "VALUE"},
    {"fProduct_Line", "fQuantity", "QUANTITY"},
    {"fProduct_Group", "fValue", "VALUE"},
    {"fProduct_Group", "fQuantity", "QUANTITY"},
    {"fProduct_SubFamily", "fValue", "VALUE"},
    {"fProduct_SubFamily", "fQuantity", "QUANTITY"},
}};

// The rows come sorted by their groups, as the report engine's data source gave them.
QString groupedBy(const QString& columns)
{
    // The list is used in both clauses, so it must hold bare columns; an "AS" alias in it would
    // break the SQL.
    return QStringLiteral("GROUP BY ") + columns + QStringLiteral(" ORDER BY ") + columns;
}

} // namespace

bool IsFiscalYear(const QString& choice)
{
    // Any number passes, with or without blanks around it; "ALL" and an empty text do not.
    bool ok = false;
    choice.trimmed().toDouble(&ok);
    return ok;
}

ReportQuery ReportWhere(const QString& whereNoPeriods, const QString& fiscalYear)
{
    if (IsFiscalYear(fiscalYear)) {
        // With the filter " ( a ) " and the year "2024" the condition reads WHERE ( a ) AND
        // (tSellout.fYear = ?), with "2024" as its one parameter.
        QString sql = QStringLiteral(" WHERE ");
        if (!whereNoPeriods.isEmpty())
            sql += whereNoPeriods + QStringLiteral(" AND ");
        return {sql + QStringLiteral("(tSellout.fYear = ?) "), {fiscalYear.trimmed()}};
    }
    if (whereNoPeriods.isEmpty())
        return {};
    return {QStringLiteral(" WHERE ") + whereNoPeriods + QLatin1Char(' '), {}};
}

ReportQuery ReportSelect(int index, int freeField, const ReportQuery& where)
{
    const QString sum = QStringLiteral("Sum(tSellout.%1) AS [%2]");
    // A column name cannot be a bound parameter, so the number goes into the text: 2 gives
    // tSellout.fSelloutGroup2.
    const QString freeColumn = QStringLiteral("tSellout.fSelloutGroup%1").arg(freeField);
    const QString body = From + where.sql;
    // Handled before the table is read, as its row there has no measure.
    if (index == 0) {
        const QString keys = freeColumn + QStringLiteral(", tSellout.fMonth");
        return {QStringLiteral("SELECT ") + freeColumn + QStringLiteral(" AS fDataSource, tSellout.fMonth, ") +
                    sum.arg(QStringLiteral("fValue"), QStringLiteral("VALUE")) + body + groupedBy(keys),
                where.params};
    }
    // at() throws for an index outside the table, a negative one included.
    const CustomerReport& r = CustomerReports.at(size_t(index));
    QString level;
    QString levelKey;
    if (index == 2) {
        level = freeColumn + QStringLiteral(" AS fDataSource, ");
        levelKey = freeColumn + QStringLiteral(", ");
    } else if (r.level) {
        // There is no alias here, so one text serves both the SELECT and the keys; report 3 gets
        // "tSellout.fProduct_Line, ".
        level = levelKey = QStringLiteral("tSellout.") + QLatin1String(r.level) + QStringLiteral(", ");
    }
    // The company comes first to sort customers by name; the ID keeps two customers of the same
    // name apart.
    const QString keys =
        QStringLiteral("tCustomer.fCompany, tCustomer.fCustomer_ID, ") + levelKey + QStringLiteral("tSellout.fMonth");
    return {QStringLiteral("SELECT tCustomer.fCustomer_ID, tCustomer.fCompany, ") + level +
                QStringLiteral("tSellout.fMonth, ") + sum.arg(QLatin1String(r.measure), QLatin1String(r.alias)) + body +
                groupedBy(keys),
            where.params};
}

} // namespace modReport
