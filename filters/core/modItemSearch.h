#pragma once
// The item search of a searchable filter group: the items whose code and/or
// description begin with the texts typed. The texts reach SQL only as bound
// LIKE patterns, every character taken literally, so quotes, brackets and
// wildcard characters find what they say and never break the statement.
#include <QString>
#include <QVariantList>

class clsGroup;

namespace modItemSearch {

// "text%" with %, _ and the escape character itself escaped by "\".
QString PrefixPattern(const QString& text);

struct Statement {
    QString sql;
    QVariantList params;
};
// The group's SQL and ORDER BY (its items query without a WHERE clause) with a
// prefix condition for each non-blank (trimmed) text; both blank lists every item.
Statement SearchStatement(const clsGroup& group, const QString& codeText, const QString& descrText);

// True when the group's items have one field (code and description the same).
bool SingleField(const clsGroup& group);

} // namespace modItemSearch
