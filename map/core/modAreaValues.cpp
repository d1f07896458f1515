/*
 * Builds the SQL text that sums sales per area of a level, and turns the resulting shares into
 * class widths, class numbers and label texts. The filter condition is scanned for table.field
 * names, which decide both whether the summary can stand in for tSellout and which geography
 * tables have to be joined. HasSalesSummary is the one function that touches a database;
 * BuildSalesSQL only returns text. The width from ClassWidthFor is what GetRange and LegendLine
 * expect, so colours and legend agree only when both get the same one.
 */
#include "modAreaValues.h"

#include "modGeoMap.h"
#include "modNumberFormat.h"
#include "modUtility.h"

#include <localdb/Database.h>

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace modAreaValues {

namespace {

const QString kSummaryTable = QStringLiteral("tSelloutSummary");

// The geography tables a filter condition may name, with the customer field that
// leads to them.
struct GeoJoin {
    const char* table;
    const char* field;
};
constexpr GeoJoin kGeoJoins[] = {
    {"tNielsen", "fNielsen_cd"},
    {"tRegion", "fRegion_cd"},
    {"tSubRegion", "fSubRegion_cd"},
    {"tTown", "fTown_cd"},
};

// The condition without its quoted literals, so that codes never read as names.
QString withoutLiterals(const QString& sql)
{
    // A doubled quote belongs to the literal, so 'a''b.c' is removed as one piece and its dot is
    // not taken for a table.field name.
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    QString text = sql;
    return text.replace(literal, QStringLiteral("''"));
}

// Every table.field the condition names, lower-cased.
QList<QPair<QString, QString>> qualifiedNames(const QString& sql)
{
    // Blanks around the dot are allowed. A field written without its table yields no entry in the
    // list.
    static const QRegularExpression name(QStringLiteral(R"(\b([A-Za-z_][A-Za-z0-9_]*)\s*\.\s*([A-Za-z_][A-Za-z0-9_]*))"));
    QList<QPair<QString, QString>> names;
    auto it = name.globalMatch(withoutLiterals(sql));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        names.append({m.captured(1).toLower(), m.captured(2).toLower()});
    }
    return names;
}

QString and_(const QString& where, const QString& condition)
{
    return where.isEmpty() ? QStringLiteral(" WHERE ") + condition : where + QStringLiteral(" AND ") + condition;
}

QString quoted(const QString& code)
{
    return QLatin1Char('\'') + modUtility::SqlEscape(code) + QLatin1Char('\'');
}

} // namespace

bool SummaryAnswers(const QString& whereSellout)
{
    static const QSet<QString> periods{QStringLiteral("fyear"), QStringLiteral("fquarter"), QStringLiteral("fmonth")};
    const auto names = qualifiedNames(whereSellout);
    // An empty list passes, so a level without a filter is read from the summary. Fields of other
    // tables do not count against it, since those tables are joined through tCustomer either way.
    return std::all_of(names.begin(), names.end(), [](const QPair<QString, QString>& n) {
        return n.first != QLatin1String("tsellout") || periods.contains(n.second);
    });
}

bool HasSalesSummary(localdb::Database& db)
{
    try {
        return db.tableExists(kSummaryTable);
    } catch (const std::exception&) {
        // A failed check counts as no summary, and the sales are then summed from tSellout.
        return false;
    }
}

QString BuildSalesSQL(const SalesQuery& q)
{
    const QString table = modGeoMap::GetLevelTable(q.level);
    const QString field = modGeoMap::GetLevelField(q.level, true);
    const QString customerField = QStringLiteral("tCustomer.") + field;
    const bool summary = q.useSummary && SummaryAnswers(q.whereSellout);

    // The summary takes the name of the sell-out, so the filter's period
    // conditions read it unchanged.
    QString sql = QStringLiteral("SELECT ") + customerField + QStringLiteral(", Sum(tSellout.fValue) AS fValue") +
                  QStringLiteral(" FROM tCustomer INNER JOIN ") +
                  (summary ? kSummaryTable + QStringLiteral(" AS tSellout") : QStringLiteral("tSellout")) +
                  QStringLiteral(" ON tCustomer.fCustomer_ID = tSellout.fCustomer_ID") + QStringLiteral(" INNER JOIN ") +
                  table + QStringLiteral(" ON ") + customerField + QStringLiteral(" = ") + table + QLatin1Char('.') + field;

    // Geography tables the filter names but the query does not join yet.
    QSet<QString> joined{table.toLower()};
    const auto names = qualifiedNames(q.whereSellout);
    for (const GeoJoin& g : kGeoJoins) {
        const QString t = QLatin1String(g.table);
        // The level's own table is in the set from the start, because joining it a second time
        // under the same name would make its fields ambiguous.
        if (joined.contains(t.toLower()))
            continue;
        const bool named = std::any_of(names.begin(), names.end(),
                                       [&](const QPair<QString, QString>& n) { return n.first == t.toLower(); });
        if (!named)
            continue;
        // A LEFT JOIN keeps customers that have no row in the geography table; the filter alone
        // decides about them. A condition on tTown at level 1 adds "LEFT JOIN tTown ON
        // tCustomer.fTown_cd = tTown.fTown_cd".
        sql += QStringLiteral(" LEFT JOIN ") + t + QStringLiteral(" ON tCustomer.") + QLatin1String(g.field) +
               QStringLiteral(" = ") + t + QLatin1Char('.') + QLatin1String(g.field);
        joined.insert(t.toLower());
    }

    QString where;
    if (!q.whereSellout.trimmed().isEmpty())
        where = QStringLiteral(" WHERE ") + q.whereSellout;
    if (q.level == modGeoMap::LevelRegion)
        where = and_(where, QStringLiteral("tCustomer.fRegion_cd = ") + quoted(q.levelCode));
    else if (q.level == modGeoMap::LevelProvince)
        where = and_(where, QStringLiteral("tCustomer.fSubRegion_cd = ") + quoted(q.levelCode));
    if (q.mainMapOnly) {
        // Levels 2 and 3 get an empty bound here, so the main map setting changes nothing for
        // them.
        const QString bound = modGeoMap::MainMapCondition(q.level, customerField);
        if (!bound.isEmpty())
            where = and_(where, bound);
    }
    return sql + where + QStringLiteral(" GROUP BY ") + customerField;
}

int ClassWidthFor(double largestShare)
{
    int w = int(std::floor(largestShare / 10));
    if (w <= 0)
        w = 1;
    // The floor falls short unless the share is an exact multiple of ten. 34.5 gives 3, whose ten
    // classes end at 30, so the width becomes 4; 30 stays at 3.
    if (largestShare > w * 10.0)
        ++w;
    // Shares above 100 would ask for 11 or more and are held at 10.
    return std::min(w, 10);
}

int GetRange(int classWidth, double percent)
{
    // The lower bound is open and the upper one closed, so a share on a border falls in the lower
    // class: with width 4, 8 is class 2 and 8.1 is class 3. A share above ten widths matches no
    // class and gives 0, as does one of 0 or less.
    for (int k = 1; k <= 10; ++k) {
        if (classWidth * (k - 1) < percent && percent <= classWidth * k)
            return k;
    }
    return 0;
}

QString PercentLabel(double percent)
{
    return modNumberFormat::FormatNumber(percent, QStringLiteral("##0.##")) + QLatin1Char('%');
}

QString ValueLabel(double value)
{
    return modNumberFormat::FormatNumber(value, QStringLiteral("###,###.#0"));
}

QString LegendLine(int k, int classWidth)
{
    auto bound = [](int n) {
        const QString text = modNumberFormat::FormatNumber(n, QStringLiteral("##0")).trimmed();
        return text.size() < 2 ? QStringLiteral("  ") + text : text;
    };
    return QLatin1Char(' ') + bound(classWidth * (k - 1)) + QStringLiteral("% : ") + bound(classWidth * k) +
           QLatin1Char('%');
}

} // namespace modAreaValues
