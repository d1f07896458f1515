#pragma once
// The pictures of the preview's toolbar buttons that Qt's style lacks, drawn at any
// size; the desktop's icon theme wins where it has one.
#include <QIcon>

namespace PreviewIcons {

enum class Picture { Print, PageSetup, MapPicture };

QIcon Icon(Picture picture);

}
