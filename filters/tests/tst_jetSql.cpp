// Items queries of the original dialect, and the faster form of DISTINCT … ORDER BY.
#include "modJetSql.h"

#include <gtest/gtest.h>

TEST(JetSql, DialectDifferencesRewritten)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT fA & ' - ' & fB FROM t", "SELECT fA || ' - ' || fB FROM t"},
        {"SELECT f FROM t WHERE f LIKE 'A*B?'", "SELECT f FROM t WHERE f LIKE 'A%B_'"},
        {"SELECT f FROM t WHERE f = 'A*' AND g like 'x''*'", "SELECT f FROM t WHERE f = 'A*' AND g like 'x''%'"},
        {"SELECT 'a&b', \"q&r\" FROM t", "SELECT 'a&b', \"q&r\" FROM t"},
        {"SELECT DISTINCT fYear FROM tSellout ORDER BY fYear", "SELECT DISTINCT fYear FROM tSellout ORDER BY fYear"},
    };
    for (const auto& [jet, sqlite] : cases)
        EXPECT_EQ(modJetSql::ToSqlite(jet), sqlite) << jet;
}

TEST(JetSql, DistinctIsSortedAfterwards)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT DISTINCT fYear FROM tSellout ORDER BY fYear",
         "SELECT * FROM (SELECT DISTINCT fYear FROM tSellout) ORDER BY fYear"},
        {"select distinct a, b from t where x in (select y from u order by y) order by b",
         "SELECT * FROM (select distinct a, b from t where x in (select y from u order by y)) order by b"},
        {"SELECT DISTINCT a FROM t WHERE n = ' ORDER BY'", ""},
        {"SELECT a, b FROM t ORDER BY a", ""},
        {"SELECT DISTINCT fYear FROM tSellout", ""},
    };
    for (const auto& [query, fast] : cases)
        EXPECT_EQ(modJetSql::SortAfterDistinct(query), fast) << query;
}
