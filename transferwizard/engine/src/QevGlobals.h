#pragma once
// Library-global state of the engine: one copy per process, each item owned by the
// module named beside it.
#include <QString>
#include <QStringList>
#include <array>

namespace Dravello {

struct EngineGlobals {
    // QevHelpers: the last SELECT parsed and the query text the pump reads.
    QStringList QueryColumns;       // sorted, as the original kept them
    QStringList QuerySelectOrder;   // the same entries in the order the SELECT names them
    bool ExcelQueryFlag = false;
    QString ExcelQueryText;
    std::array<QString, 5> PreviewLines;
    QStringList SqlServerNames;
    // TableTypes: the table to be created (rows of name, type, size, null text).
    QList<QStringList> NewTableColumns;
    // The wizard window's NewTableNameExists: the table to be created exists already.
    bool NewTableNameExists = false;
    // Transfer: the package's error notifications during the current Execute.
    qint64 DTSErrorCount = 0;
    QString LastDTSError;
    QString PackageFailureText;
};

EngineGlobals& globals();

class cQEVWizard;
// The current wizard; throws (QEV_E_NOSIDE) when there is none.
cQEVWizard& RequireWizard();

} // namespace Dravello
