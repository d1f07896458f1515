/*
 * Fills the one shared package with connections, tasks and steps, runs it and passes its events on
 * as signals. CreateStepTaskTrasf builds the data pump from the current wizard and runs it over
 * connections added beforehand; the Remove methods empty the package again. Single statements go
 * through runStatement, which takes its temporary task and step out afterwards. The methods use
 * the package without testing for null, so it must have been created first, as the wizard's
 * constructor does.
 */
#include "clsTask.h"

#include "Catalog.h"
#include "PackageRun.h"
#include "QevGlobals.h"
#include "QevHelpers.h"
#include "QevSite.h"
#include "QevText.h"
#include "cQEVWizard.h"

namespace Dravello {
namespace {

// The single owner of the package; packageObject() lends out a plain pointer that
// releasePackageObject() makes invalid.
std::unique_ptr<transfer::Package>& package()
{
    static std::unique_ptr<transfer::Package> p;
    return p;
}

// The step finds its task by this name, so the pump task and the step must be given the same
// constant.
const QString PumpTask = QStringLiteral("TrasformationTask_Execute");
const QString PumpStep = QStringLiteral("TrasformationStep_Execute");

transfer::Step step(const QString& name, const QString& task) { return transfer::Step{name, task, false, false, 0, QString()}; }

// The package's events, handed to the task's signals while the data pump runs.
class Relay : public transfer::Events {
public:
    explicit Relay(clsTask& t) : m_t(t) {}
    void onStart(const QString& s) override { emit m_t.OnStart(s); }
    void onProgress(const QString& s, const QString& d, long p, long lo, long hi) override { emit m_t.OnProgress(s, d, p, lo, hi); }
    void onFinish(const QString& s) override { emit m_t.OnFinish(s); }
    // Passes the address of the package's own flag, so a receiver's answer is there as soon as the
    // emit returns.
    void onQueryCancel(const QString& s, bool& cancel) override { emit m_t.OnQueryCancel(s, &cancel); }
    // Errors send no signal. They are counted, and the last description is kept in the globals.
    void onError(const QString&, long, const QString&, const QString& description) override
    {
        ++globals().DTSErrorCount;
        globals().LastDTSError = description;
    }

private:
    clsTask& m_t;
};

} // namespace

transfer::Package* packageObject() { return package().get(); }
void createPackageObject()
{
    // An existing package is kept, so a repeated call does not lose its contents.
    if (!package())
        package() = std::make_unique<transfer::Package>();
    package()->setName(QStringLiteral("Dravello")); // the package builder's one setting
}
void releasePackageObject() { package().reset(); }

// Writes small numbers in hex and decimal, so 5 gives "x5,  5" and -1 gives "xFFFFFFFF,  -1".
// Larger ones are split into high and low halves: -2147221499 gives "x80040005,  x80040000 + 5".
QString ErrorNumberText(long n)
{
    // Cutting to 32 bits keeps a negative number at eight hex digits even where long has 64 bits.
    const auto hex = [](qint64 v) { return QString::number(quint32(v), 16).toUpper(); };
    if (n >= -65535 && n <= 65535)
        return QLatin1Char('x') + hex(n) + QStringLiteral(",  ") + QString::number(n);
    return QLatin1Char('x') + hex(n) + QStringLiteral(",  x") + hex(n & ~0xffffL) + QStringLiteral(" + ") +
           QString::number(n & 0xffff);
}

// Lists the steps that ran and failed; the text is empty if there are none.
QString StepErrorsText(const transfer::Package& p)
{
    QString out;
    for (const transfer::Step& s : p.steps())
        if (s.executed && s.failed)
            out += QStringLiteral("\r\nStep ") + s.name + QStringLiteral(" fallito, errore: ") + ErrorNumberText(s.errorNumber) +
                   QStringLiteral("\r\n") + s.errorDescription + QStringLiteral("\r\n");
    return out;
}

// Reads the steps still in the package, so it has to be called before they are removed. The text
// is also left in the globals for later use.
QString PackageFailureText(long number, const QString& description)
{
    QString text = QStringLiteral("Package fallito ! Errore: ") + ErrorNumberText(number) + QStringLiteral("\r\n") +
                   description + QStringLiteral("\r\n");
    if (packageObject())
        text += StepErrorsText(*packageObject());
    globals().PackageFailureText = text;
    return text;
}

// The value -1 means true here; others, 1 included, give False.
QString clsTask::DescrFirstRow(int v) { return v == -1 ? QStringLiteral("True") : QStringLiteral("False"); }

// Returns the delimiter characters for an index from 0 to 6, and the text "-1" outside that range.
QString clsTask::GetRowDelimiterComboIndex(long v)
{
    static const char* const chars[] = {"\r\n", ",", ";", "\t", "|", "\r", "\n"};
    return v >= 0 && v <= 6 ? QLatin1String(chars[v]) : QStringLiteral("-1");
}

// Double quotes are doubled to keep the script's string literals intact: the value a"b for column
// Note gives DTSDestination("Note")="a""b".
QString clsTask::ConstantScript(const QString& destinationColumn, const QString& value)
{
    auto vb = [](QString s) { return s.replace(QLatin1Char('"'), QLatin1String("\"\"")); };
    return QStringLiteral("Function Main()\r\n   DTSDestination(\"") + vb(destinationColumn) + QStringLiteral("\")=\"") + vb(value) +
           QStringLiteral("\"\r\n   Main = DTSTransformStat_OK\r\nEnd Function");
}

// The connection is named after its database, which is the text DTSConnectionExists compares. Its
// id comes from setMode, so the mode must be set first.
bool clsTask::CreateDTSConnection(clsConnection& c)
{
    transfer::Connection conn;
    conn.id = c.id();
    conn.name = c.Database();
    conn.location = locationOf(c);
    packageObject()->addConnection(conn);
    return true;
}

// Takes the first connection out until the list is empty, so the loop relies on removal by name
// shortening the list.
void clsTask::RemoveConnections()
{
    transfer::Package* p = packageObject();
    while (!p->connections().isEmpty())
        p->removeConnection(p->connections().first().name);
}

void clsTask::RemoveTaskTrasformation()
{
    transfer::Package* p = packageObject();
    for (const QString& n : p->taskNames())
        p->removeTask(n);
}

void clsTask::RemoveStepTrasformation()
{
    transfer::Package* p = packageObject();
    while (!p->steps().isEmpty())
        p->removeStep(p->steps().first().name);
}

// The key is trimmed before the comparison, the stored name is not, and case matters.
bool clsTask::DTSConnectionExists(const QVariant& key) const
{
    const QString k = key.toString().trimmed();
    for (const transfer::Connection& c : packageObject()->connections())
        if (c.name == k)
            return true;
    return false;
}

void clsTask::CreateTaskTrasformation()
{
    transfer::DataPumpTask t;
    t.name = QStringLiteral("Execute_Trasformation");
    packageObject()->addTask(t);
}

// Turns the wizard's settings and transformations into one pump task with one step and runs them.
// Nothing is caught here, so a failure reaches the caller as an exception. The task and step are
// not removed here either; the Remove methods do that.
int clsTask::CreateStepTaskTrasf()
{
    cQEVWizard& w = RequireWizard();
    const clsConnection& src = *w.Source();
    const clsConnection& dst = *w.Destination();
    transfer::DataPumpTask pump;
    pump.name = PumpTask;
    // A query is passed as SQL together with the table it reads, a plain table by name. The Excel
    // flag in the globals replaces the query text, but the table is still taken from TableName().
    if (src.TableType() == qevTypeQuery) {
        pump.sourceSql = globals().ExcelQueryFlag ? globals().ExcelQueryText : src.TableName();
        pump.sourceSqlTable = GetQueryTable(src.TableName());
    } else {
        pump.sourceObject = src.TableName();
    }
    // The writer quotes the table in the destination's own dialect.
    pump.destinationObject = dst.TableName();
    pump.exceptionFile = AddBackslash(w.LogFilePath()) + QStringLiteral("QEVWIZARD_ERROR.txt");
    pump.progressRowCount = 1000;
    pump.deleteDestinationRowsFirst = w.ReplaceDestinationRows();
    const clsTransformations& map = *w.Transformations();
    for (long i = 1; i <= map.Count(); ++i) {
        clsTransformation& t = *map.Item(qlonglong(i));
        transfer::Transformation x;
        x.name = t.Name;
        // Throws if the entry has no destination column; a copy needs a source column as well, a
        // constant does not.
        x.destinationColumn = t.DestinationFields->Item(qlonglong(1))->Name; // further columns are not used
        if (t.TransformationType == qevCopyColumn) {
            x.kind = transfer::Transformation::Copy;
            x.sourceColumn = t.SourceFields->Item(qlonglong(1))->Name;
        } else {
            x.kind = transfer::Transformation::Constant;
            x.constantValue = t.ConstantValue;
            // The script is written back to the wizard's own entry; the pump itself receives the
            // plain value.
            t.TransformationScript = ConstantScript(x.destinationColumn, t.ConstantValue);
        }
        pump.transformations << x;
    }
    transfer::Package* p = packageObject();
    p->addTask(pump);
    p->addStep(step(PumpStep, PumpTask));
    // Lives on the stack for the length of the run and holds a reference to this task, so the
    // package must not keep it afterwards.
    Relay relay(*this);
    runPackage(*p, relay);
    return 1;
}

// Runs one statement and returns 1, or -1 after showing the failure. Clean-up removes the first
// step and the first task, not those with the given names, so the package must hold no others when
// this is called.
int clsTask::runStatement(const QString& step, const QString& task, transfer::ExecuteSqlTask sql, bool dropConnections)
{
    transfer::Package* p = packageObject();
    int result = 1;
    try {
        sql.name = task;
        // The id that setMode gives a destination.
        sql.connection = 2;
        p->addTask(sql);
        // Spelled out in full because the parameter named step hides the helper function.
        p->addStep(transfer::Step{step, task, false, false, 0, QString()});
        // Without an event receiver, these statements send no progress signals.
        p->execute(nullptr);
    } catch (const platform::Error& e) {
        result = -1;
        ResetMousePointer();
        // The message is built here, while the failed step is still in the package.
        site().showMessage(PackageFailureText(e.number(), e.description()), vbExclamation, p->name());
    }
    // The step can be absent if adding the task has already thrown.
    if (!p->steps().isEmpty())
        p->removeStep(p->steps().first().name);
    if (!p->taskNames().isEmpty())
        p->removeTask(p->taskNames().first());
    if (dropConnections)
        RemoveConnections();
    return result;
}

// Also drops the connections, so they have to be added again before a transfer runs.
int clsTask::CreateTableCreationTask(const QString& strSQL, const datasource::TableDefinition& table)
{
    transfer::ExecuteSqlTask t;
    t.sql = strSQL;
    t.table = table;
    return runStatement(QStringLiteral("CreateTableStep"), QStringLiteral("CreateTableTask"), t, true);
}

// Keeps the connections, so a data pump can follow directly.
int clsTask::DeleteRowsTableCreationTask(const QString& table)
{
    transfer::ExecuteSqlTask t;
    t.deleteRowsOf = table;
    return runStatement(QStringLiteral("DeleteRowsStep"), QStringLiteral("DeleteRowsTask"), t, false);
}

} // namespace Dravello
