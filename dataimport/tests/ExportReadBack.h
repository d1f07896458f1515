#pragma once
// An exported file as programs that are not ours read it (the readers of
// ExternalReaders.h): each table (sheet) as rows of text cells, the header row
// first. Numbers as the readers print them (15 significant digits), empty cells "".
#include "ExportFileType.h"

#include <QList>
#include <QStringList>

using ExportTable = QList<QStringList>;

QList<ExportTable> ReadBack(ExportFileType type, const QString& path);
