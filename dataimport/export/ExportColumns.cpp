/*
 * Turns the shown grid columns into export columns, skipping indexes outside the model; fields are
 * named by ModelRows::FieldOfColumn, so a ModelRows over the same model finds them again.
 */
#include "ExportColumns.h"

#include "ExportRows.h"

#include <QAbstractItemModel>

QList<ExportColumn> GridExportColumns(const QAbstractItemModel& model, const QList<int>& shown, bool percentageColumn)
{
    const int last = model.columnCount() - 1;
    QList<ExportColumn> columns;
    for (const int c : shown) {
        if (c < 0 || c > last)
            continue;
        columns.append({model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                        ModelRows::FieldOfColumn(model, c), percentageColumn && c == last});
    }
    return columns;
}
