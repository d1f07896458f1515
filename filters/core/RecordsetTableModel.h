#pragma once
// A read-only table model over a snapshot recordset, for the grids of the
// list, comparison and free-field windows: each column shows one field of the
// rows by name. The model shares the recordset's rows; it never moves the
// caller's current record.
#include <localdb/Recordset.h>

#include <QAbstractTableModel>
#include <QList>

class RecordsetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        bool amount = false; // a value shown with two decimals and thousands separators
    };

    explicit RecordsetTableModel(QObject* parent = nullptr);

    void setColumns(const QList<Column>& columns);
    const QList<Column>& columns() const { return m_columns; }
    void setCaption(int column, const QString& caption);
    // The rows to show (a clone of the caller's recordset); a closed one shows none.
    void setRecordset(const localdb::Recordset& rs);
    const localdb::Recordset& recordset() const { return m_rows; }

    // The stored value of a cell, Null as a null QVariant.
    QVariant value(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void mapFields();

    QList<Column> m_columns;
    QList<int> m_fieldOfColumn;
    localdb::Recordset m_rows;
};
