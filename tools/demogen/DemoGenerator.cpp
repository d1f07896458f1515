/*
 * Builds a demo SQLite sales database: geography, parameters, groups, customers and sell-out rows,
 * drawn from one seeded random source. generate() hands its options to a Generator, whose run()
 * checks them, loads the geography extract, builds products and months in memory, then creates the
 * file and fills it inside one transaction. The insert steps share the Generator's vectors and
 * point at each other's entries by index, so customers are built after the geography and sell-out
 * rows after the customers. Indexes, triggers and derived-table statements found in the schema
 * script are held back until the rows are in. Errors travel as exceptions, and run() removes the
 * half-made file before passing them on.
 */
#include "DemoGenerator.h"

#include "DemoData.h"
#include "Random.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace demogen {
namespace {

using Clock = std::chrono::steady_clock;
// Reads a steady clock, so a change of the system time during a long run cannot distort the
// durations put in the statistics.
double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// ---------------------------------------------------------------------------
// Geography extract

struct Nielsen { std::string code, name; };
// The third field holds a Nielsen code; loadGeography copies it into each province of the region.
struct Region { std::string code, name, nielsen; };
// One row of provinces.tsv plus what is worked out from it: nielsen comes from the region, towns
// is filled while the towns are read, and weight stays 0 until buildCustomers sets it.
struct Province {
    std::string code, sign, name, region, capital;
    std::string nielsen;
    std::vector<size_t> towns;   // indexes into Geography::towns
    double weight = 0;           // share of the customers
};
// The first three characters of the code are the province code; province is the matching index
// into Geography::provinces.
struct Town { std::string code, name; size_t province = 0; };

// Provinces and towns refer to each other by position in these vectors, and customers do the same
// later. Sorting or erasing entries after loading would silently break those links.
struct Geography {
    std::vector<Nielsen> nielsen;
    std::vector<Region> regions;
    std::vector<Province> provinces;
    std::vector<Town> towns;
};

// Returns the data rows as lists of cells. The first line is dropped as a header without being
// checked, blank lines are skipped, and a row with another number of cells ends the run, so
// callers may index r[0] to r[columns - 1] freely.
std::vector<std::vector<std::string>> readTsv(const std::filesystem::path& file, size_t columns)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail("cannot read " + file.string());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a Windows line ending would
        // otherwise stay in the last cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (header) {
            header = false;
            continue;
        }
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        size_t start = 0;
        // Empty cells are kept: "a", tab, tab, "b" gives three cells, and a trailing tab gives an
        // empty last one. The loop ends at the first cell with no tab after it.
        for (;;) {
            const size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (cells.size() != columns)
            fail(file.string() + ": a row without " + std::to_string(columns) + " columns: " + line);
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The reading order matters: regions come before provinces, which take their Nielsen code from
// them, and provinces before towns, which are attached to them by code.
Geography loadGeography(const std::string& dir)
{
    const std::filesystem::path d(dir);
    Geography g;
    for (auto& r : readTsv(d / "nielsen.tsv", 2))
        g.nielsen.push_back({r[0], r[1]});
    std::map<std::string, std::string> nielsenOfRegion;
    for (auto& r : readTsv(d / "regions.tsv", 3)) {
        g.regions.push_back({r[0], r[1], r[2]});
        nielsenOfRegion[r[0]] = r[2];
    }
    std::map<std::string, size_t> provinceIndex;
    for (auto& r : readTsv(d / "provinces.tsv", 5)) {
        Province p;
        p.code = r[0];
        p.sign = r[1];
        p.name = r[2];
        p.region = r[3];
        p.capital = r[4];
        // The test must come before the lookup below, since operator[] on a map would add an empty
        // entry for an unknown region instead of failing.
        if (!nielsenOfRegion.count(p.region))
            fail("province " + p.code + " names an unknown region " + p.region);
        p.nielsen = nielsenOfRegion[p.region];
        provinceIndex[p.code] = g.provinces.size();
        g.provinces.push_back(std::move(p));
    }
    for (auto& r : readTsv(d / "towns.tsv", 2)) {
        // The length is fixed because the code is cut by position: characters 1 to 3 name the
        // province here, and postcodeFor turns characters 4 to 6 into a number.
        if (r[0].size() != 6)
            fail("town code not 6 characters: " + r[0]);
        const auto it = provinceIndex.find(r[0].substr(0, 3));
        if (it == provinceIndex.end())
            fail("town " + r[0] + " of an unknown province");
        // The size of g.towns before the push is the index the new town is about to get, so this
        // line has to stay ahead of the next one.
        g.provinces[it->second].towns.push_back(g.towns.size());
        g.towns.push_back({r[0], r[1], it->second});
    }
    if (g.nielsen.empty() || g.regions.empty() || g.provinces.empty() || g.towns.empty())
        fail("the geography extract in " + dir + " is incomplete");
    return g;
}

// ---------------------------------------------------------------------------
// SQLite helpers

// The database holds customer data: readable by its owner only from the first
// byte (SQLite gives its journals the mode of the database file).
void createOwnerOnly(const std::string& path)
{
    // O_EXCL makes the call fail if the path already exists, which is why run() removes an old
    // file first. The mode 0600 takes effect only on a file that this call creates. SQLite then
    // opens the empty file as a new database.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail("cannot create " + path + ": " + std::strerror(errno));
    ::close(fd);
}

// Owns one connection. Copying is barred because two owners would close the same handle twice.
// Insert objects keep the raw handle, so they must not outlive the Db they were made from.
class Db {
public:
    explicit Db(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails. The message belongs to that
            // handle, so it is copied before the close; the destructor will not run for an object
            // whose constructor throws.
            const std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            fail("cannot create " + path + ": " + msg);
        }
    }
    // The v2 form tolerates statements that are not yet finalized and puts off the real close
    // until they are gone.
    ~Db() { sqlite3_close_v2(m_db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    sqlite3* handle() const { return m_db; }
    // Runs one or more statements separated by semicolons and throws on the first failure. Result
    // rows are ignored.
    void exec(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            // The text is copied and SQLite's own buffer freed before fail() throws, otherwise the
            // buffer would leak.
            const std::string msg = err ? err : sqlite3_errmsg(m_db);
            sqlite3_free(err);
            fail(msg + " in: " + sql.substr(0, 200));
        }
    }

private:
    sqlite3* m_db = nullptr;
};

// One prepared INSERT, bound by position and stepped row by row.
class Insert {
public:
    Insert(Db& db, const std::string& sql) : m_db(db.handle())
    {
        // The PERSISTENT flag tells SQLite that the statement will be kept and reused many times,
        // so it can choose its memory accordingly.
        if (sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            fail(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Texts are bound SQLITE_STATIC: the caller keeps them alive until row().
    Insert& text(int i, const std::string& v) { check(sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC)); return *this; }
    // A null pointer becomes SQL NULL, which lets the table in insertGroups leave columns out with
    // nullptr. The length -1 makes SQLite read up to the terminating zero.
    Insert& text(int i, const char* v) { check(v ? sqlite3_bind_text(m_stmt, i, v, -1, SQLITE_STATIC) : sqlite3_bind_null(m_stmt, i)); return *this; }
    // Used for optional columns, so that a missing fax or e-mail is stored as NULL and not as an
    // empty text.
    Insert& textOrNull(int i, const std::string& v) { return v.empty() ? null(i) : text(i, v); }
    Insert& integer(int i, int64_t v) { check(sqlite3_bind_int64(m_stmt, i, v)); return *this; }
    Insert& real(int i, double v) { check(sqlite3_bind_double(m_stmt, i, v)); return *this; }
    Insert& null(int i) { check(sqlite3_bind_null(m_stmt, i)); return *this; }
    void row()
    {
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            fail(std::string("insert failed: ") + sqlite3_errmsg(m_db));
        // Reset makes the statement ready for the next row but keeps the bound values. A parameter
        // that is not bound again would repeat its last value, so callers bind each position, with
        // null() where there is nothing to store.
        sqlite3_reset(m_stmt);
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(std::string("bind failed: ") + sqlite3_errmsg(m_db));
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// The sell-out rows go in 32 at a time through one multi-row INSERT: a step of
// the statement costs as much as binding a dozen rows.
class SelloutWriter {
public:
    // A full batch binds 32 × 13 = 416 parameters, below the limit of 999 that older SQLite builds
    // set for one statement. Check that limit before raising the batch size or adding columns.
    static constexpr int kBatch = 32;
    static constexpr int kTexts = 11;
    // Holds pointers, not copies: a row may wait here until 31 more have come, so the strings must
    // stay alive and in place until the batch is written or finish() returns.
    struct Row {
        const std::string* text[kTexts]; // customer, product number ... year, order channel
        double quantity, value;
    };

    explicit SelloutWriter(Db& db)
        : m_single(db, sql(1)), m_batch(db, sql(kBatch)) { m_rows.reserve(kBatch); }

    // Queues a row and writes the batch when the 32nd arrives, so m_rows never holds a full batch
    // between calls.
    void add(const Row& r)
    {
        m_rows.push_back(r);
        if (m_rows.size() == kBatch) {
            bind(m_batch);
            m_batch.row();
            m_rows.clear();
        }
    }
    void finish()
    {
        // The leftover rows are copied because bind() walks m_rows, which is reused below to hold
        // one row at a time. The caller must call finish(): the destructor writes nothing, so up
        // to 31 rows would be lost.
        const std::vector<Row> rest = m_rows;
        for (const Row& r : rest) {
            m_rows.assign(1, r);
            bind(m_single);
            m_single.row();
        }
        m_rows.clear();
    }

private:
    // Makes the INSERT text with one group of 13 placeholders per row; the data source is a
    // constant in the text. The column order must match the order in which bind() numbers its
    // values.
    static std::string sql(int rows)
    {
        std::string s = "INSERT INTO tSellout (fCustomer_ID, fProduct_Number, fProduct_Description, fProduct_SubFamily, "
                        "fProduct_Family, fProduct_Line, fProduct_Group, fMonth, fQuarter, fYear, fSelloutGroup1, "
                        "fQuantity, fValue, fDataSource) VALUES ";
        for (int i = 0; i < rows; ++i)
            s += i ? ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DEMO')" : "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DEMO')";
        return s;
    }
    void bind(Insert& ins)
    {
        // The position runs on across rows: the first row takes 1 to 13, the second 14 to 26. The
        // statement must have been prepared for exactly m_rows.size() rows.
        int i = 0;
        for (const Row& r : m_rows) {
            for (const std::string* t : r.text)
                ins.text(++i, *t);
            ins.real(++i, r.quantity);
            ins.real(++i, r.value);
        }
    }
    Insert m_single, m_batch;
    std::vector<Row> m_rows;
};

// Skips blanks and SQL comments; returns the first keywords upper-cased.
std::string leadingWords(const char* sql, int words)
{
    // With three words asked for, a comment line followed by "create unique index x" gives "CREATE
    // UNIQUE INDEX". Three is enough for the longest prefix that applySchema tests.
    std::string out;
    const char* p = sql;
    while (*p && words > 0) {
        if (std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            p += 2;
            while (*p && !(p[0] == '*' && p[1] == '/'))
                ++p;
            // An unclosed comment stops at the end of the text, and stepping two further would
            // read past it.
            if (*p)
                p += 2;
        } else {
            if (!out.empty())
                out += ' ';
            while (*p && (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_'))
                out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p++)));
            --words;
            // A word that runs straight into punctuation, such as a bracket or a quote, ends the
            // scan; the words found so far are returned.
            if (*p && !std::isspace(static_cast<unsigned char>(*p)))
                break;
        }
    }
    return out;
}

// Runs the schema script statement by statement; the CREATE INDEX statements,
// the triggers and the statements that fill derived tables are handed back, in
// their order, to be run after the bulk load: indexes built once are much faster,
// and triggers fired row by row before their indexes exist would be quadratic.
std::vector<std::string> applySchema(Db& db, const std::string& schemaPath)
{
    std::ifstream in(schemaPath, std::ios::binary);
    if (!in)
        fail("cannot read the schema " + schemaPath);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string script = buffer.str();

    // SQLite itself finds where each statement ends, so semicolons inside trigger bodies or texts
    // need no parsing here. A statement is prepared only after the earlier ones have run, because
    // preparing it needs the tables it names to exist.
    std::vector<std::string> deferred;
    const char* tail = script.c_str();
    while (tail && *tail) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db.handle(), tail, -1, &stmt, &next) != SQLITE_OK)
            fail(std::string("schema: ") + sqlite3_errmsg(db.handle()));
        if (!stmt) { // only blanks or comments were left
            tail = next;
            continue;
        }
        // The text from tail up to next is exactly one statement, together with any comments in
        // front of it; leadingWords skips those when it looks at the keywords.
        const std::string sql(tail, next);
        const std::string head = leadingWords(tail, 3);
        if (head.rfind("CREATE INDEX", 0) == 0 || head.rfind("CREATE UNIQUE INDEX", 0) == 0
            || head.rfind("CREATE TRIGGER", 0) == 0 || head.rfind("INSERT", 0) == 0) {
            // A deferred statement has been prepared, and so checked against the tables made so
            // far, but not stepped. Only its text is kept, for run() to execute after the load.
            deferred.push_back(sql);
        } else {
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                const std::string msg = sqlite3_errmsg(db.handle());
                sqlite3_finalize(stmt);
                fail("schema: " + msg);
            }
        }
        sqlite3_finalize(stmt);
        tail = next;
    }
    return deferred;
}

// ---------------------------------------------------------------------------
// Text helpers

// Cuts a UTF-8 text to at most n characters.
std::string cutUtf8(const std::string& s, size_t n)
{
    size_t chars = 0, i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte of a character tells its length: 110xxxxx starts two bytes, 1110xxxx
        // three. Cutting "Nardò srl" to 5 characters therefore keeps 6 bytes, and the "ò" is not
        // split.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        if (chars == n)
            break;
        i += len;
        ++chars;
    }
    // The min covers a text whose last character is incomplete, where i has run past the end.
    return s.substr(0, std::min(i, s.size()));
}
// Counts the bytes that are not continuation bytes (10xxxxxx), so an accented letter counts once.
// Column widths are in characters, which size() would overstate.
size_t utf8Length(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The search goes on behind the inserted text, so a replacement that itself contains the
// placeholder is not expanded again and cannot loop for ever.
std::string replaceAll(std::string s, const std::string& from, const std::string& to)
{
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// Fills with zeros on the left but never cuts: pad(7, 4) is "0007" and pad(12345, 4) is "12345".
// Meant for values of zero or more, since a minus sign would land behind the zeros.
std::string pad(int64_t v, int width)
{
    std::string s = std::to_string(v);
    return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), '0') + s;
}

// Returns n digits of which the first is never 0: a leading zero is drawn again from 1 to 9.
std::string digits(Random& rnd, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('0' + rnd.below(10));
    if (!s.empty() && s[0] == '0')
        s[0] = static_cast<char>('1' + rnd.below(9));
    return s;
}

// Product descriptions in mixed case; units and labels stay upper case.
std::string titleCase(const std::string& s)
{
    static const char* keep[] = {"PET", "DOC", "DOCG", "IGT", "IGP", "ESE", "ACE", "KG", "G", "L", "PZ", "MM", "C&C"};
    std::string out, word;
    auto flush = [&] {
        if (word.empty())
            return;
        // A word with a digit in it is left as it is, so a size such as "50CL" survives; so is a
        // word from the keep list.
        bool upper = std::any_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        for (const char* k : keep)
            upper = upper || word == k;
        // The first letter and the one after an apostrophe keep their case, so "D'ABRUZZO" becomes
        // "D'Abruzzo". The table's texts are expected in capitals: nothing is raised to upper case
        // here.
        if (!upper)
            for (size_t i = 1; i < word.size(); ++i)
                if (word[i - 1] != '\'')
                    word[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
        out += word;
        word.clear();
    };
    for (char c : s) {
        if (c == ' ') {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

// ---------------------------------------------------------------------------
// Products

struct Product {
    // The group is held twice, as the text written to the sell-out rows and as the index used to
    // look up the channel's sales mix.
    std::string number, description, subFamily, family, line, group;
    int groupIndex = 0;
    double price = 0;
    double popularity = 0;
    int season = 0;
};

// Expands each family into formats × sizes, so a family with 3 formats and 2 sizes gives 6
// products. The result must not be resized once sell-out rows are being written, as those point
// into it.
std::vector<Product> buildProducts()
{
    std::vector<Product> products;
    std::vector<int> perGroup(data::productGroups.size(), 0);
    for (const auto& f : data::families) {
        for (const auto& format : f.formats) {
            for (size_t s = 0; s < f.sizes.size(); ++s) {
                Product p;
                p.groupIndex = f.group;
                p.group = data::productGroups[f.group];
                p.line = f.line;
                p.family = f.family;
                p.subFamily = std::string(f.family) + " " + format;
                // The counter runs over the whole group, across its families: the first product of
                // group index 0 is "P10001". Putting a family in the middle of the table renumbers
                // the later products of its group.
                p.number = "P" + std::to_string(f.group + 1) + pad(++perGroup[f.group], 4);
                p.description = titleCase(std::string(f.family) + " " + format + " " + f.sizes[s]);
                // Each further size costs 35% of the first size's price more: 2.00 gives 2.00,
                // 2.70 and 3.40. The result is rounded to cents.
                p.price = std::round(f.price * (1.0 + 0.35 * s) * 100.0) / 100.0;
                // Later sizes sell less, by factors 1, 0.67, 0.5. Dividing by the root of the
                // number of formats keeps a wide family from dominating: with 4 formats each has
                // half the popularity, so the family as a whole weighs twice as much, not four
                // times.
                p.popularity = f.popularity / (1.0 + 0.5 * s) / std::sqrt(static_cast<double>(f.formats.size()));
                p.season = f.season;
                products.push_back(std::move(p));
            }
        }
    }
    return products;
}

// Multiplier for the quantity sold. The month must be 1 to 12, as it indexes the tables unchecked;
// buildMonths yields only such months. An unknown season code counts as none.
double seasonFactor(int season, int month)
{
    switch (season) {
    case 1: { // summer
        static const double f[] = {0.7, 0.7, 0.85, 0.95, 1.1, 1.4, 1.6, 1.5, 1.1, 0.9, 0.75, 0.75};
        return f[month - 1];
    }
    case 2: { // winter
        static const double f[] = {1.25, 1.2, 1.1, 0.95, 0.85, 0.75, 0.7, 0.7, 0.9, 1.05, 1.2, 1.3};
        return f[month - 1];
    }
    case 3: { // the Christmas and Easter trade
        static const double f[] = {0.5, 0.5, 0.9, 1.1, 0.5, 0.4, 0.4, 0.4, 0.5, 0.8, 1.6, 2.6};
        return f[month - 1];
    }
    default:
        return 1.0;
    }
}

// ---------------------------------------------------------------------------
// Months of the fiscal years, with the fiscal year and quarter that the
// fiscal-period update of the data import gives them.

struct Month {
    // The month is a calendar month while year and quarter are fiscal, so "202401" can belong to
    // the third quarter of a year that began the July before.
    std::string month, year, quarter; // "YYYYMM", fiscal "YYYY", fiscal "YYYYQQ"
    int calendarMonth = 1;
    int yearIndex = 0;                // fiscal year - first fiscal year
};

// Lists 12 months per fiscal year in time order. Customers store positions in this list as their
// active period, and it is never empty because run() asks for at least one year.
std::vector<Month> buildMonths(const Options& o)
{
    std::vector<Month> months;
    // Calendar year in which the first fiscal year begins. With the start in July, offset 1 and
    // first fiscal year 2024, the list begins at 202307.
    int y = o.firstFiscalYear - o.fyOffset;
    int m = o.fyStartMonth;
    for (int i = 0; i < 12 * o.fiscalYears; ++i) {
        int fy, q;
        if (m >= o.fyStartMonth) {
            fy = y + o.fyOffset;
            // Month number within the fiscal year, rounded up to quarters. For a July start, July
            // gives (7 - 6 + 2) / 3 = 1.
            q = (m - (o.fyStartMonth - 1) + 2) / 3;
        } else {
            fy = y + o.fyOffset - 1;
            // Months before the start month belong to the fiscal year begun in the previous
            // calendar year, hence the 12 added here and the 1 taken off above. For a July start,
            // January gives (1 + 12 - 6 + 2) / 3 = 3.
            q = (m + 12 - (o.fyStartMonth - 1) + 2) / 3;
        }
        months.push_back({std::to_string(y) + pad(m, 2), std::to_string(fy), std::to_string(fy) + pad(q, 2), m,
                          fy - o.firstFiscalYear});
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return months;
}

// ---------------------------------------------------------------------------
// Customers

struct Customer {
    std::string id, company, contact, address, postcode, town, phone, fax, email;
    std::string channel, customerClass, agent, payment, since;
    size_t townIndex = 0;
    size_t province = 0;
    // Like townIndex and province, a position in a vector: data::channels here, Geography::towns
    // and Geography::provinces for the other two.
    size_t channelIndex = 0;
    double size = 1;
    // A fraction of the list price, at most 0.35, not a percentage.
    double discount = 0;
    // Both ends are included, so the number of active months is lastMonth - firstMonth + 1.
    int firstMonth = 0, lastMonth = 0; // active months, indexes into the month list
    bool prospect = false;             // no sell-out at all
    // Relative weights in the order of kOrderChannels; they need not add up to 1.
    double orderWeights[4] = {1, 1, 1, 1};
};

const char* const kOrderChannels[] = {"Agente", "Telefono", "Web", "EDI"};

// Makes the domain part of an e-mail address: words are lower-cased, legal forms and small words
// dropped, the rest joined. "Bar da Mario & C. srl" gives "mario". The result can be empty, which
// the caller checks.
std::string slug(const std::string& s, size_t n)
{
    static const char* skip[] = {"srl", "snc", "spa", "sas", "da", "di", "il", "la", "lo", "le", "del", "della", "e", "c", "bar", "f"};
    std::string out, word;
    auto flush = [&] {
        bool drop = false;
        for (const char* k : skip)
            drop = drop || word == k;
        if (!drop)
            out += word;
        word.clear();
    };
    // Characters that are neither letters nor listed separators vanish without ending the word, so
    // "Caffè" becomes "caff".
    for (unsigned char c : s) {
        if (std::isalpha(c))
            word += static_cast<char>(std::tolower(c));
        else if (c == ' ' || c == '.' || c == '&' || c == '-' || c == '\'')
            flush();
        // accented letters (UTF-8 bytes) are left out of addresses
    }
    flush();
    return out.substr(0, n);
}

// The rules go from the narrowest area to the widest, and a failed draw falls through to the next
// one that fits, down to the list for all of Italy. The tests also decide how many random numbers
// are used, so changing their order changes the data that follows.
std::string pickSurname(Random& rnd, const Province& p)
{
    if (p.code == "021" && rnd.chance(0.6))
        return rnd.pick(data::surnamesSouthTyrol);
    if (p.region == "20" && rnd.chance(0.6))
        return rnd.pick(data::surnamesSardinia);
    if ((p.nielsen == "01" || p.nielsen == "02") && rnd.chance(0.35))
        return rnd.pick(data::surnamesNorth);
    if (p.nielsen == "04" && rnd.chance(0.45))
        return rnd.pick(data::surnamesSouth);
    return rnd.pick(data::surnames);
}

// Fills a random name pattern of the channel and tries again, up to four times, when the result is
// longer than 40 characters. The fallback is the channel name with the surname, cut to that
// length.
std::string companyName(Random& rnd, const data::Channel& ch, const std::string& surname, const std::string& first)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::string s = rnd.pick(ch.patterns);
        s = replaceAll(s, "{S}", surname);
        s = replaceAll(s, "{N}", first);
        s = replaceAll(s, "{P}", rnd.pick(data::placeWords));
        if (utf8Length(s) <= 40)
            return s;
    }
    return cutUtf8(std::string(ch.name) + " " + surname, 40);
}

std::string addressLine(Random& rnd)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Seven addresses in ten get a number from 1 to 60, the others one from 1 to 220, so low
        // numbers are the more common ones.
        std::string s = rnd.pick(data::streetTypes) + " " + rnd.pick(data::streetNames) + ", " +
                        std::to_string(1 + rnd.below(rnd.chance(0.7) ? 60 : 220));
        if (rnd.chance(0.06))
            s += "/" + std::string(1, static_cast<char>('A' + rnd.below(4)));
        if (utf8Length(s) <= 30)
            return s;
    }
    // Reached after five lines longer than 30 characters; this text fits at any number drawn.
    return "Via Roma, " + std::to_string(1 + rnd.below(99));
}

// Text, not numbers: postcodes and Italian area prefixes can begin with a zero that has to be
// kept.
struct Contact { std::string cap, prefix; };

// Postcode of a town: the chief town keeps the province's postcode (a range of
// them in the large cities), the other towns take the province's pattern.
std::string postcodeFor(Random& rnd, const Contact& c, const Town& t, bool capital)
{
    const std::string& base = c.cap;
    if (capital) {
        // A base ending in 21 marks a city with many postal zones: 20121 gives 20121 to 20150. For
        // 00118 the range is 00118 to 00197. stoi drops the leading zeros, and pad puts them back.
        if (base.substr(3) == "21" || base == "00118")
            return pad(std::stoi(base) + static_cast<int>(rnd.below(base == "00118" ? 80 : 30)), 5);
        return base;
    }
    // From here on nothing is random: the tail comes from the town's own number, so customers in
    // the same town share a postcode. The multipliers spread neighbouring towns over the range.
    const int progressive = std::stoi(t.code.substr(3));
    const char third = base[2];
    int tail;
    std::string head = base.substr(0, 2);
    // For base 13900 and town number 2 the head becomes "138" and the tail 1 + 74 % 99 = 75, which
    // gives 13875.
    if (third == '9') {        // provinces made in the 1990s: 139xx, 239xx ...
        head += '8';
        tail = 1 + (progressive * 37) % 99;
    } else if (third == '7') { // 33170, 34170, 86170, 09170
        head += '0';
        tail = 70 + (progressive * 7) % 30;
    } else if (base == "09013") {
        // Tails run from 10 to 49 here. Without its own branch this base would fall to the default
        // one, where they reach 99.
        head += '0';
        tail = 10 + (progressive * 11) % 40;
    } else {
        head += '0';
        // Tails run from 10 to 99: base 20121 and town number 5 give 10 + 65 % 90 = 75, hence
        // 20075.
        tail = 10 + (progressive * 13) % 90;
    }
    return head + pad(tail, 2);
}

// Mobile numbers are a prefix from 320 to 399 and seven digits. They are offered where the caller
// allows it, which it does for small customers' telephones and not for fax numbers.
std::string phoneFor(Random& rnd, const Contact& c, bool mobileAllowed)
{
    if (mobileAllowed && rnd.chance(0.18))
        return "3" + std::to_string(20 + rnd.below(80)) + " " + digits(rnd, 7);
    // Prefix and number together have ten digits: "02" is followed by eight, a four-digit prefix
    // by six.
    return c.prefix + " " + digits(rnd, static_cast<int>(10 - c.prefix.size()));
}

// ---------------------------------------------------------------------------

struct Generator {
    // A reference, so the options must outlive the Generator; generate() sees to that by using it
    // only within its own call.
    const Options& o;
    std::ostream* log;
    // The single source of chance for customers and sell-out. An added, removed or moved draw
    // shifts the ones after it, so the same seed then gives different data.
    Random rnd;
    Geography geo;
    std::vector<Product> products;
    std::vector<Month> months;
    std::vector<Customer> customers;
    Stats stats;

    Generator(const Options& options, std::ostream* l) : o(options), log(l), rnd(options.seed) {}

    // Silent without a log stream. endl flushes, so progress shows at once during the long steps.
    void say(const std::string& s)
    {
        if (log)
            *log << s << std::endl;
    }

    void insertGeography(Db& db)
    {
        Insert n(db, "INSERT INTO tNielsen (fNielsen_cd, fNielsen_dn) VALUES (?, ?)");
        for (auto& x : geo.nielsen)
            n.text(1, x.code).text(2, x.name).row();
        Insert r(db, "INSERT INTO tRegion (fRegion_cd, fRegion_dn) VALUES (?, ?)");
        for (auto& x : geo.regions)
            r.text(1, x.code).text(2, x.name).row();
        Insert s(db, "INSERT INTO tSubRegion (fSubRegion_cd, fSubRegion_short_dn, fSubRegion_dn) VALUES (?, ?, ?)");
        for (auto& x : geo.provinces)
            s.text(1, x.code).text(2, x.sign).text(3, x.name).row();
        Insert t(db, "INSERT INTO tTown (fTown_cd, fTown_dn) VALUES (?, ?)");
        // Holds the whole chain of codes for each town, copied from its province, so that a query
        // can get from a town to its Nielsen area in one step.
        Insert a(db, "INSERT INTO tArea (fTown_cd, fSubRegion_cd, fRegion_cd, fCountry_cd, fNielsen_cd) VALUES (?, ?, ?, 'IT', ?)");
        for (auto& x : geo.towns) {
            const Province& p = geo.provinces[x.province];
            t.text(1, x.code).text(2, x.name).row();
            a.text(1, x.code).text(2, p.code).text(3, p.region).text(4, p.nielsen).row();
        }
        // Customer files name the province by its sign; the signs of the four
        // Sardinian provinces of 2005-2016 still turn up and point to their successors.
        Insert l(db, "INSERT INTO tCustomSubRegion (fSubRegion_cd, fCountry, fCustomSubRegion_cd) VALUES (?, 'IT', ?)");
        std::map<std::string, std::string> bySign;
        for (auto& x : geo.provinces) {
            l.text(1, x.code).text(2, x.sign).row();
            bySign[x.sign] = x.code;
        }
        const std::pair<const char*, const char*> legacy[] = {{"CI", "SU"}, {"VS", "SU"}, {"OG", "NU"}, {"OT", "SS"}};
        // An old sign is added only when no current province uses it and its successor is in the
        // extract, so a sign never points to two provinces.
        for (auto& [old, now] : legacy)
            if (!bySign.count(old) && bySign.count(now))
                l.text(1, bySign[now]).text(2, old).row();
        stats.towns = static_cast<int64_t>(geo.towns.size());
    }

    // Writes the settings as name, value and description. Those that depend on the run are the two
    // fiscal-year values and the two dates; months must have been built before.
    void insertParameters(Db& db)
    {
        const std::string lastMonth = months.back().month;
        // Day 28 exists in each month, so the date is valid whatever the last month is.
        const std::string date = lastMonth + "28";
        const std::vector<std::array<std::string, 3>> rows = {
            {"InternationalCode", "IT", "Country of the installation (pictures and geographic texts)"},
            {"ButtonLang", "111110", "Languages offered by the settings window"},
            {"ResourceFolder07", "Res07", "Folder of the map scripts and packs"},
            {"ResourceFolder10", "Res10", "Folder of the second resource set"},
            {"FlagFolder", "Flag", "Folder of the flag pictures"},
            {"GeographLevelFlag", "1111", "Map levels on which flags may be placed"},
            {"GeographicLevel", "11111", "Map levels in use"},
            {"StatisticLevel", "11111", "Map levels with value views"},
            {"NationMapGapX", "0", "Horizontal offset of the nation map"},
            {"NationMapGapY", "0", "Vertical offset of the nation map"},
            {"EnableLCY", "True", "Local currency offered by the server refresh"},
            {"EnableFYSetting", "False", "Fiscal-year settings offered by the settings window"},
            {"SubRegionDescr", "011", "Sub-region shown as code, short description, description"},
            {"GeographicWorld", "False", "World map offered"},
            {"FirstContinentCode", "21", "First region code of the continents"},
            {"LastContinentCode", "26", "Last region code of the continents"},
            {"FirstOtherSubCode", "201", "First sub-region code outside the nation"},
            {"FYStartMonth", std::to_string(o.fyStartMonth), "First month of the fiscal year"},
            {"FYOffset", std::to_string(o.fyOffset), "Fiscal year number: 0 year of its first month, 1 the year after"},
            {"MaxProdDetail", "4", "Highest product level offered"},
            {"ProductDetail", "4", "Product level of the sell-out data"},
            {"Language", "2", "Interface language: 1 Italian, 2 English, 3 French, 4 German, 5 Spanish"},
            {"Currency", "0", "Currency of the sell-out values"},
            {"DelayMode", "2", "Refresh delay of the map grid"},
            {"ResourceVersion", "1", "Version of the map resources"},
            {"ReportVersion", "1", "Version of the report templates"},
            {"ProfilesDate", date, "Date of the customer data"},
            {"SelloutDate", date, "Date of the sell-out data"},
        };
        Insert ins(db, "INSERT INTO tGlobalVariable (fVariableName, fVariableValue, fDescription) VALUES (?, ?, ?)");
        for (auto& r : rows)
            ins.text(1, r[0]).text(2, r[1]).text(3, r[2]).row();
    }

    // The demo country is Italy: the names of its free fields and flags are Italian
    // (the schema keeps one description per group and flag); the groups of the
    // program itself take their names in every language from the string table.
    void insertGroups(Db& db)
    {
        // A null pointer in any of the text fields is stored as NULL. The sql member is a query
        // kept as text in the table for later use; it is not run here.
        struct G {
            const char *code, *root, *descr;
            int lang, countryText, search;
            const char *field, *table, *sql;
            int order;
        };
        const G groups[] = {
            {"NIELSEN", "CUSTOMER", nullptr, 17, 1, 0, "fNielsen_cd", "tNielsen", "SELECT fNielsen_cd, fNielsen_dn FROM tNielsen ORDER BY fNielsen_cd", 1},
            {"REGION", "CUSTOMER", nullptr, 12, 1, 0, "fRegion_cd", "tRegion", "SELECT fRegion_cd, fRegion_dn FROM tRegion ORDER BY fRegion_dn", 2},
            {"SUBREGION", "CUSTOMER", nullptr, 4, 1, 0, "fSubRegion_cd", "tSubRegion", "SELECT fSubRegion_cd, fSubRegion_dn FROM tSubRegion ORDER BY fSubRegion_dn", 3},
            {"CUSTOMER_ID", "CUSTOMER", nullptr, 608, 0, 1, "fCustomer_ID", "tCustomer", "SELECT fCustomer_ID, fCompany FROM tCustomer ORDER BY fCompany", 4},
            {"Group1", "CUSTOMER", "Canale", 0, 0, 0, "fGroup1", "tCustomer", nullptr, 10},
            {"Group2", "CUSTOMER", "Classe cliente", 0, 0, 0, "fGroup2", "tCustomer", nullptr, 11},
            {"Group3", "CUSTOMER", "Agente", 0, 0, 0, "fGroup3", "tCustomer", nullptr, 12},
            {"Group4", "CUSTOMER", "Condizioni di pagamento", 0, 0, 0, "fGroup4", "tCustomer", nullptr, 13},
            {"Group5", "CUSTOMER", "Cliente dal", 0, 0, 0, "fGroup5", "tCustomer", nullptr, 14},
            {"Group6", "CUSTOMER", nullptr, 0, 0, 0, nullptr, "tCustomer", nullptr, 15},
            {"Group7", "CUSTOMER", nullptr, 0, 0, 0, nullptr, "tCustomer", nullptr, 16},
            {"Group8", "CUSTOMER", nullptr, 0, 0, 0, nullptr, "tCustomer", nullptr, 17},
            {"Group9", "CUSTOMER", nullptr, 0, 0, 0, nullptr, "tCustomer", nullptr, 18},
            {"Group10", "CUSTOMER", nullptr, 0, 0, 0, nullptr, "tCustomer", nullptr, 19},
            {"KEYWORDS", "CUSTOMER", "Parole chiave", 0, 0, 0, "fKeywordCode", "tKeyword", nullptr, 20},
            {"PRODUCT_GROUP", "PRODUCT", nullptr, 631, 0, 0, "fProduct_Group", "tSellout", "SELECT DISTINCT fProduct_Group FROM tSellout ORDER BY fProduct_Group", 30},
            {"PRODUCT_LINE", "PRODUCT", nullptr, 704, 0, 0, "fProduct_Line", "tSellout", "SELECT DISTINCT fProduct_Line FROM tSellout ORDER BY fProduct_Line", 31},
            {"PRODUCT_FAMILY", "PRODUCT", nullptr, 705, 0, 0, "fProduct_Family", "tSellout", "SELECT DISTINCT fProduct_Family FROM tSellout ORDER BY fProduct_Family", 32},
            {"PRODUCT_SUBFAMILY", "PRODUCT", nullptr, 706, 0, 0, "fProduct_SubFamily", "tSellout", "SELECT DISTINCT fProduct_SubFamily FROM tSellout ORDER BY fProduct_SubFamily", 33},
            {"PRODUCT_NUMBER", "PRODUCT", nullptr, 707, 0, 1, "fProduct_Number", "tSellout", "SELECT DISTINCT fProduct_Number, fProduct_Description FROM tSellout ORDER BY fProduct_Number", 34},
            {"SelloutGroup1", "PRODUCT", "Canale d'ordine", 0, 0, 0, "fSelloutGroup1", "tSellout", nullptr, 40},
            {"SelloutGroup2", "PRODUCT", nullptr, 0, 0, 0, nullptr, "tSellout", nullptr, 41},
            {"SelloutGroup3", "PRODUCT", nullptr, 0, 0, 0, nullptr, "tSellout", nullptr, 42},
            {"SelloutGroup4", "PRODUCT", nullptr, 0, 0, 0, nullptr, "tSellout", nullptr, 43},
            {"SelloutGroup5", "PRODUCT", nullptr, 0, 0, 0, nullptr, "tSellout", nullptr, 44},
            {"YEAR", "PERIOD", nullptr, 320, 0, 0, "fYear", "tSellout", "SELECT DISTINCT fYear FROM tSellout ORDER BY fYear", 50},
            {"QUARTER", "PERIOD", nullptr, 321, 0, 0, "fQuarter", "tSellout", "SELECT DISTINCT fQuarter FROM tSellout ORDER BY fQuarter", 51},
            {"MONTH", "PERIOD", nullptr, 322, 0, 0, "fMonth", "tSellout", "SELECT DISTINCT fMonth FROM tSellout ORDER BY fMonth", 52},
        };
        Insert ins(db, "INSERT INTO tGroup (fGroupCode, fRoot, fGroupDescr, fLangDescr, fCountryDiffLang, fSearch, "
                       "fFieldName, fTableName, fItemsSQL, fOrder) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const G& g : groups) {
            ins.text(1, g.code).text(2, g.root).text(3, g.descr);
            // A text number of 0 means that the group has none; NULL is stored in its place.
            g.lang > 0 ? ins.integer(4, g.lang) : ins.null(4);
            ins.integer(5, g.countryText).integer(6, g.search).text(7, g.field).text(8, g.table).text(9, g.sql).integer(10, g.order);
            ins.row();
        }

        Insert kw(db, "INSERT INTO tKeyword (fGroupCode, fKeywordCode, fKeywordDescr) VALUES ('KEYWORDS', ?, ?)");
        // The code is a temporary string that lives until the end of the whole statement, row()
        // included. Splitting this chain would leave the statement bound to freed memory.
        for (size_t i = 0; i < keywords().size(); ++i)
            kw.text(1, "K" + pad(static_cast<int64_t>(i + 1), 2)).text(2, keywords()[i].name).row();

        Insert fl(db, "INSERT INTO tFlag (fFlag_ID, fFlag_Name, fFlag_Information, fFlag_Picture) VALUES (?, ?, ?, ?)");
        const std::array<const char*, 3> flags[] = {
            {"Bandiera rossa", "Punto di interesse", "FlagRed.bmp"},
            {"Bandiera verde", "Opportunità", "FlagGreen.bmp"},
            {"Bandiera blu", "Concorrente", "FlagBlue.bmp"},
            {"Bandiera gialla", "Attenzione", "FlagYellow.bmp"},
            {"Magazzino", "Centro di distribuzione", "Warehouse.bmp"},
            {"Stella", "Cliente chiave", "Star.bmp"},
        };
        int id = 0;
        for (auto& f : flags)
            fl.integer(1, ++id).text(2, f[0]).text(3, f[1]).text(4, f[2]).row();
    }

    // The two figures are chances from 0 to 1, drawn for each customer and keyword separately, so
    // a customer can have several keywords or none. The position in the list makes the code: the
    // first is K01.
    struct Keyword { const char* name; double horeca, retail; };
    static const std::vector<Keyword>& keywords()
    {
        static const std::vector<Keyword> k = {
            {"Dehors", 0.45, 0.02},          {"Parcheggio", 0.15, 0.45},   {"Aperto la domenica", 0.35, 0.25},
            {"Consegna a domicilio", 0.15, 0.2}, {"Centro commerciale", 0.05, 0.2}, {"Cliente storico", 0.15, 0.15},
            {"Espositore in comodato", 0.1, 0.25}, {"Zona turistica", 0.12, 0.08},
        };
        return k;
    }

    // Fills the customers in memory and writes nothing to the database. It needs the geography and
    // the months, and sets Province::weight on the way. Classes come last because they depend on
    // the ranking of all sizes.
    void buildCustomers()
    {
        // Share of the customers per province: the region's population, split
        // over its provinces by their number of towns, metropolitan cities weighed more.
        std::map<std::string, double> regionTowns;
        // The root of the town count is used. Two provinces of 100 towns each, one metropolitan,
        // count 10 × 4 = 40 and 10; a region of 1,000 thousand people is then split 800 to 200.
        for (auto& p : geo.provinces)
            regionTowns[p.region] += std::sqrt(static_cast<double>(p.towns.size())) * (data::isMetropolitan(p.code) ? 4.0 : 1.0);
        for (auto& p : geo.provinces)
            p.weight = data::regionPopulation(p.region) * std::sqrt(static_cast<double>(p.towns.size())) *
                       (data::isMetropolitan(p.code) ? 4.0 : 1.0) / regionTowns[p.region];
        std::vector<double> townWeight(geo.towns.size(), 0.0);
        for (auto& p : geo.provinces) {
            // The chief town takes a fixed part and the other towns share the rest evenly: a
            // weight of 200 over 101 towns gives 60 to the chief town and 1.4 to each other town.
            const double capitalShare = data::isMetropolitan(p.code) ? 0.5 : 0.3;
            // At least 1, so that a province with a single town does not divide by zero.
            const size_t others = p.towns.size() > 1 ? p.towns.size() - 1 : 1;
            for (size_t t : p.towns)
                townWeight[t] = p.weight * (geo.towns[t].code == p.capital ? capitalShare : (1.0 - capitalShare) / others);
        }
        const auto townCum = cumulate(townWeight);

        std::map<std::string, Contact> contacts;
        for (auto& c : data::provinceContacts)
            contacts[c.province] = {c.cap, c.phonePrefix};
        // Checked up front because the customer loop looks contacts up with operator[], which
        // would quietly supply an empty postcode and prefix.
        for (auto& p : geo.provinces)
            if (!contacts.count(p.code))
                fail("no postcode for province " + p.code);

        // Sales agents: provinces in code order, about one agent per 1/48 of the customers.
        std::vector<std::string> agentOf(geo.provinces.size());
        {
            double total = 0;
            for (auto& p : geo.provinces)
                total += p.weight;
            // The weight one agent should cover. Agents are handed out by running through the
            // provinces and adding up weights until this is reached.
            const double share = total / 48.0;
            double acc = 0;
            int agent = 0;
            std::string name;
            for (size_t i = 0; i < geo.provinces.size(); ++i) {
                // A new agent starts at the first province, when the current one has a full share,
                // or at a region border once he has more than a third of a share. Small leftovers
                // thus carry over the border instead of getting an agent of their own.
                if (name.empty() || acc >= share || (i > 0 && geo.provinces[i].region != geo.provinces[i - 1].region && acc > share / 3)) {
                    acc = 0;
                    ++agent;
                    const std::string first = rnd.pick(rnd.chance(0.7) ? data::maleNames : data::femaleNames);
                    name = "AG" + pad(agent, 2) + " " + pickSurname(rnd, geo.provinces[i]) + " " + first;
                }
                // a large province has more than one agent
                const int split = std::max(1, static_cast<int>(geo.provinces[i].weight / share));
                // Names are joined with '|' when there are several; the customer loop splits the
                // text again and picks one.
                agentOf[i] = name;
                // A province of 3.4 shares gets three agents: the current one and two more. The
                // counter moves on by two, so the next new agent does not reuse their numbers.
                if (split > 1) {
                    for (int k = 1; k < split; ++k) {
                        const std::string first = rnd.pick(rnd.chance(0.7) ? data::maleNames : data::femaleNames);
                        agentOf[i] += "|AG" + pad(agent + k, 2) + " " + pickSurname(rnd, geo.provinces[i]) + " " + first;
                    }
                    agent += split - 1;
                }
                acc += geo.provinces[i].weight;
            }
        }

        std::vector<double> channelShares;
        for (auto& ch : data::channels)
            channelShares.push_back(ch.share);
        const auto channelCum = cumulate(channelShares);
        const int monthCount = static_cast<int>(months.size());
        const int firstYear = std::stoi(months.front().month.substr(0, 4));

        customers.resize(static_cast<size_t>(o.customers));
        for (int i = 0; i < o.customers; ++i) {
            Customer& c = customers[static_cast<size_t>(i)];
            c.id = "C" + pad(i + 1, 6);
            c.townIndex = rnd.weighted(townCum);
            const Town& town = geo.towns[c.townIndex];
            c.province = town.province;
            const Province& p = geo.provinces[c.province];
            const bool capital = town.code == p.capital;

            size_t chIndex = rnd.weighted(channelCum);
            // The second draw may hit a large channel again, so their share outside chief towns
            // shrinks without vanishing: at 10% of the customers it falls to 0.1 × (0.4 + 0.6 ×
            // 0.1) = 4.6%.
            if (!capital && (data::channels[chIndex].size >= 7.0) && rnd.chance(0.6))
                chIndex = rnd.weighted(channelCum); // few hypermarkets in villages
            c.channelIndex = chIndex;
            const data::Channel& ch = data::channels[chIndex];
            c.channel = ch.name;
            // Spending differs between the north and the south.
            static const std::map<std::string, double> spending = {{"01", 1.2}, {"02", 1.15}, {"03", 1.0}, {"04", 0.75}};
            const auto sp = spending.find(p.nielsen);
            c.size = ch.size * rnd.logNormal(0.6) * (sp == spending.end() ? 1.0 : sp->second);
            // The discount grows with the logarithm of the size: size 7 earns 0.02 × 3 = 6%, to
            // which a small random part is added. The cap holds for very large customers.
            c.discount = std::min(0.35, 0.02 * std::log2(1.0 + c.size) + 0.05 * rnd.uniform());

            const bool female = rnd.chance(0.42);
            const std::string first = rnd.pick(female ? data::femaleNames : data::maleNames);
            const std::string surname = pickSurname(rnd, p);
            c.contact = cutUtf8(first + " " + surname, 30);
            // In seven cases out of ten the business bears the surname of its contact; otherwise
            // another is drawn, which may by chance be the same.
            const std::string owner = rnd.chance(0.7) ? surname : pickSurname(rnd, p);
            c.company = companyName(rnd, ch, owner, rnd.pick(data::maleNames));
            c.address = addressLine(rnd);
            const Contact& contact = contacts[p.code];
            c.postcode = postcodeFor(rnd, contact, town, capital);
            // Bilingual names such as "Bolzano/Bozen" are cut at the slash. Without one, find
            // returns npos and the whole name is kept.
            const std::string townName = town.name.substr(0, town.name.find('/'));
            c.town = cutUtf8(townName, 30);
            const bool small = ch.size < 2.0;
            c.phone = phoneFor(rnd, contact, small);
            if (rnd.chance(small ? 0.25 : 0.7))
                c.fax = phoneFor(rnd, contact, false);
            if (rnd.chance(small ? 0.5 : 0.85)) {
                // the field holds 20 characters: "info@" + 12 + ".it"
                const std::string s = slug(c.company, 12);
                // Fewer than three letters make no useful address. The field then stays empty and
                // is stored as NULL.
                if (s.size() >= 3)
                    c.email = "info@" + s + ".it";
            }

            // Agent: one of the agents of the province.
            {
                std::vector<std::string> names;
                std::string list = agentOf[c.province];
                for (size_t start = 0;;) {
                    const size_t bar = list.find('|', start);
                    names.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                    if (bar == std::string::npos)
                        break;
                    start = bar + 1;
                }
                c.agent = rnd.pick(names);
            }

            const bool horeca = ch.mix[2] < 0.36 && ch.size < 2.0 && std::string(ch.name) != "Alimentari";
            if (ch.size >= 3.0) {
                static const std::vector<std::string> terms = {"Bonifico 60 gg", "Bonifico 90 gg", "RiBa 90 gg", "RiBa 60 gg fm"};
                c.payment = rnd.pick(terms);
            } else {
                // The first term stands twice, so it comes up twice as often as each of the
                // others.
                static const std::vector<std::string> terms = {"RiBa 30 gg", "RiBa 30 gg", "RiBa 60 gg", "Bonifico 30 gg",
                                                               "Contanti alla consegna", "RID 30 gg"};
                c.payment = rnd.pick(terms);
            }

            // Activity over the period: most customers buy throughout; some
            // arrive later, some leave, and a few never bought (prospects).
            c.firstMonth = 0;
            c.lastMonth = monthCount - 1;
            const double u = rnd.uniform();
            if (u < 0.04) {
                c.prospect = true;
            } else if (u < 0.14) {
                // Leaves at least four active months: with 36 months the start lies between 0 and
                // 32. The subtraction is safe for one fiscal year too, the shortest list being 12
                // months.
                c.firstMonth = static_cast<int>(rnd.below(static_cast<uint64_t>(monthCount - 3)));
            } else if (u < 0.22) {
                // The last month lies between 3 and the one before the end: with 36 months, 3 to
                // 34. Such a customer also has at least four active months.
                c.lastMonth = 3 + static_cast<int>(rnd.below(static_cast<uint64_t>(monthCount - 4)));
            }
            const int startYear = std::stoi(months[static_cast<size_t>(c.firstMonth)].month.substr(0, 4));
            // Late starters get the calendar year of their first month; the others became
            // customers 1 to 30 years before the data begins.
            c.since = c.firstMonth > 0 ? std::to_string(startYear)
                                       : std::to_string(firstYear - 1 - static_cast<int>(rnd.below(30)));

            // How the customer orders (sell-out free field 1).
            if (ch.size >= 3.0) {
                c.orderWeights[0] = 0.15; c.orderWeights[1] = 0.1; c.orderWeights[2] = 0.15; c.orderWeights[3] = 0.6;
            } else if (horeca) {
                c.orderWeights[0] = 0.55; c.orderWeights[1] = 0.3; c.orderWeights[2] = 0.15; c.orderWeights[3] = 0.0;
            } else {
                c.orderWeights[0] = 0.45; c.orderWeights[1] = 0.2; c.orderWeights[2] = 0.3; c.orderWeights[3] = 0.05;
            }
            // Varies the habits from one customer to the next. A weight of zero stays zero, so a
            // channel ruled out above is never used.
            for (double& w : c.orderWeights)
                w *= rnd.uniform() + 0.2;
        }

        // Customer class by size: A the top tenth, B the next fifth, C the next
        // two fifths, D the rest.
        std::vector<size_t> order(customers.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Sorts positions, not customers, since the ids follow the order of the vector. The stable
        // sort keeps equal sizes in customer order, so the classes come out the same each time.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return customers[a].size > customers[b].size; });
        for (size_t r = 0; r < order.size(); ++r) {
            // q is the share of customers that are larger. Of ten customers, rank 0 gets A, ranks
            // 1 and 2 get B, 3 to 6 get C and 7 to 9 get D.
            const double q = static_cast<double>(r) / static_cast<double>(order.size());
            customers[order[r]].customerClass = q < 0.1 ? "A" : q < 0.3 ? "B" : q < 0.7 ? "C" : "D";
        }
    }

    // Needs buildCustomers to have run. The bound texts point into customers and geo, which do not
    // change while the rows are written.
    void insertCustomers(Db& db)
    {
        Insert ins(db, "INSERT INTO tCustomer (fCustomer_ID, fCompany, fContact, fAddress, fPostcode, fTown, fCountry, "
                       "fPhone, fFax, fEMail, fGroup1, fGroup2, fGroup3, fGroup4, fGroup5, "
                       "fSubRegion_cd, fRegion_cd, fNielsen_cd, fTown_cd) "
                       "VALUES (?, ?, ?, ?, ?, ?, 'IT', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const Customer& c : customers) {
            const Province& p = geo.provinces[c.province];
            ins.text(1, c.id).text(2, c.company).text(3, c.contact).text(4, c.address).text(5, c.postcode).text(6, c.town)
                .text(7, c.phone).textOrNull(8, c.fax).textOrNull(9, c.email)
                .text(10, c.channel).text(11, c.customerClass).text(12, c.agent).text(13, c.payment).text(14, c.since)
                .text(15, p.code).text(16, p.region).text(17, p.nielsen).text(18, geo.towns[c.townIndex].code);
            ins.row();
        }
        Insert kw(db, "INSERT INTO tCustomerKeyword (fCustomer_ID, fKeywordCode) VALUES (?, ?)");
        std::vector<std::string> codes;
        // Must give the same codes as insertGroups wrote to tKeyword; both number the keywords()
        // list from 1.
        for (size_t i = 0; i < keywords().size(); ++i)
            codes.push_back("K" + pad(static_cast<int64_t>(i + 1), 2));
        for (const Customer& c : customers) {
            const data::Channel& ch = data::channels[c.channelIndex];
            const bool horeca = ch.mix[2] < 0.36 && ch.size < 2.0;
            for (size_t i = 0; i < keywords().size(); ++i)
                if (rnd.chance(horeca ? keywords()[i].horeca : keywords()[i].retail))
                    kw.text(1, c.id).text(2, codes[i]).row();
        }
        stats.customers = static_cast<int64_t>(customers.size());
    }

    // Rows per customer: in proportion to the customer's size and months of
    // activity, never more than the products it can buy times its months.
    std::vector<int64_t> allocateRows(const std::vector<int64_t>& capacity)
    {
        const size_t n = customers.size();
        std::vector<double> weight(n, 0.0);
        int64_t totalCapacity = 0;
        for (size_t i = 0; i < n; ++i) {
            const Customer& c = customers[i];
            // The power keeps large customers from taking nearly everything: size 16 weighs 8
            // times as much as size 1 for the same months. Prospects keep weight 0 and so get no
            // rows.
            if (!c.prospect)
                weight[i] = std::pow(c.size, 0.75) * (c.lastMonth - c.firstMonth + 1);
            totalCapacity += capacity[i];
        }
        // Checked before sharing out, because each row needs its own combination of customer,
        // product and month.
        if (o.selloutRows > totalCapacity)
            fail("cannot place " + std::to_string(o.selloutRows) + " sell-out rows on " + std::to_string(n) +
                 " customers (at most " + std::to_string(totalCapacity) + "): ask for more customers");

        std::vector<int64_t> rows(n, 0);
        std::vector<bool> capped(n, false);
        int64_t remaining = o.selloutRows;
        // Each round either fixes at least one customer at its limit and starts again with the
        // rest, or shares out what remains and stops. With 100 rows, weights 3 and 1 and limits 60
        // and 100, the first is capped at 60 and the second gets 40 in the next round.
        for (;;) {
            double w = 0;
            for (size_t i = 0; i < n; ++i)
                if (!capped[i])
                    w += weight[i];
            if (w <= 0 || remaining <= 0)
                break;
            bool changed = false;
            for (size_t i = 0; i < n; ++i)
                if (!capped[i] && weight[i] > 0 && remaining * weight[i] / w >= static_cast<double>(capacity[i])) {
                    rows[i] = capacity[i];
                    capped[i] = true;
                    remaining -= capacity[i];
                    changed = true;
                }
            if (changed)
                continue;
            // Largest remainders, ties by customer order.
            std::vector<std::pair<double, size_t>> rest;
            int64_t given = 0;
            for (size_t i = 0; i < n; ++i) {
                if (capped[i] || weight[i] <= 0)
                    continue;
                const double share = remaining * weight[i] / w;
                // The cast rounds down. Shares of 3.6, 2.3 and 1.1 give 3, 2 and 1, and the one
                // row left goes to the first, which has the largest remainder.
                rows[i] = static_cast<int64_t>(share);
                given += rows[i];
                rest.push_back({share - rows[i], i});
            }
            std::stable_sort(rest.begin(), rest.end(), [](auto& a, auto& b) { return a.first > b.first; });
            for (size_t k = 0; given < remaining && k < rest.size(); ++k)
                if (rows[rest[k].second] < capacity[rest[k].second]) {
                    ++rows[rest[k].second];
                    ++given;
                }
            remaining -= given;
            break;
        }
        // Whatever rounding left over goes to the first customers with room.
        for (size_t i = 0; remaining > 0 && i < n; ++i)
            while (remaining > 0 && rows[i] < capacity[i] && weight[i] > 0) {
                ++rows[i];
                --remaining;
            }
        if (remaining > 0)
            fail("sell-out rows could not all be placed");
        return rows;
    }

    // For each customer it picks a basket of products, then distinct pairs of month and product
    // from it, and writes one row per pair. No customer therefore has the same product twice in a
    // month.
    void insertSellout(Db& db)
    {
        const size_t np = products.size();
        // Products a customer of each channel may buy.
        std::vector<std::vector<size_t>> eligible(data::channels.size());
        for (size_t ch = 0; ch < data::channels.size(); ++ch)
            for (size_t p = 0; p < np; ++p)
                if (data::channels[ch].mix[products[p].groupIndex] > 0)
                    eligible[ch].push_back(p);
        // Sum of product popularity per group, to turn the channel's mix into product weights.
        std::vector<double> groupPopularity(data::productGroups.size(), 0.0);
        // Dividing a product's popularity by its group's sum gives its share of the group, so the
        // channel's mix decides between groups however many products each has.
        for (auto& p : products)
            groupPopularity[static_cast<size_t>(p.groupIndex)] += p.popularity;

        std::vector<int64_t> capacity(customers.size(), 0);
        for (size_t i = 0; i < customers.size(); ++i) {
            const Customer& c = customers[i];
            // The most rows a customer can hold: its eligible products times its active months.
            // Prospects stay at 0.
            if (!c.prospect)
                capacity[i] = static_cast<int64_t>(eligible[c.channelIndex].size()) * (c.lastMonth - c.firstMonth + 1);
        }
        const std::vector<int64_t> rows = allocateRows(capacity);

        // Regional trend: each Nielsen area grows at its own pace.
        std::map<std::string, double> growth;
        // A yearly factor between 0.98 and 1.07, drawn once per area and raised to the fiscal year
        // index further down.
        for (auto& n : geo.nielsen)
            growth[n.code] = 1.0 + 0.01 * rnd.range(-2, 7);

        // Real strings are needed because the writer keeps pointers to them. They are declared
        // before the writer and outlive its last batch.
        const std::string orderChannels[4] = {kOrderChannels[0], kOrderChannels[1], kOrderChannels[2], kOrderChannels[3]};
        // Figures that depend only on the product, the month or the year.
        std::vector<double> seasonal(np * months.size());
        for (size_t p = 0; p < np; ++p)
            for (size_t m = 0; m < months.size(); ++m)
                seasonal[p * months.size() + m] = std::sqrt(products[p].popularity) * seasonFactor(products[p].season, months[m].calendarMonth);
        std::vector<double> priceIndex;
        // Prices rise by 2.5% a year, starting from 1 in the first fiscal year.
        for (int y = 0; y < o.fiscalYears + 1; ++y)
            priceIndex.push_back(std::pow(1.025, y));
        SelloutWriter writer(db);
        const auto t0 = Clock::now();
        int64_t written = 0;
        // These three are reused from customer to customer, so their memory is allocated a few
        // times and not once per customer.
        std::vector<std::pair<double, size_t>> keys;
        std::vector<size_t> basket;
        std::vector<uint32_t> cells;
        for (size_t ci = 0; ci < customers.size(); ++ci) {
            const int64_t r = rows[ci];
            if (r == 0)
                continue;
            const Customer& c = customers[ci];
            const data::Channel& ch = data::channels[c.channelIndex];
            const auto& elig = eligible[c.channelIndex];
            const int active = c.lastMonth - c.firstMonth + 1;

            // The basket: products drawn by weight without replacement
            // (Efraimidis-Spirakis keys), as many as the rows need at a
            // density of one purchase in two or three months.
            const double density = 0.35 + 0.45 * rnd.uniform();
            size_t k = static_cast<size_t>(std::ceil(static_cast<double>(r) / (active * density)));
            // The lower bound, r / active rounded up, makes the grid large enough for r distinct
            // cells. It cannot exceed the upper one, because allocateRows gave no more than
            // eligible products × active months. For r = 90 over 36 months at density 0.5, k is 5
            // and the bound 3.
            k = std::clamp<size_t>(k, static_cast<size_t>((r + active - 1) / active), elig.size());
            keys.clear();
            for (size_t p : elig) {
                const Product& pr = products[p];
                // Mix share of the group × the product's share of the group × a random taste of
                // this customer. A mix of 0.4 and a popularity of 2 out of 20 give 0.04 before the
                // taste.
                const double w = ch.mix[pr.groupIndex] * pr.popularity / groupPopularity[static_cast<size_t>(pr.groupIndex)] *
                                 (0.5 + rnd.uniform());
                // Zero is drawn again because its logarithm is minus infinity. The logarithm is
                // negative, so dividing by a larger weight brings the key nearer to zero and the
                // product nearer to the front.
                double u = rnd.uniform();
                while (u <= 0)
                    u = rnd.uniform();
                keys.push_back({std::log(u) / w, p});
            }
            // Only the k largest keys need to be in order. Equal keys are settled by product
            // index, so the basket does not depend on how the library sorts.
            std::partial_sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(k), keys.end(),
                              [](auto& a, auto& b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
            basket.clear();
            for (size_t j = 0; j < k; ++j)
                basket.push_back(keys[j].second);
            // Back to catalogue order, so that sorting the cells below also sorts the products
            // within each month.
            std::sort(basket.begin(), basket.end());

            // r distinct (month, product) cells of the basket's grid.
            const uint32_t gridSize = static_cast<uint32_t>(k * static_cast<size_t>(active));
            cells.resize(gridSize);
            for (uint32_t g = 0; g < gridSize; ++g)
                cells[g] = g;
            // The first r steps of a Fisher-Yates shuffle: each swaps in a cell from those not yet
            // taken, so none repeats. As r never exceeds the grid size, below() is not asked for a
            // number out of none.
            for (int64_t j = 0; j < r; ++j) {
                const uint64_t pick = static_cast<uint64_t>(j) + rnd.below(gridSize - static_cast<uint64_t>(j));
                std::swap(cells[static_cast<size_t>(j)], cells[pick]);
            }
            std::sort(cells.begin(), cells.begin() + r); // month by month, products in order

            const std::vector<double> orderCum = cumulate({c.orderWeights[0], c.orderWeights[1], c.orderWeights[2], c.orderWeights[3]});
            const double g = growth[geo.provinces[c.province].nielsen];
            // Indexed by Month::yearIndex, which stays below the 10 fiscal years that run()
            // allows. Raising that limit beyond 16 means enlarging this array.
            double trend[16];
            for (int y = 0; y < 16; ++y)
                trend[y] = std::pow(g, y);
            for (int64_t j = 0; j < r; ++j) {
                const size_t cell = cells[static_cast<size_t>(j)];
                // A cell number is month × k + basket position: with k = 5, cell 13 is the third
                // active month and the fourth product of the basket.
                const size_t m = static_cast<size_t>(c.firstMonth) + cell / k;
                const size_t pi = basket[cell % k];
                const Product& pr = products[pi];
                const Month& mo = months[m];
                // The leading 1 keeps the rounded quantity at 1 or more, however small the
                // customer or weak the season.
                const double q = 1.0 + 3.0 * c.size * seasonal[pi * months.size() + m] * trend[mo.yearIndex] * rnd.logNormal(0.45);
                double quantity = std::round(q);
                // Two rows in a thousand are returns of about a quarter of the quantity, at least
                // one piece: 10 becomes -3 and 1 becomes -1. The value is computed from it and
                // turns negative as well.
                if (rnd.chance(0.002)) // a return
                    quantity = -std::max(1.0, std::round(quantity / 4.0));
                const double price = pr.price * priceIndex[static_cast<size_t>(mo.yearIndex)] * (1.0 - c.discount);
                // The texts are passed by address, so customers, products and months must not be
                // resized before finish() below. The value is rounded to cents.
                writer.add({{&c.id, &pr.number, &pr.description, &pr.subFamily, &pr.family, &pr.line, &pr.group,
                             &mo.month, &mo.quarter, &mo.year, &orderChannels[rnd.weighted(orderCum)]},
                            quantity, std::round(quantity * price * 100.0) / 100.0});
                ++written;
            }
        }
        writer.finish();
        stats.selloutSeconds = secondsSince(t0);
        stats.selloutRows = written;
        stats.products = static_cast<int64_t>(np);
    }

    // The order protects an existing database: options are checked and the geography is loaded
    // before the old file is removed, so a wrong path or a bad extract leaves it in place.
    Stats run()
    {
        if (o.outputPath.empty() || o.schemaPath.empty() || o.geodataDir.empty())
            fail("output, schema and geodata paths are needed");
        if (o.customers < 1 || o.customers > 1000000)
            fail("customers must lie between 1 and 1,000,000");
        if (o.selloutRows < 0 || o.selloutRows > kMaxSelloutRows)
            fail("sell-out rows must lie between 0 and 10,000,000");
        if (o.fyStartMonth < 1 || o.fyStartMonth > 12 || o.fyOffset < 0 || o.fyOffset > 1)
            fail("the fiscal year starts in month 1 to 12, with offset 0 or 1");
        // These bounds keep calendar and fiscal years at four digits, on which the "YYYYMM" and
        // "YYYYQQ" texts and the substr calls rely.
        if (o.fiscalYears < 1 || o.fiscalYears > 10 || o.firstFiscalYear < 1901 || o.firstFiscalYear > 2900)
            fail("fiscal years out of range");

        const auto t0 = Clock::now();
        geo = loadGeography(o.geodataDir);
        products = buildProducts();
        months = buildMonths(o);

        // With an error code the removal does not throw, and a missing file is no error. Old side
        // files have to go too, since SQLite could otherwise apply a left-over journal to the new
        // database. If the main file cannot be removed, createOwnerOnly reports it.
        std::error_code ec;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(o.outputPath + suffix, ec);
        try {
            createOwnerOnly(o.outputPath);
            Db db(o.outputPath);
            // Without a journal SQLite cannot roll back, which is acceptable because a failed run
            // deletes the file. The negative cache size is in KiB, so it amounts to 128 MiB.
            db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE; "
                    "PRAGMA temp_store = MEMORY; PRAGMA cache_size = -131072");
            const std::vector<std::string> indexes = applySchema(db, o.schemaPath);

            // One transaction for the whole load; otherwise each INSERT would be committed on its
            // own.
            db.exec("BEGIN");
            insertGeography(db);
            insertParameters(db);
            insertGroups(db);
            buildCustomers();
            insertCustomers(db);
            say("customers: " + std::to_string(customers.size()) + " in " + std::to_string(geo.towns.size()) + " towns");
            insertSellout(db);
            db.exec("COMMIT");
            char line[160];
            std::snprintf(line, sizeof line, "sell-out: %lld rows in %.2f s (%.0f rows per second)",
                          static_cast<long long>(stats.selloutRows), stats.selloutSeconds, stats.selloutRowsPerSecond());
            say(line);

            const auto ti = Clock::now();
            // The held-back statements run in the order of the script. ANALYZE follows after the
            // commit, when the indexes it gathers statistics on exist.
            db.exec("BEGIN");
            for (const std::string& sql : indexes)
                db.exec(sql);
            db.exec("COMMIT");
            // A full ANALYZE: sampled statistics misjudge the few fiscal years and
            // send the map's year-filtered sums the slow way round.
            db.exec("ANALYZE");
            stats.indexSeconds = secondsSince(ti);
            std::snprintf(line, sizeof line, "indexes: %zu in %.2f s", indexes.size(), stats.indexSeconds);
            say(line);
        } catch (...) {
            // The Db was local to the try block, so the connection is closed by now. The partial
            // file goes and the original exception is passed on unchanged.
            for (const char* suffix : {"", "-journal", "-wal", "-shm"})
                std::filesystem::remove(o.outputPath + suffix, ec);
            throw;
        }
        stats.totalSeconds = secondsSince(t0);
        return stats;
    }
};

}

// Throws std::runtime_error when an option, an input file or a database step fails. A null log
// means no progress messages.
Stats generate(const Options& options, std::ostream* log)
{
    Generator g(options, log);
    return g.run();
}

}
