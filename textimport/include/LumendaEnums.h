#pragma once
// The enumerations of the control's interface, with the values hosts pass.
namespace Lumenda {

enum eAction { aShowInterface = 0, aBackground = 1 };
enum eFileType { fDelimited = 0, fFixedWidth = 1 };
enum eLanguage { lItalian = 1, lEnglish = 2, lFrench = 3, lGerman = 4, lSpanish = 5 };
// SError: imported, and the rejected lines are in TabError.
enum eResult { Success = 1, Failure = 2, SError = 3, Abort = 4 };

} // namespace Lumenda
