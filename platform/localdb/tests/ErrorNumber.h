#pragma once
#include <platform/Error.h>

#include <functional>

// The number of the platform error that f throws, 0 when it throws none.
inline long errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}
