/*
 * Keeps a package's connections, tasks and steps in lists and runs the steps in the order they
 * were added. A step holds just a task's name, which is looked up when the step's turn comes, and
 * a task in turn names its connections by id, resolved when its store is opened. Each run clears
 * the results of the run before; callers read the outcome from the steps and the statistics.
 */
#include "transfer/Package.h"

namespace transfer {
namespace {

const QString& taskName(const Task& t)
{
    return std::visit([](const auto& x) -> const QString& { return x.name; }, t);
}

} // namespace

void Package::addConnection(const Connection& c) { m_connections << c; }

bool Package::removeConnection(const QString& name)
{
    for (qsizetype i = 0; i < m_connections.size(); ++i)
        if (m_connections[i].name == name) {
            m_connections.removeAt(i);
            return true;
        }
    return false;
}

void Package::addTask(const Task& t) { m_tasks << t; }

bool Package::removeTask(const QString& name)
{
    for (qsizetype i = 0; i < m_tasks.size(); ++i)
        if (taskName(m_tasks[i]) == name) {
            m_tasks.removeAt(i);
            return true;
        }
    return false;
}

QStringList Package::taskNames() const
{
    QStringList out;
    for (const Task& t : m_tasks)
        out << taskName(t);
    return out;
}

// The pointer leads into the package's own list, so adding or removing a task can make it invalid.
// Where names repeat, the first task added wins.
Task* Package::task(const QString& name)
{
    for (Task& t : m_tasks)
        if (taskName(t) == name)
            return &t;
    return nullptr;
}

void Package::addStep(const Step& s) { m_steps << s; }

bool Package::removeStep(const QString& name)
{
    for (qsizetype i = 0; i < m_steps.size(); ++i)
        if (m_steps[i].name == name) {
            m_steps.removeAt(i);
            return true;
        }
    return false;
}

const Connection& Package::connection(int id) const
{
    for (const Connection& c : m_connections)
        if (c.id == id)
            return c;
    throw platform::Error(ErrNoSuchConnection, QStringLiteral("The package has no connection %1.").arg(id),
                          QStringLiteral("Package"));
}

void Package::execute(Events* events)
{
    // All steps are cleared before the first one runs: when a failure ends the run, the later
    // steps then show as not executed instead of keeping old results.
    m_stats = {};
    for (Step& s : m_steps) {
        s.executed = s.failed = false;
        s.errorNumber = 0;
        s.errorDescription.clear();
    }
    for (Step& s : m_steps) {
        Task* t = task(s.taskName);
        try {
            if (!t)
                throw platform::Error(ErrNoSuchConnection, QStringLiteral("The step %1 has no task.").arg(s.name),
                                      QStringLiteral("Package"));
            if (auto* pump = std::get_if<DataPumpTask>(t))
                runPump(*pump, s.name, events);
            else
                runSql(std::get<ExecuteSqlTask>(*t));
            s.executed = true;
        } catch (const platform::Error& e) {
            s.executed = s.failed = true;
            s.errorNumber = e.number();
            s.errorDescription = e.description();
            throw;
        }
    }
}

void Package::runSql(const ExecuteSqlTask& t)
{
    auto store = datasource::open(connection(t.connection).location);
    // A table name in deleteRowsOf takes precedence, and sql and table are then ignored.
    if (!t.deleteRowsOf.isEmpty())
        store->deleteAllRows(t.deleteRowsOf);
    else
        store->createTable(t.sql, t.table);
}

} // namespace transfer
