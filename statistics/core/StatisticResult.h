#pragma once
// The figures of one statistic, as the table and the chart show them.
//
// Column 0 holds each row's label (the first dimension's description; null for a
// group without one); columns 1.. hold the figures: one column (the sum or the
// count) for one dimension, one column per value of the second dimension for a
// crosstab. Captions live here and never in SQL; columns are addressed by
// position. For the chart every row is a category and every figure column a series.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class StatisticResult {
public:
    // Caption of the crosstab column of rows whose second dimension is empty.
    static QString nullColumnCaption() { return QStringLiteral("<>"); }

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_captions.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool isCrosstab() const { return m_crosstab; }

    const QStringList& captions() const { return m_captions; }
    QString caption(int column) const { return m_captions.value(column); }
    // Label (column 0) or figure: a double for sums, a whole number for counts, a
    // null QVariant for a crosstab cell without rows. Null outside the table.
    QVariant value(int row, int column) const;
    // The first dimension's code behind a row.
    QVariant rowCode(int row) const;

    int seriesCount() const { return columnCount() > 0 ? columnCount() - 1 : 0; }
    QString seriesName(int series) const { return caption(series + 1); }

    // Number format of every figure column: "#,###" for a quantity statistic,
    // "#,###.#0" otherwise (counts included, as the table always showed them).
    QString valueFormat() const { return m_quantity ? QStringLiteral("#,###") : QStringLiteral("#,###.#0"); }

    QString title;    // the statistic's name: the chart's title
    QString footnote; // the area of geographic options 3 and 4: the chart's footnote
    QString sql;      // the grouped statement behind the figures (before any pivot)

    // Building (the computation).
    void setLayout(const QStringList& captions, bool crosstab, bool quantity);
    void appendRow(const QVariant& code, const QVariantList& cells); // label first

private:
    struct Row {
        QVariant code;
        QVariantList cells;
    };
    QStringList m_captions;
    QList<Row> m_rows;
    bool m_crosstab = false;
    bool m_quantity = false;
};
