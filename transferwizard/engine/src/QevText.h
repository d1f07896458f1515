#pragma once
// Texts and reports of the library: the two-language string table, "^" placeholders,
// message boxes through the site, and the one report of unexpected errors.
#include <QString>
#include <QVariantList>
#include <exception>

namespace Dravello {

QString GetText(long baseId);
QString FormatText(long baseId, const QVariantList& parameters);
// Every message first resets the mouse pointer (an hourglass would stay over the box).
int ShowMessage(const QString& prompt, int buttonsAndIcon, const QString& title = QString());
void SetHourglass();
void ResetMousePointer();
// The report of an unexpected error: number, source, procedure and module.
void ShowErrorMessage(const QString& module, const QString& procedure, const std::exception& error);
QString BuildErrorText(const QString& module, const QString& procedure, long number, const QString& source,
                       const QString& description);
// Opens a file with its associated program; a failure is shown ("File not found." ...).
void OpenWithShell(const QString& file);
QString AppNameOrDefault();

} // namespace Dravello
