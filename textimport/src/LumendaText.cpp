/*
 * Supplies the program's texts by number and language, and recognises the words that stand for no
 * character, a blank or a tab. The texts are read once from a compiled-in table, keyed by language
 * base plus text number. text falls back to the base 1000 entry, and token and tokenText build on
 * it to turn words into tokens and back.
 */
#include "LumendaText.h"

#include "LumendaState.h"

#include <QFile>
#include <QHash>

// The table is compiled into the library; a static build (the fuzz targets)
// registers it by hand.
static void initLumendaResources() { Q_INIT_RESOURCE(lumenda_texts); }

namespace LumendaText {

namespace {
QString unescape(const QString& raw)
{
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            const QChar c = raw[++i];
            out += c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else {
            out += raw[i];
        }
    }
    return out;
}

const QHash<int, QString>& table()
{
    // Built on first use and kept. If the resource cannot be opened the table stays empty, and
    // each lookup then gives an empty string.
    static const QHash<int, QString> texts = [] {
        initLumendaResources();
        QHash<int, QString> t;
        QFile f(QStringLiteral(":/lumenda/lumenda.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return t;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype tab = line.indexOf('\t');
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            // Lines without a tab, or whose first part is not a number, are skipped. When an id
            // occurs twice the later line wins.
            if (tab > 0 && ok)
                t.insert(id, unescape(QString::fromUtf8(line.mid(tab + 1))));
        }
        return t;
    }();
    return texts;
}

constexpr int kItalian = 1000;
constexpr int kTokenTexts[] = {10, 11, 14};
} // namespace

QString text(int n, int languageBase)
{
    // With base 3000, text 14 is sought as 3014 and then as 1014; if both are missing the result
    // is empty.
    const auto& t = table();
    auto it = t.constFind(languageBase + n);
    if (it == t.constEnd())
        it = t.constFind(kItalian + n);
    return it == t.constEnd() ? QString() : it.value();
}

QString text(int n) { return text(n, LumendaState::instance().languageBase()); }

Token token(const QString& value)
{
    const QString v = value.trimmed();
    // Must come before the loop: a missing text is an empty string and would match an empty value.
    if (v.isEmpty())
        return Token::NotAToken;
    // Tries languages 1 to 5, not just the current one, because a stored word may have been
    // written under another. The comparison is exact, letter case included.
    for (int language = 1; language <= 5; ++language)
        for (const int n : kTokenTexts)
            if (v == text(n, language * 1000))
                return n == 10 ? Token::None : n == 11 ? Token::Space : Token::Tab;
    return Token::NotAToken;
}

QString tokenText(Token t)
{
    switch (t) {
    case Token::None: return text(10);
    case Token::Space: return text(11);
    case Token::Tab: return text(14);
    case Token::NotAToken: break;
    }
    return {};
}

} // namespace LumendaText
