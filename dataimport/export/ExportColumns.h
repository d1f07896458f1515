#pragma once
// The columns of an export, read off the caller's grid.
#include "ExportEngine.h"

#include <QList>

class QAbstractItemModel;

// The model's columns that the grid shows (shown: model columns in the order shown,
// hidden ones left out): the header text is the caption, the column's field its
// Qt::UserRole header data (else the header text, see ModelRows). With
// percentageColumn the model's last column, when it is shown, carries a share of the
// total (the map grid's percentage column), wherever the user moved it.
QList<ExportColumn> GridExportColumns(const QAbstractItemModel& model, const QList<int>& shown, bool percentageColumn);
