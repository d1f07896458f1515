/*
 * Rewrites SQL text for SQLite in two separate ways: one translates dialect operators and LIKE
 * wildcards, the other moves the sort of a DISTINCT query outside it. Both walk the statement
 * once, character by character, and keep track of quotes so that nothing inside a literal is taken
 * for syntax. They share no state, touch no database and return a new string, leaving it to the
 * caller to run it.
 */
#include "modJetSql.h"

#include <QRegularExpression>

namespace modJetSql {
// For example, a & '*' & b LIKE 'x*' becomes a || '*' || b LIKE 'x%': the first star is plain
// text, the second follows LIKE and is a wildcard.
QString ToSqlite(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    bool afterLike = false; // the last word outside a literal was LIKE
    QString word;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            // A literal or a quoted name: copied as it is, apart from the
            // wildcards of a LIKE pattern.
            const bool pattern = afterLike && ch == QLatin1Char('\'');
            out += ch;
            for (++i; i < sql.size(); ++i) {
                QChar c = sql[i];
                if (c == ch) {
                    out += c;
                    if (i + 1 < sql.size() && sql[i + 1] == ch) {
                        out += ch; // a doubled quote stays inside
                        ++i;
                        continue;
                    }
                    break;
                }
                if (pattern && c == QLatin1Char('*'))
                    c = QLatin1Char('%');
                else if (pattern && c == QLatin1Char('?'))
                    c = QLatin1Char('_');
                out += c;
            }
            afterLike = false;
            word.clear();
            continue;
        }
        if (ch.isLetterOrNumber() || ch == QLatin1Char('_')) {
            word += ch;
        } else {
            // A word is judged at the first character that ends it. With no word pending the flag
            // stays, so extra spaces or an opening bracket between LIKE and its pattern do no
            // harm.
            if (!word.isEmpty())
                afterLike = word.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0;
            word.clear();
        }
        if (ch == QLatin1Char('&')) {
            out += QStringLiteral("||");
            afterLike = false;
            continue;
        }
        out += ch;
    }
    return out;
}

QString SortAfterDistinct(const QString& sql)
{
    // The last ORDER BY outside literals and parentheses.
    qsizetype orderAt = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        // A doubled quote closes the literal and opens it again at once, so it needs no case of
        // its own.
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"'))
            quote = ch;
        else if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (i == 0 || sql[i - 1].isSpace()) &&
                 QStringView(sql).mid(i, 5).compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0 &&
                 (i + 5 < sql.size() && sql[i + 5].isSpace()))
            orderAt = i;
    }
    // Without an ORDER BY, left(-1) gives the whole text; the test below then returns the empty
    // result.
    const QString head = sql.left(orderAt).trimmed();
    static const QRegularExpression distinct(QStringLiteral("^SELECT\\s+DISTINCT\\s"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (orderAt < 0 || !distinct.match(head).hasMatch())
        return {};
    return QStringLiteral("SELECT * FROM (") + head + QStringLiteral(") ") + sql.mid(orderAt);
}
}
