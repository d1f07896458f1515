#pragma once
// The wizard road (ImportAllSystems): the data-transfer wizard copies whatever
// source the user picks into the staging table; the staged rows then go the way
// StagedImport gives.
#include "ImportSite.h"
#include "TransferWizard.h"

namespace WizardRoad {

// Texts of this road.
enum : int { TextAborted = 966 };

// One press of an import button. A wizard that completed no transfer ends the run
// with text 966; failures with their description in a critical message box.
void ImportAllSystems(TransferWizard& wizard, int index, ImportSite& site);

} // namespace WizardRoad
