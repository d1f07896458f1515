#pragma once
#include <QIcon>

// The pictures of the main window's toolbar buttons, drawn at any size.
namespace modToolbarIcons {

enum class Picture { Map, Statistics, Reports, Filter, Import, Exit };

QIcon ToolbarIcon(Picture picture);

}
