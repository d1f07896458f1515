#pragma once
// Where the rows of a report come from: a query on the local database (the report
// run gives the SQL, the values are bound), or rows in memory.
//
//   reports::QueryRows rows(db, "SELECT ... WHERE tSellout.fYear = ? GROUP BY ...", {year});
//   reports::TableRows rows({"fCustomer_ID", "fMonth", "VALUE"}, {{"C1", "202401", 12.5}});
//   while (rows.next()) use(rows.value(0));
#include <localdb/Database.h>

#include <QList>
#include <QStringList>
#include <QVariant>

namespace reports {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual QStringList fieldNames() const = 0;
    // Steps to the next row (the first call to the first); false after the last.
    virtual bool next() = 0;
    // A field of the current row; a null QVariant for SQL's NULL.
    virtual QVariant value(int field) const = 0;

    // The same read for the report's keys and sums, which a source may do faster:
    // the field as text (NULL: the empty text), and as a number.
    virtual QString text(int field) const;
    enum class Number { Read, Null, NotANumber };
    virtual Number number(int field, double* out) const;
};

// Streams the rows of a SELECT; the statement is prepared (and its errors thrown,
// platform::Error of localdb) when the object is made.
// Keys repeat from row to row: text() gives the text of the row before again,
// shared, when the field holds the same bytes.
class QueryRows : public RowSource {
public:
    QueryRows(localdb::Database& db, const QString& sql, const QVariantList& params = {});

    QStringList fieldNames() const override { return m_names; }
    bool next() override { return m_statement.next(); }
    QVariant value(int field) const override { return m_statement.value(field); }
    QString text(int field) const override;
    Number number(int field, double* out) const override;

private:
    struct LastText {
        QByteArray bytes;
        QString text;
    };
    localdb::Statement m_statement;
    QStringList m_names;
    mutable QList<LastText> m_last;
};

// Rows held in memory; a row shorter than the field list reads null past its end.
class TableRows : public RowSource {
public:
    TableRows(QStringList fields, QList<QVariantList> rows);

    QStringList fieldNames() const override { return m_fields; }
    bool next() override { return ++m_current < m_rows.size(); }
    QVariant value(int field) const override
    {
        return m_current >= 0 && m_current < m_rows.size() ? m_rows[m_current].value(field) : QVariant();
    }

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    qsizetype m_current = -1;
};

} // namespace reports
