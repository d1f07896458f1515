#pragma once
// File test.
#include <QString>

namespace modFile {

// True when path names a file that can be opened for reading. One trailing
// separator ("/" or "\") is removed first, so a folder written with its trailing
// separator is False, like a folder without it, a missing file and a file that
// cannot be opened.
bool FileExists(const QString& path);

} // namespace modFile
