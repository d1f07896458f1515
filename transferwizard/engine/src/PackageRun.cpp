#include "PackageRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <exception>
#include <thread>

namespace Dravello {
namespace {

// The package's events as seen from the worker: handed to the calling thread, and what
// a handler there threw is thrown again into the run.
class ToCaller : public transfer::Events {
public:
    ToCaller(QObject& caller, transfer::Events& events) : m_caller(caller), m_events(events) {}

    void onStart(const QString& s) override
    {
        call([&] { m_events.onStart(s); });
    }
    void onProgress(const QString& s, const QString& d, long p, long lo, long hi) override
    {
        call([&] { m_events.onProgress(s, d, p, lo, hi); });
    }
    void onFinish(const QString& s) override
    {
        call([&] { m_events.onFinish(s); });
    }
    void onQueryCancel(const QString& s, bool& cancel) override
    {
        call([&] { m_events.onQueryCancel(s, cancel); });
    }
    void onError(const QString& s, long code, const QString& source, const QString& description) override
    {
        m_events.onError(s, code, source, description);
    }

private:
    template <class F>
    void call(F handler)
    {
        std::exception_ptr thrown;
        QMetaObject::invokeMethod(
            &m_caller,
            [&] {
                try {
                    handler();
                } catch (...) {
                    thrown = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (thrown)
            std::rethrow_exception(thrown);
    }

    QObject& m_caller;
    transfer::Events& m_events;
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
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Dravello
