#pragma once
// The script writer: the model of forms, buttons, sub-buttons,
// objects and groups as a script in the canonical form that LoadScript reads
// back into the same model. Properties, wallpaper, drawings, timers and
// animations are not written.
//
// Canonical form, for form n with name F:
//   '----------------------------------------------------------------------
//   StartForm "F"
//
//       AddButton "name;parent;reference", "type, bitmap, x, y, ..."
//       SetButtonStatusbar "", "text"          (and the other Set lines)
//
//           AddButton ...                      (sub-buttons, 4 blanks deeper)
//
//       AddObject "prefix;parent", "script.qns, x, y"
//
//   EndForm
//
//       SetButtonGroup "a;b;c"
//   '----------------------------------------------------------------------
//
// LoadScript reads lines of at most 511 characters; a longer line (a long
// polygon list, say) would be read back in pieces, so such lines are named in
// longLines when asked for.
#include "QuennaModel.h"
#include "quenna32_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace QuennaScriptWriter {

// The script with "\n" line ends.
QUENNA32_EXPORT QString toText(const QuennaModel& model, QStringList* longLines = nullptr);
// The file's bytes: UTF-8 with carriage return and line feed at line ends, as
// the original wrote in text mode.
QUENNA32_EXPORT QByteArray toFileBytes(const QuennaModel& model, QStringList* longLines = nullptr);
// Writes the file (replacing it only when complete). False with the reason.
QUENNA32_EXPORT bool save(const QuennaModel& model, const QString& path, QString* error = nullptr,
                          QStringList* longLines = nullptr);

} // namespace QuennaScriptWriter
