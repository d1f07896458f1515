#pragma once
// The one SQL statement behind a statistic, built from the dimension pieces of
// modStatistic. Every statement returns the grouped rows
//     g1 (first dimension's code), d1 (its label), [c2 (second dimension's label),] v
// in the order the table shows them; a crosstab is pivoted from them afterwards
// (StatisticCompute). Captions never enter the text; the area code and the share
// of kind 3 are bound parameters. Intermediate steps are subqueries and CTEs, so
// a computation leaves nothing behind in the database.
//
// Sell-out figures come either from tSellout itself or from the sell-out summary
// (one row per customer and month, kept in step by triggers), which answers every
// statistic over geography, periods and customer free fields whose filter asks
// nothing of the sell-out but its periods. Both give the same rows.
#include "StatisticChoice.h"

#include <QString>

struct StatisticInputs;

namespace localdb {
class Database;
}

enum class SelloutSource { Rows, Summary };

struct StatisticStatement {
    QString sql;
    bool crosstab = false;
    bool bindsArea = false;    // modStatistic::kAreaCodeParameter
    bool bindsPercent = false; // kPercentParameter
};

namespace modStatisticSql {

inline constexpr const char* kPercentParameter = ":percent";

// Whether the summary can answer the choice under the filter of inputs.
bool SummaryAnswers(const StatisticChoice& choice, const StatisticInputs& inputs);
// Whether db carries a sell-out summary with the counts the statistics need.
bool HasStatisticSummary(localdb::Database& db);

// The statement of the choice. A kind outside 0..3 gives an empty statement.
// platform::Error when a dimension cannot be named (see StatDimensionName).
StatisticStatement BuildStatement(const StatisticChoice& choice, const StatisticInputs& inputs,
                                  SelloutSource source);

} // namespace modStatisticSql
