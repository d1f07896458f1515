/*
 * Builds the parameterised search for a group's items from what the user typed as code and
 * description. Each text that is not blank adds one prefix condition, and two are joined with AND;
 * with neither, the statement has no WHERE and selects without restriction by text.
 */
#include "modItemSearch.h"

#include "clsGroup.h"
#include "modJetSql.h"

#include <modUtility.h>

namespace modItemSearch {

QString PrefixPattern(const QString& text)
{
    QString out;
    out.reserve(text.size() + 1);
    for (const QChar ch : text) {
        // Wildcards typed by the user must match literally: "5%_" becomes "5\%\_%", where only the
        // last % is a wildcard.
        if (ch == QLatin1Char('%') || ch == QLatin1Char('_') || ch == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += ch;
    }
    return out + QLatin1Char('%');
}

Statement SearchStatement(const clsGroup& group, const QString& codeText, const QString& descrText)
{
    Statement st;
    QString where;
    auto addCondition = [&](const QString& field, const QString& typed) {
        const QString text = modUtility::TrimBlanks(typed);
        if (text.isEmpty())
            return;
        if (!where.isEmpty())
            where += QStringLiteral(" AND ");
        where += field + QStringLiteral(" LIKE ? ESCAPE '\\' ");
        // Appended together with its "?", so the parameters stay in placeholder order.
        st.params << PrefixPattern(text);
    };
    addCondition(group.FieldCode(), codeText);
    addCondition(group.FieldDescr(), descrText);
    // The group's own parts are configuration in the original dialect; the
    // typed texts are bound after the rewrite, so it never touches them.
    st.sql = modJetSql::ToSqlite(group.SQL() + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) +
                                 group.OrderBy());
    return st;
}

bool SingleField(const clsGroup& group) { return group.FieldCode() == group.FieldDescr(); }

} // namespace modItemSearch
