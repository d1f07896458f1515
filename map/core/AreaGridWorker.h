#pragma once
// Where the grid under the map reads the local database: off the window's thread,
// so that a tab of half a million rows never freezes the window.
//
//   auto rows = std::make_shared<GridWorker>(std::make_unique<GridThreadQueue>());
//   GridTickets tickets;                         // one per thing that is loaded
//   const GridTicket t = tickets.next();         // cancels what the last one runs
//   rows->run<int>(t, mailbox,
//       [sql](localdb::Database& db) { return db.value(sql).toInt(); },   // worker thread
//       [](int n) { ... },                        // back on the receiver's thread
//       [](const platform::Error& e) { ... });
//
// Each worker is one queue of jobs with a read-only connection of its own. A job
// whose ticket was cancelled before it starts does not run, and one cancelled while
// it runs is interrupted by SQLite within a few thousand steps; neither reports
// anything. Results reach the receiver as queued calls through its mailbox, which
// the receiver closes when it goes, so a late result is simply dropped. Tests give
// the worker a queue that they run by hand and deliver the calls by running the
// event loop, so nothing waits on the clock.
#include <localdb/Database.h>
#include <platform/Error.h>

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Runs jobs in the order they are posted.
class GridJobQueue {
public:
    virtual ~GridJobQueue() = default;
    virtual void post(std::function<void()> job) = 0;
};

// One thread of its own. The destructor waits for the job that runs (cancel it
// first) and drops those that wait.
class GridThreadQueue final : public GridJobQueue {
public:
    GridThreadQueue();
    ~GridThreadQueue() override;
    void post(std::function<void()> job) override;

private:
    void loop();
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

// Whether a piece of work is still wanted: it is until its source hands out the
// next ticket or cancels.
class GridTicket {
public:
    GridTicket() = default;
    bool cancelled() const { return !m_current || m_current->load() != m_id; }

private:
    friend class GridTickets;
    GridTicket(std::shared_ptr<const std::atomic<quint64>> current, quint64 id)
        : m_current(std::move(current)), m_id(id) {}
    std::shared_ptr<const std::atomic<quint64>> m_current;
    quint64 m_id = 0;
};

class GridTickets {
public:
    // A new ticket; every earlier one is cancelled.
    GridTicket next();
    void cancel() { m_counter->fetch_add(1); }

private:
    std::shared_ptr<std::atomic<quint64>> m_counter = std::make_shared<std::atomic<quint64>>(0);
};

// The receiver's end of the results: calls posted to it run on its thread while it
// is open; closing it (the receiver's destructor) drops the late ones.
class GridMailbox {
public:
    explicit GridMailbox(QObject* receiver) : m_receiver(receiver) {}
    void close();
    void deliver(std::function<void()> call);

private:
    std::mutex m_mutex;
    QObject* m_receiver;
};

// Which database a job reads, taken on the poster's thread (the program's globals
// are the window thread's).
struct GridDatabase {
    QString path;
    QString password;
};

// The connection of one worker, opened read-only on the worker's thread when a job
// first needs it (and again when the job names another database).
class GridConnection {
public:
    // For the job of ticket: the open connection, which SQLite interrupts as soon as
    // the ticket is cancelled.
    localdb::Database& open(const GridTicket& ticket, const GridDatabase& database);

private:
    static int interrupted(void* self);
    localdb::Database m_db;
    GridTicket m_running;
};

class GridWorker {
public:
    // Reads the program's local database (modMain::LocalDbPath) unless told otherwise.
    explicit GridWorker(std::unique_ptr<GridJobQueue> queue, std::function<QString()> databasePath = {});

    // Runs work on the worker; its result goes to done, its failure to failed, both
    // on the mailbox's receiver, unless the ticket was cancelled by then.
    template <class Result>
    void run(const GridTicket& ticket, const std::shared_ptr<GridMailbox>& mailbox,
             std::function<Result(localdb::Database&)> work, std::function<void(Result)> done,
             std::function<void(const platform::Error&)> failed)
    {
        m_queue->post([ticket, mailbox, connection = m_connection, database = database(), work = std::move(work),
                       done = std::move(done), failed = std::move(failed)]() mutable {
            if (ticket.cancelled())
                return;
            try {
                Result result = work(connection->open(ticket, database));
                mailbox->deliver([ticket, done = std::move(done), result = std::move(result)]() mutable {
                    if (!ticket.cancelled())
                        done(std::move(result));
                });
            } catch (const platform::Error& e) {
                report(ticket, mailbox, std::move(failed), e);
            } catch (const std::exception& e) {
                report(ticket, mailbox, std::move(failed), platform::Error(51, QString::fromLocal8Bit(e.what())));
            }
        });
    }

    // Posts work that needs no answer (releasing a cursor on the worker's thread).
    void post(std::function<void()> job) { m_queue->post(std::move(job)); }

private:
    GridDatabase database() const;
    static void report(const GridTicket& ticket, const std::shared_ptr<GridMailbox>& mailbox,
                       std::function<void(const platform::Error&)> failed, const platform::Error& error);

    std::unique_ptr<GridJobQueue> m_queue;
    std::function<QString()> m_path;
    std::shared_ptr<GridConnection> m_connection = std::make_shared<GridConnection>();
};

// The two workers of a grid: one reads the tabs' rows, the other counts them and
// adds up the totals, so that a long count never holds up the next page.
struct GridWorkers {
    std::shared_ptr<GridWorker> rows;
    std::shared_ptr<GridWorker> figures;
    // Each with a thread of its own.
    static GridWorkers threads();
};
