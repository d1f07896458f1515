#pragma once
// A package run that keeps the calling thread's event loop turning.
#include <transfer/Package.h>

namespace Dravello {

// Runs the package on a worker thread while the calling thread goes on with its event
// loop, so that a window on it repaints and answers its Cancel during a long copy. The
// package's start, progress, finish and cancel questions reach `events` on the calling
// thread in their order; the run waits for the answer to each cancel question (which
// follows every progress), so it never goes past a step whose handlers have not run.
// Its error notifications only count, and stay on the worker. Without an application
// object the package runs on the calling thread. Throws what the run or a handler threw.
void runPackage(transfer::Package& package, transfer::Events& events);

} // namespace Dravello
