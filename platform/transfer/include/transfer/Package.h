#pragma once
// A small package engine: connections by id, tasks, and steps that run them in order.
//
//   transfer::Package p("Dravello");
//   p.addConnection({1, "src", sourceLocation});
//   p.addConnection({2, "dst", destinationLocation});
//   transfer::DataPumpTask pump;  pump.name = "Copy";  pump.sourceObject = "tCustomer";
//   pump.destinationObject = "tTarget";  pump.transformations = {...};
//   pump.exceptionFile = logPath;
//   p.addTask(pump);  p.addStep({"CopyStep", "Copy"});
//   p.execute(&events);             // throws platform::Error when a step fails
//
// The data pump writes the destination inside one transaction: a failed or cancelled run
// (or a killed process) leaves it as it was. Rows the destination refuses, or whose
// values do not convert, are not failures: they are counted, reported through
// Events::onError and written to the exception log, and the other rows are kept.
#include <datasource/DataSource.h>

#include <QList>
#include <QString>
#include <variant>

namespace transfer {

enum : long {
    ErrCancelled = 3059,      // "Operation canceled by user"
    ErrNoSuchConnection = 3265,
    ErrNoSuchColumn = 3265,
    ErrLogFile = 3043,
};

class Events {
public:
    virtual ~Events() = default;
    virtual void onStart(const QString& source) {}
    virtual void onProgress(const QString& source, const QString& description, long percent, long countLow,
                            long countHigh) {}
    virtual void onFinish(const QString& source) {}
    virtual void onQueryCancel(const QString& source, bool& cancel) {}
    virtual void onError(const QString& source, long code, const QString& errorSource, const QString& description) {}
};

struct Connection {
    int id = 0;
    QString name;
    datasource::Location location;
};

struct Transformation {
    enum Kind { Copy, Constant };
    Kind kind = Copy;
    QString name;
    QString sourceColumn;      // Copy only
    QString destinationColumn;
    QString constantValue;     // Constant only
};

struct DataPumpTask {
    QString name;
    int sourceConnection = 1;
    int destinationConnection = 2;
    QString sourceObject;      // a table, or empty when sourceSql is set
    QString sourceSql;         // one SELECT
    QString sourceSqlTable;    // the table the SELECT reads (for stores without SQL)
    QString destinationObject;
    QList<Transformation> transformations;
    QString exceptionFile;     // started afresh at each run, readable by its owner only
    QString exceptionColumnDelimiter = QStringLiteral("|");
    QString exceptionRowDelimiter = QStringLiteral("\r\n");
    qint64 progressRowCount = 1000;
    bool deleteDestinationRowsFirst = false; // in the same transaction as the copy
};

struct ExecuteSqlTask {
    QString name;
    int connection = 2;
    QString sql;                       // CREATE TABLE in the store's dialect
    datasource::TableDefinition table; // the same table, for stores not spoken to in SQL
    QString deleteRowsOf;              // set instead: empties that table
};

using Task = std::variant<DataPumpTask, ExecuteSqlTask>;

struct Step {
    QString name;
    QString taskName;
    // After a run:
    bool executed = false;
    bool failed = false;
    long errorNumber = 0;
    QString errorDescription;
};

struct RunStatistics {
    qint64 rowsRead = 0;
    qint64 rowsWritten = 0;
    qint64 rowsRejected = 0;
};

class Package {
public:
    explicit Package(QString name = QString()) : m_name(std::move(name)) {}

    QString name() const { return m_name; }
    void setName(const QString& n) { m_name = n; }

    void addConnection(const Connection& c);
    bool removeConnection(const QString& name);
    const QList<Connection>& connections() const { return m_connections; }

    void addTask(const Task& t);
    bool removeTask(const QString& name);
    QStringList taskNames() const;
    Task* task(const QString& name);

    void addStep(const Step& s);
    bool removeStep(const QString& name);
    const QList<Step>& steps() const { return m_steps; }

    // Runs every step in order; the first failure ends the run and is thrown after the
    // step has recorded it.
    void execute(Events* events = nullptr);
    const RunStatistics& lastRun() const { return m_stats; }

private:
    const Connection& connection(int id) const;
    void runPump(const DataPumpTask& t, const QString& stepName, Events* events);
    void runSql(const ExecuteSqlTask& t);

    QString m_name;
    QList<Connection> m_connections;
    QList<Task> m_tasks;
    QList<Step> m_steps;
    RunStatistics m_stats;
};

} // namespace transfer
