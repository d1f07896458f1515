#include "StatisticStatements.h"

#include "StatisticInputs.h"
#include "modStatistic.h"

#include <localdb/Database.h>

#include <QRegularExpression>
#include <QSet>

namespace modStatisticSql {

namespace {

const QString kNoCase = QStringLiteral(" COLLATE NOCASE");
const QString kCustomer = QStringLiteral("tCustomer.fCustomer_ID");
const QString kSummaryTable = QStringLiteral("tSelloutSummary");

// The period fields in the order of the summary's index: grouping by a prefix of
// them follows the index, so the rows need no sorting.
const QStringList kPeriodFields = {QStringLiteral("tSellout.fYear"), QStringLiteral("tSellout.fQuarter"),
                                   QStringLiteral("tSellout.fMonth")};

// One dimension of the statement, resolved from the choice.
struct Dimension {
    int group = -1;
    int option = 0;
    QString field;       // grouping column
    QString label;       // what a row (first dimension) or column (second) is called
    bool customerLevel = false;

    bool isRowLevel() const { return !customerLevel; }
    bool prefixed() const { return !modStatistic::StatPeriodCode(group, option).isEmpty(); }
    int periodDepth() const { return int(kPeriodFields.indexOf(field)) + 1; } // 0: no period
    QString labelOf(const QString& expression) const { return modStatistic::StatLabel(group, option, expression); }
};

Dimension resolve(int group, int option, bool asColumn, const StatisticInputs& inputs)
{
    Dimension d;
    d.group = group;
    d.option = option;
    d.field = modStatistic::StatGroupField(group, option, false, inputs);
    d.label = asColumn ? modStatistic::StatGroupField(group, option, true, inputs)
                       : modStatistic::StatDescriptionField(group, option, inputs);
    d.customerLevel = modStatistic::StatIsCustomerLevel(group, option);
    return d;
}

QString where(const QStringList& conditions)
{
    QStringList present;
    for (const QString& c : conditions)
        if (!c.trimmed().isEmpty())
            present << c.trimmed();
    return present.isEmpty() ? QString() : QStringLiteral(" WHERE ") + present.join(QStringLiteral(" AND "));
}

class Builder {
public:
    Builder(const StatisticChoice& choice, const StatisticInputs& inputs, SelloutSource source)
        : m_choice(choice), m_summary(source == SelloutSource::Summary)
    {
        m_row = resolve(choice.group1, choice.group1Detail, false, inputs);
        // Kind 1 always counts over the first dimension alone.
        m_crosstab = choice.hasSecondDimension() && choice.statistic != StatisticCustomers;
        if (m_crosstab)
            m_column = resolve(choice.group2, choice.group2Detail, true, inputs);
        m_area = modStatistic::StatAreaFilter(choice.group1, choice.group1Detail);
        m_from = QStringLiteral(" FROM ") +
                 modStatistic::StatFromClause(choice.group1, choice.group1Detail,
                                              m_summary ? kSummaryTable + QStringLiteral(" AS tSellout")
                                                        : QStringLiteral("tSellout"));
        m_filter = inputs.whereSellout;
    }

    StatisticStatement build() const
    {
        StatisticStatement st;
        st.crosstab = m_crosstab;
        switch (m_choice.statistic) {
        case StatisticSellout:
        case StatisticCustomers:
            st.sql = followsCustomerOrder() ? perCustomerTotals() : totals();
            break;
        case StatisticActiveCustomers:
            st.sql = activeCustomers();
            break;
        case StatisticPercentCustomers:
            st.sql = percentCustomers();
            st.bindsPercent = true;
            break;
        default:
            return StatisticStatement{};
        }
        st.bindsArea = !m_area.isEmpty();
        return st;
    }

private:
    // --- the measures, per source

    QString measureField() const
    {
        const bool quantity = m_choice.statistic == StatisticSellout && m_choice.quantity;
        return quantity ? QStringLiteral("tSellout.fQuantity") : QStringLiteral("tSellout.fValue");
    }
    // Rows (or summary rows) that carry a non-zero value of field.
    QString nonZero(const QString& field) const
    {
        return m_summary ? field + QStringLiteral("Rows > 0") : QLatin1Char('(') + field + QStringLiteral(" <> 0)");
    }
    QString nonZeroCount(const QString& field) const
    {
        return m_summary ? QStringLiteral("Sum(") + field + QStringLiteral("Rows)")
                         : QStringLiteral("Count(CASE WHEN ") + field + QStringLiteral(" <> 0 THEN 1 END)");
    }
    QString rowCount() const { return m_summary ? QStringLiteral("Sum(tSellout.fRows)") : QStringLiteral("Count(*)"); }
    QString measure() const
    {
        return m_choice.statistic == StatisticCustomers ? rowCount() : QStringLiteral("Sum(") + measureField() + QLatin1Char(')');
    }

    // --- shared pieces

    QString selectDimensions() const
    {
        QString s = QStringLiteral("SELECT ") + m_row.field + QStringLiteral(" AS g1, ") + m_row.label + QStringLiteral(" AS d1, ");
        if (m_crosstab)
            s += m_column.label + QStringLiteral(" AS c2, ");
        return s;
    }
    // The grouping over the per-customer rows: by code, and by the column's label.
    QString groupedSelect(const QString& rowLabel, const QString& columnLabel, const QString& figure) const
    {
        return QStringLiteral("SELECT g1, ") + rowLabel + QStringLiteral(" AS d1, ") +
               (m_crosstab ? columnLabel + QStringLiteral(" AS c2, ") : QString()) + figure + QStringLiteral(" AS v");
    }
    QString groupedBy(const QString& columnLabel) const
    {
        return QStringLiteral(" GROUP BY g1") + kNoCase + (m_crosstab ? QStringLiteral(", ") + columnLabel + kNoCase : QString());
    }
    QList<const Dimension*> dimensions() const
    {
        QList<const Dimension*> dims{&m_row};
        if (m_crosstab)
            dims << &m_column;
        return dims;
    }

    // Grouping once per customer first is cheap when the grouping follows the
    // customer order of the sell-out's index: the summary (customer, year,
    // quarter, month), or tSellout's (customer, year).
    bool followsCustomerOrder() const
    {
        if (m_summary)
            return true;
        for (const Dimension* d : dimensions())
            if (d->isRowLevel() && d->periodDepth() != 1)
                return false;
        return true;
    }
    // The keys of the per-customer step: the customer and the row-level fields.
    // On the summary, the periods are grouped by the index's prefix up to the
    // deepest one used (a quarter lies within its year), so no sort is needed.
    QStringList perCustomerKeys() const
    {
        QStringList keys{kCustomer};
        if (m_summary) {
            int depth = 0;
            for (const Dimension* d : dimensions())
                depth = std::max(depth, d->periodDepth());
            keys << kPeriodFields.mid(0, depth);
        } else {
            for (const Dimension* d : dimensions())
                if (d->isRowLevel())
                    keys << d->field;
        }
        return keys;
    }
    // Whether a customer can come twice into one group of the per-customer rows:
    // when they are grouped by more than the dimensions (the summary's period
    // prefix), or when two values of the column share a label ("Y " for an empty
    // and a missing year).
    bool customersMayRepeat() const
    {
        QStringList natural{kCustomer};
        for (const Dimension* d : dimensions())
            if (d->isRowLevel())
                natural << d->field;
        const bool sharedLabels = m_crosstab && m_column.isRowLevel() && m_column.prefixed();
        return perCustomerKeys() != natural || sharedLabels;
    }
    // The per-customer rows carry the dimensions' raw values (g1, and f2 for a
    // column dimension that varies within a customer) and, for geography and
    // customer fields, their labels; labels made from a value are built after the
    // grouping, which keeps the rows to sort narrow.
    QString perCustomerSelect() const
    {
        QString s = QStringLiteral("SELECT ") + m_row.field + QStringLiteral(" AS g1, ");
        if (m_row.customerLevel)
            s += m_row.label + QStringLiteral(" AS d1, ");
        if (m_crosstab)
            s += m_column.field + (m_column.customerLevel ? QStringLiteral(" AS c2, ") : QStringLiteral(" AS f2, "));
        return s;
    }
    QString perCustomerRowLabel() const
    {
        return m_row.customerLevel ? QStringLiteral("Min(d1)") : QStringLiteral("Min(") + m_row.labelOf(QStringLiteral("g1")) + QLatin1Char(')');
    }
    QString perCustomerColumnLabel() const
    {
        return m_column.customerLevel ? QStringLiteral("c2") : m_column.labelOf(QStringLiteral("f2"));
    }
    // The outer grouping of per-customer rows (inner) into the table's rows.
    QString fromPerCustomer(const QString& inner, const QString& figure) const
    {
        return groupedSelect(perCustomerRowLabel(), perCustomerColumnLabel(), figure) + QStringLiteral(" FROM (") + inner +
               QLatin1Char(')') + groupedBy(perCustomerColumnLabel()) + orderBy();
    }

    QString orderBy() const
    {
        const QString byCode = QStringLiteral("g1") + kNoCase;
        const QString byLabel = QStringLiteral("d1") + kNoCase + QStringLiteral(", ") + byCode;
        const QString bySize = QStringLiteral("v DESC, ") + byCode;
        const bool period = m_choice.group1 == 2;
        QString order;
        switch (m_choice.statistic) {
        case StatisticSellout:
            order = m_crosstab || period ? byCode : bySize;
            break;
        case StatisticCustomers:
            order = bySize;
            break;
        case StatisticActiveCustomers:
            order = m_crosstab || period ? byLabel : bySize;
            break;
        default:
            order = m_crosstab ? byLabel : byCode;
        }
        return QStringLiteral(" ORDER BY ") + order;
    }

    // --- the statements

    // Kinds 0 and 1 in one grouping over the rows.
    QString totals() const
    {
        QStringList conditions;
        if (m_choice.statistic == StatisticSellout)
            conditions << nonZero(measureField());
        conditions << m_area << m_filter;
        // A sell-out field is grouped as "+field": walking the field's own index for
        // the grouping's order would read the rows at random and sort them anyway.
        QString groupBy = QStringLiteral(" GROUP BY ") + (m_row.isRowLevel() ? QStringLiteral("+") : QString()) +
                          m_row.field + kNoCase;
        if (m_crosstab)
            groupBy += QStringLiteral(", ") + m_column.label + kNoCase;
        return selectDimensions() + measure() + QStringLiteral(" AS v") + m_from + where(conditions) + groupBy + orderBy();
    }

    // Kinds 0 and 1 summed per customer first, then per group.
    QString perCustomerTotals() const
    {
        QStringList conditions;
        if (m_choice.statistic == StatisticSellout)
            conditions << nonZero(measureField());
        conditions << m_area << m_filter;
        const QString inner = perCustomerSelect() + measure() + QStringLiteral(" AS v") + m_from + where(conditions) +
                              QStringLiteral(" GROUP BY ") + perCustomerKeys().join(QStringLiteral(", "));
        return fromPerCustomer(inner, QStringLiteral("Sum(v)"));
    }

    // Kind 2: the customers with a non-zero quantity, once per group.
    QString activeCustomers() const
    {
        const QString inner = perCustomerSelect() + kCustomer + QStringLiteral(" AS cid") + m_from +
                              where({m_area, nonZero(QStringLiteral("tSellout.fQuantity")), m_filter}) +
                              QStringLiteral(" GROUP BY ") + perCustomerKeys().join(QStringLiteral(", "));
        return fromPerCustomer(inner, customersMayRepeat() ? QStringLiteral("Count(DISTINCT cid)") : QStringLiteral("Count(*)"));
    }

    // Kind 3: per group, the customers in falling order of value, counted while
    // the shares of those before them stay below the percentage. A group whose
    // value adds up to nothing counts no customer.
    QString percentCustomers() const
    {
        QStringList keys{kCustomer};
        if (m_row.isRowLevel())
            keys << m_row.field;
        if (m_crosstab && m_column.isRowLevel())
            keys << m_column.label + kNoCase;
        const QString value = QStringLiteral("tSellout.fValue");
        const QString perCustomer = selectDimensions() + kCustomer + QStringLiteral(" AS cid, Sum(") + value +
                                    QStringLiteral(") AS v, ") + nonZeroCount(value) + QStringLiteral(" AS nz") + m_from +
                                    where({m_area, m_filter}) +
                                    QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", "));
        const QString window = QStringLiteral("PARTITION BY g1") + kNoCase +
                               (m_crosstab ? QStringLiteral(", c2") + kNoCase : QString()) +
                               QStringLiteral(" ORDER BY v DESC, cid");
        const QString pct = QLatin1String(kPercentParameter);
        // With a filter the customers of a group are those with non-zero values;
        // without one, all those with rows in it. Customers of equal value are
        // taken in the order of their code (the count does not depend on it).
        const QString customers = m_filter.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE nz > 0");
        // A customer counts while the share of those before it is below the
        // percentage. Taken in falling order, the cumulative share, once it has
        // reached a percentage below 100, stays there (it ends at 100), so this is
        // the count up to and including the customer that reaches it.
        const QString counted = QStringLiteral("CASE WHEN abs(Sum(v)) <= 1e-9 * Sum(abs(v)) THEN 0 ELSE Sum(CASE WHEN ") + pct +
                                QStringLiteral(" > 0 AND IFNULL(before, 0) * 100.0 / total < ") + pct +
                                QStringLiteral(" THEN 1 ELSE 0 END) END");
        return QStringLiteral("WITH c AS (") + perCustomer + QStringLiteral("), ") +
               QStringLiteral("s AS (SELECT *, Sum(v) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS before, "
                              "Sum(v) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS total FROM c") +
               customers + QStringLiteral(" WINDOW w AS (") + window + QStringLiteral(")) ") +
               groupedSelect(QStringLiteral("Min(d1)"), QStringLiteral("c2"), counted) + QStringLiteral(" FROM s") +
               groupedBy(QStringLiteral("c2")) + QStringLiteral(" HAVING Sum(nz) > 0") + orderBy();
    }

    const StatisticChoice& m_choice;
    bool m_summary;
    bool m_crosstab = false;
    Dimension m_row;
    Dimension m_column;
    QString m_area;
    QString m_from;
    QString m_filter;
};

// Sell-out columns the summary does not carry (or carries only as sums): a
// filter that names one needs the sell-out rows.
const QSet<QString>& rowOnlyColumns()
{
    static const QSet<QString> columns{
        QStringLiteral("fdatasource"),     QStringLiteral("fproduct_number"), QStringLiteral("fproduct_description"),
        QStringLiteral("fproduct_subfamily"), QStringLiteral("fproduct_family"), QStringLiteral("fproduct_line"),
        QStringLiteral("fproduct_group"),  QStringLiteral("fquantity"),       QStringLiteral("fvalue"),
        QStringLiteral("fselloutgroup1"),  QStringLiteral("fselloutgroup2"),  QStringLiteral("fselloutgroup3"),
        QStringLiteral("fselloutgroup4"),  QStringLiteral("fselloutgroup5")};
    return columns;
}

bool filterNeedsRows(const QString& condition)
{
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    const QString names = QString(condition).replace(literal, QStringLiteral(" "));
    for (auto it = word.globalMatch(names); it.hasNext();)
        if (rowOnlyColumns().contains(it.next().captured().toLower()))
            return true;
    return false;
}

// Geography, customer free fields and the periods: what the summary's rows carry.
bool summaryDimension(int group, int option)
{
    const int code = modStatistic::StatDimension(group, option);
    return modStatistic::StatIsCustomerLevel(group, option) || (code >= 20 && code <= 22);
}

} // namespace

bool SummaryAnswers(const StatisticChoice& choice, const StatisticInputs& inputs)
{
    if (!summaryDimension(choice.group1, choice.group1Detail))
        return false;
    if (choice.hasSecondDimension() && choice.statistic != StatisticCustomers &&
        !summaryDimension(choice.group2, choice.group2Detail))
        return false;
    return !filterNeedsRows(inputs.whereSellout);
}

bool HasStatisticSummary(localdb::Database& db)
{
    const QStringList columns = db.columnNames(kSummaryTable);
    for (const char* needed : {"fRows", "fValueRows", "fQuantityRows"})
        if (!columns.contains(QLatin1String(needed), Qt::CaseInsensitive))
            return false;
    return true;
}

StatisticStatement BuildStatement(const StatisticChoice& choice, const StatisticInputs& inputs, SelloutSource source)
{
    if (choice.statistic < StatisticSellout || choice.statistic > StatisticPercentCustomers)
        return {};
    return Builder(choice, inputs, source).build();
}

} // namespace modStatisticSql
