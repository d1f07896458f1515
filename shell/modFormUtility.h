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

#include <functional>

class QDialog;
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

// The window that a window opened now belongs to: the modal window in front, else
// the active window, else the shown main window; nullptr when there is none.
QWidget* OpenerOf(const QWidget* opened);
// Makes owner the window system's owner of a top-level window (its transient
// parent), so that the window stays in front of its owner. The owner does not own
// the object: a window that lives longer than its opener (the filter window)
// outlives it. A window with a parent widget keeps that parent as its owner.
void SetOwner(QWidget* window, QWidget* owner);
// Runs a modal showing of the window in front of the window that opens it (run
// shows it and returns once it is closed), then gives that window the focus back.
void RunOwned(QWidget* window, const std::function<void()>& run);
// The same for a dialog's exec(); returns the dialog's result.
int ExecOwned(QDialog* dialog);
// Raises the main window with the modal windows in front of it, lowest first, and
// activates the frontmost.
void BringToFront(QWidget* main);

// Calls a public procedure by name (a Q_INVOKABLE member or slot without
// arguments, such as RefreshLanguage or NotifyFilterChanged) on every loaded
// window that has it, skipping those without it. Returns the number of calls.
int CallOnLoadedForms(const char* method);

} // namespace modFormUtility
