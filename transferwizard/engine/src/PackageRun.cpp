#include "PackageRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <exception>
#include <thread>

namespace Dravello {
namespace {

// The package's events as seen from the worker, handed to the calling thread. Start,
// progress and finish are posted without waiting: each progress is followed at once by
// a cancel question, which waits for its answer, so the handlers of a step have all run
// before the run goes past it. What a handler threw is thrown again into the run.
class ToCaller : public transfer::Events {
public:
    ToCaller(QObject& caller, transfer::Events& events) : m_caller(caller), m_events(events) {}

    void onStart(const QString& s) override
    {
        post([this, s] { m_events.onStart(s); });
    }
    void onProgress(const QString& s, const QString& d, long p, long lo, long hi) override
    {
        post([this, s, d, p, lo, hi] { m_events.onProgress(s, d, p, lo, hi); });
    }
    void onFinish(const QString& s) override
    {
        post([this, s] { m_events.onFinish(s); });
    }
    void onQueryCancel(const QString& s, bool& cancel) override
    {
        QMetaObject::invokeMethod(&m_caller, [&] { handle([&] { m_events.onQueryCancel(s, cancel); }); },
                                  Qt::BlockingQueuedConnection);
        rethrow();
    }
    void onError(const QString& s, long code, const QString& source, const QString& description) override
    {
        m_events.onError(s, code, source, description);
    }
    // On the worker after a blocking question, or on the calling thread after the run.
    void rethrow()
    {
        if (m_thrown)
            std::rethrow_exception(std::exchange(m_thrown, nullptr));
    }

private:
    template <class F>
    void post(F handler)
    {
        QMetaObject::invokeMethod(&m_caller, [this, handler] { handle(handler); }, Qt::QueuedConnection);
    }
    template <class F>
    void handle(const F& handler)
    {
        if (m_thrown)
            return; // the run is already ending
        try {
            handler();
        } catch (...) {
            m_thrown = std::current_exception();
        }
    }

    QObject& m_caller;
    transfer::Events& m_events;
    std::exception_ptr m_thrown;
};

} // namespace

void runPackage(transfer::Package& package, transfer::Events& events)
{
    if (!QCoreApplication::instance()) {
        package.execute(&events);
        return;
    }
    QEventLoop loop;
    QObject caller;
    ToCaller relay(caller, events);
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            package.execute(&relay);
        } catch (...) {
            failure = std::current_exception();
        }
        // After the events posted before it: they are all handled when the loop ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    relay.rethrow();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Dravello
