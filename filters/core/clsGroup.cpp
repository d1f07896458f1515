/*
 * Takes the items query of a filter group apart by word position and keeps the groups in an owning
 * list with a lookup by code. setQuery works on the words from SplitQueryWords, stores the code
 * field, description field, table and ORDER BY clause, and ends by counting the items if the group
 * is searchable. clsGroups owns its groups, so the pointers and references it hands out last only
 * until clear or its own end.
 */
#include "clsGroup.h"

#include <localdb/Database.h>
#include <platform/Error.h>

#include <QRegularExpression>

namespace {
const QString& word(const QStringList& words, qsizetype i)
{
    if (i < 0 || i >= words.size())
        throw platform::Error(9, QStringLiteral("Subscript out of range"));
    return words[i];
}

// The indexes are not checked here, so the caller keeps to below words.size(). A blank follows
// each word, the last one too.
QString joinWords(const QStringList& words, qsizetype from, qsizetype to)
{
    QString out;
    for (qsizetype i = from; i <= to; ++i)
        out += words[i] + QLatin1Char(' ');
    return out;
}
}

namespace {
// One part of a name: bare, or quoted in any of the three ways SQLite reads.
const QString kNamePart = QStringLiteral(R"((?:[\p{L}_][\p{L}\p{N}_$]*|"(?:[^"]|"")+"|\[[^\]]+\]|`(?:[^`]|``)+`))");

bool IsBareName(const QString& part)
{
    static const QRegularExpression bare(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_$]*$"));
    return bare.match(part).hasMatch();
}
}

bool IsSqlName(const QString& word)
{
    // One arg call fills both %1 marks, so the qualifier and the name obey the same pattern.
    static const QRegularExpression name(QStringLiteral("^(?:%1\\.)?%1$").arg(kNamePart));
    return name.match(word).hasMatch();
}

QString SqlName(const QString& name) { return IsBareName(name) ? name : localdb::quoteIdentifier(name); }

QStringList SplitQueryWords(const QString& text)
{
    QStringList words;
    QString current;
    for (const QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char(',') || ch == QLatin1Char('\r')) {
            if (!current.isEmpty())
                words << current;
            current.clear();
        } else {
            current += ch;
        }
    }
    if (!current.isEmpty())
        words << current;
    return words;
}

void clsGroup::setRoot(const QString& v)
{
    // Only the exact upper-case CUSTOMER selects tCustomer. Any table given earlier to
    // setParentTable is overwritten.
    m_root = v;
    m_parentTable = v == QLatin1String("CUSTOMER") ? QStringLiteral("tCustomer") : QStringLiteral("tSellout");
}

void clsGroup::setQuery(const QString& q)
{
    m_query = q;
    if (q.isEmpty()) {
        m_fieldCode.clear();
        m_fieldDescr.clear();
        m_sql.clear();
        m_itemsTable.clear();
        m_elementExist = -1;
        return;
    }
    const QStringList words = SplitQueryWords(q);
    // c and d are the positions of the code and description fields. SELECT DISTINCT fA, fB FROM tX
    // gives c = 2, d = 3 and the table at word 5; SELECT fA FROM tX gives c = d = 1, so one field
    // serves as both, and the table is word 3.
    const qsizetype c = word(words, 1).toUpper().contains(QLatin1String("DISTINCT")) ? 2 : 1;
    const qsizetype d = word(words, c + 1).toUpper() == QLatin1String("FROM") ? c : c + 1;
    m_fieldCode = word(words, c);
    m_fieldDescr = word(words, d);
    m_itemsTable = word(words, d + 2);
    // The code field goes into the filter's conditions of other statements.
    if (!IsSqlName(m_fieldCode))
        throw platform::Error(localdb::ErrRefusedStatement,
                              QStringLiteral("\"%1\" is not the name of a field.").arg(m_fieldCode));

    m_sql.clear();
    for (qsizetype i = 0; i <= d + 2; ++i) {
        m_sql += words[i] + QLatin1Char(' ');
        // The split dropped the comma between the two fields, so it is put back here: SELECT fA
        // ,fB FROM tX.
        if (i == c && c != d)
            m_sql += QLatin1Char(',');
    }
    m_orderBy.clear();
    for (qsizetype i = d + 3; i < words.size(); ++i) {
        if (words[i].toUpper() == QLatin1String("ORDER")) {
            m_orderBy = joinWords(words, i, words.size() - 1);
            break;
        }
    }
    if (m_search)
        CountItems();
    else
        m_elementExist = -1;
}

QString clsGroup::CountQuery() const
{
    // One row is enough to know that an item exists.
    return QStringLiteral("SELECT ") + m_fieldCode + QStringLiteral(" FROM ") + m_itemsTable + QStringLiteral(" WHERE ") +
           m_fieldCode + QStringLiteral(" IS NOT NULL LIMIT 1");
}

clsGroup& clsGroups::add(std::unique_ptr<clsGroup> group)
{
    const QString key = group->Code().toUpper();
    if (m_byCode.contains(key))
        throw platform::Error(457, QStringLiteral("This key is already associated with an element of this collection"));
    clsGroup* raw = group.get();
    // The map's plain pointers survive growth of the vector, which moves the unique_ptrs and not
    // the groups.
    m_groups.push_back(std::move(group));
    m_byCode.insert(key, raw);
    return *raw;
}

clsGroup* clsGroups::item(const QString& code) const { return m_byCode.value(code.toUpper(), nullptr); }

void clsGroups::clear()
{
    m_byCode.clear();
    m_groups.clear();
}
