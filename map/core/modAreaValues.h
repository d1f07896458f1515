#pragma once
// The value views' figures without their store: the sales query of a level, the
// share classes and the texts drawn from them.
//
// Share classes: with the class width w (whole points, 1 to 10), class k holds the
// shares above w × (k − 1) and at most w × k; w is the smallest width whose ten
// classes reach the largest share. Class 0 means no class: no sales (or a share of
// 0 or less); the map shows such areas apart instead of in the first class.
//
// The sales are read from the sell-out summary tSelloutSummary (one row per
// customer and period, kept in step with tSellout by triggers) when the filter
// asks nothing of the sell-out but its periods, else from tSellout itself.
#include <QString>

namespace localdb {
class Database;
}

namespace modAreaValues {

// What a sales query depends on.
struct SalesQuery {
    int level = 0;
    QString levelCode;      // the region (level 2) or province (level 3) shown
    QString whereSellout;   // the active filter's condition, "" for none
    bool mainMapOnly = false; // "Main Map" is checked
    bool useSummary = false;  // the database has tSelloutSummary
};

// The grouped query of a level: code and summed value per area of the level.
QString BuildSalesSQL(const SalesQuery& query);
// Whether the condition can be answered from the summary: it names no sell-out
// field but fYear, fQuarter and fMonth.
bool SummaryAnswers(const QString& whereSellout);
// Whether db has the sell-out summary.
bool HasSalesSummary(localdb::Database& db);

// The class width for the largest share of a level (0 when it has no sales gives 1).
int ClassWidthFor(double largestShare);
// The class of a share: the first k with w × (k − 1) < share ≤ w × k; 0 when none.
int GetRange(int classWidth, double percent);

// Label texts: the share as "##0.##" & "%", the value as "###,###.#0".
QString PercentLabel(double percent);
QString ValueLabel(double value);
// Line k (1 to 10) of the legend for class width w: " " & previous & "% : " & current & "%",
// numbers below 10 preceded by two blanks.
QString LegendLine(int k, int classWidth);

} // namespace modAreaValues
