#pragma once
// The program's message box: the sink of modStandard's messages while a screen
// is there to show it.
#include <QString>

namespace modMessageBox {

// A modal message box over the main window with the style's icon and buttons;
// the button pressed (vbOK …). Without a screen (offscreen, minimal) nobody could
// answer: modStandard::AnswerWithoutScreen.
int Show(const QString& text, int style, const QString& title);
// Makes Show the sink of every message (the program's start-up).
void Install();

} // namespace modMessageBox
