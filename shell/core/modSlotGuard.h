#pragma once
// Event handlers run their work through Reported, so that no exception leaves a
// Qt slot: a failure is reported the way the program reports database errors.
#include "modStandard.h"
#include "modWinUtil.h"

#include <exception>
#include <utility>

namespace modSlotGuard {

template <class Work>
void Reported(Work&& work)
{
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& e) {
        modWinUtil::ResetPointer();
        modStandard::ShowErrors(true, e);
    }
}

}
