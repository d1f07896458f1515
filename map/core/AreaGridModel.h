#pragma once
// One tab's rows: a read-only table model over a cursor that a worker reads page by
// page (AreaGridWorker.h). setQuery returns at once; the first page arrives as
// firstRows(), further pages as the view scrolls to them (canFetchMore /
// fetchMore), so that a grid of half a million rows shows its first rows as soon
// as the database has them and the window never waits for the rest.
#include "AreaGridWorker.h"
#include "modGridColumns.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

#include <memory>

class AreaGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 256;

    // Reads through worker (shared by the grid's three tabs).
    explicit AreaGridModel(std::shared_ptr<GridWorker> worker, QObject* parent = nullptr);
    // Reads through a worker of its own (a model outside the grid).
    explicit AreaGridModel(QObject* parent = nullptr);
    ~AreaGridModel() override;

    // The grid's columns (captions, formats); the query's fields are matched by name.
    void setColumns(const GridColumns& columns);
    const GridColumns& columns() const { return m_columns; }

    // Empties the model and starts reading the query; what was read or being read
    // before is dropped.
    void setQuery(const QString& sql);
    // No query, no rows.
    void clear();
    // The first page of the query has not come yet.
    bool isLoading() const { return m_loading; }
    // Every row of the result is in.
    bool atEnd() const { return m_atEnd; }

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

signals:
    // The first page is in (the whole result when atEnd()).
    void firstRows();
    // Reading failed; the model is empty.
    void failed(const platform::Error& error);

private:
    struct Cursor;
    struct Page {
        QStringList fields;
        QVector<QVector<QVariant>> rows;
        bool atEnd = false;
    };
    void requestPage();
    void pageArrived(Page page);
    void readFailed(const platform::Error& error);
    void releaseCursor();
    void mapFields();

    std::shared_ptr<GridWorker> m_worker;
    std::shared_ptr<GridMailbox> m_mailbox;
    GridTickets m_tickets;
    GridTicket m_ticket;
    std::shared_ptr<Cursor> m_cursor; // touched by the worker's jobs only
    GridColumns m_columns;
    QStringList m_fields;
    QVector<int> m_fieldOfColumn; // column -> result field, -1 when the query lacks it
    QVector<QVector<QVariant>> m_rows;
    bool m_loading = false;
    bool m_fetching = false;
    bool m_atEnd = true;
    int m_sortColumn = -1;
    double m_valueTotal = -1;
};

// The cell text of a value in a grid format ("" for Null).
QString FormatGridValue(const QVariant& value, GridFormat format, double valueTotal = -1);
