#pragma once
// The error trap of the window's handlers: an unexpected error is reported with the
// module and procedure it happened in, and the handler ends.
#include "QevText.h"

#include <exception>

namespace Dravello {

template <class F>
bool trapped(const char* module, const char* procedure, F&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QLatin1String(module), QLatin1String(procedure), e);
        return false;
    }
}

} // namespace Dravello
