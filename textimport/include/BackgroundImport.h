#pragma once
// The import without a window (Action = 1): ImportFile into TabImport with the
// layout of the saved layout SpecificationName (FlFxd when FileType is
// 1, else FlDlmtd) and the mapping the host put into InfoField.
//
//   BackgroundImport::run(LumendaState::instance(), SavedLayoutStore::shared());
//   // ImportResult: 1 when the run ended (rejected lines are in TabError, which
//   // is neither emptied nor counted), 2 when no saved layout has that name.
#include "ImportLayout.h"
#include "LumendaState.h"
#include "SavedLayoutStore.h"
#include "lumenda_export.h"

namespace BackgroundImport {

// ImportResult is 2 from the start, so a run that throws (platform::Error: the
// database, the file, a column limit that is no number) never leaves an old
// success behind; the tables are then as they were.
LUMENDA_EXPORT void run(LumendaState& state, SavedLayoutStore& store);

// The layouts of saved records; the list texts are read in all five languages.
LUMENDA_EXPORT ImportLayout layoutOf(const SavedDelimited& entry);
LUMENDA_EXPORT ImportLayout layoutOf(const SavedFixed& entry);

} // namespace BackgroundImport
