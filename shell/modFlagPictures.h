#pragma once
#include <QPixmap>

// The small flags beside the language buttons of the settings window.
namespace modFlagPictures {

// Language 1 Italian, 2 English, 3 French, 4 German, 5 Spanish; a null picture
// for any other.
QPixmap LanguageFlag(int language, const QSize& size = QSize(30, 20));

}
