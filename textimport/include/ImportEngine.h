#pragma once
// The import engine: every line of a text file becomes one record of the
// target table, every line that cannot be imported one row of the error table
// (NumRiga = its line number in the file, CodErr, MsgErr). The database is
// opened once and the whole run is one transaction with one prepared insert:
// a run that fails or is cancelled leaves both tables as they were.
//
//   ImportEngine engine;
//   ImportOutcome out = engine.run(file, layout, assignmentsFrom(state.infoFields()), fieldSlots, target,
//                                  [](qint64 done, qint64 total) { return !cancelled; });
#include "ImportLayout.h"
#include "LumendaState.h"
#include "lumenda_export.h"

#include <QList>
#include <QString>

#include <functional>

namespace Lumenda {
// A table or field name for SQL: in double quotes, inner quotes doubled.
LUMENDA_EXPORT QString quoted(const QString& name);
}

// Where one target field takes its value from.
struct FieldAssignment {
    QString field;       // name in the target table (looked up without regard to case)
    int column = -1;     // 0-based field of the line; -1: the constant
    QString constant;
    long columnError = 0; // the file column text was no number (error 13 on every line)
};

// The record writer's rule for InfoField: a file column with no constant takes
// the column; a constant, with a column or with a typed name, wins; anything
// else leaves the field unassigned.
LUMENDA_EXPORT QList<FieldAssignment> assignmentsFrom(const InfoFieldMatrix& info);

struct ImportTarget {
    QString database;
    QString password;
    QString table;
    QString errorTable;
    bool emptyTable = false;  // delete its rows first (in the same transaction)
    bool emptyErrors = false;
};

struct ImportOutcome {
    enum class Status { Completed, Cancelled, Failed };
    Status status = Status::Failed;
    qint64 written = 0;
    qint64 rejected = 0;
    long errorNumber = 0; // of a failed run
    QString errorDescription;
};

class LUMENDA_EXPORT ImportEngine {
public:
    // Called every few thousand lines with the bytes read so far; false cancels.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // fieldSlots: the most fields a line may have; a line with more, or an
    // assignment of a column at or past it, gives an error row.
    ImportOutcome run(const QString& file, const ImportLayout& layout, const QList<FieldAssignment>& assignments,
                      int fieldSlots, const ImportTarget& target, const Progress& progress = {});
};
