#pragma once
// The program's loaded windows.
//
// The registry is Qt's own list of windows: a loaded window is a widget whose
// objectName is its form name ("frmMain", "frmRegion" …) and that is either a
// window of the application (QApplication::topLevelWidgets, dialogs with an owner
// included) or the widget inside a subwindow of an MDI area of such a window.
// Every window sets its objectName to its form name in its constructor; a window
// is loaded from its construction until it is unloaded (closed and deleted).
// Widgets without an objectName (menus, tool tips, Qt's own popups) are no forms.
#include <QList>
#include <QString>

class QWidget;

namespace modFormUtility {

// The loaded windows, the main window's MDI children included.
QList<QWidget*> Forms();
// The loaded window with exactly that name (case-sensitive), or nullptr.
QWidget* FindForm(const QString& name);

// False for an empty name; else True when a loaded window has exactly that name.
bool IsFormLoaded(const QString& name);
// True when a loaded window has exactly that name and is visible.
bool IsFormVisible(const QString& name);

// Unloads one window: closes it (its close event may refuse) and deletes it, or
// its MDI subwindow with it. From the moment it is accepted the window no longer
// counts as loaded, even before Qt destroys it. False when the close was refused.
bool UnloadForm(QWidget* form);
// Unloads every loaded window whose name is neither "frmMain" nor keep; an empty
// keep unloads all but the main window. A refused close ends the loop silently.
void UnloadOtherForms(const QString& keep);

// Centres the window on its screen.
void CenterForm(QWidget* frm);

// Calls a public procedure by name (a Q_INVOKABLE member or slot without
// arguments, such as RefreshLanguage or NotifyFilterChanged) on every loaded
// window that has it, skipping those without it. Returns the number of calls.
int CallOnLoadedForms(const char* method);

} // namespace modFormUtility
