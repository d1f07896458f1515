// Checks the compiled-in string table of the program (resources/strings/orvalis.tsv):
// every line parses, ids are unique and sorted, and every text of the English block
// has its counterpart in the other four language blocks.
#include "OrvalisResources.h"

#include <QByteArrayList>
#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

constexpr int kEnglish = 1;
constexpr int kBlocks = 5;
constexpr int kCountries = 11;

struct Table {
    std::map<int, QString> texts;
    std::vector<std::string> problems;
};

// Undoes the escapes of the table format; false on an unknown escape.
bool unescape(const QString& raw, QString& out)
{
    out.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return false;
        switch (raw[i].unicode()) {
        case 'n': out += u'\n'; break;
        case 't': out += u'\t'; break;
        case '\\': out += u'\\'; break;
        default: return false;
        }
    }
    return true;
}

bool validId(int id)
{
    if (id >= 10000) {
        int rest = (id - 10000) % 1000;
        return (id - 10000) / 1000 < kCountries && rest / 100 < kBlocks && rest % 100 >= 1 && rest % 100 <= 26;
    }
    return id / 1000 < kBlocks && id % 1000 >= 1;
}

const Table& table()
{
    static const Table t = [] {
        Table t;
        const QByteArray raw = OrvalisResources::stringTable(QStringLiteral("orvalis"));
        if (raw.isEmpty())
            t.problems.push_back("the table is empty or missing");
        int line = 0;
        int last = -1;
        for (const QByteArray& bytes : raw.split('\n')) {
            ++line;
            const std::string where = "line " + std::to_string(line) + ": ";
            if (bytes.isEmpty() && line == raw.count('\n') + 1)
                break; // after the final line break
            if (bytes.startsWith('#'))
                continue;
            const QString text = QString::fromUtf8(bytes);
            if (text.toUtf8() != bytes) {
                t.problems.push_back(where + "not valid UTF-8");
                continue;
            }
            const qsizetype tab = text.indexOf(u'\t');
            bool ok = false;
            const int id = tab > 0 ? text.left(tab).toInt(&ok) : 0;
            QString value;
            if (!ok || text.left(tab) != QString::number(id) || !validId(id)) {
                t.problems.push_back(where + "no valid id");
                continue;
            }
            if (!unescape(text.mid(tab + 1), value) || value.isEmpty() || value.contains(u'\r')) {
                t.problems.push_back(where + "bad or empty text of id " + std::to_string(id));
                continue;
            }
            if (t.texts.count(id))
                t.problems.push_back(where + "duplicate id " + std::to_string(id));
            else if (id < last)
                t.problems.push_back(where + "id " + std::to_string(id) + " out of order");
            last = id;
            t.texts.emplace(id, value);
        }
        return t;
    }();
    return t;
}

TEST(StringTable, EveryLineParses)
{
    for (const std::string& p : table().problems)
        ADD_FAILURE() << p;
    EXPECT_GT(table().texts.size(), 0u);
}

TEST(StringTable, InterfaceTextsInEveryLanguage)
{
    const auto& texts = table().texts;
    int english = 0;
    for (const auto& [id, text] : texts) {
        if (id >= 10000 || id / 1000 != kEnglish)
            continue;
        ++english;
        const int n = id % 1000;
        for (int block = 0; block < kBlocks; ++block)
            EXPECT_TRUE(texts.count(block * 1000 + n)) << "interface text " << n << " missing in block " << block;
    }
    EXPECT_GT(english, 0);
    for (const auto& [id, text] : texts) {
        if (id < 10000) {
            EXPECT_TRUE(texts.count(kEnglish * 1000 + id % 1000)) << "id " << id << " has no English text";
        }
    }
}

TEST(StringTable, GeographicTextsInEveryLanguage)
{
    const auto& texts = table().texts;
    std::set<int> countries;
    for (const auto& [id, text] : texts)
        if (id >= 10000)
            countries.insert((id - 10000) / 1000);
    // Italy (index 0) and France (index 3) are always present.
    EXPECT_TRUE(countries.count(0));
    EXPECT_TRUE(countries.count(3));
    for (int c : countries) {
        const int base = 10000 + c * 1000;
        for (int n = 1; n <= 26; ++n) {
            const bool english = texts.count(base + kEnglish * 100 + n);
            for (int block = 0; block < kBlocks; ++block)
                EXPECT_EQ(texts.count(base + block * 100 + n) > 0, english)
                    << "country " << c << ", block " << block << ", geographic text " << n;
        }
    }
}

TEST(StringTable, TextsTheSpecQuotes)
{
    const auto& texts = table().texts;
    auto at = [&](int id) { return texts.count(id) ? texts.at(id).toStdString() : std::string(); };
    EXPECT_EQ(at(1003), "January");
    EXPECT_EQ(at(1024), "Geografical Context: ");
    EXPECT_EQ(at(1098), " ");
    EXPECT_EQ(at(10117), "Nielsen Area"); // Italy, English
    EXPECT_EQ(at(13117), "Macro Area");   // France, English
    EXPECT_EQ(at(13104), "Département");
}

} // namespace
