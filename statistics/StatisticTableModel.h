#pragma once
// The statistic's figures as the data table shows them (and as the export
// window writes them): the first dimension's label, then the figure columns in
// the result's number format. Captions come from the result, never from SQL.
#include "StatisticResult.h"

#include <QAbstractTableModel>

class StatisticTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StatisticTableModel(QObject* parent = nullptr);

    void setResult(const StatisticResult& result);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the label, or the figure formatted ("" for a crosstab cell without
    // rows); Edit: the raw value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    StatisticResult m_result;
};
