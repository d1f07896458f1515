#pragma once
// The help pages: one HTML help per language under the program folder's
// HELPFILE/, opened at its start page in the desktop's browser.
#include <QString>

class QWidget;

namespace modContextSensitiveHelp {

// 1 "IT", 3 "FR", any other "UK".
QString HelpLanguageCode(long language);
// The start page of the help of this edition and the current language:
// AppPath/HELPFILE/Orvalis_<code>/index.html ("OrvalisTech_" for editions 3
// and 4); empty for an edition without help.
QString GetHelpFilePath(int edition);
QString GetHelpFilePath();
// Opens the help; a missing help file is reported in the user's language.
void ShowHelp(QWidget* form);

}
