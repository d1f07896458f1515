#pragma once
// The export of the export dialog without its window: the rows of a query, in the
// columns the caller's grid shows, written to a file of one of the seven types.
//
//   ExportRequest req;
//   req.fileType = ExportFileType::Excel80;
//   req.fileName = chosenPath;                        // after the save dialog's question
//   req.columns = {{"Customer", "fCustomer_ID"}, {"Invoiced", "fInvoiced"},
//                  {"Percentage", "fInvoiced", true}};  // only the rows that carry one
//   ExportResult r = ExportEngine::Run(db, sql, req, [&](int done, int total) {
//       bar->setValue(done * 100 / std::max(total, 1)); qApp->processEvents(); return !cancelled; });
//   show r.messageId() (850 "Data has been Exported !", 851 "An Error has occured ...")
//
// Text files get a header of the captions and every record; spreadsheets and the
// database get tables named after req.tableName: EXPORT holds the first records up to
// the row limit plus one, EXPORT1, EXPORT2 ... the next limit each (GetRowLimit).
// A failure or a cancel leaves no file under fileName and an existing one as it was.
#include "ExportFileType.h"

#include <localdb/Database.h>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

class ExportRows;

struct ExportColumn {
    QString caption;   // the header text and the target's field name
    QString dataField; // the field of the rows shown in the column
    // The caller's rows carry a share of the total in this column (the map grid's
    // last column with the active customers): written as value x 100 / funTotal.
    bool percentage = false;
};

struct ExportRequest {
    ExportFileType fileType = ExportFileType::Excel80; // the dialog's first choice
    QString fileName;
    QList<ExportColumn> columns;    // the visible columns, in grid order
    QString tableName = QStringLiteral("EXPORT");
    QLocale locale;                 // the user locale of the numeric test of text
};

struct ExportResult {
    enum Status { Exported, Failed, Cancelled };
    Status status = Failed;
    long errorNumber = 0;      // when Failed
    QString errorDescription;
    QStringList tables;        // the tables written (not for text files)
    int records = 0;           // the records written

    // The dialog's message: 850 after an export, 851 after a failure, 0 after a cancel.
    int messageId() const { return status == Exported ? 850 : status == Failed ? 851 : 0; }
};

// The records written so far and their total; returning false cancels the export.
using ExportProgress = std::function<bool(int done, int total)>;

class ExportEngine {
public:
    // Error numbers of the export's own checks.
    enum Error : long {
        ErrNoColumns = 3190,       // no visible column
        ErrDuplicateCaption = 3191,// two columns of one caption in a table target
        ErrNoSuchField = 3265,     // a column's data field is not in the rows
    };

    static ExportResult Run(const ExportRows& rows, const ExportRequest& request,
                            const ExportProgress& progress = ExportProgress());
    static ExportResult Run(const localdb::Recordset& rows, const ExportRequest& request,
                            const ExportProgress& progress = ExportProgress());
    // Opens the query as a snapshot first.
    static ExportResult Run(localdb::Database& db, const QString& sql, const ExportRequest& request,
                            const ExportProgress& progress = ExportProgress());
};
