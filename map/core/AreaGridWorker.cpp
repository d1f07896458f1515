/*
 * Runs database reads on a worker thread and carries their outcome back. A posted job checks its
 * ticket, opens the worker's connection, does its reading and hands the result or error to a
 * mailbox, which queues it on the receiver's thread. Cancelling rests on one shared counter: a
 * ticket counts as current while the counter still equals its number, and that is checked before
 * the job, inside SQLite and again on delivery.
 */
#include "AreaGridWorker.h"

#include "modLocalDb.h"
#include "modMain.h"

#include <sqlite3.h>

// m_thread is the last member declared, so the mutex, the queue and the stop flag exist before
// loop() touches them.
GridThreadQueue::GridThreadQueue() : m_thread([this] { loop(); }) {}

GridThreadQueue::~GridThreadQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void GridThreadQueue::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void GridThreadQueue::loop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs with the mutex released, so post() does not block behind a long job.
        job();
    }
}

// fetch_add returns the old count: from 0 the first ticket gets 1, and the second moves the
// counter to 2, which cancels ticket 1.
GridTicket GridTickets::next() { return GridTicket(m_counter, m_counter->fetch_add(1) + 1); }

void GridMailbox::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_receiver = nullptr;
}

void GridMailbox::deliver(std::function<void()> call)
{
    // Under the lock the receiver cannot go away before Qt has the call queued; a
    // call still queued when it goes is dropped with it.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, std::move(call), Qt::QueuedConnection);
}

localdb::Database& GridConnection::open(const GridTicket& ticket, const GridDatabase& database)
{
    // Must come before any statement runs: the handler on a connection that is already open would
    // still judge by the previous job's ticket and could interrupt this one.
    m_running = ticket;
    if (!m_db.isOpen() || m_db.path() != database.path) {
        localdb::OpenOptions options;
        options.readOnly = true;
        m_db.open(database.path, database.password, options);
        // The handler belongs to the SQLite handle, so each newly opened database needs it
        // registered again.
        sqlite3_progress_handler(m_db.handle(), 4000, &GridConnection::interrupted, this);
    }
    return m_db;
}

int GridConnection::interrupted(void* self)
{
    return static_cast<GridConnection*>(self)->m_running.cancelled() ? 1 : 0;
}

GridWorker::GridWorker(std::unique_ptr<GridJobQueue> queue, std::function<QString()> databasePath)
    : m_queue(std::move(queue)), m_path(std::move(databasePath))
{
}

GridDatabase GridWorker::database() const
{
    return {m_path ? m_path() : modMain::LocalDbPath, modLocalDb::LocalDbPassword()};
}

void GridWorker::report(const GridTicket& ticket, const std::shared_ptr<GridMailbox>& mailbox,
                        std::function<void(const platform::Error&)> failed, const platform::Error& error)
{
    if (ticket.cancelled()) {
        // An interrupted statement is no failure; it must not reach the next report.
        localdb::clearErrors();
        return;
    }
    mailbox->deliver([ticket, failed = std::move(failed), error] {
        if (!ticket.cancelled())
            failed(error);
    });
}

GridWorkers GridWorkers::threads()
{
    return {std::make_shared<GridWorker>(std::make_unique<GridThreadQueue>()),
            std::make_shared<GridWorker>(std::make_unique<GridThreadQueue>())};
}
