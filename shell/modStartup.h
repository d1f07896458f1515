#pragma once
// The program's start-up (Sub Main) and the country change.
#include <QString>

namespace modStartup {

// The whole program: the application object, the start-up, the event loop.
int SubMain(int argc, char** argv);

enum class StartResult {
    Started,    // the main window is shown
    HandedOver, // the program already runs on this program folder and has come to the front
    Failed,     // the program must end; the errors have been shown
};

// The start-up steps, from the locale formats to the shown main window.
StartResult StartUp();

// Hands the shell's own windows to the window registry; StartUp does it too.
void RegisterShellForms();

// Switches the program to another country. The choice is recorded in
// Orvalis.ini only once the new country's database has opened; when it cannot
// be opened the program goes back to the old country and says so. True when
// the country changed.
bool ChangeCountry(const QString& code);

// The caption line under the main window's title and the logo beside it.
void BuildTitleSuffix();

}
