// A copy of the program as far as the program folder's lock goes, for the tests
// that start two of them: takes the lock of the folder given (waiting the given
// milliseconds for an answer), prints the outcome and, while it is the first,
// prints "activated" at every request of a later start.
#include "ProgramInstanceLock.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {
void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    ProgramInstanceLock lock(args.value(1));
    try {
        switch (lock.acquire(args.value(2, QStringLiteral("5000")).toInt())) {
        case ProgramInstanceLock::Outcome::First:
            QObject::connect(&lock, &ProgramInstanceLock::activationRequested, [] { say("activated"); });
            say("first");
            return QCoreApplication::exec();
        case ProgramInstanceLock::Outcome::HandedOver:
            say("handed over");
            return 0;
        case ProgramInstanceLock::Outcome::NotReachable:
            say("not reachable");
            return 2;
        }
    } catch (const std::exception& e) {
        say(e.what());
    }
    return 3;
}
