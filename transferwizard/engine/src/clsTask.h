#pragma once
// The package runner: fills the library's one package with the two connections, the
// data-pump task and its step, runs it and relays its events; runs single statements
// (CREATE TABLE, emptying a table) through a temporary task.
#include "clsConnection.h"
#include "clsTransformation.h"

#include <QObject>
#include <datasource/DataSource.h>
#include <transfer/Package.h>

namespace Dravello {

// The library's package, created with the first wizard object and released with it.
transfer::Package* packageObject();
void createPackageObject();
void releasePackageObject();

QString ErrorNumberText(long n);
QString StepErrorsText(const transfer::Package& p);
QString PackageFailureText(long number, const QString& description);

class clsTask : public QObject {
    Q_OBJECT
public:
    bool CreateDTSConnection(clsConnection& c); // throws again after marking the failure
    void RemoveConnections();
    void RemoveTaskTrasformation();
    void RemoveStepTrasformation();
    void CreateTaskTrasformation();
    int CreateStepTaskTrasf();                  // 1 when the package ran; throws on failure
    int CreateTableCreationTask(const QString& strSQL, const datasource::TableDefinition& table);
    int DeleteRowsTableCreationTask(const QString& table);
    bool DTSConnectionExists(const QVariant& key) const;
    static QString DescrFirstRow(int v);
    static QString GetRowDelimiterComboIndex(long v);
    // The script of a constant entry, as the package's script transformation had it.
    static QString ConstantScript(const QString& destinationColumn, const QString& value);

signals:
    void OnStart(const QString& EventSource);
    void OnProgress(const QString& EventSource, const QString& ProgressDescription, long PercentComplete,
                    long ProgressCountLow, long ProgressCountHigh);
    void OnFinish(const QString& EventSource);
    void OnQueryCancel(const QString& EventSource, bool* pbCancel);

private:
    int runStatement(const QString& step, const QString& task, transfer::ExecuteSqlTask sql, bool dropConnections);
};

} // namespace Dravello
