#pragma once
// The filter groups of the current country: one clsGroup per row of tGroup.
#include "clsGroup.h"

namespace modGroups {

// The groups, keyed by group code; replaced by every LoadGroups.
extern clsGroups gColGroups;

// Rebuilds gColGroups from tGroup of the local database.
void LoadGroups();

} // namespace modGroups
