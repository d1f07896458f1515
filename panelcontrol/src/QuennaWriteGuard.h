#pragma once
// What the control's own writers (SaveButtons, SaveBitmap) may write: only into
// the folders the host names, only files of the type they write, and never over
// a file of another type, judged by its content and not only by its name.
#include <QString>
#include <QStringList>

namespace QuennaWriteGuard {

enum class Kind { Script, Bitmap };

// The text ReportError gives when a file of kind may not be written at
// resolvedPath, or an empty text when it may. The file name is appended by the
// caller.
QString refusal(const QString& resolvedPath, const QStringList& folders, Kind kind);

} // namespace QuennaWriteGuard
