/*
 * Holds one function pointer, so the shell can start the filters without linking to them.
 */
#include "modFilterLink.h"

namespace modFilterLink {
namespace {
InitFilterProc initFilterProc = nullptr;
}

void SetInitFilter(InitFilterProc proc)
{
    initFilterProc = proc;
}

void InitFilter(bool reload)
{
    if (initFilterProc)
        initFilterProc(reload);
}

} // namespace modFilterLink
