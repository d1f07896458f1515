#pragma once
// The rows an export writes: the records of a query, or the rows of a model that a
// window computed itself (a statistics crosstab, a report's rows). The engine reads
// both through this one interface, by field name and row index.
#include <formats/TableWriter.h>
#include <localdb/Recordset.h>

#include <QStringList>
#include <QVariant>

class QAbstractItemModel;

class ExportRows {
public:
    virtual ~ExportRows() = default;

    virtual int recordCount() const = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    // Without regard to case; -1 when missing.
    virtual int fieldIndex(const QString& name) const = 0;
    // Null as a null QVariant.
    virtual QVariant value(int row, int field) const = 0;
    // The kind of a spreadsheet or database column of this field, and the text size
    // a database field declares (0: none).
    virtual formats::ColumnKind kind(int field) const = 0;
    virtual int textSize(int field) const
    {
        Q_UNUSED(field)
        return 0;
    }
};

// The records of a snapshot recordset; it must outlive this.
class RecordsetRows : public ExportRows {
public:
    explicit RecordsetRows(const localdb::Recordset& rows) : m_rows(rows) {}

    int recordCount() const override { return m_rows.recordCount(); }
    int fieldCount() const override { return m_rows.fieldCount(); }
    QString fieldName(int field) const override { return m_rows.fieldName(field); }
    int fieldIndex(const QString& name) const override { return m_rows.fieldIndex(name); }
    QVariant value(int row, int field) const override { return m_rows.value(row, field); }
    formats::ColumnKind kind(int field) const override;
    int textSize(int field) const override { return m_rows.fieldSize(field); }

private:
    const localdb::Recordset& m_rows;
};

// The rows of a table model: each column is a field named by its header's
// Qt::UserRole data, or by its header text when it has none. A cell's value is its
// Qt::EditRole data (the stored value), else its display text. A model that reads
// its rows page by page is read to its end first. The model must outlive this and
// stay unchanged while it is read.
class ModelRows : public ExportRows {
public:
    explicit ModelRows(QAbstractItemModel& model);

    // The field name of a model's column, as ModelRows names it.
    static QString FieldOfColumn(const QAbstractItemModel& model, int column);

    int recordCount() const override { return m_rowCount; }
    int fieldCount() const override { return int(m_names.size()); }
    QString fieldName(int field) const override { return m_names.value(field); }
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int field) const override;
    formats::ColumnKind kind(int field) const override;

private:
    const QAbstractItemModel& m_model;
    QStringList m_names;
    int m_rowCount = 0;
};
