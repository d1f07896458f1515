#pragma once
#include <QString>

// Settings fixed when the program is built.
namespace modEdition {

// Chooses what the Import Data button opens and which help files belong to the
// build (0, 1, 3, 4 file import; 2 server refresh).
int EditionNumber();
// Tests choose an edition without a second build; -1 goes back to the build setting.
void OverrideEditionNumber(int edition);
// The window the Import Data button opens in that edition ("" for none).
QString ImportWindowName(int edition);

// Whether the main window shows the logo beside its caption line.
bool ShowTitleLogo();

// The maker's addresses shown by the start-up information window and the about box.
const char* MakerName();
const char* SupportEmail();
const char* WebSite();

}
