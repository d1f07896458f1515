#pragma once
#include <QIcon>
#include <QPixmap>

// Pictures of the resources for windows that show them when they exist.
namespace modPictures {

// The bitmap of that id, or a null picture when the resources have none.
QPixmap BitmapOrNone(int id);
// The program's logo (bitmap 4).
QPixmap ProgramLogo();
// The icon of the program's windows: the logo's map pin.
QIcon ProgramIcon();

}
