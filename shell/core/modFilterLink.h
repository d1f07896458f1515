#pragma once

// The filter model's start-up, which belongs to the filters library: the shell
// calls it at start-up, after a country change and after a language change.
namespace modFilterLink {

using InitFilterProc = void (*)(bool reload);

// Given once by the filters library before the start-up.
void SetInitFilter(InitFilterProc proc);
// Runs the filter model's start-up; does nothing when none was given.
void InitFilter(bool reload);

}
