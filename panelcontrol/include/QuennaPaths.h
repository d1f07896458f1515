#pragma once
// File names as scripts, packs and hosts write them: Windows style, with
// backslashes and in any letter case. On Linux each folder of such a name is
// matched without regard to letter case within the folder before it.
#include "quenna32_export.h"

#include <QString>
#include <QStringList>

namespace QuennaPaths {

// The control's full-name rule: a name that is not absolute
// (no ":" and, on this system, no leading "/") gets BitmapPath + "\" in front
// when BitmapPath is set. The backslash stays in the text: properties show it.
QUENNA32_EXPORT bool isAbsolute(const QString& name);
QUENNA32_EXPORT QString fullName(const QString& bitmapPath, const QString& name);

// Backslashes become slashes; then every part of the path that does not exist
// as written is looked up in its folder without regard to letter case (an exact
// match wins). Parts that cannot be found are kept as written.
QUENNA32_EXPORT QString resolve(const QString& path);

// A regular file (not a folder, device or pipe) under that name.
QUENNA32_EXPORT bool fileExists(const QString& path);

// The part after the last backslash or slash.
QUENNA32_EXPORT QString fileNameOf(const QString& path);

// Whether a file may be written at path (already resolved): its folder, with
// links followed, lies inside one of folders, and an existing file of that
// name is a regular file that is not a link leading elsewhere.
QUENNA32_EXPORT bool isWriteAllowed(const QString& resolvedPath, const QStringList& folders);

} // namespace QuennaPaths
