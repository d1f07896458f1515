// The schema script and the demo generator: the schema applies to an empty
// database, a small generation is deterministic and its codes hold together.
#include "DemoGenerator.h"

#include <TempDir.h>

#include <gtest/gtest.h>

#include <map>
#include <sqlite3.h>

#include <QFile>

#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Paths start at the source folder given by the build, so the tests do not depend on the working
// directory.
std::string sourceFile(const char* relative) { return std::string(DEMOGEN_SOURCE_DIR) + "/" + relative; }
std::string schemaPath() { return sourceFile("resources/schema/local.sql"); }
std::string geodataDir() { return sourceFile("resources/geodata"); }

// Binary mode keeps the bytes as they are on disk, with no newline translation. A file that cannot
// be opened gives an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Owns one SQLite connection for the length of a test and turns query results into text, so that
// expectations can be written as plain string comparisons.
class Db {
public:
    // The default flags create a missing file, which suits the schema tests. Tests of a generated
    // database pass SQLITE_OPEN_READONLY, so a missing file is reported instead of being replaced
    // by an empty one.
    explicit Db(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        // ADD_FAILURE records the failure and carries on; the ASSERT macros return from the
        // function and cannot be used in a constructor.
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
    }
    ~Db() { sqlite3_close(m_db); }
    // The connection stays owned by this object; callers must not close it.
    sqlite3* get() const { return m_db; }

    // Every row of a query, each value as text ("NULL" for null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) const
    {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            // An SQL error fails the running test but returns no rows, so callers do not have to
            // tell an error from an empty result.
            ADD_FAILURE() << sqlite3_errmsg(m_db) << " in " << sql;
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                // The text belongs to SQLite and is valid only until the next step or conversion,
                // hence the copy into a string.
                r.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            out.push_back(std::move(r));
        }
        // Statements must be finalized before the destructor runs, since sqlite3_close refuses to
        // close a connection that still has open ones.
        sqlite3_finalize(st);
        return out;
    }
    // First column of the first row. The marker for an empty result makes a comparison fail with a
    // readable message instead of reading past the end of the vector.
    std::string value(const std::string& sql) const
    {
        const auto r = rows(sql);
        return r.empty() || r[0].empty() ? std::string("<no row>") : r[0][0];
    }
    // std::stoll throws on "<no row>" and on "NULL", for example from Sum over an empty table;
    // GoogleTest reports the exception as a failure of the test.
    long long number(const std::string& sql) const { return std::stoll(value(sql)); }

private:
    sqlite3* m_db = nullptr;
};

// FNV-1a over every value of every table, tables by name, rows by rowid.
std::string contentHash(const std::string& path)
{
    Db db(path, SQLITE_OPEN_READONLY);
    uint64_t h = 1469598103934665603ull;
    // Each byte changes the state that the next one meets, so the hash depends on order as well as
    // on content. This is why the tables and rows below are read in a fixed order.
    auto mix = [&](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<const unsigned char*>(p)[i];
            h *= 1099511628211ull;
        }
    };
    // Tables whose names start with sqlite_ are SQLite's own bookkeeping and are left out of the
    // comparison.
    for (const auto& t : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
        mix(t[0].data(), t[0].size());
        sqlite3_stmt* st = nullptr;
        // Without ORDER BY the row order would be up to the query planner. Every table must have a
        // rowid for this; one declared WITHOUT ROWID would fail the prepare check.
        const std::string sql = "SELECT * FROM \"" + t[0] + "\" ORDER BY rowid";
        EXPECT_EQ(sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // The type is read before the text, because sqlite3_column_text may convert the
                // value in place. Hashing it keeps the integer 1 apart from the text '1', and a
                // null adds its type alone.
                const int type = sqlite3_column_type(st, i);
                mix(&type, sizeof type);
                const unsigned char* v = sqlite3_column_text(st, i);
                if (v)
                    mix(v, std::strlen(reinterpret_cast<const char*>(v)));
            }
        }
        sqlite3_finalize(st);
    }
    return std::to_string(h);
}

// Small enough to generate several times in a test run: 5000 rows over 500 customers, ten each on
// average. Options not set here keep their defaults, which the fiscal year checks count on.
demogen::Options smallOptions(const std::string& out, uint64_t seed = 7)
{
    demogen::Options o;
    o.outputPath = out;
    o.schemaPath = schemaPath();
    o.geodataDir = geodataDir();
    o.seed = seed;
    o.customers = 500;
    o.selloutRows = 5000;
    return o;
}

// One small demo database shared by the checks of its content.
class SmallDemo : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so that the generation is paid for once. The
    // tests open the result read-only and therefore can run in any order.
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        path = dir->file(QStringLiteral("DBOrvalisIT.db")).toStdString();
        stats = demogen::generate(smallOptions(path));
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static TempDir* dir;
    static std::string path;
    static demogen::Stats stats;
};
// Static members of the fixture, because SetUpTestSuite is static and each test gets a fixture
// object of its own.
TempDir* SmallDemo::dir = nullptr;
std::string SmallDemo::path;
demogen::Stats SmallDemo::stats;

}

TEST(Schema, AppliesCleanlyToAnEmptyDatabase)
{
    TempDir dir;
    const std::string file = dir.file(QStringLiteral("empty.db")).toStdString();
    Db db(file);
    char* err = nullptr;
    // ASSERT rather than EXPECT: without the schema each check below would fail as well and hide
    // the SQL error printed here.
    ASSERT_EQ(sqlite3_exec(db.get(), readAll(schemaPath()).c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    EXPECT_EQ(db.value("PRAGMA user_version"), "1");
    EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");
    // Names in sqlite_master are compared with case, so a table spelled differently counts 0 and
    // is named in the message.
    for (const char* table : {"tGlobalVariable", "tNielsen", "tRegion", "tSubRegion", "tTown", "tArea", "tCustomSubRegion",
                              "tCustomer", "tSellout", "tGroup", "tKeyword", "tCustomerKeyword", "tFilter", "tFilterItems",
                              "tList", "tListCustomer", "tFlag", "tFlagConfiguration", "tMapFlag", "tImportError",
                              "tCustomerImport", "tSelloutImport"})
        EXPECT_EQ(db.number(std::string("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + table + "'"), 1) << table;
    EXPECT_EQ(db.number("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name IN ('qListCustomer1', 'qListCustomer2')"), 2);
}

TEST(Schema, EveryTextColumnComparesWithoutCase)
{
    // An in-memory database is private to its connection and disappears with it, so nothing has to
    // be removed afterwards.
    Db db(":memory:");
    ASSERT_EQ(sqlite3_exec(db.get(), readAll(schemaPath()).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    int textColumns = 0;
    for (const auto& t : db.rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        for (const auto& c : db.rows("SELECT name, type FROM pragma_table_info('" + t[0] + "')")) {
            const char* declared = nullptr;
            const char* collation = nullptr;
            ASSERT_EQ(sqlite3_table_column_metadata(db.get(), nullptr, t[0].c_str(), c[0].c_str(), &declared, &collation,
                                                    nullptr, nullptr, nullptr), SQLITE_OK);
            // rfind with position 0 tests for a prefix, so TEXT followed by a length would count
            // as well.
            if (c[1].rfind("TEXT", 0) == 0) {
                ++textColumns;
                EXPECT_STREQ(collation, "NOCASE") << t[0] << "." << c[0];
            }
        }
    }
    // Guards the loops above: had they found no tables or no text columns, their checks would have
    // passed without testing anything.
    EXPECT_GT(textColumns, 100);
    // As the Jet engine did: a code typed in another case finds the row.
    ASSERT_EQ(sqlite3_exec(db.get(), "INSERT INTO tCustomer (fCustomer_ID, fCompany) VALUES ('c01', 'Bar Sport')", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(db.value("SELECT fCompany FROM tCustomer WHERE fCustomer_ID = 'C01'"), "Bar Sport");
    // Under NOCASE 'C01' equals the stored 'c01', so the key must refuse it as a duplicate.
    EXPECT_NE(sqlite3_exec(db.get(), "INSERT INTO tCustomer (fCustomer_ID) VALUES ('C01')", nullptr, nullptr, nullptr), SQLITE_OK);
}

// The numbers are inserted as text, the way they stand in an import file, and the columns have to
// convert or refuse them.
TEST(Schema, StagingRefusesNumbersThatDoNotConvert)
{
    Db db(":memory:");
    ASSERT_EQ(sqlite3_exec(db.get(), readAll(schemaPath()).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db.get(), "INSERT INTO tSelloutImport (\"01_Customer_ID\", \"09_Month\", \"10_Quantity\", \"11_Value\") "
                                     "VALUES ('C1', '202401', '12', '34.5')", nullptr, nullptr, nullptr), SQLITE_OK);
    // The text '34.5' must have been stored as a real number, not kept as text.
    EXPECT_EQ(db.value("SELECT typeof(\"11_Value\") FROM tSelloutImport"), "real");
    // Column affinity alone would store 'dodici' as text without complaint, so the refusal has to
    // come from a stricter rule in the schema.
    EXPECT_NE(sqlite3_exec(db.get(), "INSERT INTO tSelloutImport (\"01_Customer_ID\", \"10_Quantity\") VALUES ('C1', 'dodici')",
                           nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(SmallDemo, HasTheSizeAskedFor)
{
    Db db(path, SQLITE_OPEN_READONLY);
    // The reported statistics and the stored rows are checked separately, so a count that was only
    // announced does not pass.
    EXPECT_EQ(stats.customers, 500);
    EXPECT_EQ(stats.selloutRows, 5000);
    EXPECT_EQ(db.number("SELECT count(*) FROM tCustomer"), 500);
    EXPECT_EQ(db.number("SELECT count(*) FROM tSellout"), 5000);
    EXPECT_EQ(db.value("PRAGMA user_version"), "1");
    EXPECT_EQ(db.value("PRAGMA integrity_check"), "ok");
    // An exact count, so an index added to or removed from the table needs this number changed
    // too.
    EXPECT_EQ(db.number("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tSellout'"), 9);
    // The summaries are filled after the bulk load and their triggers exist for later writes.
    EXPECT_EQ(db.value("SELECT round(Sum(fValue), 2) FROM tSelloutSummary"),
              db.value("SELECT round(Sum(fValue), 2) FROM tSellout"));
    // The row counts of the summary must add up to the table: a sell-out row left out or counted
    // twice would show here even if its value were zero.
    EXPECT_EQ(db.number("SELECT Sum(fRows) FROM tSelloutSummary"), 5000);
    // Rounded because the summary adds the same floating-point values in another grouping, which
    // may change the last digits.
    EXPECT_EQ(db.value("SELECT round(Sum(fValue), 2) FROM tSelloutProductSummary"),
              db.value("SELECT round(Sum(fValue), 2) FROM tSellout"));
    EXPECT_EQ(db.number("SELECT Sum(fRows) FROM tSelloutProductSummary"), 5000);
    // Every row carries its customer's geography.
    EXPECT_EQ(db.number("SELECT count(*) FROM tSelloutProductSummary s JOIN tCustomer c ON c.fCustomer_ID = s.fCustomer_ID "
                        "WHERE s.fRegion_cd IS c.fRegion_cd AND s.fSubRegion_cd IS c.fSubRegion_cd "
                        "AND s.fNielsen_cd IS c.fNielsen_cd AND s.fTown_cd IS c.fTown_cd"),
              db.number("SELECT count(*) FROM tSelloutProductSummary"));
    // Exact counts again: a new trigger on either table has to be reflected here.
    EXPECT_EQ(db.number("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'tSellout'"), 6);
    EXPECT_EQ(db.number("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'tCustomer'"), 3);
}

// Compares content, not file bytes, against two more generations: one with the fixture's seed 7
// and one with seed 8.
TEST_F(SmallDemo, SameSeedSameContent)
{
    TempDir other;
    const std::string again = other.file(QStringLiteral("again.db")).toStdString();
    const std::string changed = other.file(QStringLiteral("changed.db")).toStdString();
    demogen::generate(smallOptions(again));
    demogen::generate(smallOptions(changed, 8));
    EXPECT_EQ(contentHash(path), contentHash(again));
    // Without this a generator that ignored its seed would pass the check above.
    EXPECT_NE(contentHash(path), contentHash(changed));
}

TEST_F(SmallDemo, IstatCodeWidthsHold)
{
    Db db(path, SQLITE_OPEN_READONLY);
    // The geography does not shrink with the small customer count: these are the numbers of the
    // full extract, and they change only with it.
    EXPECT_EQ(db.number("SELECT count(*) FROM tNielsen"), 4);
    EXPECT_EQ(db.number("SELECT count(*) FROM tRegion"), 20);
    EXPECT_EQ(db.number("SELECT count(*) FROM tSubRegion"), 107);
    EXPECT_GT(db.number("SELECT count(*) FROM tTown"), 7800);
    EXPECT_EQ(db.number("SELECT count(*) FROM tNielsen WHERE length(fNielsen_cd) <> 2"), 0);
    // GLOB has to match the whole value, so each bracket stands for exactly one digit. This keeps
    // codes as text with their leading zeros: '03' passes, '3' does not.
    EXPECT_EQ(db.number("SELECT count(*) FROM tRegion WHERE length(fRegion_cd) <> 2 OR fRegion_cd NOT GLOB '[0-9][0-9]'"), 0);
    EXPECT_EQ(db.number("SELECT count(*) FROM tSubRegion WHERE fSubRegion_cd NOT GLOB '[0-9][0-9][0-9]' OR length(fSubRegion_short_dn) <> 2"), 0);
    EXPECT_EQ(db.number("SELECT count(*) FROM tTown WHERE fTown_cd NOT GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]'"), 0);
    // A town code starts with the code of its province, so a town whose code begins with 015 must
    // belong to province 015.
    EXPECT_EQ(db.number("SELECT count(*) FROM tArea WHERE substr(fTown_cd, 1, 3) <> fSubRegion_cd OR fCountry_cd <> 'IT'"), 0);
    EXPECT_EQ(db.number("SELECT count(*) FROM tTown"), db.number("SELECT count(*) FROM tArea"));
    // Every province lies in one region and one Nielsen area.
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT fSubRegion_cd FROM tArea GROUP BY fSubRegion_cd "
                        "HAVING count(DISTINCT fRegion_cd) > 1 OR count(DISTINCT fNielsen_cd) > 1)"), 0);
    // Region and Nielsen code joined: "0301" is region 03 in area 01. LIMIT 1 is enough because
    // the check above shows that a province has only one of each.
    EXPECT_EQ(db.value("SELECT fRegion_cd || fNielsen_cd FROM tArea WHERE fSubRegion_cd = '015' LIMIT 1"), "0301"); // Milano
    EXPECT_EQ(db.value("SELECT fRegion_cd || fNielsen_cd FROM tArea WHERE fSubRegion_cd = '092' LIMIT 1"), "2003"); // Cagliari
    EXPECT_EQ(db.value("SELECT fRegion_cd || fNielsen_cd FROM tArea WHERE fSubRegion_cd = '082' LIMIT 1"), "1904"); // Palermo
}

TEST_F(SmallDemo, CustomersReferenceTheirPlace)
{
    Db db(path, SQLITE_OPEN_READONLY);
    // The left joins keep customers whose town or province has no match, and the IS NULL tests
    // then count them; the other conditions count places that exist but contradict each other.
    EXPECT_EQ(db.number("SELECT count(*) FROM tCustomer c LEFT JOIN tArea a ON a.fTown_cd = c.fTown_cd "
                        "LEFT JOIN tSubRegion s ON s.fSubRegion_cd = c.fSubRegion_cd "
                        "WHERE a.fTown_cd IS NULL OR s.fSubRegion_cd IS NULL OR a.fSubRegion_cd <> c.fSubRegion_cd "
                        "OR a.fRegion_cd <> c.fRegion_cd OR a.fNielsen_cd <> c.fNielsen_cd"), 0);
    EXPECT_EQ(db.number("SELECT count(*) FROM tCustomer WHERE fRegion_cd NOT IN (SELECT fRegion_cd FROM tRegion) "
                        "OR fNielsen_cd NOT IN (SELECT fNielsen_cd FROM tNielsen)"), 0);
    // Every customer's province sign is a geographic link of Italy to that province.
    EXPECT_EQ(db.number("SELECT count(*) FROM tCustomer c JOIN tSubRegion s ON s.fSubRegion_cd = c.fSubRegion_cd "
                        "LEFT JOIN tCustomSubRegion l ON l.fCountry = c.fCountry AND l.fCustomSubRegion_cd = s.fSubRegion_short_dn "
                        "WHERE l.fSubRegion_cd IS NULL OR l.fSubRegion_cd <> c.fSubRegion_cd"), 0);
    // Exactly five digits: '00100' passes, while '100', the same code after losing its zeros in a
    // number column, would not.
    EXPECT_EQ(db.number("SELECT count(*) FROM tCustomer WHERE fPostcode NOT GLOB '[0-9][0-9][0-9][0-9][0-9]' OR fCountry <> 'IT'"), 0);
    // Field sizes of the customer editor.
    EXPECT_EQ(db.number("SELECT count(*) FROM tCustomer WHERE length(fCustomer_ID) > 20 OR length(fCompany) > 40 "
                        "OR length(fContact) > 30 OR length(fAddress) > 30 OR length(fTown) > 30 OR length(fPhone) > 20 "
                        "OR length(fEMail) > 20 OR fCompany IS NULL OR fGroup1 IS NULL"), 0);
    // Checks both ends of the link in one pass: a row pointing to an absent customer or an absent
    // keyword is counted.
    EXPECT_EQ(db.number("SELECT count(*) FROM tCustomerKeyword k LEFT JOIN tCustomer c USING (fCustomer_ID) "
                        "LEFT JOIN tKeyword w USING (fKeywordCode) WHERE c.fCustomer_ID IS NULL OR w.fKeywordCode IS NULL"), 0);
}

TEST_F(SmallDemo, SelloutReferencesCustomersAndProducts)
{
    Db db(path, SQLITE_OPEN_READONLY);
    // An orphan row finds no partner in the left join, so its customer columns are null and it is
    // counted.
    EXPECT_EQ(db.number("SELECT count(*) FROM tSellout s LEFT JOIN tCustomer c ON c.fCustomer_ID = s.fCustomer_ID "
                        "WHERE c.fCustomer_ID IS NULL"), 0);
    // One product number, one place in the hierarchy.
    EXPECT_EQ(db.number("SELECT count(*) FROM (SELECT fProduct_Number FROM tSellout GROUP BY fProduct_Number HAVING "
                        "count(DISTINCT fProduct_Description || '|' || fProduct_SubFamily || '|' || fProduct_Family || '|' || "
                        "fProduct_Line || '|' || fProduct_Group) > 1)"), 0);
    EXPECT_EQ(db.number("SELECT count(*) FROM tSellout WHERE fProduct_Number IS NULL OR fProduct_Group IS NULL OR fValue IS NULL OR fQuantity IS NULL"), 0);
    // Calendar fiscal years by default: three of them, months "YYYYMM".
    EXPECT_EQ(db.value("SELECT group_concat(fYear) FROM (SELECT DISTINCT fYear FROM tSellout ORDER BY fYear)"), "2022,2023,2024");
    // The quarter is the year, a zero and the quarter number from integer division: for '202305',
    // (5 + 2) / 3 is 2, which gives '202302'.
    EXPECT_EQ(db.number("SELECT count(*) FROM tSellout WHERE fMonth NOT GLOB '20[0-9][0-9][01][0-9]' OR substr(fMonth, 1, 4) <> fYear "
                        "OR fQuarter <> fYear || '0' || ((CAST(substr(fMonth, 5, 2) AS INTEGER) + 2) / 3)"), 0);
}

// The stored item queries are run as well as counted: rows() reports an SQL error as a failure,
// and a query that lists nothing fails the size check.
TEST_F(SmallDemo, ParametersAndGroupsForTheProgram)
{
    Db db(path, SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.number("SELECT count(*) FROM tGlobalVariable"), 28);
    EXPECT_EQ(db.value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'InternationalCode'"), "IT");
    EXPECT_EQ(db.value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'Language'"), "2");
    // The group codes the statistics look up and the free fields.
    for (const char* code : {"NIELSEN", "REGION", "SUBREGION", "PRODUCT_GROUP", "PRODUCT_LINE", "PRODUCT_FAMILY",
                             "PRODUCT_SUBFAMILY", "YEAR", "QUARTER", "MONTH", "Group1", "Group10", "SelloutGroup1", "SelloutGroup5"})
        EXPECT_EQ(db.number(std::string("SELECT count(*) FROM tGroup WHERE fGroupCode = '") + code + "'"), 1) << code;
    // Every items query runs on the demo data and lists something.
    for (const auto& g : db.rows("SELECT fGroupCode, fItemsSQL FROM tGroup WHERE fItemsSQL IS NOT NULL"))
        EXPECT_GT(db.rows(g[1]).size(), 0u) << g[0];
}

TEST_F(SmallDemo, FreeFieldsAndFlagsAreNamedInItalian)
{
    Db db(path, SQLITE_OPEN_READONLY);
    // The complete set of stored names, not a selection: the maps are compared as a whole below,
    // so a further group with a description fails the test too.
    const std::map<std::string, std::string> named = {
        {"Group1", "Canale"}, {"Group2", "Classe cliente"}, {"Group3", "Agente"},
        {"Group4", "Condizioni di pagamento"}, {"Group5", "Cliente dal"}, {"KEYWORDS", "Parole chiave"},
        {"SelloutGroup1", "Canale d'ordine"},
    };
    std::map<std::string, std::string> stored;
    for (const auto& g : db.rows("SELECT fGroupCode, fGroupDescr FROM tGroup WHERE fGroupDescr IS NOT NULL"))
        stored[g[0]] = g[1];
    EXPECT_EQ(stored, named) << "the other groups are named by the string table";
    // Ordered by identifier, so two flags with swapped names fail as well.
    EXPECT_EQ(db.value("SELECT group_concat(fFlag_Name, ', ') FROM (SELECT fFlag_Name FROM tFlag ORDER BY fFlag_ID)"),
              "Bandiera rossa, Bandiera verde, Bandiera blu, Bandiera gialla, Magazzino, Stella");
}

TEST(DemoGenerator, FiscalYearsFollowTheParameters)
{
    TempDir dir;
    demogen::Options o = smallOptions(dir.file(QStringLiteral("fy.db")).toStdString());
    // Fewer customers but still 2000 rows, about 55 for each of the 36 months, so that the first
    // and the last month both occur.
    o.customers = 50;
    o.selloutRows = 2000;
    o.fyStartMonth = 11;
    o.fyOffset = 1;
    demogen::generate(o);
    Db db(o.outputPath, SQLITE_OPEN_READONLY);
    // With 11 and 1, November of Y opens fiscal year Y + 1.
    EXPECT_EQ(db.value("SELECT min(fMonth) || '-' || max(fMonth) FROM tSellout"), "202111-202410");
    // November is the first month of the fiscal year and so lies in its first quarter, although
    // the calendar year is still 2021.
    EXPECT_EQ(db.number("SELECT count(*) FROM tSellout WHERE fMonth = '202111' AND (fYear <> '2022' OR fQuarter <> '202201')"), 0);
    // October is the twelfth month of the same fiscal year, hence quarter 4.
    EXPECT_EQ(db.number("SELECT count(*) FROM tSellout WHERE fMonth = '202210' AND (fYear <> '2022' OR fQuarter <> '202204')"), 0);
    // With November as month 1, February is month 4 and opens quarter 2. The offset has already
    // moved the year on, so calendar and fiscal year agree here.
    EXPECT_EQ(db.number("SELECT count(*) FROM tSellout WHERE fMonth = '202302' AND (fYear <> '2023' OR fQuarter <> '202302')"), 0);
    EXPECT_EQ(db.value("SELECT fVariableValue FROM tGlobalVariable WHERE fVariableName = 'FYStartMonth'"), "11");
}

TEST(DemoGenerator, AFailedRunLeavesNoFile)
{
    TempDir dir;
    demogen::Options o = smallOptions(dir.file(QStringLiteral("bad.db")).toStdString());
    o.customers = 1;
    o.selloutRows = 1000000; // more than one customer can hold
    EXPECT_THROW(demogen::generate(o), std::runtime_error);
    // The failure must not leave a partial database that could be taken for a finished one.
    EXPECT_FALSE(std::filesystem::exists(o.outputPath));
}

namespace {
// A log that notes the permissions of the database each time a line is written
// to it, that is while the generator is at work.
class ModeWatchingLog : public std::stringbuf {
public:
    explicit ModeWatchingLog(std::string path) : m_path(std::move(path)) {}
    // One entry for each flush that found the file in place.
    std::vector<unsigned> modes;

protected:
    // An ostream calls this when it is flushed, so the watch depends on the generator flushing its
    // log; a newline alone would not trigger it.
    int sync() override
    {
        struct stat st {};
        // A flush before the file exists adds nothing. The mask drops the file type bits and
        // leaves the permissions.
        if (::stat(m_path.c_str(), &st) == 0)
            modes.push_back(st.st_mode & 0777);
        return std::stringbuf::sync();
    }

private:
    std::string m_path;
};
} // namespace

TEST(DemoGenerator, TheDatabaseIsTheOwnersOnlyFromTheStart)
{
    TempDir dir;
    const std::string path = dir.file(QStringLiteral("DBOrvalisIT.db")).toStdString();
    // Under this mask a file created with the usual 0666 would end up as 0644, so 0600 can only
    // come from the generator. The mask belongs to the whole process and is put back after the
    // run.
    const mode_t oldMask = ::umask(022); // a mask that leaves new files readable by all
    ModeWatchingLog watch(path);
    std::ostream log(&watch);
    demogen::generate(smallOptions(path), &log);
    ::umask(oldMask);
    // With no observations the loop below would pass without having checked anything.
    ASSERT_FALSE(watch.modes.empty());
    for (const unsigned mode : watch.modes)
        EXPECT_EQ(mode, 0600u);
    // Looks once more after the run, since the last flush may come before the generator's final
    // work on the file.
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}
