#pragma once
#include <platform/Error.h>

#include <functional>

// The number of the platform::Error the call throws; 0 when it throws none.
inline long errorNumber(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}
