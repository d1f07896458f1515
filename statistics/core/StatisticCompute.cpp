/*
 * Turns a choice into a filled result. ComputeStatistic picks the source, builds the statement and
 * runs it with its parameters bound. With one dimension the rows go straight into the result; with
 * two, Crosstab first gathers them all, because the columns are known only after the last row.
 * SortThreads changes a connection setting for the length of the run and puts it back on every way
 * out, exceptions included.
 */
#include "StatisticCompute.h"

#include "StatisticInputs.h"
#include "StatisticStatements.h"
#include "modStatistic.h"

#include <localdb/Database.h>

#include <QHash>
#include <QThread>

#include <algorithm>

namespace {

// The comparison the database groups text with (NOCASE): ASCII letters folded.
QString foldedKey(const QVariant& value)
{
    // The prefix keeps a null apart from an empty text: null gives "n", an empty text "v", and
    // both "Rossi" and "ROSSI" give "vrossi".
    if (value.isNull())
        return QStringLiteral("n");
    QString text = value.toString();
    for (QChar& c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return QLatin1Char('v') + text;
}

// Gathers the grouped rows (row code, row label, column label, figure) of a
// crosstab and lays them out as rows by columns.
class Crosstab {
public:
    void add(const QVariant& code, const QVariant& label, const QVariant& column, const QVariant& figure)
    {
        const QString rowKey = foldedKey(code);
        auto row = m_rowIndex.constFind(rowKey);
        // Rows keep the order in which their codes first arrive, so the statement's ORDER BY
        // carries over; the first spelling of code and label stays.
        if (row == m_rowIndex.constEnd()) {
            row = m_rowIndex.insert(rowKey, int(m_rows.size()));
            m_rows.append(Row{code, label, {}});
        }
        const QString columnKey = foldedKey(column);
        if (!m_columnCaption.contains(columnKey))
            m_columnCaption.insert(columnKey, column.isNull() ? StatisticResult::nullColumnCaption() : column.toString());
        // A second figure for the same row and column would replace the first, not add to it.
        m_rows[row.value()].cells.insert(columnKey, figure);
    }

    void fill(StatisticResult& result, const QString& rowCaption, bool quantity) const
    {
        // A hash has no order of its own, so the keys are sorted: labels "b", null and "A" give
        // "n", "va", "vb", shown as "<>", "A", "b".
        QStringList keys = m_columnCaption.keys();
        // The null key "n" sorts before every value key "v…".
        std::sort(keys.begin(), keys.end());
        QStringList captions{rowCaption};
        for (const QString& k : keys)
            captions << m_columnCaption.value(k);
        result.setLayout(captions, true, quantity);
        for (const Row& r : m_rows) {
            QVariantList cells{r.label};
            // A key the row lacks yields a null QVariant, so each row has one cell per caption.
            for (const QString& k : keys)
                cells << r.cells.value(k);
            result.appendRow(r.code, cells);
        }
    }

private:
    struct Row {
        QVariant code;
        QVariant label;
        QHash<QString, QVariant> cells;
    };
    QList<Row> m_rows;
    QHash<QString, int> m_rowIndex;
    QHash<QString, QString> m_columnCaption;
};

// The groupings sort most of the sell-out rows: SQLite may sort with helper
// threads while a statistic runs. The connection's own setting comes back after.
class SortThreads {
public:
    explicit SortThreads(localdb::Database& db) : m_db(db)
    {
        try {
            m_previous = db.value(QStringLiteral("PRAGMA threads")).toInt();
            db.execute(QStringLiteral("PRAGMA threads = %1").arg(StatisticSortThreads()));
        } catch (const std::exception&) {
            m_previous = -1; // a connection that refuses keeps sorting alone
        }
    }
    // Exceptions stop here, since one leaving a destructor would end the program.
    ~SortThreads()
    {
        if (m_previous >= 0) {
            try {
                m_db.execute(QStringLiteral("PRAGMA threads = %1").arg(m_previous));
            } catch (const std::exception&) {
            }
        }
    }
    SortThreads(const SortThreads&) = delete;
    SortThreads& operator=(const SortThreads&) = delete;

private:
    localdb::Database& m_db;
    int m_previous = -1;
};

QString figureCaption(const StatisticChoice& choice, const StatisticInputs& inputs)
{
    // The quantity flag selects a caption for the sell-out sum only; the other statistics count
    // customers.
    if (choice.statistic != StatisticSellout)
        return inputs.countCaption;
    return choice.quantity ? inputs.quantityCaption : inputs.valueCaption;
}

} // namespace

int StatisticSortThreads()
{
    // One processor is left free, within 1 to 4: 8 processors give 4, 3 give 2, and 1 still gives
    // 1.
    return std::min(4, std::max(1, QThread::idealThreadCount() - 1));
}

StatisticResult ComputeStatistic(localdb::Database& db, const StatisticChoice& choice, const StatisticInputs& inputs)
{
    StatisticResult result;
    result.title = choice.statisticName;
    result.footnote = choice.areaName;

    // The database is asked about its summary only when the choice could use it.
    const SelloutSource source = modStatisticSql::SummaryAnswers(choice, inputs) && modStatisticSql::HasStatisticSummary(db)
                                     ? SelloutSource::Summary
                                     : SelloutSource::Rows;
    const StatisticStatement statement = modStatisticSql::BuildStatement(choice, inputs, source);
    // A statistic number outside the known range ends here, with title and footnote but no columns
    // or rows.
    if (statement.sql.isEmpty())
        return result;
    const QString rowCaption = modStatistic::StatDimensionName(choice.group1, choice.group1Detail, inputs);
    if (statement.crosstab) // the second dimension must exist too, though its name is not shown
        modStatistic::StatDimensionName(choice.group2, choice.group2Detail, inputs);
    result.sql = statement.sql;

    // Declared before the statement so that it is destroyed after it: the old setting returns once
    // the statement is gone.
    SortThreads threads(db);
    localdb::Statement rows = db.prepare(statement.sql);
    if (statement.bindsArea)
        rows.bind(QLatin1String(modStatistic::kAreaCodeParameter), choice.areaCode);
    if (statement.bindsPercent)
        rows.bind(QLatin1String(modStatisticSql::kPercentParameter), choice.percent);

    // Plain rows hold code, label and figure; crosstab rows have the column label before the
    // figure.
    if (!statement.crosstab) {
        result.setLayout({rowCaption, figureCaption(choice, inputs)}, false, choice.quantity);
        while (rows.next())
            result.appendRow(rows.value(0), {rows.value(1), rows.value(2)});
        return result;
    }
    Crosstab crosstab;
    while (rows.next())
        crosstab.add(rows.value(0), rows.value(1), rows.value(2), rows.value(3));
    crosstab.fill(result, rowCaption, choice.quantity);
    return result;
}
