#pragma once
// The texts that Qt's own widgets show (the buttons of the message boxes, the
// file dialogs, the edit menus) follow the interface language.
namespace modQtTexts {

// Loads Qt's texts of the current interface language, and again at every change
// of the language.
void FollowInterfaceLanguage();

}
