#pragma once
// The SQL pieces of a statistic dimension: the grouping field, the expression shown
// for a group, the dimension's caption, the FROM chain and the area condition.
//
// A dimension is the chooser's frame (group) and the option inside it; the code is
// group × 10 + option:
//   0 Nielsen areas, 1 regions, 2 sub-regions, 3 regions of one Nielsen area,
//   4 sub-regions of one region, 10-13 product line, family, sub-family, group,
//   20-22 fiscal year, quarter, month, 30-34 sell-out free fields, 40-49 customer
//   free fields (option n is the n-th free field that holds data, FreeFieldKeys).
// Codes outside the table give empty pieces and the basic FROM chain.
//
// The pieces are SQLite SQL. Descriptions of geography are aggregated with Min():
// every row of a group joins the same area row, so it is the group's description.
// Free fields become fixed column names chosen from their key; nothing typed by a
// user reaches the text. The area condition compares with the bound parameter
// kAreaCodeParameter.
#include <QString>
#include <QStringList>

struct StatisticInputs;

namespace modStatistic {

inline constexpr const char* kAreaCodeParameter = ":areaCode";

// group × 10 + option; platform::Error 6 (Overflow) when it does not fit 32 bits.
int StatDimension(qint64 group, qint64 option);

// "PL" for the product line, "Y", "Q", "M" for the periods, else empty.
QString StatPeriodCode(int group, int option);

// The grouping column. With pivot true a prefixed dimension comes back as its
// label: the prefix and a blank before the value ("Y 2024").
QString StatGroupField(int group, int option, bool pivot, const StatisticInputs& inputs);

// The label of a prefixed dimension over any expression that holds its value
// ("('Y ' || IFNULL(expression, ''))"); the expression itself for other dimensions.
QString StatLabel(int group, int option, const QString& expression);

// The expression shown for a group; always the label for prefixed dimensions.
QString StatDescriptionField(int group, int option, const StatisticInputs& inputs);

// The dimension's caption: the description of its filter group. platform::Error 5
// when the group is missing (also for codes outside the table).
QString StatDimensionName(int group, int option, const StatisticInputs& inputs);

// "tCustomer.fNielsen_cd = :areaCode" for code 3, the region for code 4, else empty.
QString StatAreaFilter(int group, int option);

// The sell-out joined to its customers and, for a geographic dimension, to the
// area table of its level. selloutTable is the source standing in for tSellout
// ("tSelloutSummary AS tSellout" reads the summary under the same name).
QString StatFromClause(int group, int option, const QString& selloutTable = QStringLiteral("tSellout"));

// The same for every row of one customer (geography and customer free fields):
// such a dimension can be grouped once per customer.
bool StatIsCustomerLevel(int group, int option);

// The keys of the free fields of frame 3 (sell-out) or 4 (customer) that hold data,
// in key order: option n of the frame is entry n. Empty for other frames.
QStringList FreeFieldKeys(int group, const StatisticInputs& inputs);

} // namespace modStatistic
