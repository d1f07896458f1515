#pragma once
// The data document "Dati": the rows of the map grid's current tab as one table, a
// column per visible grid column headed by its caption, over as many pages as it
// takes, with the source, the title and the record count in the page header and the
// active filter and the comment at the foot of every page. Landscape, twips.
//
//   DataTable table = readDataTable(db, tab.sql, visibleColumns(tab.columns), tab.valueTotal);
//   DataDocumentInputs in{title, std::move(table)};
//   in.alternateRows = settings.alternateRows().checked; in.styles = settings.styles();
//   buildDataDocument(doc, in);
#include "DocumentTexts.h"
#include "PartStyles.h"

#include <modGridColumns.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace localdb {
class Database;
}
namespace printdoc {
class Document;
}

// One visible grid column: its heading, the field it shows and how the grid writes it.
struct DataColumn {
    QString caption;
    QString field;
    GridFormat format = GridFormat::Text;
};

// The rows as the grid writes them.
struct DataTable {
    QList<DataColumn> columns;
    QList<QStringList> rows;
    QVector<bool> numeric; // per column: its field holds numbers (aligned right)
};

// The visible columns in the order of the grid's column collection.
QList<DataColumn> visibleColumns(const GridColumns& columns);

// The position of the field of that name (without regard to case; the last of
// several), -1 when there is none.
int fieldIndex(const QStringList& fieldNames, const QString& name);

// Every row of sql on db, each column's cell from its own field as the grid formats
// it (valueTotal for the percentage column). A column whose field the query lacks
// stays empty and takes the first field's kind. Throws platform::Error.
DataTable readDataTable(localdb::Database& db, const QString& sql, const QList<DataColumn>& columns,
                        double valueTotal = -1);

struct DataDocumentInputs {
    QString title;
    DataTable table;
    bool smallFonts = false; // the customers tab with its active customers: "Small Fonts" 6
    bool alternateRows = false;
    QString footText;
    PartStyles styles = PartStyles::defaults();
    DocumentTexts texts;
};

// "Source:Orvalis", the title and the record count on the left, the page on the right.
QString dataDocumentHeader(const QString& title, int recordCount, const QString& pageText);

// Builds the document from scratch in doc (its name, header, table and foot texts).
void buildDataDocument(printdoc::Document& doc, const DataDocumentInputs& in);
