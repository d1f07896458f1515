#pragma once
#include <QString>

#include <functional>

class QWidget;

// The one instance of each window, by name, for windows that belong to later
// parts of the program (map, filters, statistics, import …). A part hands the
// shell a factory for its window once, at program start; until then the shell
// opens a placeholder window with the window's title. Any use of an instance
// loads the window, as the main window's callers expect.
namespace modFormRegistry {

enum class FormKind {
    Child,  // a child window of the main window's MDI area, shown modeless
    Dialog, // a top-level window, shown modally
};

using FormFactory = std::function<QWidget*()>;

// The factory must return a widget whose objectName is the name.
void RegisterForm(const QString& name, FormKind kind, FormFactory factory);
bool IsFormRegistered(const QString& name);

// The loaded window of that name, else a new one (not shown yet). A child window
// is placed in the main window's MDI area when the main window is loaded.
QWidget* FormInstance(const QString& name);

// Shows the window modally and returns when it is closed or hidden.
void ShowFormModal(const QString& name);
// Shows the window modeless (a child window in the MDI area) and activates it.
void ShowFormModeless(const QString& name);
// Gives the loaded child window the focus: it becomes the active child window.
void ActivateForm(const QString& name);

// Calls a public procedure of the window (a Q_INVOKABLE member) by name, loading
// the window first. False when the window has no such procedure.
bool CallForm(const QString& name, const char* method);
bool CallForm(const QString& name, const char* method, bool argument);
bool CallForm(const QString& name, const char* method, int argument);

}
