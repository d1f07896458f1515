#pragma once
// One tab's rows: a read-only table model over a forward cursor on the local
// database. Rows are read in pages as the view scrolls to them (canFetchMore /
// fetchMore), so a grid of 20,000 customers paints after its first page; its
// count comes from a count query. A query without one is read whole at once.
#include "modGridColumns.h"

#include <localdb/Database.h>

#include <QAbstractTableModel>
#include <QVector>

#include <memory>

class AreaGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 256;

    explicit AreaGridModel(QObject* parent = nullptr);

    // The grid's columns (captions, formats); the query's fields are matched by name.
    void setColumns(const GridColumns& columns);
    const GridColumns& columns() const { return m_columns; }

    // Runs the query on db and reads its first page, and countSql for the number of
    // rows; with an empty countSql reads every row. Throws platform::Error; the
    // model is then empty.
    void setQuery(localdb::Database& db, const QString& sql, const QString& countSql = QString());
    // No query, no rows.
    void clear();

    // The number of rows of the result (read or not yet).
    int recordCount() const { return m_recordCount; }
    // Reads the rest of the result (for hand-off and tests).
    void fetchAll();

    // Cells of this column are drawn bold.
    void setSortColumn(int column);
    // The value total of the percentage column; below 0 when not computed.
    void setValueTotal(double total);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

    // The raw value of a cell (Null as a null QVariant).
    QVariant value(int row, int column) const;

private:
    void readRows(int count, QVector<QVector<QVariant>>& into);
    void mapFields();

    GridColumns m_columns;
    QVector<int> m_fieldOfColumn; // column -> result field, -1 when the query lacks it
    localdb::Statement m_cursor;
    bool m_atEnd = true;
    int m_fieldCount = 0;
    int m_recordCount = 0;
    QVector<QVector<QVariant>> m_rows;
    int m_sortColumn = -1;
    double m_valueTotal = -1;
};

// The cell text of a value in a grid format ("" for Null).
QString FormatGridValue(const QVariant& value, GridFormat format, double valueTotal = -1);
