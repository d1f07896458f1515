#pragma once
// The statistic the user chose: written by the chooser's Continue, read by every
// computation (also the ones a filter change starts later).
#include <QString>

enum StatisticKind : int {
    StatisticSellout = 0,          // sum of the sell-out value or quantity
    StatisticCustomers = 1,        // sell-out rows joined to their customer
    StatisticActiveCustomers = 2,  // distinct customers with a non-zero quantity
    StatisticPercentCustomers = 3, // customers that make up a share of the value
};

struct StatisticChoice {
    int statistic = StatisticSellout;
    bool quantity = false; // kind 0: quantity instead of value
    int group1 = -1;       // 0 geography, 1 product, 2 period, 3 sell-out and 4 customer free fields
    int group1Detail = 0;  // the option within the group
    int group2 = -1;       // -1: one dimension
    int group2Detail = 0;
    QString areaCode;      // geographic options 3 and 4: the Nielsen area or the region
    QString areaName;      // its name: the chart's footnote
    QString statisticName; // the chart's title
    // Kind 3: the share of business, 0 < percent < 100. Kept with the choice, so a
    // later recomputation uses the share the title names.
    double percent = 80;

    bool hasSecondDimension() const { return group2 > -1; }
};
