#pragma once
// A report's rows as the export window takes them: one column per field of the
// report's SELECT, headed by its export caption (Qt::UserRole header data: the
// field). A cell's stored value is its Qt::EditRole data, its text the display.
#include <reports/ExportForm.h>
#include <reports/RowSource.h>

#include <QAbstractTableModel>
#include <QList>
#include <QVariantList>

namespace modReport {

class ReportRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Reads every row of the source; the columns are its fields with the captions
    // in their order (fields past the last caption keep their own name).
    ReportRowsModel(reports::RowSource& rows, const QStringList& captions, QObject* parent = nullptr);

    const QList<reports::ExportColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<reports::ExportColumn> m_columns;
    QList<QVariantList> m_rows;
};

} // namespace modReport
