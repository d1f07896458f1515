// The data pump: reads the source, converts each row for the destination's columns and
// writes it, all inside one transaction of the destination.
#include "transfer/Package.h"
#include "transfer/ValueConversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace transfer {
namespace {

// Case is ignored and the first match wins; -1 means there is no such column, which the callers
// turn into an error.
int columnIndex(const QList<datasource::ColumnInfo>& cols, const QString& name)
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The exception log: one line per refused row, its number, why, then its values.
class ExceptionLog {
public:
    ExceptionLog(const DataPumpTask& t) : m_columnDelimiter(t.exceptionColumnDelimiter), m_rowDelimiter(t.exceptionRowDelimiter)
    {
        // Without a file name m_file is never opened, and write then returns at once, so callers
        // need not ask whether a log is wanted.
        if (t.exceptionFile.isEmpty())
            return;
        m_file.setFileName(t.exceptionFile);
        QDir().mkpath(QFileInfo(t.exceptionFile).absolutePath());
        // Started afresh at each run, and readable by its owner only: it holds customer data.
        m_file.remove();
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw platform::Error(ErrLogFile, QStringLiteral("The exception log '%1' cannot be written.").arg(t.exceptionFile),
                                  QStringLiteral("DataPump"));
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void write(qint64 rowNumber, const QVariantList& row, const QString& why)
    {
        if (!m_file.isOpen())
            return;
        // Newlines in the reason become blanks so that a message of several lines does not break
        // up its record.
        QStringList fields{QString::number(rowNumber), QString(why).replace(QLatin1Char('\n'), QLatin1Char(' '))};
        for (const QVariant& v : row)
            fields << v.toString();
        m_file.write((fields.join(m_columnDelimiter) + m_rowDelimiter).toUtf8());
    }

private:
    QFile m_file;
    QString m_columnDelimiter, m_rowDelimiter;
};

// Each transformation: where its value comes from and which destination column it feeds.
struct Plan {
    // Stays -1 for a constant; the worker takes any index from 0 up as a column of the source row
    // and otherwise uses constant.
    int sourceIndex = -1;
    QVariant constant;
    datasource::ColumnInfo column;
};

// One source row on its way: converted for the destination, or refused with why.
struct FedRow {
    qint64 number = 0;
    QVariantList row;                     // converted; empty when refused
    QVariantList source;                  // the row as read, when refused
    std::optional<platform::Error> error; // the conversion's refusal
};

// Reads and converts the source's rows on a worker thread while the caller's thread
// writes the rows before them: reading and writing overlap, and every event of the run
// stays on the caller's thread.
class RowFeed {
public:
    using Batch = std::vector<FedRow>;

    // Holds references to both arguments, so they must outlive the feed. From here on the worker
    // uses the reader, and the caller's thread must leave it alone.
    RowFeed(datasource::RowReader& reader, const QList<Plan>& plan) : m_reader(reader), m_plan(plan)
    {
        m_worker = std::thread([this] { produce(); });
    }
    ~RowFeed()
    {
        {
            // Set under the lock so that a worker about to wait in push cannot miss it. The flag
            // is looked at in push alone, so the join can last until the current batch is full or
            // the source ends.
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        // A thread still joinable when destroyed would end the program, and the worker uses
        // members that are about to go.
        m_worker.join();
    }
    RowFeed(const RowFeed&) = delete;
    RowFeed& operator=(const RowFeed&) = delete;

    // The next batch in read order; false at the end. A failure of the reader is thrown here.
    bool next(Batch& batch)
    {
        std::unique_lock lock(m_mutex);
        // Both sides share this condition variable, so each wait tests its own condition again
        // after waking.
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_done; });
        // Tested before the queue: a failed read throws even when good batches are still waiting,
        // and those are dropped.
        if (m_failure)
            std::rethrow_exception(m_failure);
        if (m_queue.empty())
            return false;
        // The rows written before go back to the worker, which made them and frees them.
        if (!batch.empty())
            m_written.push_back(std::move(batch));
        batch = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        m_changed.notify_all();
        return true;
    }

private:
    static constexpr size_t BatchRows = 1024;
    // Bounds the memory when the destination is slower than the source: at most 4 × 1024 = 4096
    // rows wait in the queue, besides the batches being filled, written or handed back.
    static constexpr size_t QueuedBatches = 4;

    bool push(Batch& batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.size() < QueuedBatches || m_stop; });
        // The feed is being destroyed: the batch is given up and produce returns.
        if (m_stop)
            return false;
        m_queue.push_back(std::move(batch));
        std::deque<Batch> written;
        // The swap takes the written batches under the lock, but they are freed after it is
        // released, so the writing side does not wait while many rows are destroyed.
        written.swap(m_written);
        lock.unlock();
        m_changed.notify_all();
        written.clear();
        // The old vector was moved into the queue, so a new one with its full room starts the next
        // batch.
        batch = Batch();
        batch.reserve(BatchRows);
        return true;
    }

    void produce()
    {
        try {
            Batch batch;
            batch.reserve(BatchRows);
            QVariantList in;
            qint64 n = 0;
            while (m_reader.next(in)) {
                FedRow r;
                // Numbers start at 1 and count refused rows too, so they match the row's place in
                // the source.
                r.number = ++n;
                try {
                    r.row.resize(m_plan.size());
                    for (qsizetype i = 0; i < m_plan.size(); ++i)
                        r.row[i] = convertForColumn(m_plan[i].sourceIndex >= 0 ? in.value(m_plan[i].sourceIndex) : m_plan[i].constant,
                                                    m_plan[i].column);
                } catch (const platform::Error& e) {
                    // A value that does not convert costs one row. Other errors go to the outer
                    // handler and end the run.
                    if (e.number() != ErrConversion)
                        throw;
                    // Columns before the failing one were already converted; they are dropped so
                    // that no half-finished row travels on.
                    r.row.clear();
                    r.source = in;
                    r.error = e;
                }
                batch.push_back(std::move(r));
                if (batch.size() >= BatchRows && !push(batch))
                    return;
            }
            // The rest that did not fill a batch: 2500 rows go out as 1024, 1024 and 452.
            if (!batch.empty() && !push(batch))
                return;
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is kept here
            // for next to throw on the caller's thread.
            std::lock_guard lock(m_mutex);
            m_failure = std::current_exception();
        }
        {
            std::lock_guard lock(m_mutex);
            // Set after a failure as well, or next could wait for ever on an empty queue.
            m_done = true;
        }
        m_changed.notify_all();
    }

    datasource::RowReader& m_reader;
    const QList<Plan>& m_plan;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    std::deque<Batch> m_written;
    bool m_stop = false;
    bool m_done = false;
    std::exception_ptr m_failure;
    // Declared last, and started in the constructor's body, so that the state it shares exists
    // before it runs.
    std::thread m_worker;
};

} // namespace

void Package::runPump(const DataPumpTask& t, const QString& stepName, Events* events)
{
    auto source = datasource::open(connection(t.sourceConnection).location);
    auto destination = datasource::open(connection(t.destinationConnection).location);
    std::unique_ptr<datasource::RowReader> reader =
        t.sourceSql.isEmpty() ? source->readTable(t.sourceObject) : source->readQuery(t.sourceSql, t.sourceSqlTable);
    const QList<datasource::ColumnInfo> destinationColumns = destination->columns(t.destinationObject);

    // The columns are resolved before the log is opened and the transaction begins, so a wrong
    // name changes neither the old log nor the destination.
    QList<Plan> plan;
    QStringList targetNames;
    for (const Transformation& x : t.transformations) {
        Plan p;
        const int d = columnIndex(destinationColumns, x.destinationColumn);
        if (d < 0)
            throw platform::Error(ErrNoSuchColumn, QStringLiteral("The destination has no column '%1'.").arg(x.destinationColumn),
                                  QStringLiteral("DataPump"));
        p.column = destinationColumns[d];
        if (x.kind == Transformation::Copy) {
            p.sourceIndex = columnIndex(reader->columns(), x.sourceColumn);
            if (p.sourceIndex < 0)
                throw platform::Error(ErrNoSuchColumn, QStringLiteral("The source has no column '%1'.").arg(x.sourceColumn),
                                      QStringLiteral("DataPump"));
        } else {
            p.constant = x.constantValue;
        }
        plan << p;
        // Same order as plan, and so as the values in each converted row: the writer gets these
        // names here and later rows matched to them by position.
        targetNames << p.column.name;
    }

    ExceptionLog log(t);
    // Used for rows that failed conversion and also handed to the writer for those it refuses. It
    // undoes the count made ahead of the write: ten rows with two refused add 10 to rowsWritten
    // and take 2 back, leaving 8.
    auto reject = [&](qint64 rowNumber, const QVariantList& row, const platform::Error& why) {
        ++m_stats.rowsRejected;
        --m_stats.rowsWritten;
        log.write(rowNumber, row, why.description());
        if (events)
            events->onError(stepName, why.number(), why.source(), why.description());
    };

    destination->begin();
    try {
        // Inside the transaction, so that a later failure brings the deleted rows back.
        if (t.deleteDestinationRowsFirst)
            destination->deleteAllRows(t.destinationObject);
        auto writer = destination->writer(t.destinationObject, targetNames, reject);
        if (events)
            events->onStart(stepName);
        auto progress = [&] {
            if (!events)
                return;
            const qint64 n = m_stats.rowsRead;
            // The count is passed as low and high 32 bits: 5,000,000,000 rows give 705,032,704 and
            // 1.
            events->onProgress(stepName, QStringLiteral("%1 rows").arg(n), 0, long(n & 0xffffffff), long(n >> 32));
            bool cancel = false;
            events->onQueryCancel(stepName, cancel);
            // Cancelling is an exception like any other here and leads to the same rollback.
            if (cancel)
                throw platform::Error(ErrCancelled, QStringLiteral("The transfer was cancelled."), QStringLiteral("DataPump"));
        };
        // Lives inside the try block, so on an error its destructor stops and joins the worker
        // before the handler rolls back.
        RowFeed feed(*reader, plan);
        RowFeed::Batch batch;
        while (feed.next(batch)) {
            for (FedRow& r : batch) {
                m_stats.rowsRead = r.number;
                ++m_stats.rowsWritten; // reject() takes it back
                if (r.error)
                    reject(r.number, r.source, *r.error);
                else
                    writer->write(r.row, r.number);
                // The first test also keeps a count of 0 from being a divisor. With 1000, progress
                // comes after rows 1000, 2000 and so on, refused rows included.
                if (t.progressRowCount > 0 && r.number % t.progressRowCount == 0)
                    progress();
            }
        }
        // The order matters: the writer is flushed before the commit, and the last progress call
        // lies between them, so even a run without a progress count reports once and can still be
        // cancelled as a whole.
        writer->flush();
        progress();
        destination->commit();
    } catch (...) {
        // An error from the rollback itself is swallowed so that the caller gets the one that
        // caused it.
        try {
            destination->rollback();
        } catch (...) {
        }
        throw;
    }
    // Reached after a commit alone; a failed run leaves by the exception and sends no finish
    // event.
    if (events)
        events->onFinish(stepName);
}

} // namespace transfer
