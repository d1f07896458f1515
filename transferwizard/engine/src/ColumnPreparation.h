#pragma once
// The columns of a destination table to be created, prepared from the source's.
#include "clsConnection.h"

namespace Dravello {

// Fills NewTableColumns from the source's columns (in the destination's types), names
// the table when it has no name yet and sets NewTableNameExists; false when the source's
// columns cannot be read.
bool ProcessCreate(clsConnection& S, clsConnection& D);

} // namespace Dravello
