// Items queries of the original dialect, rewritten for SQLite, by the rows they give;
// and the faster form of DISTINCT … ORDER BY, which gives the same rows.
#include "FixtureDb.h"
#include "modJetSql.h"

#include <localdb/Database.h>

#include <gtest/gtest.h>

namespace {

class JetSql : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = fx.connect();
        db.execute("CREATE TABLE t (fA TEXT, fB TEXT, f TEXT, g TEXT, n INTEGER)");
        db.execute("INSERT INTO t VALUES ('a', 'b', 'A*', 'x''yz', 2), ('AxxBy', 'q', 'AxxB', 'xy', 1), "
                   "('AxxBy', 'r', 'A1B2', 'x''', 3)");
    }
    // The first column of every row, in order.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        localdb::Statement st = db.query(sql);
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
    FixtureDb fx{QStringLiteral("IT"), false};
    localdb::Database db;
};

TEST_F(JetSql, TheDialectsDifferencesGiveTheOriginalsRows)
{
    const struct {
        const char* jet;
        QStringList rows;
    } cases[] = {
        {"SELECT fA & ' - ' & fB FROM t ORDER BY n", {"AxxBy - q", "a - b", "AxxBy - r"}},
        // * and ? are wildcards of LIKE only.
        {"SELECT f FROM t WHERE f LIKE 'A*B?' ORDER BY n", {"A1B2"}},
        {"SELECT f FROM t WHERE f = 'A*'", {"A*"}},
        {"SELECT g FROM t WHERE g like 'x''*' ORDER BY n", {"x'yz", "x'"}},
        // Inside quotes & is text.
        {"SELECT 'a&b' FROM t WHERE n = 1", {"a&b"}},
        {"SELECT DISTINCT fA FROM t ORDER BY fA", {"AxxBy", "a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rows(modJetSql::ToSqlite(c.jet)), c.rows) << c.jet;
}

TEST_F(JetSql, DistinctIsSortedAfterwardsWithTheSameRows)
{
    for (const char* query : {"SELECT DISTINCT fA FROM t ORDER BY fA",
                              "select distinct fA, n from t where n in (select n from t order by n) order by n"}) {
        const QString fast = modJetSql::SortAfterDistinct(query);
        ASSERT_FALSE(fast.isEmpty()) << query;
        EXPECT_EQ(rows(fast), rows(query)) << query;
    }
    // No faster form: the ORDER BY is inside a literal, there is none, or no DISTINCT.
    for (const char* query : {"SELECT DISTINCT fA FROM t WHERE f = ' ORDER BY'", "SELECT fA, fB FROM t ORDER BY fA",
                              "SELECT DISTINCT fA FROM t"})
        EXPECT_TRUE(modJetSql::SortAfterDistinct(query).isEmpty()) << query;
}

} // namespace
