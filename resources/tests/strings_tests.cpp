// Checks the compiled-in string table of the program (resources/strings/orvalis.tsv):
// every line parses, ids are unique and sorted, every text of the English block has
// its counterpart in the other four language blocks with the same markers, and each
// translation follows the punctuation of its language.
#include "OrvalisResources.h"

#include <QByteArrayList>
#include <QString>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kItalian = 0;
constexpr int kEnglish = 1;
constexpr int kGerman = 2;
constexpr int kSpanish = 3;
constexpr int kFrench = 4;
constexpr int kBlocks = 5;
constexpr int kCountries = 11;

constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kNarrowNoBreakSpace = 0x202F;

// Interface ids carry the language block in the thousands, geographic ids in the hundreds.
int blockOf(int id)
{
    return id >= 10000 ? (id - 10000) % 1000 / 100 : id / 1000;
}

// The English text that a translated text renders.
int englishIdOf(int id)
{
    return id >= 10000 ? id - blockOf(id) * 100 + kEnglish * 100 : kEnglish * 1000 + id % 1000;
}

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

// English texts that stay word for word, whatever the translations do.
TEST(StringTable, EnglishTextsKeptWordForWord)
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

// Markers a translation must keep exactly as the English text has them: placeholders,
// line breaks and tabs, the access-key ampersand, the column separators of grid
// headers and the blanks at either end, where the program joins texts.
struct Markers {
    QStringList placeholders;
    qsizetype lineBreaks, tabs, ampersands, bars, leading, trailing;
    bool operator==(const Markers&) const = default;
};

Markers markersOf(const QString& text)
{
    Markers m{};
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        m.placeholders << it.next().captured();
    m.placeholders.sort();
    m.lineBreaks = text.count(u'\n');
    m.tabs = text.count(u'\t');
    m.ampersands = text.count(u'&');
    m.bars = text.count(u'|');
    while (m.leading < text.size() && text[m.leading] == u' ')
        ++m.leading;
    while (m.trailing < text.size() - m.leading && text[text.size() - 1 - m.trailing] == u' ')
        ++m.trailing;
    return m;
}

TEST(StringTable, TranslationsKeepTheMarkersOfTheEnglishText)
{
    const auto& texts = table().texts;
    for (const auto& [id, text] : texts) {
        if (blockOf(id) == kEnglish || !texts.count(englishIdOf(id)))
            continue;
        EXPECT_TRUE(markersOf(text) == markersOf(texts.at(englishIdOf(id))))
            << "id " << id << " \"" << text.toStdString() << "\" against English \""
            << texts.at(englishIdOf(id)).toStdString() << "\"";
    }
}

// A rule of a language: empty when the text keeps it, else what is wrong.
using TextRule = std::string (*)(const QString&);

bool isEllipsisAt(const QString& text, qsizetype i)
{
    return text[i] == u'\u2026' || text.mid(i, 3) == QStringLiteral("...");
}

// Italian, German and Spanish: no blank of any width before ! ? : ; or an ellipsis.
std::string noBlankBeforeMarks(const QString& text)
{
    for (qsizetype i = 1; i < text.size(); ++i) {
        if ((QStringLiteral("!?:;").contains(text[i]) || isEllipsisAt(text, i)) && text[i - 1].isSpace())
            return "blank before \"" + QString(text[i]).toStdString() + "\"";
    }
    return {};
}

// French: a no-break space before : and ;, a narrow no-break space before ! and ?, and
// nothing before an ellipsis.
std::string frenchSpacesBeforeMarks(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar before = i > 0 ? text[i - 1] : QChar();
        const QChar c = text[i];
        if ((c == u':' || c == u';') && before != QChar(kNoBreakSpace))
            return "no U+00A0 before \"" + QString(c).toStdString() + "\"";
        if ((c == u'!' || c == u'?') && before != QChar(kNarrowNoBreakSpace))
            return "no U+202F before \"" + QString(c).toStdString() + "\"";
        if (i > 0 && isEllipsisAt(text, i) && before.isSpace())
            return "blank before an ellipsis";
    }
    return {};
}

// Spanish: every ! and ? closes a ¡ and ¿ opened before it, and every one opened is closed.
std::string spanishOpeningMarks(const QString& text)
{
    int exclamations = 0;
    int questions = 0;
    for (const QChar c : text) {
        if (c == u'\u00A1')
            ++exclamations;
        else if (c == u'\u00BF')
            ++questions;
        else if (c == u'!' && exclamations-- == 0)
            return "\"!\" without an opening \"\u00A1\"";
        else if (c == u'?' && questions-- == 0)
            return "\"?\" without an opening \"\u00BF\"";
    }
    if (exclamations > 0 || questions > 0)
        return "an opening mark that nothing closes";
    return {};
}

// Italian speaks to the user impersonally; no "tu" or "voi" forms.
std::string italianImpersonalAddress(const QString& text)
{
    static const QRegularExpression familiar(
        QStringLiteral("\\b(vuoi|puoi|devi|tuo|tua|tuoi|tue|voi|vostr[oaie]|contattateci)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = familiar.match(text);
    return m.hasMatch() ? "familiar address \"" + m.captured().toStdString() + "\"" : std::string();
}

struct LanguageRule {
    int block;
    const char* name;
    TextRule check;
};

const LanguageRule kLanguageRules[] = {
    {kItalian, "Italian punctuation", noBlankBeforeMarks},
    {kItalian, "Italian form of address", italianImpersonalAddress},
    {kGerman, "German punctuation", noBlankBeforeMarks},
    {kSpanish, "Spanish punctuation", noBlankBeforeMarks},
    {kSpanish, "Spanish opening marks", spanishOpeningMarks},
    {kFrench, "French punctuation", frenchSpacesBeforeMarks},
};

TEST(LanguageRules, TellRightFromWrong)
{
    struct Case {
        TextRule check;
        const char* text;
        bool right;
    };
    const Case cases[] = {
        {noBlankBeforeMarks, "Filtro salvato!", true},
        {noBlankBeforeMarks, "Lista: 'A' già esistente! Sovrascriverla?", true},
        {noBlankBeforeMarks, "Filtro salvato !", false},
        {noBlankBeforeMarks, "Anzahl Kunden :", false},
        {noBlankBeforeMarks, "N.\u00BA elementos\u00A0:", false},
        {noBlankBeforeMarks, "Cargando ...", false},
        {frenchSpacesBeforeMarks, "Liste\u00A0: 'A' existe d\u00E9j\u00E0\u202F! L'\u00E9craser\u202F?", true},
        {frenchSpacesBeforeMarks, "Filtre enregistr\u00E9 !", false},
        {frenchSpacesBeforeMarks, "Rapport :", false},
        {frenchSpacesBeforeMarks, "Rapport\u202F:", false},
        {frenchSpacesBeforeMarks, "Rapport:", false},
        {frenchSpacesBeforeMarks, "Chargement ...", false},
        {spanishOpeningMarks, "\u00A1La lista ya existe! \u00BFDesea sobrescribirla?", true},
        {spanishOpeningMarks, "El cliente no se puede eliminar!", false},
        {spanishOpeningMarks, "\u00BFDesea salir", false},
        {spanishOpeningMarks, "!Hola\u00A1", false},
        {italianImpersonalAddress, "Eliminare davvero la lista selezionata?", true},
        {italianImpersonalAddress, "Vuoi davvero eliminare la lista?", false},
        {italianImpersonalAddress, "l'anno fiscale della vostra azienda", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.check(QString::fromUtf8(c.text)).empty(), c.right) << c.text;
}

// Interface texts the program shows only joined, with a name between them; the
// punctuation of the whole sentence is what counts.
constexpr std::pair<int, int> kJoinedTexts[] = {{809, 810}};

TEST(StringTable, EveryLanguageKeepsItsPunctuation)
{
    const auto& texts = table().texts;
    std::map<int, QString> sentences; // first id -> text as the user reads it
    std::set<int> parts;
    for (const auto& [id, text] : texts) {
        for (const auto& [first, second] : kJoinedTexts) {
            const int base = blockOf(id) * 1000;
            if (id == base + first && texts.count(base + second)) {
                sentences[id] = text + QStringLiteral("Name") + texts.at(base + second);
                parts.insert({id, base + second});
            }
        }
    }
    for (const auto& [id, text] : texts)
        if (!parts.count(id))
            sentences[id] = text;
    for (const auto& [id, text] : sentences) {
        for (const LanguageRule& rule : kLanguageRules) {
            if (rule.block != blockOf(id))
                continue;
            const std::string fault = rule.check(text);
            EXPECT_TRUE(fault.empty()) << rule.name << ", id " << id << " \"" << text.toStdString() << "\": " << fault;
        }
    }
}

} // namespace
