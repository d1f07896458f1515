#pragma once
// Computing one statistic: the statement of the choice runs on the local database
// (through the sell-out summary when it answers the choice) and its grouped rows
// become the result; two dimensions are pivoted into a crosstab here.
//
//   StatisticResult r = ComputeStatistic(db, choice, inputs); // throws platform::Error
//
// Crosstab columns come in ascending order of the second dimension's label,
// compared without regard to case; rows without a label there gather in the
// column StatisticResult::nullColumnCaption(), which comes first. A cell without
// rows is null.
#include "StatisticChoice.h"
#include "StatisticResult.h"

struct StatisticInputs;

namespace localdb {
class Database;
}

StatisticResult ComputeStatistic(localdb::Database& db, const StatisticChoice& choice, const StatisticInputs& inputs);

// The helper threads SQLite may sort with while a statistic runs (PRAGMA threads).
int StatisticSortThreads();
